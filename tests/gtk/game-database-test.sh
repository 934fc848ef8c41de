#!/usr/bin/env bash
# Saving a game of a game-library database in a game window, under Xvfb, driven by xdotool:
# a comment typed, then Save (Ctrl+S) asks for a game file as Save As does; the games go to the
# file named, which then names the window, and the index and moves files stay byte for byte as
# they were. Ctrl+Q then ends the program without a question, status 0.
# A database of 50 games whose newest game a script deleted and saved (status 0, no message):
# the window opens without it. Save As with the database's companion's name, or another name
# read as a database, is refused with a message: nothing written, the window keeps its name; a
# Save As to a game file then holds the 49 games.
# A file of the program's resources whose deletion a script saved into its companion (in the
# documents folder): Save As with the companion's name from another file's window is refused with
# a message, the companion as it was. Opened from another resource folder, another pro.sgf does
# not take the companion: a message names it and where it is kept (pro.sgf.user.not-applied), and
# the window holds its three games. Every step waits for the state it checks.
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
wait_app_quit

# --- A game deleted from a database of 50 games and saved by a script stays deleted ----------
# Whether the window with the keyboard focus is untitled: GTK's question whether to replace a
# file (the chooser is titled "Save As", the game window and the program's messages otherwise).
question_focused() {
    [ -z "$("$xdotool_program" getwindowfocus getwindowname 2> /dev/null)" ]
}
# Whether the program showed $1 messages and the last names the file $2.
said() {
    [ "$(grep -c '^message:' "$work/out.txt")" -eq "$1" ] &&
        grep '^message:' "$work/out.txt" | tail -n 1 | grep -qF "$2"
}
cp "$here/data/g50.index.kvd" "$here/data/g50.moves.kvd" "$work/"
cp "$work/g50.index.kvd" "$work/index-before"
cp "$work/g50.moves.kvd" "$work/moves-before"
companion="$work/g50.index.kvd.user"
# The game shown first is the newest (DT 2000), g50; the question of Delete Game answered OK.
printf 'open %s\nanswer 1\ncmd 4437\nsave\n' "$work/g50.index.kvd" > "$work/delete.txt"
ends_within 60 "$program" --script "$work/delete.txt" > "$work/delete-out.txt" 2>&1 ||
    fail "the script's save of the deletion $ended: $(cat "$work/delete-out.txt")"
grep -q '^line [0-9]*:' "$work/delete-out.txt" &&
    fail "the script said: $(grep '^line [0-9]*:' "$work/delete-out.txt")"
[ -s "$companion" ] || fail "the deletion was not saved beside the database"
cp "$companion" "$work/companion-before"

"$program" --window --edit-games "$work/g50.index.kvd" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window g50.index.kvd) || give_up "the database of 50 games opened no game window"
wait_enabled 4090 || give_up "the database's window has no menus"

# Save As with a name read as a database: refused with a message, nothing written, the window
# keeps its name. The companion exists: the chooser asks first whether to replace it.
refused=0
for name in g50.index.kvd.user new.index.kvd; do
    refused=$((refused + 1))
    xdotool windowfocus --sync "$game" key ctrl+shift+s
    save_as_chooser "$work/$name" "$work/save-as-$name.png"
    if [ "$name" = g50.index.kvd.user ]; then
        # GTK's question takes the focus; Replace is its default answer.
        poll 30 question_focused || fail "no question whether to replace $name"
        xdotool key Return
    fi
    poll 30 said "$refused" "$work/$name" || fail "Save As $name said nothing"
    box=$(window Folians) && { xdotool windowfocus --sync "$box" key Return; wait_gone Folians; }
    [ -e "$work/$name.user" ] && fail "Save As $name wrote $name.user"
    [ "$name" = new.index.kvd ] && [ -e "$work/$name" ] && fail "Save As $name wrote $name"
    cmp -s "$companion" "$work/companion-before" || fail "Save As $name changed the companion"
    shown_titled g50.index.kvd || fail "after Save As $name the window is not named g50.index.kvd"
done
[ "$(grep -c '^message:' "$work/out.txt")" -eq 2 ] ||
    fail "not one message per refused name: $(grep '^message:' "$work/out.txt")"

# The games the window holds, saved into a game file: the 49 kept, without the one deleted.
xdotool windowfocus --sync "$game" key ctrl+shift+s
save_as_chooser "$work/kept.sgf" "$work/save-kept.png"
wait_file "$work/kept.sgf" 'GN\[g49\]'
[ "$(grep -o 'GN\[g[0-9]*\]' "$work/kept.sgf" | sort -u | wc -l)" -eq 49 ] ||
    fail "the game file holds not the 49 games: $(grep -o 'GN\[g[0-9]*\]' "$work/kept.sgf" | tr -d '\n')"
grep -q 'GN\[g50\]' "$work/kept.sgf" && fail "the deleted game g50 is back"
window kept.sgf > /dev/null || fail "the window is not named after kept.sgf"
cmp -s "$work/g50.index.kvd" "$work/index-before" || fail "the index file of 50 games was written"
cmp -s "$work/g50.moves.kvd" "$work/moves-before" || fail "the moves file of 50 games was written"
xdotool windowfocus --sync "$(window kept.sgf)" key ctrl+q
wait_app_quit

# --- The companion of a file of the program's resources: not another window's to write, nor ----
# --- another file's ---------------------------------------------------------------------------
# Makes the resource folder $1: the program's own resources, and problems/pro.sgf of three games
# named $2 1 to $2 3.
share=$(cd "$(dirname "$program")/../share/folians" 2> /dev/null && pwd) ||
    give_up "the program's resources are not beside it"
resource_folder() {
    mkdir -p "$1/problems"
    for entry in "$share"/*; do ln -s "$entry" "$1/"; done
    printf '(;GM[1]FF[4]GN[%s1];B[pd];W[dp])\n(;GM[1]FF[4]GN[%s2];B[dd];W[pp])\n(;GM[1]FF[4]GN[%s3];B[qq];W[cc])\n' \
        "$2" "$2" "$2" > "$1/problems/pro.sgf"
}
resource_folder "$work/res" p
resource_folder "$work/res2" q
export FOLIANS_RESOURCE_DIR="$work/res"
pro="$work/res/problems/pro.sgf"
companion="$work/docs/problems/pro.sgf.user"
printf 'open %s\nanswer 1\ncmd 4437\nsave\n' "$pro" > "$work/delete.txt"
ends_within 60 "$program" --script "$work/delete.txt" > "$work/delete-out.txt" 2>&1 ||
    fail "the script's save of a deletion from pro.sgf $ended: $(cat "$work/delete-out.txt")"
[ -s "$companion" ] || fail "the deletion was not saved into the documents folder"
cp "$companion" "$work/companion-before"
printf '(;GM[1]FF[4]GN[other];B[pd])\n' > "$work/other.sgf"

# Save As from the window of another file with the companion's name: refused with a message,
# the companion as it was, the window still named other.sgf.
"$program" --window --edit-games "$pro" "$work/other.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
window pro.sgf > /dev/null || give_up "pro.sgf opened no game window"
other=$(window other.sgf) || give_up "other.sgf opened no game window"
wait_enabled 4090 || give_up "the game windows have no menus"
xdotool windowfocus --sync "$other" key ctrl+shift+s
save_as_chooser "$companion" "$work/save-as-companion.png"
poll 30 question_focused || fail "no question whether to replace pro.sgf.user"
xdotool key Return
poll 30 said 1 "$companion" || fail "Save As pro.sgf.user from another window said nothing"
box=$(window Folians) && { xdotool windowfocus --sync "$box" key Return; wait_gone Folians; }
cmp -s "$companion" "$work/companion-before" || fail "Save As from another window wrote pro.sgf.user"
shown_titled other.sgf || fail "after Save As pro.sgf.user the window is not named other.sgf"
xdotool windowfocus --sync "$other" key ctrl+q
wait_app_quit

# Another resource folder with another pro.sgf, and the same documents folder: the companion was
# saved for the other file of that name and is not applied. A message names it and where it is
# kept; the window holds the file's three games as they lie on disk.
export FOLIANS_RESOURCE_DIR="$work/res2"
cmp -s "$companion" "$work/companion-before" || cp "$work/companion-before" "$companion"
"$program" --window --edit-games "$work/res2/problems/pro.sgf" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
game=$(window pro.sgf) || give_up "the other pro.sgf opened no game window"
poll 30 said 1 "$companion.not-applied" ||
    fail "the companion of another pro.sgf was applied without a word: $(grep '^message:' "$work/out.txt")"
box=$(window Folians) && { xdotool windowfocus --sync "$box" key Return; wait_gone Folians; }
[ -e "$companion" ] && fail "the companion of the other pro.sgf is still under its name"
cmp -s "$companion.not-applied" "$work/companion-before" ||
    fail "the companion of the other pro.sgf was not kept as it was"
xdotool windowfocus --sync "$game" key ctrl+shift+s
save_as_chooser "$work/shown.sgf" "$work/save-shown.png"
wait_file "$work/shown.sgf" 'GN\[q3\]'
[ "$(grep -o 'GN\[[a-z]*[0-9]\]' "$work/shown.sgf" | sort -u | tr -d '\n')" = 'GN[q1]GN[q2]GN[q3]' ] ||
    fail "the window holds not the three games of the file: $(grep -o 'GN\[[^]]*\]' "$work/shown.sgf" | tr -d '\n')"
xdotool windowfocus --sync "$(window shown.sgf)" key ctrl+q
finish_app "game database: Save of a database game asked for a game file and wrote it there; \
index and moves files unchanged; a deletion saved by a script stays; Save As refuses the \
companion's name and database names, and a resource file's companion from another window; \
a companion of another file of the same name is set aside with a message, not applied"
