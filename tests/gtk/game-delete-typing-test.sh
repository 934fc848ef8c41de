#!/usr/bin/env bash
# Deleting a game or changing games while the comment pane holds typed text, in a game window
# under Xvfb, driven by xdotool and the application's actions on the session bus:
# - with the option ShowComments off the window opens without its comment pane, Show Comments
#   shows it, and the next window opens with it;
# - a file the reader noted damage in (its message answered first), "x" typed in the first
#   game's comment, Delete Game answered OK: the program goes on at the next game, and the text
#   went with the game it was typed in;
# - text typed in a game's comment, then Next Game: the text stays with the game it was typed
#   in, and saving writes it there.
# Ctrl+Q ends the program with status 0. Every step waits for the state it checks.
#
#   bash tests/gtk/game-delete-typing-test.sh path/to/folians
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
export FOLIANS_VIEW_RECTS="$work/rects.txt"
# No settings: the option ShowComments is off, and the first window opens without its comment
# pane; Show Comments shows it, and the windows after open with it.

# The player labels' texts of window $1, "black|white".
players() {
    lines_of "$1" | grep '^player ' | sed 's/.*text="\(.*\)"$/\1/' | paste -sd'|'
}
# Whether the players of window $1 are $2.
players_are() {
    [ "$(players "$1")" = "$2" ]
}
# Waits (up to 30 s) until the players of window $1 are $2.
wait_players() {
    poll 30 players_are "$1" "$2" && return 0
    fail "the players of $1 are '$(players "$1")', not '$2'"
    return 1
}
# Clicks into the comment pane of window $1 and types $2; waits until the game is edited.
type_comment() {
    xdotool mousemove --window "$1" 700 300 click 1
    xdotool type --delay 20 "$2"
    wait_enabled 4250 || fail "typing '$2' did not edit the game"
}
# Delete Game in window $1, its question answered OK (Return); a screenshot of it in $2.
delete_game() {
    local before
    before=$(shown_windows)
    actions Activate cmd-4437 '[]' '{}' > /dev/null || { fail "Delete Game could not be chosen"; return 1; }
    wait_menu "$before" || { fail "Delete Game asked nothing"; return 1; }
    wait_settled "$MENU" "$2" || true
    xdotool windowfocus --sync "$MENU" key Return
    wait_menu_gone "$before" || fail "the Delete Game question stayed"
}

# --- Delete Game with text typed in the comment of a file read with damage ------------------
# The first game gives its black player twice: the reader notes it.
printf '%s' '(;GM[1]FF[4]SZ[19]PB[Anna]PB[Bert];B[pd];W[dd])(;GM[1]FF[4]SZ[19]PB[two];B[pp];W[dp])' \
    > "$work/noted.sgf"
"$program" --window --edit-games "$work/noted.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window noted.sgf) || give_up "the file opened no game window"
box=$(window Folians) || give_up "no message for the notes of the file"
xdotool windowfocus --sync "$box" key Return
wait_gone Folians || fail "the notes' message stayed"
wait_enabled 4090 || give_up "the game window's menus never came"
wait_players noted.sgf 'Bert|'
ticked 4999 && fail "Show Comments is ticked with the option off"
# The pane's place shows the window's grey, not the pane's white; then the pane comes.
white_in_pane() {
    white=$(import -window "$game" png:- 2> /dev/null | convert - -crop 272x200+564+30 +repage \
        -fuzz 2% -fill black +opaque white -format '%[fx:round(mean*w*h)]' info: 2> /dev/null)
    [ "${white:-0}" -gt "$1" ]
}
wait_settled "$game" "$work/no-pane.png" || true
white_in_pane 20000 && fail "the comment pane shows with the option ShowComments off ($white white pixels)"
actions Activate cmd-4999 '[]' '{}' > /dev/null || fail "Show Comments could not be chosen"
poll 30 ticked 4999 || fail "Show Comments is not ticked after it was chosen"
poll 30 white_in_pane 40000 || fail "Show Comments did not show the pane ($white white pixels)"
type_comment "$game" x
delete_game "$game" "$work/delete-question.png"
kill -0 "$app_pid" 2> /dev/null || give_up "the program ended at Delete Game"
wait_players noted.sgf 'two|' || give_up "the window did not go on at the next game"
wait_settled "$game" "$work/after-delete.png" || true
xdotool windowfocus --sync "$game" key ctrl+s
wait_file "$work/noted.sgf" '^\(;[^()]*PB\[two\][^()]*\)\s*$'
grep -q 'Anna\|Bert\|C\[x\]' "$work/noted.sgf" && fail "the deleted game or its text was saved: $(cat "$work/noted.sgf")"

# --- Next Game with text typed in the comment: the text stays with its game -----------------
printf '%s' '(;GM[1]FF[4]SZ[9]PB[First];B[ee])(;GM[1]FF[4]SZ[9]PB[Second];B[cc])' > "$work/two.sgf"
ends_within 60 "$program" --window --edit-games "$work/two.sgf" >> "$work/out.txt" 2>> "$work/err.txt" ||
    fail "the second start handing two.sgf $ended"
two=$(window two.sgf) || give_up "no window for two.sgf"
wait_enabled 4090 || give_up "the window of two.sgf has no menus"
ticked 4999 || fail "a window opened after Show Comments has no comment pane"
wait_players two.sgf 'First|'
type_comment "$two" kept
actions Activate cmd-4386 '[]' '{}' > /dev/null || fail "Next Game could not be chosen"
wait_players two.sgf 'Second|'
delete_game "$two" "$work/delete-second.png"
wait_players two.sgf 'First|'
xdotool windowfocus --sync "$two" key ctrl+s
wait_file "$work/two.sgf" '^\(;[^()]*PB\[First\][^()]*C\[kept\][^()]*\)\s*$'
grep -q 'Second' "$work/two.sgf" && fail "the deleted second game was saved: $(cat "$work/two.sgf")"

xdotool windowfocus --sync "$two" key ctrl+q
finish_app "game delete while typing: Delete Game and Next Game with text typed in the comment kept the text with its game, no crash"
