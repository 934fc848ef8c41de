#!/usr/bin/env bash
# What a game window says and does on the edits around a game, under Xvfb, driven by xdotool,
# the application's actions on the session bus and the view-rectangle report:
# - a game file cut off inside a comment opens in a book window and in a game window, each time
#   with one message naming the file and the two notes the command line gives;
# - so do the forms of text the command line reads (tests/apps/text-forms.py): UTF-16 and UTF-8
#   after a byte-order mark and a compressed file open without a message, a NUL in a comment is
#   left out with one message naming the file and the note, a picture is refused with a message;
# - Revert to Saved after a stone played at move 2 (a new variation) and after a comment typed
#   there shows move 2 again;
# - Remove Problem Mark on a game without a mark leaves it unedited; Mark as Missed edits it;
# - Edit > Paste with the board focused is enabled while the clipboard holds text (another
#   program's, through xclip) and adds its game, shown and edited, saved with the file; text
#   holding no game gives a message, and so does a clipboard whose text never comes (a message
#   that says so, not that it holds no game); with the comment focused Paste puts the text in
#   the comment;
# - Show Player Names and Show Comments are ticked as the window shows, and each changes it.
# Ctrl+Q ends the program with status 0. Every step waits for the state it checks.
#
#   bash tests/gtk/game-edits-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon gdbus xclip
xvfb_app_session
xvfb_start 351 400 1024x768
start_session_bus
use_scratch_folders
# The game windows open with their comment pane (the option ShowComments).
printf '{\n  "ShowComments": 1\n}\n' > "$work/config/settings.json"
export FOLIANS_VIEW_RECTS="$work/rects.txt"

# The messages the program showed so far (its "message:" lines) that match $1.
messages_matching() {
    grep -c -- "^message: .*$1" "$work/out.txt"
}
# Waits (up to 30 s) for the message box, a screenshot in $1.png, and closes it with Return.
close_message() {
    local box
    box=$(window Folians) || { fail "no message box for $1"; return 1; }
    wait_settled "$box" "$work/$1.png" || true
    xdotool windowfocus --sync "$box" key Return
    wait_gone Folians || fail "the message box for $1 stayed"
}
# Waits (up to 30 s) until the command given after the first argument prints that argument;
# 1 (a failure naming what it printed) when it never does.
wait_output() {
    local want=$1
    poll 30 prints "$@" && return 0
    shift
    fail "'$*' gives '$("$@")', not '$want'"
    return 1
}
# Whether the command given after the first argument prints that argument.
prints() {
    local want=$1
    shift
    [ "$("$@")" = "$want" ]
}
# The player labels' texts of window $1, "black|white".
players() {
    lines_of "$1" | grep '^player ' | sed 's/.*text="\(.*\)"$/\1/' | paste -sd'|'
}

# The files of tests/apps/text-forms.py opened in the running program's windows (book windows,
# or game windows with --edit-games), each copy named with $1 before it: a window for every
# game, with a message naming the file and its note where a NUL was left out; for the picture a
# message naming it and no window. No other message comes.
mkdir "$work/forms"
python3 "$here/../apps/text-forms.py" "$work/forms" || give_up "the forms of text were not written"
forms=(utf16le.sgf '' utf16le-ca.sgf '' utf16be.sgf '' utf8-bom.sgf '' data002.sgf ''
       nul-start.sgf '1 NUL byte was left out' nul-late.sgf '1 NUL byte was left out'
       picture.sgf 'binary data')
open_forms() {
    local i name said before
    before=$(grep -c '^message:' "$work/out.txt")
    for ((i = 0; i < ${#forms[@]}; i += 2)); do
        name="$1-${forms[i]}"
        said=${forms[i + 1]}
        cp "$work/forms/${forms[i]}" "$work/$name"
        ends_within 60 "$program" --window "$work/$name" >> "$work/forms.txt" 2>&1 ||
            fail "the second start handing $name $ended"
        if [ "$said" != 'binary data' ] && ! window "$name" > /dev/null; then
            fail "$name opened no window: $(grep '^message:' "$work/out.txt" | tail -n 1)"
            close_message "$name"  # the refusal
            continue
        fi
        [ -n "$said" ] || continue
        close_message "$name"
        [ "$(messages_matching "$name.*$said")" -eq 1 ] ||
            fail "$name: not one message saying '$said': $(grep '^message:' "$work/out.txt")"
    done
    [ -z "$(xdotool search --name "^$1-picture.sgf\$" 2> /dev/null)" ] ||
        fail "a window for $1-picture.sgf"
    [ "$(grep -c '^message:' "$work/out.txt")" -eq $((before + 3)) ] ||
        fail "$1 windows: not the three messages expected: $(grep '^message:' "$work/out.txt")"
}

# A game cut off inside the comment of its second move: the command line gives two notes.
truncated='(;GM[1]FF[4]SZ[9]PB[Lee]PW[Cho];B[ee];W[cc]C[A comment that never ends'
printf '%s' "$truncated" > "$work/cut.sgf"
ends_within 60 "$program" "$work/cut.sgf" > "$work/cli.txt"
[ $? -eq 1 ] || fail "the command line reading the cut file $ended, not with status 1"
notes=$(grep -c '^note: ' "$work/cli.txt")
[ "$notes" -eq 2 ] || fail "the command line gave $notes notes, not 2: $(cat "$work/cli.txt")"
note_pattern="$(grep '^note: ' "$work/cli.txt" | head -1 | sed 's/^note: //')\\\\x0A$(grep '^note: ' "$work/cli.txt" | tail -1 | sed 's/^note: //')"

# --- The book window: the cut file opens as a book, with its notes said once ---------------
cp "$work/cut.sgf" "$work/book-cut.sgf"
"$program" --window "$work/book-cut.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
book=$(window book-cut.sgf) || give_up "the cut file opened no book window"
close_message book-cut-message
[ "$(messages_matching "book-cut\\.sgf.*$note_pattern")" -eq 1 ] ||
    fail "the book window did not say once what the command line notes: $(grep '^message:' "$work/out.txt")"
open_forms book
xdotool windowfocus --sync "$book" key ctrl+q
wait_app_quit
cp "$work/out.txt" "$work/book-out.txt"

# --- The game window: the same, and the game read as far as it goes -------------------------
"$program" --window --edit-games "$work/cut.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
cut=$(window cut.sgf) || give_up "the cut file opened no game window"
close_message game-cut-message
[ "$(messages_matching "cut\\.sgf.*$note_pattern")" -eq 1 ] ||
    fail "the game window did not say once what the command line notes: $(grep '^message:' "$work/out.txt")"
[ "$(grep -c '^message:' "$work/out.txt")" -eq 1 ] || fail "more than one message for the cut file"
wait_enabled 4092 || give_up "the game window's menus never came"
actions Activate cmd-4092 '[]' '{}' > /dev/null  # to the end: both moves are there
wait_output 2 board_field cut.sgf move

# --- Revert to Saved returns to the node shown --------------------------------------------
printf '(;GM[1]FF[4]SZ[9]PB[Lee]PW[Cho];B[ee];W[cc];B[gg])' > "$work/revert.sgf"
ends_within 60 "$program" --window --edit-games "$work/revert.sgf" >> "$work/out.txt" 2>> "$work/err.txt" ||
    fail "the second start handing revert.sgf $ended"
game=$(window revert.sgf) || give_up "no window for revert.sgf"
wait_enabled 4090 || give_up "the window of revert.sgf has no menus"
actions Activate cmd-4316 '[]' '{}' > /dev/null  # the board focused
for _ in 1 2; do actions Activate cmd-4090 '[]' '{}' > /dev/null; done
wait_output 2 board_field revert.sgf move
# A stone at G7 from move 2: a variation beside B[gg], move 3.
click_point revert.sgf 7 3 "$game"
wait_output 3 board_field revert.sgf move
wait_enabled 4250 || fail "the stone played did not edit the game"
wait_settled "$game" "$work/revert-played.png" || true
revert_to_saved "$game" "$work/revert-question.png"
wait_enabled 4250 false || fail "still edited after Revert"
wait_output 2 board_field revert.sgf move
wait_settled "$game" "$work/revert-back.png" || true
# A comment typed at move 2, dropped by Revert: still move 2.
xdotool mousemove --window "$game" 700 300 click 1
xdotool type --delay 20 "dropped"
wait_enabled 4250 || fail "typing did not edit the game"
revert_to_saved "$game" "$work/revert-comment-question.png"
wait_enabled 4250 false || fail "still edited after the comment's Revert"
wait_output 2 board_field revert.sgf move
grep -q dropped "$work/revert.sgf" && fail "Revert wrote the file"

# --- Remove Problem Mark on an unmarked game changes nothing --------------------------------
actions Activate cmd-4316 '[]' '{}' > /dev/null
actions Activate cmd-4443 '[]' '{}' > /dev/null || fail "Remove Problem Mark could not be chosen"
actions Describe cmd-4250 | grep -q '^((false,' || fail "Remove Problem Mark on an unmarked game edited it"
# Marked missed and saved, then the mark removed: both are edits.
actions Activate cmd-4438 '[]' '{}' > /dev/null || fail "Mark as Missed could not be chosen"
wait_enabled 4250 || fail "Mark as Missed did not edit the game"
xdotool windowfocus --sync "$game" key ctrl+s
wait_file "$work/revert.sgf" '^\(;[^;]*HO\['
wait_enabled 4250 false || fail "still edited after saving the mark"
actions Activate cmd-4443 '[]' '{}' > /dev/null
wait_enabled 4250 || fail "removing the mark did not edit the game"
xdotool windowfocus --sync "$game" key ctrl+s
wait_file "$work/revert.sgf" '^\(;(?![^;]*HO\[)'
wait_enabled 4250 false || fail "still edited after saving the mark's removal"

# --- Paste: games from the clipboard with the board focused --------------------------------
# Another program holds the clipboard: the item follows what it offers.
clip '(;GM[1]FF[4]SZ[13]GN[From the clipboard]PB[Kim]PW[Park];B[gg];W[dd])'
wait_enabled 4923 || fail "Paste is not enabled with SGF text on the clipboard"
actions Activate cmd-4923 '[]' '{}' > /dev/null || fail "Paste could not be chosen"
wait_output 13 board_field revert.sgf size
wait_output 'Kim|Park' players revert.sgf
wait_enabled 4250 || fail "the pasted game did not edit the window"
wait_settled "$game" "$work/pasted.png" || true
xdotool windowfocus --sync "$game" key ctrl+s
for held in 'SZ\[13\]' 'GN\[From the clipboard\]' ';B\[gg\]\s*;W\[dd\]' ';W\[cc\]\s*;B\[gg\]'; do
    wait_file "$work/revert.sgf" "$held"
done
# Text that holds no game: the message says so, nothing is added.
clip 'Just some words, no game.'
# The item is enabled again once the window has seen the new owner's offer of text.
wait_enabled 4923 || fail "Paste is not enabled with words on the clipboard"
actions Activate cmd-4923 '[]' '{}' > /dev/null || fail "Paste could not be chosen with words"
close_message paste-no-game
[ "$(messages_matching 'holds no game')" -eq 1 ] || fail "no message for a clipboard without a game"
wait_enabled 4250 false || fail "text without a game edited the window"
# With the comment focused, Paste is the text's own: the words go into the comment.
xdotool mousemove --window "$game" 700 300 click 1
pause 0.3
xdotool key ctrl+End ctrl+v
wait_enabled 4250 || fail "Paste in the comment changed nothing"
xdotool windowfocus --sync "$game" key ctrl+s
wait_file "$work/revert.sgf" 'C\[Just some words, no game\.\]'
[ "$(grep -o 'GN\[From the clipboard' "$work/revert.sgf" | wc -l)" -eq 1 ] ||
    fail "Paste in the comment pasted a game: $(cat "$work/revert.sgf")"

# A clipboard whose text never comes, as a text too large to send in time: the message says it
# could not be read, not that it holds no game, and nothing is added.
actions Activate cmd-4316 '[]' '{}' > /dev/null  # the board focused
python3 "$here/silent-clipboard.py" > "$work/silent.txt" 2> "$work/silent-err.txt" &
silent_pid=$!
poll 30 grep -q ready "$work/silent.txt" ||
    fail "the silent clipboard did not start: $(cat "$work/silent-err.txt")"
wait_enabled 4923 || fail "Paste is not enabled with a clipboard that offers text"
actions Activate cmd-4923 '[]' '{}' > /dev/null || fail "Paste could not be chosen (silent clipboard)"
close_message paste-too-slow
[ "$(messages_matching 'could not be read in time')" -eq 1 ] ||
    fail "no message for a clipboard whose text never came"
[ "$(messages_matching 'holds no game')" -eq 1 ] ||
    fail "a clipboard whose text never came was said to hold no game"
wait_enabled 4250 false || fail "a clipboard whose text never came edited the window"
kill "$silent_pid" 2> /dev/null
wait "$silent_pid" 2> /dev/null

# --- Show Player Names and Show Comments: ticked as shown, each changes the window ----------
actions Activate cmd-4316 '[]' '{}' > /dev/null
wait_output 'Kim|Park' players revert.sgf
ticked 4975 || fail "Show Player Names is not ticked while the names show"
actions Activate cmd-4975 '[]' '{}' > /dev/null
wait_output '|' players revert.sgf
ticked 4975 && fail "Show Player Names is ticked with the names hidden"
wait_settled "$game" "$work/names-hidden.png" || true
actions Activate cmd-4975 '[]' '{}' > /dev/null
wait_output 'Kim|Park' players revert.sgf
ticked 4999 || fail "Show Comments is not ticked while the comment pane shows"
import -window "$game" -crop 272x200+564+30 +repage "$work/comment-shown.png"
actions Activate cmd-4999 '[]' '{}' > /dev/null
ticked 4999 && fail "Show Comments is ticked with the comment pane hidden"
# The pane's place shows the window's background, grey, not the pane's white.
for _ in {1..100}; do
    import -window "$game" -crop 272x200+564+30 +repage "$work/comment-hidden.png"
    gone=$(compare -metric AE -fuzz 3% "$work/comment-shown.png" "$work/comment-hidden.png" null: 2>&1)
    [[ "$gone" =~ ^[0-9]+$ ]] && [ "$gone" -gt 20000 ] && break
    pause 0.1
done
[[ "$gone" =~ ^[0-9]+$ ]] && [ "$gone" -gt 20000 ] || fail "Show Comments left the comment pane ($gone pixels changed)"
wait_settled "$game" "$work/comments-hidden.png" || true
actions Activate cmd-4999 '[]' '{}' > /dev/null
ticked 4999 || fail "Show Comments is not ticked again"
wait_settled "$game" "$work/comments-back.png" || true
import -window "$game" -crop 272x200+564+30 +repage "$work/comment-back.png"
differ=$(compare -metric AE -fuzz 10% "$work/comment-shown.png" "$work/comment-back.png" "$work/comment-diff.png" 2>&1)
[[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -le 20 ] || fail "the comment pane did not come back ($differ pixels differ)"
[ "$(grep -c '^message:' "$work/out.txt")" -eq 3 ] || fail "messages beyond the three expected: $(grep '^message:' "$work/out.txt")"
open_forms game

# Every game was saved: the program quits without a question.
xdotool windowfocus --sync "$game" key ctrl+q
finish_app "game edits: a cut file's notes in a book and a game window, the forms of text in both, Revert's node, Remove Problem Mark, Paste of games and of text, Show Player Names and Show Comments checked"
