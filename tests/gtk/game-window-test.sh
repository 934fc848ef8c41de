#!/usr/bin/env bash
# A game file in its window under Xvfb, driven by xdotool: the arrow keys step through the game;
# a comment typed with Return and left by a click on the board is the node's comment with its
# line break, and Ctrl+S writes it; the arrow keys in the comment move its cursor and leave the
# game alone; closing right after typing asks to save and keeps the text when cancelled; a
# damaged file gives a message naming it and no window; the new-game sheet's 9 x 9 item and
# Return open a 9 x 9 game, Escape stores nothing. Ctrl+Q ends the program with status 0.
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
comment() { xdotool mousemove --window "$game" 700 300 click 1; sleep 0.6; }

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
sleep 0.3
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

# A new game: the sheet, the 9 x 9 item, Return: a 9 x 9 game window; Escape stores nothing.
setting() { sed -n "s/^ *\"$1\": *\([^,]*\),\?\$/\1/p" "$work/config/settings.json" 2> /dev/null; }
xdotool windowfocus --sync "$game" key ctrl+n
sheet=$(window "New Game") || fail "no new-game sheet"
xdotool mousemove --window "$sheet" 218 112 click 1
sleep 0.8
xdotool mousemove --window "$sheet" 135 224 click 1
sleep 0.3
xdotool key Return
sleep 1
[ "$(setting BoardSize)" = 9 ] || fail "the board size stored is '$(setting BoardSize)', not 9"
newgame=$(window "New Game") || fail "no new game window"
import -window root "$work/newgame.png"
xdotool windowfocus --sync "$newgame" key ctrl+n
sleep 1
xdotool key Escape
sleep 0.5
[ "$(setting BoardSize)" = 9 ] || fail "Escape changed the board size"
[ "$(xdotool search --name '^New Game$' 2> /dev/null | wc -l)" -eq 1 ] || fail "Escape opened a game"

# A damaged file: a message naming it, no window.
"$program" --window "$work/damaged.sgf" > "$work/second.txt" 2>&1
window Folians > /dev/null || fail "no message about the damaged file"
[ -z "$(xdotool search --name '^damaged.sgf$' 2> /dev/null)" ] || fail "a window for the damaged file"
import -window root "$work/damaged.png"
xdotool key Return
sleep 0.3

xdotool windowfocus --sync "$game" key ctrl+q
# The new game has unsaved changes: the question, answered Don't Save.
if asked=$(window 'Save the changes to .New Game.*'); then
    xdotool windowfocus --sync "$asked" key Down Return
fi
for _ in $(seq 100); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2> /dev/null && { fail "the program did not quit"; kill "$app_pid"; }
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
