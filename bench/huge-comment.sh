#!/usr/bin/env bash
# One game whose comment is one value of MEGABYTES (250 unless given; the file limit is 256
# MiB) of words on one line (one paragraph in the book the window makes of it), read by the command-line program (`folians FILE`: the game
# read and summarised) and, when Xvfb is there, opened in the window as a book (`--window
# --first-frame`: the time to its first frame and the program's peak memory). For the command
# line: wall and CPU time and the peak resident memory (/usr/bin/time), and the peak as a
# multiple of the file. The output goes to /dev/null; the exit status must be 0 or 1.
#
#   bash bench/huge-comment.sh path/to/folians [MEGABYTES] [RUNS]
#
# Use a Release build. Goal: memory linear in the value without extra copies, at most about
# three times the file.
#
# Results (Release, 262 MB file):
#   before                  command line 21 s, 1.5 GB; window 15 s, 2.1 GB
#   the paragraph bound raised to 1,000,000 characters (one run, six cores free)
#                           command line 4.57 s wall, peak 770 MB (3.08 times the file)
#                           window first frame 43.7 s, peak 1,839 MB (7.4 times the file)
#   now (three runs, machine at load 3 to 5)
#                           command line 3.69 to 3.96 s wall, peak 520 MB (2.08 times the file)
#                           window first frame median 7.3 s (7.1 to 7.9 s), peak 589 MB (2.36
#                           times the file)
# What is kept: the value read (the file's pages behind it given back), then the game's text
# property taking its bytes; the book made of the game reads the comment in place and its
# paragraph takes the line's bytes. A long paragraph's pieces share one decoding and one styled
# text, so its pages fill in time linear in its length.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
megabytes="${2:-250}"
runs="${3:-1}"
here=$(cd "$(dirname "$0")" && pwd)
window=0
if command -v Xvfb > /dev/null && command -v xdotool > /dev/null && command -v dbus-daemon > /dev/null; then
    # The session makes $work (removed at exit) and the program's scratch folders in it.
    source "$here/../tests/gtk/xvfb-session.sh"
    source "$here/window-bench.sh"
    window_bench_session 611
    window=1
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
fi

file="$work/huge-comment.sgf"
{
    printf '(;GM[1]FF[4]SZ[19]GN[Huge comment]PB[Black]PW[White]C['
    # Words of a real comment, no ']' or '\' to escape, no line break.
    yes 'Black takes the corner and White answers on the side, then the fight.' | tr '\n' ' ' |
        head -c $(((megabytes << 20) - 200))
    printf ']\n;B[pd];W[dp])\n'
} > "$file"
bytes=$(stat -c %s "$file")
echo "program: $program"
echo "file: $bytes bytes"

for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M %U %S' -o "$work/time.txt" "$program" "$file" > /dev/null 2> "$work/err.txt"
    status=$?
    if [ "$status" -gt 1 ]; then
        echo "command line: exit status $status"; cat "$work/err.txt"; exit 1
    fi
    read -r wall kib user sys < "$work/time.txt"
    awk -v w="$wall" -v k="$kib" -v u="$user" -v s="$sys" -v b="$bytes" 'BEGIN {
        printf "command line: %.2f s wall, %.2f s CPU, peak %d MB (%.2f times the file)\n",
               w, u + s, k / 1024, k * 1024 / b }'
done

if [ "$window" = 1 ]; then
    measure_first_frame "window" "$file" &&
        awk -v k="$peak_kib" -v b="$bytes" 'BEGIN { printf "window: peak %.2f times the file\n", k * 1024 / b }'
else
    echo "window: skipped (Xvfb, xdotool or dbus-daemon missing)"
fi
