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
#   bash bench/package-handover.sh path/to/folians [RUNS]
#
# RUNS: hand-overs, each in a program of its own (default 1).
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
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-1}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
window_bench_session 711

# The keys of one hand-over: prints a line a key, then the summary.
probe_keys() {
    python3 - "$@" << 'PY'
import ctypes, os, re, subprocess, sys, time
program, book_out, frames, rects, package, title = sys.argv[1:7]
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(os.environ["DISPLAY"].encode()))
def text(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""
def frame_ends():
    return [float(m) for m in re.findall(r" at ([0-9.]+) s", text(frames))]
def package_shown():
    return ('title="%s"' % title) in text(rects)
def wait(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.001)
    return True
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
delays = []
k = 0
while not package_shown():
    key = "End" if k % 2 == 0 else "Home"
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(key.encode()))
    before = len(frame_ends())
    pressed = time.monotonic()
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    # A key pressed just before the package's window took the focus may go to that window.
    if not wait(lambda: len(frame_ends()) > before, 600):
        sys.exit("key %d was not reported" % (k + 1))
    delay = (frame_ends()[before] - pressed) * 1000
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
        "$title" || return 1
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
