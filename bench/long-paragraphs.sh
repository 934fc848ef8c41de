#!/usr/bin/env bash
# A book of PARAS paragraphs of 999,992 characters each (default 3) in the desktop program under
# Xvfb: once the first page is shown, End, then Home, then Ctrl+Q, each sent through XTest by
# one driver process. For End and Home the time from the press to the end of the frame that
# shows the key's page (the program's key-to-frame report, same monotonic clock); for Ctrl+Q
# the time from the press to the end of the process; and the run's time and peak memory
# (/usr/bin/time -v). A key the program does not answer within 120 s is reported as such.
#
#   bash bench/long-paragraphs.sh path/to/folians [PARAS]
#
# Goal: keys and Ctrl+Q answered within 100 ms while the paragraphs are laid out.
#
# Results (Release, this machine at load 2 to 4, 3 paragraphs):
#   before: the first page itself waited for the whole first paragraph, laid out on the main
#   thread; End laid out the next ones there too, and Ctrl+Q waited for the workers, which
#   looked at their stop flag only between two paragraphs.
#   after:  see the closing note of the change.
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
    sleep 0.01
done
[ "$shown" = 1 ] || { echo "the first page was not shown"; cat "$work/err.txt"; exit 1; }
printf 'first page shown %.1f s after the start\n' "$(echo "$(date +%s.%N) - $started" | bc)"
wid=$(xdotool search --onlyvisible --name '^Long Paragraphs$' | head -1)
xdotool windowactivate --sync "$wid" 2> /dev/null || xdotool windowfocus --sync "$wid"

python3 - "$frames" "$app_pid" << 'PY'
import ctypes, os, sys, time
frames, pid = sys.argv[1], int(sys.argv[2])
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
for k, key in enumerate(("End", "Home")):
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
