#!/usr/bin/env bash
# A game file in its window under Xvfb, driven by xdotool: the arrow keys step through the game;
# a comment typed with Return and left by a click on the board is the node's comment with its
# line break, and Ctrl+S writes it; the arrow keys in the comment move its cursor and leave the
# game alone; closing right after typing asks to save and keeps the text when cancelled; a
# damaged file gives a message naming it and no window. Ctrl+Q ends the program with status 0.
#
#   bash tests/gtk/game-window-test.sh path/to/folians path/to/games.sgf
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
sample="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import dbus-daemon
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
bus_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
xvfb_start 201 250 1024x768
start_session_bus
use_scratch_folders

# The window titled exactly title (waits for it); fails when none comes.
window() {
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --name "^$1\$" 2> /dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# Waits until the saved game matches a regular expression (a guard, not a measured time).
wait_saved() {
    for _ in $(seq 50); do
        python3 -c "import re, sys; sys.exit(0 if re.search(sys.argv[2], open(sys.argv[1], encoding='utf-8').read()) else 1)" \
            "$work/game.sgf" "$1" && return 0
        sleep 0.1
    done
    fail "the saved game does not hold $1"
}

cp "$sample" "$work/game.sgf"
{ printf '(;GM[1]SZ[19]'; head -c 3000 /dev/urandom; } > "$work/damaged.sgf"
"$program" --window "$work/game.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window game.sgf) || { fail "no game window"; cat "$work/err.txt"; exit 1; }
sleep 0.5
# The window: board 560 x 560 under labels 44 high, the comment to its right.
board() { xdotool mousemove --window "$game" "$1" "$(( $2 + 44 ))" click 1; }
comment() { xdotool mousemove --window "$game" 700 300 click 1; sleep 0.3; }

# Two steps into the game, then the comment of W[dp] typed on two lines; a click on an empty
# point of the board plays there and stores the comment.
xdotool windowfocus --sync "$game" key Right Right
sleep 0.3
import -window "$game" "$work/steps.png"
comment
xdotool type --delay 20 "Hello"
xdotool key Return
xdotool type --delay 20 "World"
board 280 280
sleep 0.3
xdotool key ctrl+s
wait_saved $'W\\[dp\\]\\s*C\\[Hello\nWorld\\]'

# Arrow keys inside the comment move its cursor: the text lands on the move just played.
comment
xdotool type --delay 20 "abc"
xdotool key Left Left
xdotool type --delay 20 "X"
xdotool key ctrl+s
wait_saved 'C\[aXbc\]'

# Closing right after typing asks first; Escape cancels and the text stays.
comment
xdotool type --delay 20 "d"
xdotool key ctrl+w
sleep 0.5
question=$(window 'Save the changes to .game.sgf.*') || question=""
[ -n "$question" ] || fail "closing an edited game asked nothing"
import -window root "$work/question.png"
xdotool key Escape
sleep 0.5
window game.sgf > /dev/null || fail "the game window closed although the question was cancelled"
xdotool windowfocus --sync "$game" key ctrl+s
wait_saved 'C\[aXbcd\]'

# A damaged file: a message naming it, no window.
"$program" --window "$work/damaged.sgf" > "$work/second.txt" 2>&1
window Folians > /dev/null || fail "no message about the damaged file"
[ -z "$(xdotool search --name '^damaged.sgf$' 2> /dev/null)" ] || fail "a window for the damaged file"
import -window root "$work/damaged.png"
xdotool key Return
sleep 0.3

xdotool windowfocus --sync "$game" key ctrl+q
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if grep -E "Gtk-CRITICAL|GLib-GObject-(WARNING|CRITICAL)|ERROR: AddressSanitizer|runtime error" "$work/err.txt"; then
    fail "GTK or the sanitizers complained"
fi
if [ "$failures" -gt 0 ]; then
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$KEEP_SHOTS"/ 2> /dev/null
    echo "program output:"; sed 's/^/  /' "$work/out.txt"
    echo "program errors:"; sed 's/^/  /' "$work/err.txt"
    exit 1
fi
[ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$KEEP_SHOTS"/ 2> /dev/null
echo "game window: steps, comments with line breaks, saving, closing and a damaged file checked"
