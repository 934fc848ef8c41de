#!/usr/bin/env bash
# Keys while a running program reads a package handed over by a second start: the installed
# games (596 real games, goban-original-games) open as a book in the desktop program under
# Xvfb; once its first page shows, a second start hands over a book package of 20 entries
# "pic.png", each the same 7000 x 7000 one-bit picture (122 KB in all). From the moment the
# program tells it was handed the package ("open PATH" on its output) until the package's window
# is shown, End and Home are pressed in turn in the book's window, each 50 ms after the frame
# of the one before; for each key the time from the press to the end of the frame that shows
# its page, as bench/key-delay.sh measures it (the press noted by the driver just before it
# hands the key to the X server, the frame's end from the program's key-to-frame report on the
# same monotonic clock).
#
#   bash bench/package-handover.sh path/to/folians [RUNS] [--touch]
#
# RUNS: hand-overs, each in a program of its own (default 1). --touch: the package is touched
# (its modification time set to now) 0.2 s after the program tells it was handed it, while it
# is read.
# Goal: every key answered within 100 ms while the package is read.
#
# Results (Release, taskset -c 0,1, the machine shared with other builds; three hand-overs):
#   before (27dde95: the package read on the window's thread)
#     load 6.6 to 9.1   one key each, answered 43,900, 40,964 and 42,725 ms after its press,
#                       once the package's window came (41.0 to 44.0 s after the hand-over)
#   after (the package's archive read on a thread, its book made once read)
#     load 6.1 to 6.3   29, 33 and 26 keys; medians 13.5, 15.1 and 12.7 ms, highest 33.9, 33.1
#                       and 40.3 ms, none over 100 ms; the window 1.8 to 2.3 s after the
#                       hand-over
#     load 9.6 to 15.5  50 to 65 keys a hand-over; medians 18.7 to 24.9 ms, highest 66.5 to
#                       81.7 ms, none over 100 ms, but for one hand-over at load 14.7 with 2 of
#                       58 keys over (highest 120.5 ms); the window 3.9 to 4.9 s after it
# --touch (Release, the machine shared, load 14.7 to 14.8; three hand-overs each, in turn):
#   before (2835d20: the package, changed since it was stamped, read again on the window's
#   thread once its reading ahead ended)
#                       9 to 10 keys; medians 21.6 to 40.3 ms, but one key each held 610, 632
#                       and 670 ms; the window 1.5 to 1.6 s after the hand-over
#   after (read again on a thread before the program opens it)
#                       9 to 18 keys; medians 24.3 to 29.6 ms, highest 66.9, 81.1 and 99.6 ms,
#                       none over 100 ms; the window 0.9 to 1.7 s after the hand-over
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-1}"
touch="${3:-}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
window_bench_session 711

# The keys of one hand-over: prints a line a key, then the summary.
probe_keys() {
    python3 - "$here" "$@" << 'PY'
import os, re, subprocess, sys, time
sys.path.insert(0, sys.argv.pop(1))
from key_probe import KeyProbe, text, wait
program, book_out, frames, rects, package, title, touch = sys.argv[1:8]
probe = KeyProbe(frames)
def package_shown():
    return ('title="%s"' % title) in text(rects)
if not wait(lambda: re.search(r"^page .* number=1\b", text(rects), re.M), 60):
    sys.exit("the first page was not shown")
handed = time.monotonic()
# Not waited for: a second start may wait for the program's answer to the hand-over.
second = subprocess.Popen([program, "--window", package], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
name = re.escape(os.path.basename(package))
if not wait(lambda: re.search(r"^open .*" + name + "$", text(book_out), re.M), 60):
    sys.exit("the program was not handed the package")
opened = time.monotonic()
if touch == "--touch":
    # Once the reading has surely stamped the file: it takes seconds to decode the pictures.
    time.sleep(0.2)
    os.utime(package)
delays = []
k = 0
while not package_shown():
    # A key pressed just before the package's window took the focus may go to that window.
    answer = probe.press("End" if k % 2 == 0 else "Home", 600)
    if answer is None:
        sys.exit("key %d was not reported" % (k + 1))
    pressed, delay = answer
    delays.append(delay)
    print("  key %2d at %6.2f s: press to frame %8.1f ms" % (k + 1, pressed - opened, delay))
    k += 1
    time.sleep(0.05)
shown = time.monotonic()
second.wait()
delays.sort()
print("  %d keys: median %.1f ms, highest %.1f ms, %d over 100 ms; the package's window %.2f s"
      " after the hand-over (%.2f s after the second start began)" %
      (len(delays), delays[(len(delays) - 1) // 2] if delays else 0,
       delays[-1] if delays else 0, sum(1 for d in delays if d > 100), shown - opened,
       shown - handed))
PY
}

run_handover() {
    local book="$1" package="$2" title="$3"
    start_key_window "$book" || return 1
    probe_keys "$program" "$work/out.txt" "$work/frames.txt" "$work/rects.txt" "$package" \
        "$title" "$touch" || return 1
    kill "$app_pid" 2> /dev/null
    wait "$app_pid" 2> /dev/null
    app_pid=
}

echo "program: $program"
book=$(games_collection 1)
picture_package "$work/pictures.folianz" 20 "Twenty Pictures"
for ((run = 1; run <= runs; run++)); do
    echo "hand-over $run (load $(cut -d ' ' -f 1-3 /proc/loadavg)):"
    # Settings of its own: the book opens at its first page, not where the last run left it.
    rm -rf "$work/config" "$work/data"
    use_scratch_folders
    run_handover "$book" "$work/pictures.folianz" "Twenty Pictures" || exit 1
done
