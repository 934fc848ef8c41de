#!/usr/bin/env bash
# Games against a GTP engine that takes its time, in game windows under Xvfb, driven by xdotool
# and the application's menu actions, read through the view-rectangle report. The engine is
# tests/gtk/planned-gtp-engine.sh, set up in the settings as the GTP engine "Planned"; a plan
# file says how long each of its moves takes. A game of the user (Black) against it, White's
# clock at 30 s, taken up with Resume Play:
# - a move that takes 8 s (longer than GTPTimeout, 5 s) is played, and no message comes;
# - the engine ending on a move: a message, while which Pass and Resume Play are enabled and
#   Stop is not; the 15 s the message is up and the user waits are not charged to White's
#   clock (Resume Play, the next move in 1 s, the WLs saved);
# - the engine never answering: stopped with a message only once White's time (what its clock
#   holds then) and the 5 s margin are gone; Pass and Resume Play are enabled again.
# A second game, White's clock at 5 minutes: Resign… answered OK while the engine thinks ends
# the game with Black's resignation (RE[W+R] and an RB node), the engine ended, the game edited
# and saved so.
# Ctrl+Q ends the program with status 0. Each step waits for the state it checks; the pauses of
# the user while play is stopped are the time the clock must not charge.
#
#   bash tests/gtk/game-engine-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus, Python or their helpers are missing or cannot start.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus python3
xvfb_app_session
xvfb_start 351 400 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

source "$here/planned-engine-session.sh"
printf '(;GM[1]FF[4]SZ[9]KM[6.5]PB[Human]PW[Planned]WL[30])' > "$work/slow.sgf"
printf '(;GM[1]FF[4]SZ[9]KM[6.5]PB[Human]PW[Planned]WL[300])' > "$work/resign.sgf"

now() { date +%s.%N; }
# Seconds from $1 to $2, rounded down.
seconds() { python3 -c "import sys; print(int(float(sys.argv[2]) - float(sys.argv[1])))" "$1" "$2"; }
# Waits (up to $3 s) until the game of window $1 has reached move $2; 1 when it never does.
wait_move() {
    poll "$3" move_reached "$1" "$2"
}
move_reached() {
    [ "$(board_field "$1" move)" -ge "$2" ] 2> /dev/null
}
# Whether a message box is shown.
message_shown() {
    [ -n "$(xdotool search --onlyvisible --name '^Folians$' 2> /dev/null)" ]
}
# The message box shown, once it is (up to $1 times 30 s); 1 when none came.
wait_message() {
    for _ in $(seq "$1"); do window Folians && return 0; done
    return 1
}
# Answers the message box $1 with Return and waits until it is gone.
dismiss() {
    xdotool windowfocus --sync "$1" key Return
    poll 10 not message_shown && return 0
    fail "the message stayed"
}
# Whether an engine process of this test runs.
engine_runs() {
    pgrep -f "planned-gtp-engine.sh $plan" > /dev/null
}
# The number of genmove commands the engines of this test got.
genmoves() {
    grep -c ' genmove ' "$engine_log" 2> /dev/null || echo 0
}
# Checks that while the message is shown Pass and Resume Play are enabled and Stop is not.
check_by_hand() {
    wait_enabled 4080 || fail "$1: Pass is not enabled while the message says the game goes on by hand"
    wait_enabled 4079 || fail "$1: Resume Play is not enabled after the engine stopped"
    wait_enabled 4084 false || fail "$1: Stop is still enabled after the engine stopped"
}

"$program" --window --edit-games "$work/slow.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window slow.sgf) || give_up "no game window"
wait_enabled 4079 || give_up "Resume Play is not offered for a game naming the engine"

# --- A move of 8 s --------------------------------------------------------------------------
echo 8 > "$plan"
actions Activate cmd-4079 '[]' '{}' > /dev/null
wait_enabled 4084 || give_up "Resume Play did not start play (Stop not enabled)"
click_point slow.sgf 3 3 "$game"
wait_move slow.sgf 1 30 || give_up "Black's click was not played: $(lines_of slow.sgf | grep '^board')"
asked=$(now)
wait_move slow.sgf 2 60 || give_up "the engine's move of 8 s never came"
took=$(seconds "$asked" "$(now)")
[ "$took" -ge 7 ] || fail "the engine's move came after $took s, not after the 8 it thinks"
message_shown && fail "a message came with the engine's move of 8 s"
wait_settled "$game" "$work/move-of-8s.png" || true

# --- The engine ends: play stops, and the stop is not charged --------------------------------
echo exit > "$plan"
click_point slow.sgf 7 7 "$game"
wait_move slow.sgf 3 30 || give_up "Black's second click was not played"
box=$(wait_message 1) || give_up "no message when the engine ended"
wait_settled "$box" "$work/engine-ended.png" || true
check_by_hand "the engine ended"
pause 10  # the user reads the message
dismiss "$box"
check_by_hand "the message read"
pause 5  # and thinks
engine_runs && fail "the engine that ended still runs"
echo 1 > "$plan"
actions Activate cmd-4079 '[]' '{}' > /dev/null
wait_move slow.sgf 4 30 || give_up "the engine did not move after Resume Play"
wait_enabled 4250 || fail "the game is not edited after its moves"
xdotool windowfocus --sync "$game" key ctrl+s
wait_file "$work/slow.sgf" ';W\[[a-i]{2}\][^;]*WL\[[0-9.]+\][^;]*;B\[gg\][^;]*;W\[[a-i]{2}\][^;]*WL\['
# White's clock after its two moves: the second took 1 s and the engine's start, not the 15 s
# of the stop as well, which would make it 16 s at least.
read -r white_first white_left <<< "$(python3 -c "import re, sys; print(*(int(float(v)) for v in re.findall(r'WL\[([0-9.]+)\]', open(sys.argv[1]).read())[-2:]))" "$work/slow.sgf")"
echo "White's clock: $white_first s after its first move, $white_left s after its second"
[ $(( ${white_first:-0} - ${white_left:-0} )) -lt 16 ] || fail "White's second move was charged $(( white_first - white_left )) s: the stop was charged"
[ "${white_left:-0}" -gt 0 ] || fail "White's clock ran out before the engine could hang"

# --- The engine never answers: stopped once its time is gone ---------------------------------
echo never > "$plan"
click_point slow.sgf 3 7 "$game"
wait_move slow.sgf 5 30 || give_up "Black's third click was not played"
asked=$(now)
box=$(wait_message 4) || give_up "no message for the engine that never answers"
waited=$(seconds "$asked" "$(now)")
# White had white_left s; the margin is GTPTimeout (5 s). A stop before that is the fault of a
# bound too short for a busy machine.
[ "$waited" -ge $(( white_left + 4 )) ] || fail "the engine was stopped after $waited s, with $white_left s on its clock"
wait_settled "$box" "$work/engine-hung.png" || true
check_by_hand "the engine hung"
dismiss "$box"
poll 5 not engine_runs
engine_runs && fail "the engine that never answered still runs"
message_shown && fail "a second message came"

# --- Resign… while the engine thinks ---------------------------------------------------------
ends_within 60 "$program" --window --edit-games "$work/resign.sgf" >> "$work/out.txt" 2>> "$work/err.txt" ||
    fail "the second start handing resign.sgf $ended"
second=$(window resign.sgf) || give_up "no window for resign.sgf"
wait_enabled 4079 || give_up "Resume Play is not offered for resign.sgf"
echo never > "$plan"
actions Activate cmd-4079 '[]' '{}' > /dev/null
wait_enabled 4084 || give_up "Resume Play did not start play in resign.sgf"
before=$(genmoves)
click_point resign.sgf 5 5 "$second"
wait_move resign.sgf 1 30 || give_up "Black's move in resign.sgf was not played"
more_genmoves() { [ "$(genmoves)" -gt "$before" ]; }
poll 30 more_genmoves
[ "$(genmoves)" -gt "$before" ] || give_up "the engine was never asked for a move in resign.sgf"
engine_runs || fail "no engine thinks in resign.sgf"
xdotool windowfocus --sync "$second" key ctrl+s
wait_enabled 4250 false || fail "resign.sgf is still edited after saving"
ask_resign
wait_settled "$asked" "$work/resign-question.png" || true
click_dialog_button "$asked" 2 2  # OK
wait "$call" || fail "Resign… could not be chosen"
game_over() { [ "$(board_field resign.sgf over)" = 1 ]; }
poll 10 game_over
[ "$(board_field resign.sgf over)" = 1 ] || fail "Resign… answered OK did not end the game: $(lines_of resign.sgf | grep '^board')"
wait_enabled 4083 false || fail "Resign… is still offered after the resignation"
wait_enabled 4250 || fail "the resignation left the game unedited"
poll 5 not engine_runs
engine_runs && fail "the engine still thinks after the resignation"
wait_settled "$second" "$work/resigned.png" || true
xdotool windowfocus --sync "$second" key ctrl+s
wait_file "$work/resign.sgf" 'RE\[W\+R\][\s\S]*;B\[ee\][^;]*;RB\[\]'
message_shown && fail "a message came with the resignation"

xdotool windowfocus --sync "$second" key ctrl+q
if asked=$(window "Save the changes to .slow.sgf.*"); then
    pause 0.3
    click_dialog_button "$asked" 2 3  # Don't Save
fi
finish_app "game engine: a move of 8 s played without a message; an engine that ends or never answers stopped with play stopped (Pass and Resume Play enabled, the stop not charged), the hung one only after its clock; Resign… while the engine thinks saved as the user's resignation"
