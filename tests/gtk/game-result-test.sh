#!/usr/bin/env bash
# A result given in a game window under Xvfb is an edit that is saved, driven by xdotool and
# the application's menu actions, read through the view-rectangle report:
# - a 9 x 9 game at its end, Play > Resign…, OK: the window is edited (Revert to Saved offered),
#   Close asks to save, Save writes RE and the resignation node and closes the window;
# - a 9 x 9 game and a position of stones set up (no move): the dead-stone mode, a click on
#   the dead stone, Ctrl+S; then Done Counting: edited again, Close asks, Save writes RE.
# Ctrl+Q ends the program with status 0. Every step waits for the state it checks.
#
#   bash tests/gtk/game-result-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus
xvfb_app_session
xvfb_start 301 350 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

# The id of the message box shown since the list before ($1), once it is drawn (up to 30 s).
wait_message() {
    wait_menu "$1" || return 1
    wait_settled "$MENU" "$work/$2.png" || true
    echo "$MENU"
}
# Closes window $2 (titled $1) with Ctrl+W; its question must come and is answered Save; the
# window goes.
close_and_save() {
    local asked
    xdotool windowfocus --sync "$2" key ctrl+w
    asked=$(window "Save the changes to .$1.*") || { fail "closing $1 after the result asked nothing"; return 1; }
    wait_settled "$asked" "$work/asked-$1.png" || true
    click_dialog_button "$asked" 3 3  # Save
    wait_gone "$1" || fail "Save left the window of $1 open"
}

walls='SZ[9]KM[0.5]AB[ea][eb][ec][ed][ee][ef][eg][eh][ei]AW[fa][fb][fc][fd][fe][ff][fg][fh][fi]'
printf '(;GM[1]FF[4]SZ[9];B[ee];W[cc];B[gg])' > "$work/resign.sgf"
printf '(;GM[1]FF[4]%s;B[gb];W[hh])' "$walls" > "$work/played.sgf"
printf '(;GM[1]FF[4]%sAB[gb])' "$walls" > "$work/setup.sgf"
# A window kept open to the end, so that closing the others leaves the program running.
printf '(;GM[1]FF[4]SZ[9]GN[kept])' > "$work/kept.sgf"

"$program" --window --edit-games "$work/kept.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
kept=$(window kept.sgf) || give_up "no game window"

# --- Resign: White to play at the game's end ----------------------------------------------
ends_within 60 "$program" --window --edit-games "$work/resign.sgf" >> "$work/out.txt" 2>> "$work/err.txt" ||
    fail "the second start handing resign.sgf $ended"
game=$(window resign.sgf) || give_up "no window for resign.sgf"
wait_enabled 4092 || give_up "the window's menus never came"
actions Activate cmd-4092 '[]' '{}' > /dev/null  # to the end
board_is() { [ "$(board_field "$1" "$2")" = "$3" ]; }
poll 10 board_is resign.sgf move 3
wait_enabled 4250 false || fail "the game is edited before the result"
wait_enabled 4083 || give_up "Resign… is not offered at the game's end"
before=$(shown_windows)
actions Activate cmd-4083 '[]' '{}' > /dev/null &
call=$!
asked=$(wait_message "$before" resign-question) || give_up "Resign… asked nothing"
click_dialog_button "$asked" 2 2  # OK
wait "$call" || fail "Resign… could not be chosen"
wait_enabled 4250 || fail "resigning left the game unedited (Revert to Saved not offered)"
poll 10 board_is resign.sgf over 1
wait_settled "$game" "$work/resigned.png" || true
close_and_save resign.sgf "$game"
wait_file "$work/resign.sgf" 'RE\[B\+R\][\s\S]*;B\[gg\]\s*;RW\[\]'

# --- Done Counting after the dead stone is marked and saved -----------------------------------
# Saves window $2 (titled $1) once it is edited; the file must then match $3 and the window be
# unedited.
save_state() {
    wait_enabled 4250 || fail "$1 is not edited before it is saved to hold $3"
    xdotool windowfocus --sync "$2" key ctrl+s
    wait_file "$work/$1" "$3"
    wait_enabled 4250 false || fail "$1 is still edited after saving"
}
# The dead-stone mode counts at once and finds g2 dead; a click brings it back to life (on
# Black's side, no stone dead) and a second click marks it dead again. Territory: Black 36,
# White 26 (27 in the set-up position, which has no white stone on hh) and the prisoner.
for name in played setup; do
    ends_within 60 "$program" --window --edit-games "$work/$name.sgf" >> "$work/out.txt" 2>> "$work/err.txt" ||
        fail "the second start handing $name.sgf $ended"
    game=$(window "$name.sgf") || give_up "no window for $name.sgf"
    wait_enabled 4106 || give_up "the dead-stone mode is not offered for $name.sgf"
    [ "$name" = played ] && actions Activate cmd-4092 '[]' '{}' > /dev/null
    actions Activate cmd-4106 '[]' '{}' > /dev/null
    save_state "$name.sgf" "$game" 'DS\[gb\]'
    click_point "$name.sgf" 7 2 "$game"
    save_state "$name.sgf" "$game" '^(?![\s\S]*DS\[)[\s\S]*TB(\[[^]]*\])*\[gb\]'
    click_point "$name.sgf" 7 2 "$game"
    save_state "$name.sgf" "$game" 'DS\[gb\]'
    wait_settled "$game" "$work/marked-$name.png" || true
    wait_enabled 4627 || give_up "Done Counting is not offered for $name.sgf"
    actions Activate cmd-4627 '[]' '{}' > /dev/null
    wait_enabled 4250 || fail "Done Counting left $name.sgf unedited"
    wait_settled "$game" "$work/counted-$name.png" || true
    close_and_save "$name.sgf" "$game"
done
wait_file "$work/played.sgf" 'RE\[B\+8\.5\]'
wait_file "$work/setup.sgf" 'RE\[B\+7\.5\]'

xdotool windowfocus --sync "$kept" key ctrl+q
finish_app "game results: resigning and Done Counting (a game and stones set up) edit the window, Close asks, Save writes RE"
