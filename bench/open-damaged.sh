#!/usr/bin/env bash
# A collection with games read with damage against the same collection without them: the first
# frame in the desktop window (--window --first-frame), runs alternated. The installed games
# (596 real games, goban-original-games) 4 and 42 times over (2,384 and 25,032 games); in the
# damaged copy 14 games spread over the file give their black player twice, which the program
# reads with a note (the last value kept) and reports in one message box.
#
#   bash bench/open-damaged.sh path/to/folians [RUNS]
#
# RUNS: runs of each file (default 5). Run it under taskset to see a machine of fewer cores.
# Goal: the damaged collection's first frame no later than the other's: the message shows
# after the first frame.
#
# Results (Release, taskset -c 0,1, the other six cores busy with builds, load 12 to 24; 3 runs
# of each file, medians; the times are inflated and noisy, the pairs count):
#   before: the message box was measured and shown before the book's first frame
#     2,384 games     552 ms clean, 933 ms with 14 read with damage
#     25,032 games  4,607 ms clean, 4,332 ms with damage
#   after: queued messages wait for a new window's first frame
#     2,384 games     659 ms clean, 637 ms with damage
#     25,032 games  4,817 ms clean, 4,998 ms with damage (within the runs' spread)
# Again at 4885d56, taskset -c 0,1 with the other cores idle (load 3 to 5), 5 runs each:
#     2,384 games     465 ms clean, 412 ms with damage
#     25,032 games  1,859 ms clean, 1,890 ms with damage (1,838 to 1,993 against 1,820 to 1,982)
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-5}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
window_bench_session 711

# The collection of $1 times the installed games, 14 of its games with PB given twice.
damaged_collection() {
    local out="$work/damaged-$1.sgf" total=$(( $1 * ${#games[@]} )) n=0 file
    local every=$(( total / 14 ))
    : > "$out"
    for _ in $(seq "$1"); do
        for file in "${games[@]}"; do
            n=$((n + 1))
            if (( n % every == 0 && n / every <= 14 )); then
                sed '0,/PB\[/s//PB[Damaged]PB[/' "$file"
            else
                cat "$file"
            fi
            printf '\n'
        done
    done >> "$out"
    echo "$out"
}

for times in 4 42; do
    clean=$(games_collection "$times")
    damaged=$(damaged_collection "$times")
    notes=$("$program" "$damaged" 2> /dev/null | grep -c '^note:')
    : > "$work/clean.txt"
    : > "$work/damaged.txt"
    for _ in $(seq "$runs"); do
        first_frame_run "$work/clean.txt" "$clean"
        first_frame_run "$work/damaged.txt" "$damaged"
    done
    count=$(( times * ${#games[@]} ))
    first_frame_summary "$count games" "$work/clean.txt"
    first_frame_summary "$count games, $notes read with damage" "$work/damaged.txt"
done
