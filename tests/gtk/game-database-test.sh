#!/usr/bin/env bash
# Saving a game of a game-library database in a game window, under Xvfb, driven by xdotool:
# a comment typed, then Save (Ctrl+S) asks for a game file as Save As does; the games go to the
# file named, which then names the window, and the index and moves files stay byte for byte as
# they were. Ctrl+Q then ends the program without a question, status 0. Every step waits for the
# state it checks.
#
#   bash tests/gtk/game-database-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus
xvfb_app_session
xvfb_start 351 400 1024x768
start_session_bus
use_scratch_folders
# The game windows open with their comment pane (the option ShowComments).
printf '{\n  "ShowComments": 1\n}\n' > "$work/config/settings.json"

# A database of three games (the program's own writer made it).
cp "$here/data/three.index.kvd" "$work/lib.index.kvd"
cp "$here/data/three.moves.kvd" "$work/lib.moves.kvd"
cp "$work/lib.index.kvd" "$work/index-before"
cp "$work/lib.moves.kvd" "$work/moves-before"

"$program" --window --edit-games "$work/lib.index.kvd" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window lib.index.kvd) || give_up "the database opened no game window"
wait_enabled 4090 || give_up "the database's window has no menus"
wait_settled "$game" "$work/opened.png" || true

# A comment typed, then Save: a place is asked for, the game file's name offered.
xdotool mousemove --window "$game" 700 300 click 1
xdotool type --delay 20 "typed here"
wait_enabled 4250 || fail "typing did not edit the game"
xdotool windowfocus --sync "$game" key ctrl+s
save_as_chooser "$work/chosen.sgf" "$work/save-asked.png"
wait_file "$work/chosen.sgf" 'C\[typed here\]'
for name in 'Honinbo' 'Meijin'; do wait_file "$work/chosen.sgf" "GN\\[$name"; done
window chosen.sgf > /dev/null || fail "the window is not named after the file chosen"
cmp -s "$work/lib.index.kvd" "$work/index-before" || fail "the index file was written"
cmp -s "$work/lib.moves.kvd" "$work/moves-before" || fail "the moves file was written"
[ -e "$work/lib.index.kvd.user" ] && fail "Save wrote beside the database as well"

# Saved: the program quits without asking.
xdotool windowfocus --sync "$(window chosen.sgf)" key ctrl+q
finish_app "game database: Save of a database game asked for a game file and wrote it there; index and moves files unchanged"
