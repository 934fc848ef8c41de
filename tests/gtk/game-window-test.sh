#!/usr/bin/env bash
# A game file in its game window under Xvfb (the program started with --edit-games, as game
# files otherwise open as books), driven by xdotool: the arrow keys step through the game;
# a comment typed with Return and left by a click on the board is the node's comment with its
# line break, and Ctrl+S writes it; the arrow keys in the comment move its cursor and leave the
# game alone; closing right after typing asks to save and keeps the text when cancelled; a
# bigger book font shows in the comment at once; a root's text splits back into the game
# comment and the comment; a click on the stone just played toggles a triangle, never a second
# move; Revert to Saved drops a comment being typed (by its key and through the File menu with
# the mouse), cannot be chosen in a new game never saved and keeps everything when the file is
# gone; the board's context menu plays and marks at the clicked point; a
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
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus
xvfb_app_session
xvfb_start 201 250 1024x768
start_session_bus
use_scratch_folders
# The game windows open with their comment pane (the option ShowComments).
printf '{\n  "ShowComments": 1\n}\n' > "$work/config/settings.json"

# Waits (up to 30 s) until the saved game matches a regular expression.
wait_saved() {
    poll 30 file_matches "$work/game.sgf" "$1" && return 0
    fail "the saved game does not hold $1"
}

cp "$sample" "$work/game.sgf"
{ printf '(;GM[1]SZ[19]'; head -c 3000 /dev/urandom; } > "$work/damaged.sgf"
"$program" --window --edit-games "$work/game.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window game.sgf) || { fail "no game window"; cat "$work/err.txt"; exit 1; }
pause 0.5
# The window: board 560 x 560 under labels 44 high, the comment to its right.
board() { xdotool mousemove --window "$game" "$1" "$(( $2 + 44 ))" click 1; }
comment() { xdotool mousemove --window "$game" 700 300 click 1; pause 0.6; }

# Two steps into the game, then the comment of W[dp] typed on two lines; a click on an empty
# point of the board plays there and stores the comment.
xdotool windowfocus --sync "$game" key Right Right
pause 0.3
import -window "$game" "$work/steps.png"
comment
xdotool type --delay 20 "Hello"
xdotool key Return
xdotool type --delay 20 "World"
board 280 280
pause 0.3
xdotool key ctrl+s
wait_saved $'W\\[dp\\]\\s*C\\[Hello\nWorld\\]'

# Arrow keys inside the comment move its cursor: the text lands on the move just played.
comment
xdotool type --delay 20 "abc"
xdotool key Left Left
xdotool type --delay 20 "X"
pause 0.3
xdotool key ctrl+s
wait_saved 'C\[aXbc\]'

# Closing right after typing asks first; Escape cancels and the text stays.
comment
xdotool type --delay 20 "d"
xdotool key ctrl+w
question=$(window 'Save the changes to .game.sgf.*') || question=""
[ -n "$question" ] || fail "closing an edited game asked nothing"
if [ -n "$question" ]; then
    wait_settled "$question" "$work/question.png" || true
    xdotool windowfocus --sync "$question" key Escape
    wait_gone 'Save the changes to .game.sgf.*' || fail "the question stayed after Escape"
fi
window game.sgf > /dev/null || fail "the game window closed although the question was cancelled"
xdotool windowfocus --sync "$game" key ctrl+s
wait_saved 'C\[aXbcd\]'

# A bigger book font (Ctrl++) changes the comment's font at once; Ctrl+- goes back. The pane
# is looked at until it shows the change (30 s on a loaded machine).
pane() { import -window "$game" -crop 272x200+564+30 +repage "$work/$1.png"; }
setting() { sed -n "s/^ *\"$1\": *\([^,]*\),\?\$/\1/p" "$work/config/settings.json" 2> /dev/null; }
# Whether the pane, taken into $1, differs from the one before the font changed in more than
# $2 pixels ($3 "more") or in at most $2 ("at-most"); the count in $differ.
pane_differs() {
    pane "$1"
    differ=$(compare -metric AE -fuzz 10% "$work/font-before.png" "$work/$1.png" "$work/font-diff.png" 2>&1)
    [[ "$differ" =~ ^[0-9]+$ ]] || return 1
    if [ "$3" = more ]; then [ "$differ" -gt "$2" ]; else [ "$differ" -le "$2" ]; fi
}
wait_settled "$game" "$work/font-window.png" || true
pane font-before
xdotool key ctrl+plus
poll 30 pane_differs font-bigger 50 more
bigger=$differ
[[ "$bigger" =~ ^[0-9]+$ ]] && [ "$bigger" -gt 50 ] || fail "Ctrl++ left the comment's font as it was ($bigger pixels differ)"
xdotool key ctrl+minus
poll 30 pane_differs font-back 20 at-most
back=$differ
[[ "$back" =~ ^[0-9]+$ ]] && [ "$back" -le 20 ] || fail "Ctrl+- did not bring the font back ($back pixels differ)"

# The board's context menu: a secondary click on an empty point, its seventh item (play here)
# plays there; on that stone its first item (mark stones) puts a triangle. Both are saved.
# The menu is the popup window that came; its items are 34 pixels apart.
menu_item() {
    local before
    before=$(shown_windows)
    xdotool mousemove --window "$game" "$1" "$(( $2 + 44 ))" click 3
    wait_menu "$before" || { fail "no context menu at $1,$2"; return 1; }
    local px=$X py=$Y
    wait_settled "$MENU" "$work/context-menu-$3.png"  # laid out and drawn
    xdotool mousemove $(( px + 40 )) $(( py + 24 + 34 * $3 )) click 1
    wait_menu_gone "$before" || fail "the context menu at $1,$2 stayed"
}
menu_item 420 420 6
menu_item 420 420 0
xdotool windowfocus --sync "$game" key ctrl+s
wait_saved ';[BW]\[(..)\][^;]*TR\[\1\]'
[ -z "$(xdotool search --onlyvisible --name '^Folians$' 2> /dev/null)" ] || fail "the context menu posted a message"

# A new game: the sheet, the 9 x 9 item of its size list, Return: a 9 x 9 game window; Escape
# stores nothing. Each step once the window it goes to is shown (the sheet, the list) and
# drawn, and the sheet is gone.
xdotool windowfocus --sync "$game" key ctrl+n
sheet=$(window "New Game") || fail "no new-game sheet"
wait_settled "$sheet" "$work/sheet.png" || true
before=$(shown_windows)
xdotool mousemove --window "$sheet" 218 112 click 1
if wait_menu "$before"; then
    wait_settled "$MENU" "$work/sizes.png" || true
    xdotool mousemove --window "$sheet" 135 224 click 1
    wait_menu_gone "$before" || fail "the list of sizes stayed"
else
    fail "the sheet's list of sizes did not open"
fi
xdotool windowfocus --sync "$sheet" key Return
poll 30 not is_shown "$sheet" || fail "the new-game sheet stayed after Return"
sized_nine() { [ "$(setting BoardSize)" = 9 ]; }
poll 30 sized_nine
[ "$(setting BoardSize)" = 9 ] || fail "the board size stored is '$(setting BoardSize)', not 9"
newgame=$(window "New Game") || fail "no new game window"
import -window root "$work/newgame.png"
xdotool windowfocus --sync "$newgame" key ctrl+n
# The second sheet: the shown window titled New Game that is not the game's.
other_sheet() {
    local w
    for w in $(xdotool search --onlyvisible --name '^New Game$' 2> /dev/null); do
        [ "$w" != "$newgame" ] && { sheet=$w; return 0; }
    done
    return 1
}
if poll 30 other_sheet; then
    wait_settled "$sheet" "$work/sheet-again.png" || true
    xdotool windowfocus --sync "$sheet" key Escape
    poll 30 not is_shown "$sheet" || fail "the new-game sheet stayed after Escape"
else
    fail "no second new-game sheet"
fi
[ "$(setting BoardSize)" = 9 ] || fail "Escape changed the board size"
[ "$(xdotool search --name '^New Game$' 2> /dev/null | wc -l)" -eq 1 ] || fail "Escape opened a game"

# Revert to Saved chosen with the mouse from the File menu of window WID: 0 when the menu
# closed (the item was enabled), 1 when it stayed open (disabled; it is closed with Escape).
revert_by_mouse() {
    local before
    before=$(shown_windows)
    xdotool mousemove --window "$1" 81 11 click 1
    wait_menu "$before" || { fail "the File menu did not open"; return 1; }
    local menu=$MENU
    wait_settled "$menu" "$work/file-menu.png" || true
    xdotool mousemove $(( X + 71 )) $(( Y + 288 )) click 1  # its tenth item, Revert to Saved
    wait_settled "$1" "$work/file-menu-chosen.png" || true
    if shown_windows | grep -qx "$menu"; then
        xdotool key Escape
        wait_menu_gone "$before" || fail "the File menu stayed"
        return 1
    fi
}
# The comment pane of the new game.
new_pane() { import -window "$newgame" -crop 272x200+564+30 +repage "$work/$1.png"; }
new_at() { xdotool mousemove --window "$newgame" "$1" "$(( $2 + 44 ))" click 1; }

# A new game has no file to go back to: with a comment typed, Revert to Saved is disabled, the
# File menu's item does nothing, and the text stays to be saved. Once saved, a comment typed on
# a later node and reverted through the File menu and the question, both with the mouse, is
# dropped: the pane shows the saved comments again and the next save does not write the text.
# With the file gone, Revert changes nothing and says so.
xdotool mousemove --window "$newgame" 700 300 click 1
xdotool type --delay 20 "Fresh"
wait_settled "$newgame" "$work/new-typed.png" || true
actions Describe cmd-4250 | grep -q '^((false,' || fail "Revert to Saved is enabled in a game never saved"
revert_by_mouse "$newgame" && fail "Revert to Saved could be chosen in a game never saved"
[ -z "$(xdotool search --onlyvisible --name '^Drop the changes' 2> /dev/null)" ] || fail "Revert asked about a game never saved"
xdotool windowfocus --sync "$newgame" key ctrl+s  # a new game: Save asks where
if save_as_chooser "$work/fresh.sgf" "$work/new-save-as.png"; then
    wait_file "$work/fresh.sgf" 'C\[Fresh\]'
    new_at 140 420  # C3
    wait_enabled 4911 || fail "the click on C3 played nothing"
    xdotool mousemove --window "$newgame" 700 300 click 1
    xdotool type --delay 20 "On the move"
    xdotool key ctrl+s
    wait_file "$work/fresh.sgf" ';B\[cg\]\s*C\[On the move\]'
    cp "$work/fresh.sgf" "$work/fresh-saved.sgf"
    actions Activate cmd-4316 "[]" "{}" > /dev/null 2>&1 || fail "Focus on Board could not be chosen"
    wait_settled "$newgame" "$work/new-saved.png" || true
    new_pane new-saved-move
    xdotool windowfocus --sync "$newgame" key Home
    wait_settled "$newgame" "$work/new-saved-root.png" || true
    new_pane new-saved-root
    xdotool key End
    xdotool mousemove --window "$newgame" 700 300 click 1
    xdotool key ctrl+End
    xdotool type --delay 20 " typed"
    wait_enabled 4250 || fail "typing on the move did not enable Revert to Saved"
    if revert_by_mouse "$newgame"; then
        asked=$(window 'Drop the changes to .fresh.sgf.*') || fail "Revert asked nothing"
        if [ -n "$asked" ]; then
            wait_settled "$asked" "$work/new-revert-question.png" || true
            click_dialog_button "$asked" 2 2  # Revert
            wait_gone 'Drop the changes to .fresh.sgf.*' || fail "the Revert question stayed"
        fi
    else
        fail "Revert to Saved could not be chosen after typing on the move"
    fi
    wait_enabled 4250 false || fail "still edited after Revert"
    wait_settled "$newgame" "$work/new-reverted.png" || true
    cmp -s "$work/fresh.sgf" "$work/fresh-saved.sgf" || fail "Revert wrote the file: $(cat "$work/fresh.sgf")"
    # The saved comments, at the start of the game and on the move, the board focused as before.
    actions Activate cmd-4316 "[]" "{}" > /dev/null 2>&1 || fail "Focus on Board could not be chosen"
    for node in root move; do
        [ "$node" = root ] && key=Home || key=End
        xdotool windowfocus --sync "$newgame" key "$key"
        wait_settled "$newgame" "$work/new-reverted-$node.png" || true
        new_pane "new-reverted-$node"
        differ=$(compare -metric AE -fuzz 10% "$work/new-saved-$node.png" "$work/new-reverted-$node.png" "$work/new-diff.png" 2>&1)
        [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -le 20 ] || fail "after Revert the comment of the $node is not the saved one ($differ pixels differ)"
    done
    # The next edit and save: the move's saved comment, never the dropped text.
    new_at 420 140  # a point of the upper right
    wait_enabled 4911 || fail "the click after Revert played nothing"
    xdotool windowfocus --sync "$newgame" key ctrl+s
    wait_file "$work/fresh.sgf" 'C\[On the move\]\s*;W\['
    grep -q 'typed' "$work/fresh.sgf" && fail "the text dropped by Revert was saved: $(cat "$work/fresh.sgf")"
    grep -q 'C\[On the move\]' "$work/fresh.sgf" || fail "the move's saved comment is gone: $(cat "$work/fresh.sgf")"

    # The file gone from the disk: Revert keeps the game and the text typed, a message names
    # the file, and the next save writes them back.
    xdotool mousemove --window "$newgame" 700 300 click 1
    xdotool type --delay 20 "Kept"
    wait_enabled 4250 || fail "typing on the last move did not enable Revert to Saved"
    rm "$work/fresh.sgf"
    revert_by_mouse "$newgame" || fail "Revert to Saved could not be chosen with the file gone"
    asked=$(window 'Drop the changes to .fresh.sgf.*') && click_dialog_button "$asked" 2 2
    message=$(window Folians) || fail "no message about the file gone"
    if [ -n "$message" ]; then
        wait_settled "$message" "$work/new-gone.png" || true
        xdotool windowfocus --sync "$message" key Return
        wait_gone Folians || fail "the message about the file gone stayed"
    fi
    xdotool windowfocus --sync "$newgame" key ctrl+s
    wait_file "$work/fresh.sgf" 'C\[On the move\]\s*;W\[..\]\s*C\[Kept\]'
fi

# A root with a game comment: the pane shows both; text added at the end goes to the root's
# comment and the game comment stays as it was.
printf '(;GM[1]FF[4]SZ[9]GC[Old game]C[At the root];B[ee])' > "$work/split.sgf"
ends_within 60 "$program" --window "$work/split.sgf" > "$work/split.txt" 2>&1 ||
    fail "the second start handing split.sgf $ended"
split=$(window split.sgf) || fail "no window for the game with a game comment"
if [ -n "$split" ]; then
    pause 0.5
    xdotool mousemove --window "$split" 700 300 click 1
    pause 0.5
    xdotool key ctrl+End
    xdotool type --delay 20 " too"
    xdotool key ctrl+s
    poll 30 grep -q 'C\[At the root too\]' "$work/split.sgf"
    grep -q 'GC\[Old game\]' "$work/split.sgf" || fail "the game comment changed: $(cat "$work/split.sgf")"
    grep -q 'C\[At the root too\]' "$work/split.sgf" || fail "the root's comment is not stored: $(cat "$work/split.sgf")"
    import -window "$split" "$work/split.png"
fi

# A click on the stone just played, without a drag, toggles a triangle there and never plays
# again: the file holds the move once. Then a comment typed and dropped by Revert to
# Saved: the pane shows the saved comment again, and the next save does not write the text.
printf '(;GM[1]FF[4]SZ[9]C[Saved comment])' > "$work/click.sgf"
ends_within 60 "$program" --window "$work/click.sgf" > "$work/click.txt" 2>&1 ||
    fail "the second start handing click.sgf $ended"
click=$(window click.sgf) || fail "no window for the empty 9 x 9 game"
if [ -n "$click" ]; then
    wait_settled "$click" "$work/click-empty.png" || true
    at() { xdotool mousemove --window "$click" "$1" "$(( $2 + 44 ))" click 1; }
    at 280 280  # E5, the middle of the board
    wait_enabled 4911 || fail "the first click on E5 played nothing"
    xdotool windowfocus --sync "$click" key ctrl+s
    wait_enabled 4911 false || fail "the game with E5 was not saved"
    cp "$work/click.sgf" "$work/click-saved.sgf"
    grep -q ';B\[ee\])' "$work/click-saved.sgf" || fail "E5 is not saved: $(cat "$work/click-saved.sgf")"
    # A click on the stone just played marks it with a triangle, as on any stone, and never
    # plays a second move there; a second click takes the triangle off.
    at 280 280
    wait_enabled 4911 || fail "a click on the last stone marked nothing"
    xdotool windowfocus --sync "$click" key ctrl+s
    wait_enabled 4911 false || fail "the triangle on the last stone was not saved"
    grep -Eq ';B\[ee\][^;]*TR\[ee\][^;]*\)' "$work/click.sgf" || fail "no triangle on the last stone: $(cat "$work/click.sgf")"
    [ "$(grep -o '\[ee\]' "$work/click.sgf" | wc -l)" = 2 ] || fail "a click on the last stone played again: $(cat "$work/click.sgf")"
    at 280 280
    wait_enabled 4911 || fail "a second click on the last stone changed nothing"
    xdotool windowfocus --sync "$click" key ctrl+s
    wait_enabled 4911 false || fail "the game was not saved after the second click"
    cmp -s "$work/click.sgf" "$work/click-saved.sgf" || fail "the second click did not take the triangle off: $(cat "$work/click.sgf")"

    # Revert after typing: the root's comment shows at the start of the game.
    xdotool windowfocus --sync "$click" key Home
    wait_settled "$click" "$work/revert-before.png" || true
    xdotool mousemove --window "$click" 700 300 click 1
    xdotool type --delay 20 " typed"
    wait_enabled 4250 || fail "typing in the comment did not enable Revert to Saved"
    revert_to_saved "$click" "$work/revert-comment-question.png"
    wait_enabled 4250 false || fail "still edited after Revert"
    # Back at the start with the board focused, as before typing.
    actions Activate cmd-4316 "[]" "{}" > /dev/null 2>&1 || fail "Focus on Board could not be chosen"
    xdotool windowfocus --sync "$click" key Home
    wait_settled "$click" "$work/revert-after.png" || true
    differ=$(compare -metric AE -fuzz 10% "$work/revert-before.png" "$work/revert-after.png" "$work/revert-diff.png" 2>&1)
    [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -le 20 ] || fail "after Revert the window is not as saved ($differ pixels differ)"
    # An edit after Revert: a move at C3; its save holds the move and not the dropped text.
    at 140 420
    wait_enabled 4911 || fail "the click after Revert played nothing"
    xdotool windowfocus --sync "$click" key ctrl+s
    wait_enabled 4911 false || fail "the game was not saved after Revert"
    grep -q 'typed' "$work/click.sgf" && fail "the text dropped by Revert was saved: $(cat "$work/click.sgf")"
    grep -q 'C\[Saved comment\]' "$work/click.sgf" || fail "the saved comment is gone: $(cat "$work/click.sgf")"
fi

# A damaged file: a message naming it, no window.
ends_within 60 "$program" --window "$work/damaged.sgf" > "$work/second.txt" 2>&1 ||
    fail "the second start handing damaged.sgf $ended"
message=$(window Folians) || fail "no message about the damaged file"
[ -z "$(xdotool search --name '^damaged.sgf$' 2> /dev/null)" ] || fail "a window for the damaged file"
if [ -n "$message" ]; then
    wait_settled "$message" "$work/damaged.png" || true
    xdotool windowfocus --sync "$message" key Return
    wait_gone Folians || fail "the message about the damaged file stayed"
fi

# Every game was saved (the new one too): the program quits without a question.
xdotool windowfocus --sync "$game" key ctrl+q
finish_app "game window: steps, comments with line breaks, saving, closing, the book font, a root's split text, a click on the last stone, Revert after typing (a new game, a saved one), the context menu and a damaged file checked"
