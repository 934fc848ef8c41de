#!/usr/bin/env bash
# The desktop program's start under Xvfb: the time from start until its first window was drawn
# and the peak memory, as the program reports them (--window --first-frame; --edit-games keeps
# games in game windows), with no file (the library window), with the sample book
# (samples/sample.folian, its first page) and with a 50 MB SGF collection (the first game's
# window), and hyperfine's
# wall time of the whole run (start, first frame, quit). Goals: no file under 300 ms and 60 MB;
# the sample book under 350 ms; the collection under 1.5 s and a peak under 5 times its size.
#
#   bash bench/desktop-start.sh path/to/folians [RUNS]
#
# Use a Release build (-DCMAKE_BUILD_TYPE=Release). The collection is made as the SGF bench
# makes it: the installed game collection and the corpus's SGF files, repeated to 50 MB.
#
# Results (Release, shared 8-core virtual machine under load, 10 runs each):
#   no file (the library window):  first frame median 53 ms (43 to 62), peak 51 MB;
#                                  whole run 103 ms +- 7 ms
#   50 MB collection (its first game's window): first frame median 571 ms (563 to 693),
#                                  peak 181 MB (3.6 times the file); whole run 770 ms +- 39 ms
# On the idle machine (load 1), Release, 3 runs each: no file 145 ms (119 to 153), 44 MB, whole
# run 251 ms; the sample book 198 ms (195 to 243), 52 MB, whole run 318 ms; the 50 MB
# collection 878 ms (873 to 1,244), 174 MB, whole run 1.26 s.
# Later, with the SGF reader's plain moves read and made into nodes in one loop (bench/
# SgfBench.cpp) and books named on the command line read on a thread while the program starts,
# idle machine, Release, 5 runs each: no file 111 ms (98 to 129), 43.8 MB; the sample book
# 216 ms (179 to 236), 51.8 MB; the 50 MB collection 789 ms (772 to 850), 132 MB.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-10}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
xvfb_require Xvfb xdotool dbus-daemon hyperfine
xvfb_app_session
xvfb_start 511 560 1024x768
start_session_bus
use_scratch_folders
# The store's server is not reached from the bench: the sync at launch fails at once.
export https_proxy=http://127.0.0.1:9 http_proxy=http://127.0.0.1:9

collection="$work/collection.sgf"
sample="$here/../samples/sample.folian"
corpus="$here/../../shared/corpus"
one="$work/one.sgf"
: > "$one"
for file in /usr/share/goban/* "$corpus"/sgf-syntax/* "$corpus"/sgf-encodings/*; do
    [ -f "$file" ] || continue
    case "$file" in *utf16*) continue ;; esac
    tr '\0' ' ' < "$file" >> "$one"
    printf '\r\n' >> "$one"
done
[ -s "$one" ] || { echo "no SGF files found for the collection"; exit 1; }
: > "$collection"
while [ "$(stat -c %s "$collection")" -lt $((50 << 20)) ]; do cat "$one" >> "$collection"; done
size_kib=$(( $(stat -c %s "$collection") / 1024 ))

# Runs the program runs times with its arguments; prints the median, lowest and highest first
# frame (ms) and peak memory (KiB) it reported.
measure() {
    local label="$1"
    shift
    : > "$work/reports.txt"
    for _ in $(seq "$runs"); do
        "$program" --window --edit-games --first-frame "$@" 2> "$work/err.txt" | grep '^first frame' >> "$work/reports.txt"
    done
    [ -s "$work/reports.txt" ] || { echo "$label: no first frame reported"; cat "$work/err.txt"; return 1; }
    sed 's/first frame \([0-9.]*\) ms, peak memory \([0-9]*\) KiB/\1 \2/' "$work/reports.txt" |
        sort -n | awk -v label="$label" '
            { ms[NR] = $1; kib[NR] = $2; if ($2 > top) top = $2 }
            END { printf "%s: first frame median %.0f ms (%.0f to %.0f), peak memory up to %.1f MB, %d runs\n",
                         label, ms[int((NR + 1) / 2)], ms[1], ms[NR], top / 1024, NR }'
}

echo "program: $program"
measure "no file" || exit 1
measure "the sample book" "$sample" || exit 1
measure "50 MB collection ($((size_kib / 1024)) MB)" "$collection" || exit 1
echo "goals: no file under 300 ms and 60 MB; the sample book under 350 ms;"
echo "       the collection under 1500 ms and $((size_kib * 5 / 1024)) MB"
echo
hyperfine --warmup 1 --runs "$runs" -N --style basic \
    "$program --window --edit-games --first-frame" "$program --window --edit-games --first-frame $sample" \
    "$program --window --edit-games --first-frame $collection"
