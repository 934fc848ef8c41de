#!/usr/bin/env bash
# Two hostile files read by the command-line program (`folians FILE`), RUNS times each (3
# unless given), with wall and CPU time and the peak resident memory (/usr/bin/time):
#   - one SGF node of 8 million distinct unknown properties (88 MB): the peak must stay under
#     1 GB or the file be refused with the limit named (status 3);
#   - a book element with 50,000 and with 100,000 attributes: reading must be linear, the
#     100,000 at most 2.5 times the 50,000.
#
#   bash bench/hostile-bounds.sh path/to/folians [RUNS]
#
# Use a Release build. The load average is printed before each file: other work on the machine
# shows in the wall times.
#
# Results (Release, 8-core virtual machine shared with other builds, load 14 to 19; three runs):
#   8 million unknown properties
#     before  40.6 to 43.6 s wall, peak 2,367,024 to 2,367,224 KB, status 0 (read whole)
#     now     1.69 to 1.94 s wall, peak 220,440 to 220,632 KB (2.5 times the file), status 3:
#             refused at the limit of a file of its size (352,000,084 bytes), which is named
#     budget 8 times the file, unknown properties built at once (load 12; three runs):
#             14.07 to 14.68 s wall, peak 462,860 to 463,064 KB, status 3: refused at
#             704,000,168 bytes, which is named (12.90 to 15.05 s, same peak, before the
#             properties were built at once: the time is the reader's index of the node)
#   book element, 50,000 / 100,000 attributes
#     before  2.81 to 2.90 s / 10.63 to 11.22 s wall (3.7 to 4.0 times)
#     now     0.39 to 0.44 s / 0.77 to 0.83 s wall (1.8 to 2.1 times)
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-3}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FOLIANS_CONFIG_DIR="$work/config" FOLIANS_DATA_DIR="$work/data"
export FOLIANS_DOCUMENTS_DIR="$work/documents"

# Identifiers X AAAAA Q .. X ZZZZZ Q: distinct, none registered; 11 bytes a property.
awk 'BEGIN {
    printf "(;GM[1]FF[4]SZ[19]\n";
    split("ABCDEFGHIJKLMNOPQRSTUVWXYZ", L, "");
    n = 0;
    for (a = 1; a <= 26 && n < 8000000; a++) for (b = 1; b <= 26 && n < 8000000; b++)
    for (c = 1; c <= 26 && n < 8000000; c++) for (d = 1; d <= 26 && n < 8000000; d++)
    for (e = 1; e <= 26 && n < 8000000; e++) { printf "X%s%s%s%s%sQ[1]\n", L[a], L[b], L[c], L[d], L[e]; n++ }
    printf ")\n";
}' >"$work/unknown.sgf"
for n in 50000 100000; do
    awk -v n="$n" 'BEGIN {
        printf "::book(#b)";
        for (i = 0; i < n; i++) printf " x%d=\"v\"", i;
        printf "\n\n::chapter(#c)\n\nText.\n";
    }' >"$work/attributes-$n.folian"
done

measure() {  # NAME FILE: RUNS runs, one line each
    echo "$1 ($(stat -c %s "$2") bytes), load $(cut -d' ' -f1-3 /proc/loadavg)"
    for ((run = 1; run <= runs; run++)); do
        /usr/bin/time -f "%e %U %S %M %x" -o "$work/time" "$program" "$2" >"$work/out" 2>&1
        # The last line: a failing run is announced on a line before it.
        read -r wall user system peak status < <(tail -n 1 "$work/time")
        printf '  run %d: %6.2f s wall, %6.2f s CPU, peak %8d KB, status %s\n' "$run" "$wall" \
            "$(echo "$user + $system" | bc)" "$peak" "$status"
    done
    grep -m1 -E 'unknown identifiers|not enough memory' "$work/out" | cut -c1-200
}
measure "8 million unknown properties" "$work/unknown.sgf"
measure "book element, 50,000 attributes" "$work/attributes-50000.folian"
measure "book element, 100,000 attributes" "$work/attributes-100000.folian"
