#!/usr/bin/env bash
# The clock of a game against a GTP engine in a game window under Xvfb, driven by xdotool and the
# application's menu actions, read through the view-rectangle report and the saved WL. The
# engine is tests/gtk/planned-gtp-engine.sh ("Planned"), which answers when the test lets it
# (its plan: "until FILE"). The user (Black) plays White's engine with 40 s on White's clock and
# GTPTimeout 3 s, so that the engine may think on a move for White's time left and 3 s:
# - Resign… asked while the engine thinks, the engine answering while the question is up, the
#   question left up 30 s and cancelled: the engine's move is charged the time until the box,
#   not the time the box was up (less than 20 s);
# - Black's last stone dragged to the point the engine is about to answer while it thinks: its
#   answer for the old position is not played (it used to be, and the engine was blamed for a
#   move that cannot be played); the engine is told the new position and asked again;
# - Delete Move (BackSpace) while the engine thinks, then another move: the engine is asked
#   again about it, where its old answer used to be played at once as the answer to the new move;
# - Stop while the engine thinks on its clock (for 15 s at least), 15 s stopped, then Resume Play
#   and the engine's answer: the time it used before Stop is recorded (as WL where play stopped)
#   and its move is charged from there, not from its whole allowance again; and the engine is
#   not cut off, although its limit when asked (about 25 s) ran out while play was stopped:
#   only the time it is asked to play counts, and Resume Play gives it what its clock has left;
# - Left and Home while the engine thinks, its answer coming while the user looks at the start:
#   the start stays shown, and End (back where the engine was asked) plays the answer, where it
#   used to be lost and play stalled with no word; the time the engine thought before Left is
#   charged to its move (it used to be charged nothing);
# - play goes on from there, and Resign… asked while the engine thinks is left up past the limit
#   the engine had when asked, then cancelled: the engine is not cut off (it used to be, with
#   most of its clock left) and its move is played.
# Ctrl+Q ends the program. Each step waits for the state it checks; the pauses are the user's
# own time (the box left up, the engine left thinking), which the bounds allow for.
#
#   bash tests/gtk/game-clock-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus, Python or their helpers are missing or cannot start.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus python3
xvfb_app_session
xvfb_start 841 890 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

source "$here/planned-engine-session.sh"
sed -i 's/^{$/{\n  "GTPTimeout": 3000,/' "$work/config/settings.json"
printf '(;GM[1]FF[4]SZ[9]KM[6.5]PB[Human]PW[Planned]WL[40])' > "$work/clock.sgf"

# Waits (up to $2 s) until the game has reached move $1; 1 when it never does.
wait_move() {
    poll "$2" move_reached "$1"
}
move_reached() {
    [ "$(board_field clock.sgf move)" -ge "$1" ] 2> /dev/null
}
# Whether the board shows move $1.
shows_move() {
    [ "$(board_field clock.sgf move)" = "$1" ]
}
# The number of lines of the engine log holding $1.
logged() {
    local count
    count=$(grep -c -- "$1" "$engine_log" 2> /dev/null)
    echo "${count:-0}"
}
# Waits (up to 60 s) until the engine log holds more than $2 lines with $1.
wait_logged() {
    more_logged() { [ "$(logged "$1")" -gt "$2" ]; }
    poll 60 more_logged "$1" "$2"
}
# The WL values of the saved game, in order (the root's first), in whole seconds.
white_times() {
    python3 -c "import re, sys; print(*(int(float(v)) for v in re.findall(r'WL\[([0-9.]+)\]', open(sys.argv[1]).read())))" "$work/clock.sgf"
}
# Saves the game and waits until the file holds $1.
save_game() {
    xdotool windowfocus --sync "$game" key ctrl+s
    wait_file "$work/clock.sgf" "$1"
}

"$program" --window --edit-games "$work/clock.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window clock.sgf) || give_up "no game window"
wait_enabled 4079 || give_up "Resume Play is not offered for a game naming the engine"

# --- Resign… asked while the engine thinks, the engine answering while it is up --------------
echo "until $work/go-1" > "$plan"
actions Activate cmd-4079 '[]' '{}' > /dev/null
wait_enabled 4084 || give_up "Resume Play did not start play (Stop not enabled)"
wait_move 0 30 || give_up "the board was never reported"
click_point clock.sgf 3 3 "$game"
wait_move 1 30 || give_up "Black's click was not played"
wait_logged ' genmove ' 0 || give_up "the engine was never asked for a move"
ask_resign
touch "$work/go-1"
wait_logged ' answer ' 0 || give_up "the engine never answered"
wait_settled "$asked" "$work/resign-question.png" || true
pause 30  # the user leaves the question up
click_dialog_button "$asked" 1 2  # Cancel
wait "$call" || fail "Resign… could not be chosen"
wait_move 2 30 || give_up "the engine's move was not played once the question went"
save_game ';W\[[a-i]{2}\][^;]*WL\['
read -r _ first_left <<< "$(white_times)"
echo "White's clock after its first move: $first_left s"
[ $(( 40 - ${first_left:-0} )) -lt 20 ] ||
    fail "White's first move was charged $(( 40 - ${first_left:-0} )) s: the 30 s the question was up were charged"

# --- Black's last stone dragged while the engine thinks --------------------------------------
# The engine, asked after E5, answers G1 (the first free point of the bottom row away from J1);
# the user drags E5 to G1 meanwhile. Its answer is dropped and it is asked about the new position.
printf 'until %s\n\n' "$work/go-drag" > "$plan"
genmoves=$(logged ' genmove ')
click_point clock.sgf 5 5 "$game"
wait_move 3 30 || give_up "Black's click on E5 was not played"
wait_logged ' genmove ' "$genmoves" || give_up "the engine was never asked after E5"
drag_point clock.sgf 5 5 7 9 "$game"
save_game ';B\[gi\]'
touch "$work/go-drag"
wait_move 4 30 ||
    give_up "no answer after the stone was dragged (the old answer played on the moved stone?)"
wait_logged ' genmove ' $(( genmoves + 1 )) ||
    fail "the engine was not asked again after Black's stone was dragged"
save_game ';B\[gi\][^;]*;W\[[a-i]{2}\]'
grep -q ';W\[gi\]' "$work/clock.sgf" && fail "the engine's old answer G1 was played on the moved stone"

# --- Delete Move while the engine thinks, then another move ----------------------------------
printf 'until %s\n\n' "$work/go-delete" > "$plan"
genmoves=$(logged ' genmove ')
click_point clock.sgf 5 5 "$game"
wait_move 5 30 || give_up "Black's click on E5 was not played"
wait_logged ' genmove ' "$genmoves" || give_up "the engine was never asked after E5"
xdotool windowfocus --sync "$game" key BackSpace
poll 30 shows_move 4 || give_up "Delete Move did not take back E5 while the engine thought"
click_point clock.sgf 4 6 "$game"
poll 30 shows_move 5 || give_up "Black's click on D4 after Delete Move was not played"
touch "$work/go-delete"
wait_move 6 30 || give_up "the engine did not move after D4"
[ "$(logged ' genmove ')" -ge $(( genmoves + 2 )) ] ||
    fail "the engine was not asked again after D4: its answer to the deleted E5 was played"
grep ' play b D4$' "$engine_log" > /dev/null ||
    fail "the engine was never told D4 before its move was played"
save_game ';B\[df\][^;]*;W\[[a-i]{2}\]'
read -r -a times <<< "$(white_times)"
first_left=${times[-1]:-0}

# --- Stop while the engine thinks, then Resume Play -------------------------------------------
echo "until $work/go-2" > "$plan"
genmoves=$(logged ' genmove ')
click_point clock.sgf 7 7 "$game"
wait_move 7 30 || give_up "Black's second click was not played"
wait_logged ' genmove ' "$genmoves" || give_up "the engine was never asked for its second move"
pause 15  # the engine thinks on its clock
wait_enabled 4084 || give_up "Stop is not offered while the engine thinks"
actions Activate cmd-4084 '[]' '{}' > /dev/null
stopped=$EPOCHREALTIME
wait_enabled 4079 || give_up "Stop did not stop play (Resume Play not offered)"
pause 15  # the user thinks while play is stopped
resumed=$EPOCHREALTIME
actions Activate cmd-4079 '[]' '{}' > /dev/null
wait_enabled 4084 ||
    give_up "Resume Play did not start play again (the engine cut off while play was stopped?)"
touch "$work/go-2"
wait_move 8 60 ||
    give_up "the engine did not move after Resume Play (cut off by the limit it had when asked?)"
moved=$EPOCHREALTIME
# The most White may be charged for its second move: from when it was asked to Stop, and from
# Resume Play to its move on the board, with a second for the saved seconds and one to spare.
asked_at=$(grep ' genmove ' "$engine_log" | tail -n 1 | cut -d ' ' -f 1)
most=$(python3 -c "import sys; a, s, r, m = map(float, sys.argv[1:]); print(int(s - a + m - r) + 2)" \
    "$asked_at" "${stopped/,/.}" "${resumed/,/.}" "${moved/,/.}")
save_game ';B\[gg\][^;]*WL\[[0-9.]+\][^;]*;W\[[a-i]{2}\][^;]*WL\['
read -r -a times <<< "$(white_times)"
stopped_left=${times[-2]:-0} last_left=${times[-1]:-999}
echo "White's clock: $first_left s, $stopped_left s at Stop, $last_left s after its second move"
# The engine thought 15 s at least before Stop: recorded at Stop, and its move charged from there.
[ $(( ${first_left:-0} - ${stopped_left:-0} )) -ge 14 ] ||
    fail "Stop recorded White's clock at $stopped_left s, after $first_left s: the time it used was lost"
[ "${last_left:-999}" -le "${stopped_left:-0}" ] ||
    fail "White's second move left it $last_left s, more than the $stopped_left s it had at Stop"
[ $(( ${first_left:-0} - ${last_left:-0} )) -le "$most" ] ||
    fail "White's second move was charged $(( first_left - last_left )) s, more than the $most s it thought: the stop was charged"

# --- Left and Home while the engine thinks, its answer coming meanwhile, then End -------------
echo "until $work/go-3" > "$plan"
genmoves=$(logged ' genmove ')
answers=$(logged ' answer ')
click_point clock.sgf 3 7 "$game"
wait_move 9 30 || give_up "Black's third click was not played"
wait_logged ' genmove ' "$genmoves" || give_up "the engine was never asked for its third move"
asked_at=$(grep ' genmove ' "$engine_log" | tail -n 1 | cut -d ' ' -f 1)
pause 5  # the engine thinks on its clock before the user looks back
xdotool windowfocus --sync "$game" key Left
left_at=$EPOCHREALTIME
poll 30 shows_move 8 || give_up "Left did not go back a move while the engine thought"
xdotool windowfocus --sync "$game" key Home
poll 30 shows_move 0 || give_up "Home did not go to the start while the engine thought"
touch "$work/go-3"
wait_logged ' answer ' "$answers" || give_up "the engine never answered its third move"
shows_move 0 || fail "the engine's answer took the user away from the start they went back to"
xdotool windowfocus --sync "$game" key End
wait_move 10 30 ||
    give_up "back at the end (End), the engine's answer that came meanwhile was not played: play stalled"

# --- Play goes on; Resign… left up past the engine's limit while it thinks, then Cancel -------
save_game ';B\[cg\][^;]*;W\[[a-i]{2}\][^;]*WL\['
read -r -a times <<< "$(white_times)"
white_left=${times[-1]:-0}
echo "White's clock after its third move: $white_left s, $last_left s before"
# The seconds it thought before Left, less one for the saved whole seconds.
thought=$(python3 -c "import sys; print(int(float(sys.argv[2]) - float(sys.argv[1])) - 1)" \
    "$asked_at" "${left_at/,/.}")
[ $(( ${last_left:-0} - white_left )) -ge "$thought" ] ||
    fail "White's third move was charged $(( last_left - white_left )) s, less than the $thought s it thought before the user looked back"
echo "until $work/go-4" > "$plan"
genmoves=$(logged ' genmove ')
click_point clock.sgf 5 3 "$game"
wait_move 11 30 || give_up "Black's fourth click was not played: play did not go on after End"
wait_logged ' genmove ' "$genmoves" || give_up "the engine was never asked for its fourth move"
asked_at=$(grep ' genmove ' "$engine_log" | tail -n 1 | cut -d ' ' -f 1)
ask_resign "on its fourth move"
# The user leaves the question up past the limit the engine had when asked: White's time left
# (a second more for the saved whole seconds), GTPTimeout's 3 s, and 2 s to spare.
pause "$(python3 -c "import sys, time; print(max(0.0, float(sys.argv[1]) + int(sys.argv[2]) + 6 - time.time()))" \
    "$asked_at" "$white_left")"
click_dialog_button "$asked" 1 2  # Cancel
wait "$call" || fail "Resign… could not be chosen while the engine thought on its fourth move"
touch "$work/go-4"
wait_move 12 30 ||
    give_up "the engine's move did not come after Cancel: it was cut off while the question was up"

xdotool windowfocus --sync "$game" key ctrl+q
if asked=$(window "Save the changes to .clock.sgf.*"); then
    pause 0.3
    click_dialog_button "$asked" 2 3  # Don't Save
fi
finish_app "game clock: the time a question is up is charged to nobody; Stop records the engine's used time and Resume Play gives it what is left, with a new limit on its answer; the engine's answer come while the user looked back is played at End; a question up past the engine's limit does not cut it off; an answer for a position changed by a drag or Delete Move is dropped and the engine asked again; the time thought before the user looked back is charged"
