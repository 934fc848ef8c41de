#!/usr/bin/env bash
# A book in its window under Xvfb: the window shows what `folians --picture` writes without a
# display (within a small tolerance), scrolls with End and back with Home, and posts no
# message; a book that cannot be read gives a message naming it and no window. Ctrl+Q ends the
# program with status 0.
#
#   bash tests/gtk/book-window-test.sh path/to/folians path/to/sample.folian
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
book="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import convert compare dbus-daemon
xvfb_app_session
xvfb_start 461 510 1024x768
start_session_bus
use_scratch_folders

# The window's content is 520 x 640 under the menu bar.
content() { convert "$1" -gravity South -crop 520x640+0+0 +repage "$2"; }
# Pixels that differ beyond 10 % between two pictures.
differing() { compare -metric AE -fuzz 10% "$1" "$2" "$work/diff.png" 2>&1; }

"$program" --picture "$work/headless.png" "$book" > "$work/picture.txt" 2>&1 ||
    fail "--picture failed: $(cat "$work/picture.txt")"
grep -q "^book window written to $work/headless.png\$" "$work/picture.txt" ||
    fail "--picture did not say where it wrote"

cp "$book" "$work/sample.folian"
"$program" --window "$work/sample.folian" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wid=$(window sample.folian) || { fail "no book window"; cat "$work/err.txt"; exit 1; }
sleep 0.8
import -window "$wid" "$work/shown.png"
content "$work/shown.png" "$work/top.png"
at_top=$(differing "$work/top.png" "$work/headless.png")
if ! [[ "$at_top" =~ ^[0-9]+$ ]] || [ "$at_top" -gt 300 ]; then
    fail "the window differs from the headless picture in $at_top pixels (at most 300)"
fi

# End scrolls to the last diagram, Home back to the title.
xdotool windowfocus --sync "$wid" key End
sleep 0.5
import -window "$wid" "$work/end-shown.png"
content "$work/end-shown.png" "$work/end.png"
scrolled=$(differing "$work/end.png" "$work/headless.png")
[[ "$scrolled" =~ ^[0-9]+$ ]] && [ "$scrolled" -gt 10000 ] || fail "End did not scroll ($scrolled pixels differ)"
xdotool key Home
sleep 0.5
import -window "$wid" "$work/home-shown.png"
content "$work/home-shown.png" "$work/home.png"
back=$(differing "$work/home.png" "$work/headless.png")
[[ "$back" =~ ^[0-9]+$ ]] && [ "$back" -le 300 ] || fail "Home did not scroll back ($back pixels differ)"
[ -z "$(xdotool search --onlyvisible --name '^Folians$' 2> /dev/null)" ] || fail "a message came"

# A book file that holds no book: a message naming it, no window.
: > "$work/empty.folian"
"$program" --window "$work/empty.folian" > "$work/second.txt" 2>&1
message=$(window Folians) || fail "no message about the empty book"
[ -z "$(xdotool search --name '^empty.folian$' 2> /dev/null)" ] || fail "a window for the empty book"
import -window root "$work/message.png"
[ -n "$message" ] && xdotool windowfocus --sync "$message" key Return
sleep 0.3

xdotool windowfocus --sync "$wid" key ctrl+q
finish_app "book window: equals its headless picture ($at_top pixels differ), scrolls, an empty book refused"
