#!/usr/bin/env bash
# A book of PARAS paragraphs of 999,992 characters each (default 3) in the desktop program under
# Xvfb, twice: once the first page is shown, End, then Home, then Ctrl+Q; and Ctrl+Q alone, while
# the workers lay the paragraphs out. Each key is sent through XTest by one driver process. For
# End and Home the time from the press to the end of the frame that shows the key's page (the
# program's key-to-frame report, same monotonic clock); for Ctrl+Q
# the time from the press to the end of the process; and the run's time and peak memory
# (/usr/bin/time -v). A key the program does not answer within 120 s is reported as such.
#
#   bash bench/long-paragraphs.sh path/to/folians [PARAS]
#
# Goal: keys and Ctrl+Q answered within 100 ms while the paragraphs are laid out.
#
# Results (Release, 3 paragraphs, this machine at load 6 to 7 from other builds; one run each,
# before and after back to back):
#   before: the first page waited for the whole first paragraph, laid out on the main thread;
#   End laid out the next one there too; the workers looked at their stop flag only between
#   two paragraphs, so Ctrl+Q waited for the paragraph under way.
#     first page 3.2 to 4.9 s; End 3,480 to 5,422 ms; Home 17 to 25 ms
#     Ctrl+Q 80 to 92 ms after End and Home (the workers were between paragraphs),
#     1,277 ms alone (a worker inside a paragraph); run 11.0 to 12.9 s, peak 138 to 141 MB
#   after: runs end between two pieces of a paragraph at their page limit or stop flag, and
#   End lays out at most 32 first pages:
#     first page 1.3 to 2.1 s; End 50 to 73 ms; Home 17 to 22 ms
#     Ctrl+Q 85 to 108 ms, alone 104 ms; run 4.9 to 5.4 s, peak 138 to 141 MB
# What is left of Ctrl+Q (about 90 ms, before as after) is the program's own quitting.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
paras="${2:-3}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
xvfb_require Xvfb xdotool dbus-daemon awk python3
[ -x /usr/bin/time ] || { echo "SKIP: /usr/bin/time is missing"; exit 77; }
xvfb_app_session
xvfb_start 831 860 1024x768
start_session_bus
use_scratch_folders

book="$work/long.folian"
{
    printf '::book(#long-paragraphs) format=1\ntitle="Long Paragraphs"\n\n::chapter(#one)\n::h1 One\n\n'
    for _ in $(seq "$paras"); do
        awk 'BEGIN { for (i = 0; i < 124999; ++i) printf "word%03d ", i % 1000; printf "\n\n" }'
    done
} > "$book"

run_book() {
    rects="$work/rects.txt" frames="$work/frames.txt"
    : > "$frames"
    started=$(date +%s.%N)
    FOLIANS_VIEW_RECTS="$rects" FOLIANS_KEY_FRAME_TIMES="$frames" \
        /usr/bin/time -v -o "$work/time.txt" "$program" --window "$book" > "$work/out.txt" 2> "$work/err.txt" &
    app_pid=$!
    shown=""
    for _ in $(seq 12000); do
        shown=$(sed -n 's/^page .* number=\([0-9]*\).*/\1/p' "$rects" 2> /dev/null | head -1)
        [ "$shown" = 1 ] && break
        kill -0 "$app_pid" 2> /dev/null || break
        sleep 0.01
    done
    [ "$shown" = 1 ] || { echo "the first page was not shown"; cat "$work/err.txt"; exit 1; }
    printf 'first page shown %.1f s after the start\n' "$(echo "$(date +%s.%N) - $started" | bc)"
    wid=$(xdotool search --onlyvisible --name '^Long Paragraphs$' | head -1)
    xdotool windowactivate --sync "$wid" 2> /dev/null || xdotool windowfocus --sync "$wid"

    python3 - "$frames" "$app_pid" "$1" << 'PY'
import ctypes, os, sys, time
frames, pid, keys = sys.argv[1], int(sys.argv[2]), sys.argv[3].split()
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(os.environ["DISPLAY"].encode()))
code = lambda name: x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
def press(*names):
    at = time.monotonic()
    for n in names: xtst.XTestFakeKeyEvent(display, code(n), 1, 0)
    for n in reversed(names): xtst.XTestFakeKeyEvent(display, code(n), 0, 0)
    x11.XFlush(display)
    return at
def lines():
    with open(frames) as f:
        return f.read().splitlines()
def running():
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ")[1][0] != "Z"
    except OSError:
        return False
for k, key in enumerate(keys):
    time.sleep(0.5)
    at = press(key)
    deadline = at + 120
    while len(lines()) <= k and time.monotonic() < deadline:
        time.sleep(0.002)
    if len(lines()) <= k:
        print("%-6s not answered within 120 s" % key)
        continue
    line = lines()[k]
    end = float(line.rsplit("at ", 1)[1].split()[0])
    print("%-6s press to frame %8.1f ms (%s)" % (key, (end - at) * 1000, line.split(" at ")[0]))
time.sleep(0.5)
at = press("Control_L", "q")
while running() and time.monotonic() < at + 120:
    time.sleep(0.001)
print("Ctrl+Q press to the process end %8.1f ms%s" %
      ((time.monotonic() - at) * 1000, "" if not running() else " (still running after 120 s)"))
PY
    wait "$app_pid" 2> /dev/null
    status=$?
    app_pid=""
    echo "status $status; $(grep -E 'Elapsed|Maximum resident' "$work/time.txt" | sed 's/^\s*//' | paste -sd ';')"
}

echo "program: $program"
echo "End and Home, then Ctrl+Q:"
run_book "End Home"
echo "Ctrl+Q alone, 0.5 s after the first page:"
run_book ""
