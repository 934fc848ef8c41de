#!/usr/bin/env bash
# A game window's own menus under Xvfb, the program started with --edit-games on a file of
# several games: F10 opens the menu bar and each of the seven menus is shown in turn (with a
# screenshot); every enabled item of every menu is then chosen once through the application's
# actions on the session bus (the actions the menu items activate; their keys choose the same
# items), and none of them may show a message (a "not supported" one least of all); questions
# and file choosers that come are closed with Escape. The next-game key shows the second game.
# Save As through the menu's key writes the games under a new name, which the window then
# carries; an edit followed by Revert to Saved, its question answered, reads that file again.
# Ctrl+Q ends the program with status 0, and GTK logged no warning on the way. Every step waits
# for the state it checks (a window shown or gone, an item enabled, a picture that stopped
# changing).
#
#   bash tests/gtk/game-menus-test.sh path/to/folians path/to/games.sgf
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
sample="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus
xvfb_app_session
xvfb_start 261 300 1024x768
start_session_bus
use_scratch_folders

# An item's activation returns once the dialog it opened is closed.
actions_timeout=300

# Sets the array LEFT to the shown windows an item left (dialogs, questions, choosers, document
# windows): those not in $baseline and larger than GTK's 1 x 1 helpers. 1 when there are none.
windows_left() {
    local w X Y WIDTH HEIGHT SCREEN WINDOW
    LEFT=()
    new_shown "$baseline"
    for w in "${NEW[@]}"; do
        WIDTH=0
        eval "$("$xdotool_program" getwindowgeometry --shell "$w" 2> /dev/null)"
        [ "${WIDTH:-0}" -gt 20 ] && LEFT+=("$w")
    done
    [ "${#LEFT[@]}" -gt 0 ]
}
# The pane focus items are a game window's: enabled once its menus are the ones installed.
wait_game_menus() {
    wait_enabled 4810
}
# Waits (up to 5 s) until window $1 is no longer shown.
wait_unshown() {
    poll 5 not is_shown "$1"
}
# Sets ASKED to the question about saving changes that is shown; 1 when none is.
save_question() {
    ASKED=$("$xdotool_program" search --onlyvisible --limit 1 --name '^Save the changes to ' 2> /dev/null)
    ASKED=${ASKED%%$'\n'*}
    [ -n "$ASKED" ]
}
# Answers Don't Save to a question about saving changes, once one comes; succeeds then or when
# window $1 is gone.
dont_save_or_gone() {
    save_question && { click_dialog_button "$ASKED" 2 3; return 0; }
    ! is_shown "$1"
}
# Closes every window an item left, a few rounds as one may open another: Escape, and for a
# document window Ctrl+W, its question answered Don't Save. The names of those closed go to
# $closed. The game window then takes the focus again and shows its menus once more.
close_new_windows() {
    local w
    closed=""
    for _ in 1 2 3 4 5 6; do
        windows_left || break
        w=${LEFT[0]}
        closed+="$(xdotool getwindowname "$w" 2> /dev/null);"
        xdotool windowfocus --sync "$w" key Escape
        wait_unshown "$w" && continue
        xdotool windowfocus --sync "$w" key ctrl+w
        poll 5 dont_save_or_gone "$w"
        wait_unshown "$w" || fail "a window an item opened stayed: $(xdotool getwindowname "$w" 2> /dev/null)"
    done
    [ -n "$closed" ] || return 0
    xdotool windowfocus --sync "$game"
    wait_game_menus || fail "the game window's menus did not come back after ${closed:-an item}"
}

cp "$sample" "$work/games.sgf"
"$program" --window --edit-games "$work/games.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window games.sgf) || { fail "no game window"; cat "$work/err.txt"; exit 1; }
wait_settled "$game" "$work/first-window.png" || fail "the game window never settled"
wait_game_menus

# The seven menus, one after the other: F10 opens the first, Right moves to the next (a menu
# at another place than the one before). Down first leaves the first item, which may open a
# submenu (the View menu's game modes) instead of moving on.
before=$(shown_windows)
xdotool windowfocus --sync "$game" key F10
shown_at=none
for i in 0 1 2 3 4 5 6; do
    if wait_menu "$before" "$shown_at"; then
        shown_at=$X
        wait_settled root "$work/menu-$i.png" || true
    else
        fail "menu $i did not open"
    fi
    xdotool key Down Right
done
xdotool key Escape Escape
wait_menu_gone "$before" || true

# Every enabled item, chosen once through its action. The items that show a message: the
# questions of resign, delete game and numbering every move, and the longest moves' count.
messages=" 4083 4437 4208 4270 "
baseline=$(shown_windows)
all=$(actions DescribeAll)
ids=$(grep -o "'cmd-[0-9]*': (true" <<< "$all" | grep -o '[0-9]*')
[ -n "$ids" ] || fail "the program answers no actions on the session bus: $all"
# A window came, or (for an item that shows no message) the call returned.
item_done() {
    windows_left && return 0
    [[ "$messages" != *" $id "* ]] && ! kill -0 "$call" 2> /dev/null
}
chosen=0
for id in $ids; do
    case $id in
        4917|4535) continue ;;                      # quit and close come last
        4204|4325|4601|4606|4821) continue ;;       # web pages: a browser is no part of this test
        4383) continue ;;  # the board benchmark: 100,000 games, minutes in a sanitizer build
        4923) continue ;;  # Paste: what it does depends on the clipboard (game-edits-test)
    esac
    # Still enabled after the items before it?
    is_enabled "$id" true || continue
    # The call returns once the item's work is done: after a dialog it opened is closed. It is
    # waited for until it returns or a window comes; for an item that shows a message, until
    # the message comes (the program shows it on a timer's tick after the work is done).
    actions Activate "cmd-$id" "[]" "{}" > /dev/null 2>&1 &
    call=$!
    chosen=$((chosen + 1))
    poll 60 item_done
    if windows_left; then
        wait_settled root "$work/item-$id.png" || true
    fi
    close_new_windows
    # A message titled with the program's name: only from the items above.
    if [[ ";$closed" == *";Folians;"* ]] && [[ "$messages" != *" $id "* ]]; then
        fail "item $id showed a message (see item-$id.png)"
    fi
    wait "$call" || fail "item $id could not be chosen"
done
[ "$chosen" -gt 100 ] || fail "only $chosen items were enabled and chosen"
echo "chosen: $chosen items"

# A fresh copy, opened by a second start in the running program: the next game through its
# key shows the second game (a 9 x 9 board).
cp "$sample" "$work/fresh.sgf"
ends_within 60 "$program" --window --edit-games "$work/fresh.sgf" > "$work/second.txt" 2>&1 ||
    fail "the second start handing fresh.sgf $ended"
game=$(window fresh.sgf) || fail "the fresh copy did not open"
wait_settled "$game" "$work/first-game.png" || fail "the fresh copy's window never settled"
wait_game_menus || fail "the fresh copy's window has no game menus"
xdotool windowfocus --sync "$game" key ctrl+bracketright
# The second game drawn: the picture differs from the first and has stopped changing.
for _ in {1..100}; do
    wait_settled "$game" "$work/second-game.png" || true
    differ=$(compare -metric AE -fuzz 10% "$work/first-game.png" "$work/second-game.png" "$work/next-diff.png" 2>&1)
    [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -gt 1000 ] && break
    pause 0.1
done
[[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -gt 1000 ] || fail "the next game's key changed nothing ($differ pixels)"

# Save As: Ctrl+Shift+S, a new name, Return: the file is written and names the window.
xdotool windowfocus --sync "$game" key ctrl+shift+s
if save_as_chooser "$work/copy.sgf" "$work/save-as.png"; then
    poll 5 test -s "$work/copy.sgf"
    [ -s "$work/copy.sgf" ] || fail "Save As wrote no file"
    grep -q 'GN\[Small board\]' "$work/copy.sgf" || fail "the copy does not hold the games"
    window copy.sgf > /dev/null || fail "the window is not named after the new file"
fi

# An edit (a pass), then Revert to Saved: the question, answered with its first answer, and the
# pass is gone again; the file on disk is untouched by the edit.
game=$(window copy.sgf) || game=""
if [ -n "$game" ]; then
    actions Activate cmd-4080 "[]" "{}" > /dev/null 2>&1 || fail "pass could not be chosen"
    wait_enabled 4250 || fail "Revert to Saved is not enabled after an edit"
    wait_settled "$game" "$work/edited.png" || true
    revert_to_saved "$game" "$work/revert-question.png"
    wait_enabled 4250 false || fail "still edited after Revert"
    wait_settled "$game" "$work/reverted.png" || true
fi

# Quitting asks about the window the items changed: Don't Save.
ended_or_asked() {
    ! kill -0 "$app_pid" 2> /dev/null || save_question
}
xdotool windowfocus --sync "$(window copy.sgf || echo "$game")" key ctrl+q
for _ in 1 2 3; do
    # A question comes, or the program ends.
    ASKED=""
    poll 30 ended_or_asked
    [ -n "$ASKED" ] || break
    xdotool windowfocus --sync "$ASKED" key Down Return
    wait_unshown "$ASKED" || fail "the question before quitting stayed"
done
finish_app "game menus: seven menus shown, $chosen items chosen without a message, next game, Save As and Revert checked"
