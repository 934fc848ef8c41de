#!/usr/bin/env bash
# The command-line program's main job on a game file (`folians FILE`: every game read and
# summarised) on collections made of the installed games (goban-original-games, 596 real
# games), repeated to about 15, 30 and 60 MB, so that the growth with size shows. For each:
# the wall time, the CPU time (user and system: on a loaded machine the wall time mostly
# measures the waiting) and the peak resident memory (/usr/bin/time), the throughput in MB/s
# of the file and the peak memory as a multiple of the file's size. The output goes to /dev/null; the
# exit status must be 0 or 1 (read, with notes).
#
#   bash bench/read-collection.sh path/to/folians [RUNS]
#
# Use a Release build. Goal on 60 MB: at least 60 MB/s end to end and a peak at most 3.5
# times the file.
#
# Results (Release, shared 8-core virtual machine at load average 40 to 44 from other builds,
# so the wall times are mostly waiting; 3 runs each):
#   15.7 MB (11,324 games): median 0.73 s wall, least CPU time 0.35 s (45 MB/s), peak 36 MB (2.3 times)
#   30.6 MB (22,052 games): median 1.93 s wall, least CPU time 0.68 s (45 MB/s), peak 51 MB (1.7 times)
#   60.4 MB (43,508 games): median 3.20 s wall, least CPU time 1.13 s (54 MB/s), peak 81 MB (1.3 times)
# At load 20 the 60 MB file took 1.24 s wall (49 MB/s). The CPU time grows linearly with the
# file; the peak is the file's pages and one game, not every game (the games are summarised and
# freed one by one).
# Later, on the idle machine (load under 1), Release, with the SGF reader's plain moves read and
# made into nodes in one loop: 60.4 MB median 0.60 s wall (100.7 MB/s), least CPU time 0.51 s
# (118.5 MB/s), peak 81 MB (1.34 times); 15.7 MB 60.5 MB/s and 30.6 MB 78.5 MB/s (the process's
# start weighs more on the smaller files).
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-3}"
games=(/usr/share/goban/*)
[ -f "${games[0]}" ] || { echo "SKIP: goban-original-games is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program keeps its settings in scratch folders, not the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

one="$work/installed-games.sgf"
: > "$one"
for file in "${games[@]}"; do
    tr '\0' ' ' < "$file" >> "$one"
    printf '\r\n' >> "$one"
done
one_bytes=$(stat -c %s "$one")

echo "program: $program"
for megabytes in 15 30 60; do
    collection="$work/collection-$megabytes.sgf"
    : > "$collection"
    copies=0
    while [ "$(stat -c %s "$collection")" -lt $((megabytes << 20)) ]; do
        cat "$one" >> "$collection"
        copies=$((copies + 1))
    done
    bytes=$(stat -c %s "$collection")
    : > "$work/runs.txt"
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%e %M %U %S' -o "$work/time.txt" "$program" "$collection" > /dev/null 2> "$work/err.txt"
        status=$?
        if [ "$status" -gt 1 ]; then
            echo "$megabytes MB: exit status $status"
            cat "$work/err.txt"
            exit 1
        fi
        tail -n 1 "$work/time.txt" >> "$work/runs.txt"
    done
    sort -n "$work/runs.txt" | awk -v bytes="$bytes" -v games=$((copies * 596)) -v runs="$runs" '
        { s[NR] = $1; if ($2 > top) top = $2; cpu = $3 + $4; if (NR == 1 || cpu < low) low = cpu }
        END {
            m = s[int((NR + 1) / 2)]
            mb = bytes / 1048576
            printf "%.1f MB (%d games): median %.2f s (%.2f to %.2f), %.1f MB/s; least CPU time %.2f s (%.1f MB/s); peak %.0f MB, %.2f times the file; %d runs\n",
                   mb, games, m, s[1], s[NR], mb / m, low, mb / low, top / 1024, top / 1024 / mb, runs }'
    rm -f "$collection"
done
echo "goal on 60 MB: at least 60 MB/s, peak at most 3.5 times the file"
