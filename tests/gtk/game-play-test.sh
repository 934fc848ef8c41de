#!/usr/bin/env bash
# Game windows under Xvfb, driven by xdotool and read through the view-rectangle report:
# - a new 9 x 9 game with White the program's engine (GNU Go at level 1 over GTP) and Black the
#   user: Black's moves are clicks, White's replies come by themselves while the window keeps
#   answering; the game ends with two passes (the play menu's Pass, reached through the
#   application's menu action) and its result is in the file saved;
# - the board at three window sizes: square, as large as the window allows beside the comment
#   pane, the player labels whole, the coordinates drawn as the option says;
# - the question before closing an edited window answered by its buttons: Cancel keeps the
#   window, Save writes the file and closes it.
# Ctrl+Q ends the program with status 0.
#
#   bash tests/gtk/game-play-test.sh path/to/folians path/to/games.sgf
#
# Exit 77 (skipped) only when Xvfb, D-Bus, GNU Go or their helpers are missing or cannot start.
set -uo pipefail
program="$1"
sample="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus
if ! type -P gnugo > /dev/null && ! [ -x /usr/games/gnugo ]; then
    echo "SKIP: gnugo is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
xvfb_app_session
xvfb_start 251 300 1400x1000
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

# White is the program's engine, which plays the first GTP engine set up: GNU Go at level 1.
# Coordinates and the comment pane are on.
cat > "$work/config/settings.json" << 'EOF'
{
  "BoardSize": 9,
  "Komi": "6.5",
  "BlackPlayer": "Human",
  "WhitePlayer": "Kirvano",
  "GTPEngine0": "GnuGo\tgnugo\t--mode gtp --level 1",
  "ShowCoordSystem": 1,
  "ShowComments": 1
}
EOF

# The "window" line of the window titled $1.
area_of() {
    awk -v t="title=\"$1\"" '/^window / && index($0, t) { print; exit }' "$work/rects.txt" 2> /dev/null
}
# Waits (up to 30 s) until the board of window $1 has field $2 equal to $3.
wait_board() {
    poll 30 board_is "$@"
}
board_is() {
    [ "$(board_field "$1" "$2")" = "$3" ]
}
# Waits (up to 30 s) until the game of window $1 has reached move $2.
wait_move() {
    poll 30 move_reached "$@"
}
move_reached() {
    [ "$(board_field "$1" move)" -ge "$2" ] 2> /dev/null
}
# Whether the application offers the menu action of command id $1 (a menu item shows it).
has_action() {
    actions List 2> /dev/null | grep -q "'cmd-$1'"
}
# Chooses the menu item of command id $1 through its application action.
choose_action() {
    actions Activate "cmd-$1" '[]' '{}' > /dev/null
}

# Ends the test at a failure the rest cannot go on from, with the screenshots and the output.
give_up() {
    fail "$1"
    import -window root "$work/gave-up.png"
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$work/rects.txt" "$KEEP_SHOTS"/ 2> /dev/null
    echo "program errors:"; sed 's/^/  /' "$work/err.txt"
    exit 1
}

cp "$sample" "$work/game.sgf"
"$program" --window --edit-games "$work/game.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window game.sgf) || give_up "no game window"
wait_board game.sgf coords 1 || fail "the option's coordinates are not drawn: $(lines_of game.sgf | grep '^board')"

# --- A new game against the engine ------------------------------------------------------------
xdotool windowfocus --sync "$game" key ctrl+n
sheet=$(window "New Game") || fail "no new-game sheet"
# Return once the sheet has the focus and is drawn: GTK gives a new window the focus a moment
# after it shows, and a key before that goes to the game window.
wait_settled "$sheet" "$work/sheet.png" || true
xdotool windowfocus --sync "$sheet" key Return
# Sets newgame to a window titled New Game that is not the sheet; 1 when there is none.
new_game_shown() {
    local w shown
    newgame=""
    shown=$(xdotool search --onlyvisible --name '^New Game$' 2> /dev/null)
    for w in $shown; do
        [ "$w" != "$sheet" ] && { newgame=$w; return 0; }
    done
    return 1
}
poll 30 new_game_shown
[ -n "$newgame" ] || give_up "no new game window"
wait_board "New Game" size 9 || fail "the new game is not 9 x 9: $(lines_of 'New Game')"
lines_of "New Game" | grep -q '^player .*text="Kirvano"' || fail "White is not the engine: $(lines_of 'New Game')"

# Black's moves by clicks, each answered by White: the move number goes up by two. A point
# taken or refused leaves the number and the next one is tried.
move=0
for point in "5 5" "3 3" "7 7" "3 7" "7 3" "5 3" "5 7" "3 5" "7 5" "2 2" "8 8" "2 8" "8 2"; do
    [ "$move" -ge 12 ] && break
    # shellcheck disable=SC2086
    click_point "New Game" $point "$newgame"
    poll 3 move_reached "New Game" $(( move + 1 ))
    [ "$(board_field "New Game" move)" -gt "$move" ] || continue
    if ! wait_move "New Game" $(( move + 2 )); then
        fail "the engine did not answer move $(( move + 1 )): $(lines_of 'New Game' | grep '^board')"
        break
    fi
    move=$(board_field "New Game" move)
done
[ "$move" -ge 2 ] || fail "no move was answered"
pgrep -f "gnugo --mode gtp --level 1" > /dev/null || fail "no engine process while the game goes on"
import -window "$newgame" "$work/engine-game.png"

# Two passes end the game; the engine's result is written. The game window's play menu
# (Pass) and saving a new game where the user chooses come together; a build without them
# saves nothing here.
if has_action 4080; then
    # Black passes; the engine passes back (over) or plays on (two moves more): again.
    # Whether the game is over or has reached move $1.
    over_or_move() {
        board_is "New Game" over 1 || move_reached "New Game" "$1"
    }
    for _ in {1..30}; do
        before=$(board_field "New Game" move)
        choose_action 4080
        poll 30 over_or_move $(( before + 2 ))
        board_is "New Game" over 1 && break
    done
    wait_board "New Game" over 1 || fail "two passes did not end the game"
    # The winner's label carries the result: a check mark and the margin, or the margin the
    # engine counted at the last move ("+78½").
    won='^player .*text="[^"]*(✓|  \+[0-9])'
    result_shown() {
        lines_of "New Game" | grep -Eq "$won"
    }
    poll 30 result_shown
    lines_of "New Game" | grep -Eq "$won" || fail "no result shown: $(lines_of 'New Game' | grep '^player')"
    import -window "$newgame" "$work/game-over.png"
    # The chooser answered once it has the focus and is drawn: keys typed before GTK has given
    # it the focus would go to the game window.
    xdotool windowfocus --sync "$newgame" key ctrl+s
    save_as_chooser "$work/played.sgf" "$work/save-played.png"
    wait_file "$work/played.sgf" 'RE\[[BW]\+'
    wait_file "$work/played.sgf" 'PW\[Kirvano\][^;]*;B\[ee\];W\['
    newtitle=played.sgf
else
    echo "NOTE: no Pass in this build's menus: the game against the engine is not ended nor saved"
    newtitle="New Game"
fi

# --- The board at three window sizes ----------------------------------------------------------
for size in "1300 900" "700 520" "1000 1000"; do
    # shellcheck disable=SC2086
    xdotool windowsize "$newgame" $size
    read -r want_w want_h <<< "$size"
    sized() {
        area=$(area_of "$newtitle")
        read -r _ _ _ aw ah _ <<< "$area"
        # The area is the window less its menu bar.
        [ "${aw:-0}" -eq "$want_w" ] && [ "${ah:-0}" -le "$want_h" ] && [ "${ah:-0}" -gt $(( want_h - 80 )) ]
    }
    poll 30 sized
    # Drawn, and the comment pane placed (it moves on the next pass of the main loop): the
    # picture stops changing.
    wait_settled "$newgame" "$work/settled.png" 30
    rm -f "$work/settled.png"
    read -r _ _ _ bw bh _ <<< "$(lines_of "$newtitle" | grep -m1 '^board ')"
    expected=$(( aw - 280 < ah - 44 ? aw - 280 : ah - 44 ))
    [ "$expected" -ge 240 ] || expected=240
    [ "${bw:-0}" = "${bh:-1}" ] || fail "at ${size/ /x} the board is ${bw}x${bh}, not square"
    [ $(( bw - expected )) -ge -1 ] && [ $(( bw - expected )) -le 1 ] || fail "at ${size/ /x} (area ${aw}x${ah}) the board is $bw wide, not $expected"
    import -window "$newgame" "$work/size-${size/ /x}.png"
done

# --- The question before closing, answered by its buttons -------------------------------------
# The windows lie over each other (no window manager): the game's comes up first.
xdotool windowraise "$game"
xdotool windowfocus --sync "$game" key Right
xdotool mousemove --window "$game" 760 300 click 1
pause 0.5
xdotool type --delay 20 "Asked"
xdotool key ctrl+w
question=$(window 'Save the changes to .game.sgf.*') || fail "closing an edited game asked nothing"
if [ -n "$question" ]; then
    wait_settled "$question" "$work/question.png" || true  # laid out and drawn
    eval "$(xdotool getwindowgeometry --shell "$question")"
    [ "$WIDTH" -ge 320 ] && [ "$HEIGHT" -ge 90 ] || fail "the question is ${WIDTH}x${HEIGHT}, too small to read"
    click_dialog_button "$question" 1 3  # Cancel
    poll 30 not shown_titled 'Save the changes.*'
    window game.sgf > /dev/null || fail "Cancel closed the game window"
    xdotool windowfocus --sync "$game" key ctrl+w
    question=$(window 'Save the changes to .game.sgf.*') || fail "the second close asked nothing"
    wait_settled "$question" "$work/question-again.png" || true
    click_dialog_button "$question" 3 3  # Save
    wait_file "$work/game.sgf" 'C\[[^]]*Asked\]'
    poll 30 not shown_titled game.sgf
    [ -z "$(xdotool search --onlyvisible --name '^game.sgf$' 2> /dev/null)" ] || fail "Save left the game window open"
fi

xdotool windowfocus --sync "$newgame" key ctrl+q
if asked=$(window "Save the changes to .$newtitle.*"); then
    wait_settled "$asked" "$work/question-quit.png" || true
    click_dialog_button "$asked" 2 3  # Don't Save
fi
finish_app "game play: a game against GNU Go by clicks (ended by passes and saved when the menus have Pass); the board at three sizes; a question answered by its buttons"
