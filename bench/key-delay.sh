#!/usr/bin/env bash
# Keys in the seconds after a large collection's first page: the installed games (596 real
# games, goban-original-games) 42 and 168 times over (25,032 and 100,128 games) opened as a
# book in the desktop program under Xvfb. End and Home are pressed in turn 0.1, 0.3, 0.6 and
# 1.0 s after the first page, then every half second, while the program makes the rest of the
# book and its workers lay it out; for each key the time from the press to the end of the
# frame that shows its page. The press is noted by the driver just before it hands the key to
# the X server (XTest, one driver process for all keys), the frame's end is the program's
# key-to-frame report ("at S s", the same monotonic clock). That is what the reader waits for:
# the time before the key reached the window included, which the program's own report ("in
# the window") leaves out.
#
#   bash bench/key-delay.sh path/to/folians [KEYS] [--small | --times T] [--note]
#
# KEYS: keys per collection (default 12). --small: only the 25,032 games. --times T: only the
# installed games T times over (34: 20,264 games). --note: a note added just before the keys,
# while the later chapters are made: text held on the clipboard by xclip, and Paste chosen as
# soon as it is enabled after the first page (as Ctrl+V does; through the program's actions
# on the session bus, so that it makes no key report of its own); it becomes a note under the
# page's first paragraph. The first key waits until the paste has read the clipboard (xclip
# logs each read): the note's place is then taken, whichever page the keys show. Printed: when
# Paste was chosen, when it read the clipboard, and when the note showed (with the pages laid
# out by then, "Page 1 of P"; the note shows on page 1, after a Home).
# Goal: keys answered within 100 ms while the rest is laid out.
#
# Results (Release, the shared machine at load 16 to 28 from other builds and tests, so the
# times are inflated and noisy; one run of 12 keys each):
#   before: the main loop ran every post queued, those posted meanwhile included, before it
#   let the window's loop run once; a stream of posts (workers' results merged one batch after
#   the other) held keys and frames back until it paused.
#     25,032 games   median 47.2 and 42.9 ms, highest 70.9 and 119.6 ms, 0 and 1 over 100 ms
#     100,128 games  median 42.7 and 39.4 ms, highest 415.6 and 600.9 ms, 1 over 100 ms each
#   after: a pass runs the posts queued when it began, then what the window's loop has ready
#   (a key, then the frame):
#     25,032 games   median 26.9 ms, highest 60.8 ms, none over 100 ms
#     100,128 games  median 28.6 ms, highest 254.9 ms, 2 over 100 ms
# The key over 100 ms at 100,128 games was the first, pressed 0.5 s after the first page (in
# these runs 1.2 to 1.7 s after the first draw): it waited for the blocks of the later
# chapters (100,065 chapters, 817,321 blocks), made in one go on the main thread right after the
# first draw. Made in slices of 256 or 1,024 chapters between keys instead (tried, not kept),
# every key got slower (median 106 to 395 ms): appending each slice to the collection's one
# growing section dropped its pages, and blocks left in the section's open run between slices
# made every position query search that run. A key such as End needs every block anyway. So
# the making was made short instead: the chapters' blocks on all processors (pieces of 64
# chapters, each thread building its paragraphs' runs and the blocks of the chapters that need
# nothing outside them), no id index for it, one list of the blocks, and the cut finding the
# few blocks that close a run on all processors. Main-thread time of the making at 100,128
# games (timed in the program, Release): before 1,238 ms (load 2.4) and 1,645 ms (load 5.3);
# after 458 to 553 ms (load 2; 804 ms at load 5.5 with the cut still on one thread).
# This bench, 12 keys, before and after back to back (load 7 to 12, others building):
#   before  25,032 games   median 19.4 and 12.9 ms, highest 27.1 and 21.4 ms
#           100,128 games  median 24.9 and 13.5 ms, highest 185.5 and 32.7 ms, 1 over 100 ms
#   after   25,032 games   median 17.8 and 12.8 ms, highest 29.1 and 25.5 ms
#           100,128 games  median 16.0 and 14.3 ms, highest 23.4 and 33.7 ms, none over 100 ms
# With the long paragraphs' layout shared by their pieces too (main at 47e05d1), 12 keys:
#   load 3 to 4    25,032 games   median 11.1 ms, highest 13.7 ms
#                  100,128 games  median 10.7 ms, highest 16.8 ms
#   load 8 to 13   25,032 games   median 37.3 ms, highest 58.0 ms
#   (whole suite)  100,128 games  median 23.4 ms, highest 45.7 ms
# none over 100 ms. A key pressed while the blocks are made (the first half second after the
# first draw at this size) still waits for the rest of the making.
# Issue 98: End pressed 0.1 to 0.6 s after the first page waited 290 to 1,900 ms at 100,128
# games (140 to 410 ms at 25,032). The later chapters' blocks are now made on a thread of the
# book's (FlowBook::MakeLaterChapterBlocksAhead) while keys are answered, and taken on the main
# thread once made; meanwhile End goes to the end of the pages made so far (a growing section
# takes no more blocks until then). Release, 12 keys, one run each, the machine shared:
#   load 15 to 18  25,032 games   median 21.1 ms, highest 89.3 ms (the key at 0.1 s), none
#                                 over 100 ms
#                  100,128 games  keys at 0.1 to 1.0 s: 213, 25, 125, 297 ms; 1,078 ms at
#                                 1.5 s; median 44.1 ms, 6 over 100 ms
#   load 9 to 11   25,032 games   keys at 0.1 to 1.0 s: 32, 36, 25, 41 ms; median 26.3 ms,
#                                 highest 43.7 ms, none over 100 ms
#                  100,128 games  keys at 0.1 to 1.0 s: 389, 87, 168, 84 ms; 557 ms at 2.0 s
#                                 (23 ms in the window); median 63.3 ms, 4 over 100 ms
# What held a key at 100,128 games then was the taking of the made blocks on the main thread,
# once, 1 to 2 s after the first page (a profile at load 10: about 0.4 s, a third of it
# putting 817,321 blocks in order, most of the rest cutting them into the collection's
# section). When every chapter's blocks were made on the threads (a collection's are), the
# book's thread now puts them in order too, and the taking moves only the few blocks made
# before. Load 12:
#                  25,032 games   keys at 0.1 to 1.0 s: 31, 48, 17, 24 ms; median 30.6 ms,
#                                 highest 47.9 ms, none over 100 ms
#                  100,128 games  keys at 0.1 to 1.0 s: 145, 37, 144, 98 ms; 298 ms at 1.5 s
#                                 (15 ms in the window: the taking); median 36.6 ms, 3 over
#                                 100 ms
# Left: the cut of the taken blocks into the section (the layout's) runs on the main thread.
# A profile of the main thread (perf, 100,128 games, load 10) showed that taking as the one
# stretch over 50 ms after the first page: 200 to 340 ms, of it 45 to 90 ms putting the few
# earlier blocks in front of the 816,821 made (the list moved to new memory) and 140 to 220 ms
# cutting them into the section. Now the list made on the thread has room for the earlier
# blocks, and the cut goes in slices of 32,768 blocks (about 20 ms each), one post a slice,
# keys and frames between them; the layout's blocks and sections change only after the last.
# 12 keys, before and after back to back (the machine shared, load 13 to 15 in both):
#   before  25,032 games   keys at 0.1 to 1.0 s: 154, 38, 19, 35 ms; median 34.0 ms, 1 over
#                          100 ms
#           100,128 games  keys at 0.1 to 1.0 s: 175, 64, 124, 57 ms; 207 ms at 1.5 s; median
#                          37.8 ms, 3 over 100 ms
#   after   25,032 games   keys at 0.1 to 1.0 s: 35, 54, 19, 29 ms; median 27.3 ms, highest
#                          53.7 ms, none over 100 ms
#           100,128 games  keys at 0.1 to 1.0 s: 330, 71, 51, 80 ms; 70 ms at 1.5 s; median
#                          32.4 ms, 1 over 100 ms
# (an earlier pair: before at load 8 to 10, 305, 68, 58, 270 ms and 103 ms at 2.0 s; after at
# load 13 to 16, 288, 62, 66, 80 ms and 69 ms at 1.5 s.)
# Left: the key at 0.1 s at 100,128 games (68 ms in the window, the rest before the program
# read it). The profile puts the first frames there: at this load GTK draws a whole frame in
# 75 to 130 ms (cairo filling the window, the board pictures decoded once), and the book's
# thread starts then on every processor.
# On an idle machine (load about 2), Release, 12 keys, three runs each:
#   25,032 games   highest 73.0, 50.1 and 49.4 ms (the key at 0.1 s), none over 100 ms
#   100,128 games  the key at 0.1 s: 156.9, 114.0 and 76.9 ms (36.9, 44.3 and 29.1 ms of it in
#                  the window); every later key 48.4 ms at most, medians 10.9 to 12.5 ms
# What held that key: a trace of the window's thread showed one frame after the first page
# whose rendering took 94 to 225 ms for about 21 ms of processor time, the thread asleep in
# page faults waiting for the memory-map lock. The book's making threads held it: the C library
# grows each thread's heap one page per allocation that does not fit, an mprotect each (14,172
# of them in one 176 ms frame). The desktop program now grows the heaps 64 MiB at a time
# (platform/HeapGrowth), and the book's threads run at a lower priority, as the layout's
# workers do. Idle machine (load 1 to 3), Release, 12 keys, runs in turn:
#   before  25,032 games   highest 59.0 and 56.3 ms (the key at 0.1 s)
#           100,128 games  the key at 0.1 s: 149.1 and 251.6 ms (45.3 and 61.2 ms in the window)
#   after   25,032 games   highest 29.0, 31.2 and 25.2 ms, medians 10.8 to 11.0 ms
#           100,128 games  highest 29.1, 47.0 and 25.3 ms (the key at 0.1 s), medians 10.4 to
#                          12.1 ms; none over 100 ms
# Pinned to 2 cores (taskset -c 0,1; the other six busy with builds, load 19 to 26), one run of
# 12 keys each. Before, every pool took the machine's 8 processors; now ProcessorCount takes the
# affinity mask's 2 (and a cgroup quota where there is one):
#   before  25,032 games   median 40.3 ms, highest 181.2 ms (keys at 0.1 and 0.3 s), 2 over
#                          100 ms
#           100,128 games  median 38.8 ms, highest 79.5 ms, none over 100 ms
#   after   25,032 games   median 34.0 ms, highest 75.2 ms, none over 100 ms
#           100,128 games  median 50.3 ms, highest 130.6 ms (keys at 0.1 and 0.6 s: 130.6 and
#                          113.3 ms), 2 over 100 ms
# At this load one run each does not separate the two at 100,128 games.
# Again at 4885d56, taskset -c 0,1, 12 keys a run; the other six cores idle (load 5), then
# busy with one loop each (load 6 to 7, two runs):
#   idle    25,032 games   median 25.6 ms, highest 56.4 ms, none over 100 ms
#           100,128 games  median 21.4 ms, highest 50.5 ms, none over 100 ms
#   busy    25,032 games   medians 25.1 and 25.3 ms, highest 38.5 and 34.9 ms, none over
#           100,128 games  medians 24.3 and 22.8 ms, highest 42.7 and 42.2 ms, none over
# A note added while the later chapters are made (--note, --times 34: 20,264 games), before
# and after note changes stopped waiting for the book's thread (27dde95 and ef595b4), Release,
# taskset -c 0,1, 12 keys a run, runs in turn. Paste was chosen 0.03 to 0.08 s after the first
# page and read the clipboard before the first key; the keys at 0.1 and 0.3 s (and in the
# busy runs at 0.6 s) came with 8 and 16 pages laid out, before the later chapters' blocks were
# taken. The machine shared with other helpers' builds and tests (load from uptime, 1 minute,
# before and after each run):
#   load 4.4 to 6.8
#     before  median 11.2, 11.4, 11.5 ms; highest 376.9, 531.0, 350.2 ms (the key at 0.1 s,
#             held while the paste waited for the thread); 1 over 100 ms each; the note
#             shown 0.47 to 0.66 s after the first page
#     after   median 12.6, 10.0, 10.3 ms; highest 23.5, 29.1, 61.3 ms; none over 100 ms; the
#             note shown 19 to 47 ms after Paste was chosen
#   cores 0 and 1 each also running a busy loop at normal priority, as other programs there
#   would (the book's thread runs at a lower priority); load 6.6 to 12.6
#     before  median 29.1, 26.4, 34.2 ms; highest 3,200.5, 1,965.6, 2,314.3 ms (the key at
#             0.1 s); 1 over 100 ms each; the note shown 2.1 to 3.3 s after the first page
#     after   median 22.4, 24.6, 30.0 ms; highest 64.9, 62.1, 77.0 ms; none over 100 ms; the
#             note shown 44 and 38 ms after Paste was chosen (in the first run at 0.32 s, after
#             the Home at 0.3 s: the End at 0.1 s had turned the page before the note's frame)
# At 28c4b3f the same, against d5e5a04 (where note changes again waited for the book's thread).
# Once merged with the rest, a paste still held the first key 7.6 to 9.9 s: the note's section
# (790 pages) was being laid out by a worker, and the edit waited for that whole run, only to
# drop it. An edit now stops the run at its next block (FolianSection::Claim). Release,
# taskset -c 0,1, 12 keys a run, runs in turn, the other cores building (load 4.2 to 4.9):
#   before  highest 6,474.0, 9,800.6, 10,811.9 ms (the key at 0.1 s), 1 over 100 ms each; the
#           note shown 6.6 to 10.9 s after the first page
#   after   median 16.9, 15.1, 16.3 ms; highest 39.4, 30.5, 33.1 ms; none over 100 ms; the note
#           shown 0.05 to 0.31 s after the first page
# With a busy loop on each of cores 0 and 1 (load 4.9 to 7.1): before, highest 684.3 and
# 514.1 ms (a third run printed nothing); after, in 8 runs, highest 59.1 to 222.7 ms, one key
# over 100 ms in 6 of them (the key at 0.1 s in 5, a later key of 114.0 ms in one). The key at
# 0.1 s waits while the edit waits for the worker to reach its next block: timed in the
# program, 23.7 and 266.4 ms, the worker running at the lower priority beside two loops at
# normal priority.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
keys=12 sizes=(42 168) note=""
while [ $# -gt 0 ]; do
    case "$1" in
        --small) sizes=(42) ;;
        --times) sizes=("$2"); shift ;;
        --note) note="Pasted while made" ;;
        *) keys="$1" ;;
    esac
    shift
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
[ -z "$note" ] || xvfb_require xclip
window_bench_session 661

run_collection() {
    local times="$1" file
    file=$(games_collection "$times")
    local rects="$work/rects.txt" frames="$work/frames.txt" presses="$work/presses.txt"
    : > "$presses"
    start_key_window "$file" || return 1
    # End and Home in turn: at 0.1, 0.3, 0.6 and 1.0 s after the first page, then every half
    # second (each also after the one before was reported).
    local at=(0.1 0.3 0.6 1.0) keys_at=() k
    # The note: Paste (command 4923) with the text on the clipboard, its note watched for.
    [ -z "$note" ] || keys_at+=("cmd-4923@0")
    for ((k = 0; k < keys; k++)); do
        local when=${at[k]:-$(awk -v k="$k" 'BEGIN { printf "%.1f", 1.0 + 0.5 * (k - 3) }')}
        keys_at+=("$([ $((k % 2)) = 0 ] && echo End || echo Home)@$when")
    done
    press_watch=${note:+"^text .* note=1 \"$note\"\$"} press_taken=${note:+"$work/clip.txt"} \
        press_keys "$frames" "$rects" 0 "${keys_at[@]}" > "$work/driver.txt" || return 1
    grep -v '^#' "$work/driver.txt" > "$presses"
    kill "$app_pid" 2> /dev/null
    wait "$app_pid" 2> /dev/null
    app_pid=
    echo "$((times * 596)) games ($(( $(stat -c %s "$file") >> 20 )) MB):"
    if [ -n "$note" ]; then
        sed -n 's/^# cmd-4923 at \(.*\)/  Paste chosen at \1/p
                s/^# cmd-4923 took at \(.*\)/  the clipboard read at \1/p
                s/^# shown at \(.*\)/  its note shown at \1/p' "$work/driver.txt"
        grep -q '^# shown' "$work/driver.txt" || echo "  its note never showed"
    fi
    paste -d ' ' "$presses" "$frames" | awk '{
        ms = ($(NF - 1) - $1) * 1000
        split($0, f, "key to frame "); split(f[2], t, " ")
        printf "  key %2d at %5.2f s (%5s pages): press to frame %7.1f ms (in the window " \
               "%6.1f ms)\n", NR, $2, $3, ms, t[1]
    }' | tee "$work/keys.txt"
    sed 's/.*press to frame *\([0-9.]*\) ms.*/\1/' "$work/keys.txt" | sort -n | awk '
        { ms[NR] = $1; if ($1 > 100) over++ }
        END { printf "  %d keys: median %.1f ms, highest %.1f ms, %d over 100 ms\n",
                     NR, ms[int((NR + 1) / 2)], ms[NR], over }'
    rm -f "$file"
}

echo "program: $program"
# The note's text held by xclip, which logs a line for each time it is read.
if [ -n "$note" ]; then
    printf '%s' "$note" | xclip -verbose -selection clipboard > "$work/clip.txt" 2>&1 &
    poll 10 clipboard_holds "$note" || { echo "the clipboard never held the note"; exit 1; }
fi
for times in "${sizes[@]}"; do run_collection "$times" || exit 1; done
