#!/usr/bin/env bash
# Page turns in the real window: a book of about 1,500 pages made from real games
# (bench/games-book.awk, 60 chapters) opened in the desktop program under Xvfb, and the
# Page Down key pressed through XTest (one driver process), one turn after the other. The
# program itself reports each turn (FOLIANS_KEY_FRAME_TIMES): the time from the key reaching
# the window until the frame showing the new page has painted, and when that frame ended; the
# driver notes when it pressed the key, so each turn is also timed from the press, the time
# the key took to reach the program included. Each key comes 20 ms after the report of the
# one before.
# The first turns run while the workers still format the rest of the book, as they do for a
# reader who starts at once.
#
#   bash bench/page-turns.sh path/to/folians [TURNS]
#
# Goal: median at most 8 ms, no turn over 16 ms.
#
# Results (-O2 with debug information, shared 8-core virtual machine at load 30 to 50 from
# other builds, 30 turns right after the book opened):
#   median 56.7 ms, 90 % within 200.8 ms, highest 335.2 ms, 29 of 30 over 16 ms
# Again at load 36 to 43, after a section's pages are no longer waited for while a worker
# formats it (its first pages are filled at once instead):
#   median 65.0 ms, 90 % within 193.4 ms, highest 1,227.6 ms, 29 of 30 over 16 ms
# The same code (Release) on a nearly idle machine (load 5 to 7), 50 turns:
#   median 6.6 ms, 90 % within 7.7 ms, highest 20.1 ms, 1 of 50 over 16 ms
# and on the idle machine (load 1): median 6.2 ms, 90 % within 10.4 ms, highest 25.8 ms, 3 of 50
# over 16 ms.
# A profile of those turns showed each turn saving the reading position, and the save writing
# and syncing the settings file on the main thread: the sync's latency made the slow turns.
# The desktop program now writes the settings on a thread of their own. Before and after,
# Release, one program after the other on the shared machine:
#   load 9 to 10, 50 turns, two runs each:
#     before  median 18.9 and 16.4 ms, highest 97.6 and 54.3 ms, 38 and 28 of 50 over 16 ms
#     after   median  6.5 and  6.6 ms, highest 38.0 and 51.0 ms,  5 and  5 of 50 over 16 ms
#   load 14 to 19, 100 turns:
#     before  median 32.2 ms, 90 % within 80.9 ms, highest 279.9 ms, 87 of 100 over 16 ms
#     after   median 16.4 ms, 90 % within 32.5 ms, highest 105.8 ms, 54 of 100 over 16 ms
# What remains on the main thread during turns is drawing the window in software (about a
# quarter of its time), making the page views of the new neighbours and their footers.
# Each report now gives the turn's parts (key handling, wait until the frame began, the page
# views' drawing, the whole frame), and the script lists the slow turns with their pages.
# Release at load 20 to 25 (six other builds on the machine), 60 and 100 turns, three runs:
#   median 21.4 to 27.4 ms, 90 % within 44.5 to 61.4 ms, 44 to 69 % of turns over 16 ms.
# In the slow turns the key took 0.4 to 1.9 ms (twice 7 to 9 ms), the wait under 2 ms and the
# drawing 0.4 to 2.7 ms (a few 6 to 9 ms); the rest, 15 to 70 ms, is GTK's own frame. A
# profile of the main thread (perf) places that frame in the cairo renderer: the area's drawing
# is recorded by the draw handler and rasterised at render time (text, diagrams), into a fresh
# window-sized surface cleared every frame, then copied to the X window. The first turns after
# the book opened cost more (fresh shared-memory surfaces, glyphs rasterised the first time).
# Formatting had ended before the first key, and no other work of the main loop ran between a
# key and its frame. Within the key's own time, most goes to the new neighbour pages: their
# footers measured with pango, their diagrams' views made.
# Again at load 18 to 25 (Release, three runs of 100 turns): median 13.8 to 19.6 ms, 36 to 66
# of 100 over 16 ms; in every slow turn the key took 0.4 to 1.8 ms and the drawing 0.5 to 3.3
# ms, the frame the rest. A profile of the main thread over 100 turns (perf, 1,271 samples):
# pixman compositing 28 % and the rest of GTK's cairo renderer 16 %, the draw handler 24 % (of
# which 11 % is this script's own view report, written after each drawing and left out of the
# times reported), the key's work 5 % (the next page laid out, the new neighbours' views made),
# the menus' validation after each turn 4 %, waiting in poll the rest. The drawing of a page
# costs our code about a millisecond; the time of a slow turn is the renderer rasterising what
# the page recorded, which a turn to a page not drawn before cannot avoid unless the page was
# rasterised ahead of the key.
# With the laid-out pages kept smaller (a worker's pango layouts of its last 16 paragraphs
# only, records freed as placed, frames sharing their font name), Release, 60 turns, before and
# after one after the other at load 41 to 48: median 33.7 and 28.5 ms, highest 318.6 and
# 160.6 ms, 49 and 44 over 16 ms; the drawing path is the same, the load decides.
# The window now keeps a picture of each page next to the one shown (View::setKeepsPicture),
# made while the main loop is idle after the frame, so a turn paints one copy of pixels
# instead of the page's text and diagrams. The pictures' pixels are mapped apart from the
# allocator: freed through it, each raised its threshold for mapping large blocks and moved
# GTK's per-frame window surfaces onto the heap, which made every fourth frame slower than
# before. Release, 100 turns, before and after one after the other, three pairs at load 24 to
# 29 (other helpers' builds and tests on the 6-core machine):
#   before  median 13.6, 13.2 and 14.0 ms, 90 % within 24.2 to 30.0 ms, highest 48.3 to 79.7 ms,
#           34 to 40 of 100 over 16 ms; per turn the views' drawing 1.5 to 1.7 ms
#   after   median  5.3,  3.9 and  3.6 ms, 90 % within 10.1 to 11.3 ms, highest 32.8 to 61.3 ms,
#           4 to 7 of 100 over 16 ms; per turn the views' drawing 0.05 to 0.09 ms
# The turns still over 16 ms are the first two (their page not pictured yet while the book
# is still being formatted) and GTK's own frame (clearing and copying the window) on the
# loaded machine. The picture of the next page takes the main thread about 1.5 ms after each
# frame (perf at load 22); a key pressed meanwhile waits for it (not part of the times reported).
# The same on the idle machine (load 1), Release, two runs of 100 turns: median 1.7 and 1.8 ms,
# 90 % within 2.1 ms, highest 18.3 and 17.3 ms, 1 of 100 over 16 ms each time: the first turn,
# whose page had no picture yet.
# Again on the idle machine (load under 1), Release, two runs of 100 turns, once a long first
# section no longer held up the first frame: median 1.8 and 1.8 ms, 90 % within 2.4 ms, highest
# 10.2 and 15.7 ms, none over 16 ms.
# Later, on the idle machine (load under 1), Release, once a large collection's first section
# grows from its first chapters' blocks: 50 turns and four runs of 100, median 1.5 to 1.9 ms,
# highest 9.4 to 19.4 ms, 0 to 2 turns over 16 ms in a run (the runs had 1, 0, 2, 0 and
# 1); the program before that change, in the same conditions, 1 over 16 ms (25.2 ms). Every slow
# turn was among the first five, the key waiting 10 to 15 ms for the main thread. Making the
# later chapters after the first draw takes 7 ms and queueing them 2 ms; made in slices between
# keys instead, the slow first turns stayed as they were.
# Timed on the main thread, a picture of a page took 8 to 14 ms, about half of it faulting in
# the fresh mapping its pixels were drawn into (a virtual machine makes each page fault dear):
# a key pressed meanwhile waited that long. The mappings of pictures given up are now kept and
# cleared for the next pictures of the same size; a picture takes 3 to 6 ms. Idle machine
# (load under 2), Release, five runs of 100 turns: median 2.2 to 2.4 ms, highest 11.8 to 14.6 ms
# in four runs with none over 16 ms, and one run with one turn over 16 ms (33.6 ms, the second
# turn). That slow turn is the toolkit's: in every run the second or third turn's frame takes
# 10 to 23 ms in GTK's software renderer (a profile puts it in copying the frame into the X
# server's shared memory, the pages of a buffer touched for the first time), while the page's
# own drawing takes under 0.1 ms; and a key that comes within 16 ms of a frame the toolkit drew
# for itself (the toolbar and menus following the first turn) waits for the frame clock's next
# slot. Neither happens again once the window has turned a few pages.
# Then the menus and the toolbar follow a key right after the frame that shows its work; they
# waited for a 250 ms timer before, whose own frames came at any time after a turn, so that a
# key pressed just then waited up to 16 ms for the frame clock. Idle machine, Release, 100
# turns, alternated with the program before: ten runs median 1.8 to 2.4 ms, highest 11.2 to
# 17.8 ms, one turn over 16 ms in one run of ten; before, five runs median 1.8 to 1.9 ms, one
# turn over 16 ms in three of them (16.6, 20.2 and 18.0 ms). With the corrected bench books
# (their variations no longer out of range), five runs: median 1.8 to 2.0 ms, highest 11.0 to
# 15.0 ms in four, and one run with one turn over 16 ms (29.4 ms, the third turn's frame).
# What is left over 16 ms is the toolkit's: the first key, pressed while the window's
# activation is being animated (a frame every 16.7 ms), waits 11 to 14 ms for the next frame;
# and the second or third turn's frame takes 10 to 28 ms (the shared memory of the frame's copy
# to the X server touched for the first time).
# The page faults counted in the process from each key to its frame (a local change, not
# committed), six runs of 12 turns: every turn 0 but the second, 352 (1.4 MB) in every run, whose
# frame took 11 to 41 ms. A profile of the faults (perf, with call stacks) puts them in the
# toolkit's end of frame: cairo_paint of the frame into a new image of the X connection's shared
# memory (pixman_blt), taken when the key comes before the server has released the last frame's
# image; the program's own drawing makes no fault on a turn. Idle machine, Release, 100 turns,
# five runs: median 1.8 to 2.1 ms, highest 13.2 to 15.3 ms in four with none over 16 ms, and one
# run with one turn over 16 ms (20.7 ms, the second turn, 20.3 ms of it the toolkit's frame).
# That second image came from a frame of its own right after the first turn's: the toolbar's
# way back to the previous page, enabled once the frame with the new page had painted, a few
# pixels redrawn. The shared memory's allocator put that small image inside the block the
# window's frames had used, and the next window-sized image went to a fresh block (seen by
# logging the toolkit's shared-memory images, a local change). The toolbar of the
# window that took a key now changes with the key's own frame (the menus still after it): one
# frame per key. Idle machine, Release, turns of 30, the program before and after, eight runs
# each: before, the second turn 10.5 to 22.4 ms in every run; after, no turn over 4.5 ms.
# The first key now comes 0.3 s after the page appeared, as a reader's quickest answer would.
# Pressed at once (0.1 to 0.25 s after), it came during the toolkit's opening of the window:
# its frame clock ticks for about 0.2 s after the first frames without the program drawing
# (the theme's transitions as the window opens; the ticks stop with the toolkit's animations
# turned off, and stay with the toolbar set before the window shows), and the key's frame
# waited for the next tick, up to 16.7 ms; ten runs of 100 turns that way: median 1.7 to 1.9 ms, two runs with the
# first turn over 16 ms (20.3 and 18.7 ms, 11.7 and 14.8 ms of it waiting for the tick).
# With the pause, ten runs of 100 turns: median 1.8 to 2.2 ms, highest 3.5 to 8.5 ms, none
# over 16 ms.
# Timed from the press too (XTest): before, single turns of 400 to 1,527 ms at load 8.5 whose
# time in the window was 3 to 10 ms; the key waited before the program read it. The settings
# file's watcher asks, 0.5 s after the file last changed, whether the file is still the
# program's own, and that question waited for the settings' writer to end the write under way:
# its sync, which takes a second or more on a machine busy writing. A write under way now
# answers it at once (its rename is asked about again). Release, 100 turns, one run each:
#   load 15 to 18 (others' builds)  from the key's arrival      from the press
#     before                        median 3.0 ms, highest 12.9  median 11.9 ms, highest 243.7,
#                                   0 over 16 ms                 34 over 16 ms
#     after                         median 4.0 ms, highest 35.8  median 15.8 ms, highest 125.8,
#                                   1 over 16 ms                 48 over 16 ms
#   load 9 to 14, the settings' lock held by another process 1 s in every 1.7 s (a sync that
#   slow):
#     before                        highest 532.5 ms             three turns of 529 to 555 ms
#                                                                (one of them 7.4 ms in the
#                                                                window), 33 over 16 ms
#     after                         median 2.8 ms, highest 11.6  median 10.3 ms, highest 159.7,
#                                   0 over 16 ms                 24 over 16 ms
# On this loaded machine the key's way from the press to the window takes 8 to 12 ms (median).
# With the later chapters made on the book's thread as well, load 9, two runs: from the
# arrival median 2.6 and 2.2 ms, highest 7.5 and 9.4 ms, none over 16 ms; from the press median
# 8.2 and 5.3 ms, highest 187.4 and 90.3 ms, 11 and 4 over 16 ms. A few keys still wait 20 to
# 180 ms before the program reads them (the slowest 2.3 ms in the window); what holds them at
# this load was not found (the settings' wait is gone).
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
turns="${2:-100}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
window_bench_session 611

book="$work/book.folian"
awk -v chapters=60 -f "$here/games-book.awk" "${games[@]}" > "$book"
rects="$work/rects.txt"
times="$work/turns.txt"
: > "$times"
FOLIANS_VIEW_RECTS="$rects" FOLIANS_KEY_FRAME_TIMES="$times" "$program" --window "$book" \
    > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!

# The number of the first page view reported; empty before the book shows.
shown_page() {
    sed -n 's/^page .* number=\([0-9]*\).*/\1/p' "$rects" 2> /dev/null | head -1
}
for _ in $(seq 600); do [ "$(shown_page)" = 1 ] && break; sleep 0.1; done
[ "$(shown_page)" = 1 ] || { echo "the book's first page was not shown"; cat "$work/err.txt"; exit 1; }
wid=$(xdotool search --onlyvisible --pid "$app_pid" 2> /dev/null | tail -1)
[ -n "$wid" ] || { echo "no window of the program"; exit 1; }
xdotool windowactivate --sync "$wid" 2> /dev/null || xdotool windowfocus --sync "$wid"
# The first key comes a reader's quickest answer after the page appeared. A key in the first
# 0.2 s of a window is a key during the toolkit's own opening: the theme's transitions tick
# the frame clock, and the key's frame waits for the next tick. Each next key 20 ms after the
# report of the one before.
keys=("Next@0.3")
for _ in $(seq 2 "$turns"); do keys+=("Next@0"); done
press_keys "$times" "$rects" 0.02 "${keys[@]}" > "$work/presses.txt" || exit 1
for _ in $(seq 100); do [ "$(shown_page)" = $((turns + 1)) ] && break; sleep 0.05; done
[ "$(shown_page)" = $((turns + 1)) ] || echo "warning: the window shows page $(shown_page), not $((turns + 1))"

# Each turn timed twice: from the key's arrival in the window (the program's report) and from
# the press (XTest, this driver's clock), which adds the time the key took to reach the program.
paste -d ' ' "$work/presses.txt" "$times" | awk -v both="$work/turns-both.txt" '{
    split($0, f, "key to frame "); split(f[2], t, " ")
    pressed = ($(NF - 1) - $1) * 1000
    printf "%.2f %.2f\n", t[1], pressed > both
    if (t[1] > 16 || pressed > 16)
        printf "slow turn to page %d: pressed to frame %.2f ms, key to frame %s\n", NR + 1, pressed, f[2]
}'
summary() {
    sort -n | awk -v what="$1" '
        { ms[NR] = $1; if ($1 > 16) over++ }
        END { printf "%d turns %s: median %.1f ms, 90 %% within %.1f ms, highest %.1f ms, %d over 16 ms\n",
                     NR, what, ms[int((NR + 1) / 2)], ms[int(NR * 0.9 + 0.5)], ms[NR], over }'
}
cut -d ' ' -f 1 "$work/turns-both.txt" | summary "from the key's arrival"
cut -d ' ' -f 2 "$work/turns-both.txt" | summary "from the press"
