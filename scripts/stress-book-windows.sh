#!/usr/bin/env bash
# A stress run of the desktop program under Xvfb: five book windows open (two books, the
# tutorial, two book packages made here from the samples), their pages turned with the keys
# window after window, while another program stores its settings into the same settings file
# over and over (replaced by a rename, under the file's lock and without it). Build the program
# with the sanitizers (build/test, or build/tsan with FOLIANS_TSAN) and give it here; the run
# ends after SECONDS and says whether the program lived through it and what the sanitizers or
# GTK reported.
#
#   bash scripts/stress-book-windows.sh path/to/folians [SECONDS]
#
# The program's output is kept in $KEEP (default /tmp/folians-stress) for reading afterwards.
set -uo pipefail
program="$1"
seconds="${2:-300}"
cd "$(dirname "$0")/.." || exit 1
root=$(pwd)
source "$root/tests/gtk/xvfb-session.sh"
xvfb_require Xvfb xdotool dbus-daemon python3
xvfb_app_session
writer_pid=""
trap '[ -n "$writer_pid" ] && kill "$writer_pid" 2> /dev/null; xvfb_app_cleanup' EXIT
xvfb_start 801 840 1280x1024
start_session_bus
use_scratch_folders
keep="${KEEP:-/tmp/folians-stress}"
mkdir -p "$keep"

# Two packages: a book source with the pictures it names (any JPEG will do for a picture).
python3 - "$work" "$root/samples/books" << 'EOF'
import sys, zipfile, pathlib
work, books = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
jpeg = bytes.fromhex("ffd8ffe000104a46494600010100000100010000ffdb004300") + bytes(64) + bytes.fromhex(
    "ffc0000b080001000101011100ffc4001f0000010501010101010100000000000000000102030405060708090a0bffda0008010100003f00d2cf20ffd9")
for name in ("shape-lessons", "three-tongues"):
    with zipfile.ZipFile(work / (name + ".folianz"), "w") as z:
        z.write(books / (name + ".folian"), name + ".folian")
        for picture in ("shape1.jpg", "shape2.jpg", "cover.jpg"):
            z.writestr(picture, jpeg)
EOF
cp "$root/samples/sample.folian" "$root/samples/books/life-and-death.folian" \
    "$root/resources/help_tutorial.folian" "$work/"

FOLIANS_VIEW_RECTS="$work/rects.txt" "$program" --window "$work/sample.folian" \
    "$work/life-and-death.folian" "$work/help_tutorial.folian" "$work/shape-lessons.folianz" \
    "$work/three-tongues.folianz" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
for _ in $(seq 600); do
    [ "$(cat "$work/rects.txt" 2> /dev/null | grep -c '^window ')" -ge 5 ] && break
    sleep 0.1
done
settings="$work/config/settings.json"

# Another program storing its settings: the file read, one key changed, a new file renamed
# over it; every other time under the file's lock. The program's reloads are counted in its
# output ("settings reloaded").
python3 - "$settings" << 'EOF' &
import fcntl, json, os, sys, time
path = sys.argv[1]
n = 0
while True:
    n += 1
    lock = open(path + ".lock", "a") if n % 2 else None
    if lock: fcntl.flock(lock, fcntl.LOCK_EX)
    try:
        data = json.load(open(path))
    except Exception:
        data = {}
    data["OtherProgramCounter"] = n
    data["BookFontSize"] = 12 + n % 6
    tmp = path + ".other"
    with open(tmp, "w") as f:
        json.dump(data, f)
    os.rename(tmp, path)
    if lock: lock.close()
    # Bursts of five writes, then a pause longer than the program's 0.5 s debounce, so that
    # it reads the file again while the pages turn.
    time.sleep(0.05 if n % 5 else 0.7)
EOF
writer_pid=$!

keys=(Right Right Page_Down Left Right Page_Up End Home Right Down)
end=$((SECONDS + seconds))
turns=0
while [ "$SECONDS" -lt "$end" ] && kill -0 "$app_pid" 2> /dev/null; do
    for wid in $(xdotool search --onlyvisible --name "." 2> /dev/null); do
        xdotool windowraise "$wid" windowfocus "$wid" 2> /dev/null || continue
        xdotool key --delay 20 --window "$wid" "${keys[@]}" 2> /dev/null
        turns=$((turns + ${#keys[@]}))
    done
done
kill "$writer_pid" 2> /dev/null
writer_pid=""
alive=1
kill -0 "$app_pid" 2> /dev/null || alive=0
if [ "$alive" = 1 ]; then
    xdotool key ctrl+q
    for _ in $(seq 300); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
fi
wait "$app_pid"
status=$?
app_pid=""
cp "$work/out.txt" "$work/err.txt" "$keep/"
echo "stress run: $seconds s, $turns keys, $(cat "$work/rects.txt" 2> /dev/null | grep -c '^window ') windows in the last report"
echo "program alive at the end: $alive; exit status $status; settings reloaded $(grep -c 'settings reloaded' "$work/out.txt") times"
if grep -E "Gtk-CRITICAL|GLib-GObject-(WARNING|CRITICAL)|ERROR: AddressSanitizer|runtime error|WARNING: ThreadSanitizer" "$work/err.txt" | head -20; then
    echo "complaints above; the whole output is in $keep/err.txt"
    exit 1
fi
[ "$status" -eq 0 ] || exit 1
echo "nothing reported"
