#!/usr/bin/env bash
# Collections of real games as analysis programs write them, read by the command-line program
# (`folians FILE`), RUNS times each (3 unless given), with wall and CPU time, peak resident
# memory (/usr/bin/time), exit status and the games listed:
#   - the installed real games (GAMES, /usr/share/goban unless given: 596 games, .sgf and .mgt)
#     put together three times over (about 6.6 MB), SBKV[55.32] after every move;
#   - the same games without SBKV: the analysed ones must take at most 1.5 times its time;
#   - the analysed collection four times over (about 27 MB).
# Every one must read whole: status 0, every game listed.
#
#   bash bench/analysed-collection.sh path/to/folians [RUNS] [GAMES]
#
# Use a Release build. The load average is printed before each file: other work on the machine
# shows in the wall times.
#
# Results (Release, 8-core virtual machine shared with other builds, load 12 to 14; eleven runs,
# wall and CPU as min / median; every run status 0 with every game listed):
#                                        before                      now
#   no analysis (2,602,269 bytes)        0.22 / 0.26 s, 0.15 / 0.24  0.23 / 0.29 s, 0.22 / 0.27
#   SBKV on every move (6,854,385 bytes) 0.33 / 0.44 s, 0.29 / 0.42  0.28 / 0.37 s, 0.26 / 0.35
#   four times over (27,417,540 bytes)   0.85 / 1.03 s, 0.81 / 1.00  0.47 / 0.57 s, 0.46 / 0.55
#   peak 23,952 / 28,200 / 48,376 KB before, 23,852 / 27,880 / 48,108 KB now.
# Instructions (valgrind callgrind, steady on a loaded machine), no analysis / SBKV on every
# move: before 326,594,761 / 1,621,092,200 (5.0 times), now 322,610,242 / 1,006,267,488 (3.1
# times); each unknown property cost some 3,350 instructions and costs some 1,770 now.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-3}"
games="${3:-/usr/share/goban}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FOLIANS_CONFIG_DIR="$work/config" FOLIANS_DATA_DIR="$work/data"
export FOLIANS_DOCUMENTS_DIR="$work/documents"

for file in "$games"/*.sgf "$games"/*.mgt; do
    [ -f "$file" ] && { cat "$file"; echo; }
done >"$work/once.sgf"
if [ ! -s "$work/once.sgf" ]; then
    echo "no games in $games" >&2
    exit 2
fi
for ((copy = 0; copy < 3; copy++)); do cat "$work/once.sgf"; done >"$work/plain.sgf"
# A move node (";B[pd]", ";W[]") gets the analysis's value after its move.
sed -E 's/;([BW])\[([a-zA-Z]{0,2})\]/;\1[\2]SBKV[55.32]/g' "$work/plain.sgf" >"$work/analysed.sgf"
for ((copy = 0; copy < 4; copy++)); do cat "$work/analysed.sgf"; done >"$work/analysed-4.sgf"

measure() {  # NAME FILE: RUNS runs, one line each
    echo "$1 ($(stat -c %s "$2") bytes, $(grep -o 'SBKV\[' "$2" | wc -l) SBKV), load $(cut -d' ' -f1-3 /proc/loadavg)"
    for ((run = 1; run <= runs; run++)); do
        /usr/bin/time -f "%e %U %S %M %x" -o "$work/time" "$program" "$2" >"$work/out" 2>&1
        # The last line: a failing run is announced on a line before it.
        read -r wall user system peak status < <(tail -n 1 "$work/time")
        printf '  run %d: %6.2f s wall, %6.2f s CPU, peak %8d KB, status %s, %d games\n' "$run" \
            "$wall" "$(echo "$user + $system" | bc)" "$peak" "$status" "$(grep -c '^game ' "$work/out")"
    done
    grep -m1 -E 'unknown identifiers|not enough memory' "$work/out" | cut -c1-200
}
measure "real games, no analysis" "$work/plain.sgf"
measure "real games, SBKV on every move" "$work/analysed.sgf"
measure "the same four times over" "$work/analysed-4.sgf"
