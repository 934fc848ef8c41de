#!/usr/bin/env bash
# The reader's notes changed while a large collection's later chapters are still being made, in
# a ThreadSanitizer build of the program (FOLIANS_TSAN), under Xvfb: the book's thread and its
# helpers read those chapters while the window's thread puts notes into them. A collection of
# 20,000 short games opens as a book; once its first page shows and before the rest is taken,
# in one run each:
#
#   pasted   a notes book on the clipboard (notes in the middle and last games) and Ctrl+V
#   added    Add Note on the first game's comment, a text typed and Return; then Edit > Copy
#            All Notes, which copies the notes of the chapters being made too
#   opened   a second start of the program given a notes export of the book (notes in the
#            middle and last games), which the running program merges
#
# Then the test waits until every chapter is made, and the last page and the stored notes hold
# every note so far. Each run must end with status 0 and with nothing from ThreadSanitizer: it
# runs with halt_on_error=1 and the suppressions of scripts/tsan-suppressions.txt (races inside
# the uninstrumented system libraries), so any report is of the program's own code.
#
#   bash tests/gtk/book-notes-race-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool xwd convert dbus-daemon gdbus xclip python3
xvfb_app_session
xvfb_start 891 930 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"
# GLib's slice allocator hands memory between threads in ways ThreadSanitizer cannot follow in
# the uninstrumented library; plain malloc it can.
export G_SLICE=always-malloc
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/../../scripts/tsan-suppressions.txt"

# The collection (write_games_collection): the notes hang under each game's players' line.
games=20000
collection="$work/docs/games.sgf"
title=$(basename "$collection")
write_games_collection "$collection" "$games"
middle=$((games / 2))
settings="$work/config/settings.json"

# The stored notes of the collection (under its path), empty when none.
stored_notes() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2] + "_notes", ""))' \
        "$settings" "$collection" 2> /dev/null
}
note_line() { echo "^text .* note=1 \"$1\"\$"; }
# Whether the window's report matches the pattern; gives up when the program has ended.
shows() {
    lines_of "$title" | grep -Eq -- "$1" && return 0
    kill -0 "$app_pid" 2> /dev/null || give_up "$round: the program ended (status and errors below)"
    return 1
}
# The number of pages the footer gives ("Page 1 of N"): those made so far.
pages_made() {
    lines_of "$title" | sed -n 's/^footer .*"Page [0-9]* of \([0-9]*\)"$/\1/p' | head -1
}
# Whether every chapter is made and laid out: a page for each game at least.
all_made() {
    local pages
    pages=$(pages_made)
    [ -n "$pages" ] && [ "$pages" -ge "$games" ] && return 0
    kill -0 "$app_pid" 2> /dev/null || give_up "$round: the program ended (status and errors below)"
    return 1
}
# The later chapters are still being made (the pages so far are fewer than the games): what the
# change made next must meet. A machine fast enough to have made them all before is told so in
# a note (the round then checks less, but nothing is wrong).
still_making() {
    local pages
    pages=$(pages_made)
    if [ -z "$pages" ]; then
        fail "$round: the footer gives no page count"
    elif [ "$pages" -ge "$games" ]; then
        echo "NOTE: $round: the later chapters were made before the change ($pages pages)"
    fi
}
# The program started on the collection; its first page shown, with the keyboard.
start() {
    rm -f "$work/rects.txt"
    "$program" --window "$collection" > "$work/out.txt" 2> "$work/err.txt" &
    app_pid=$!
    # Reading 20,000 games takes a while under ThreadSanitizer on a loaded machine.
    poll 300 shows '^page .* number=1$' || give_up "$round: no first page"
    wid=$(window "$title") || give_up "$round: no window titled $title"
    xdotool windowfocus --sync "$wid"
}
# Every chapter made, the notes given are on the last page and stored; Home, then Ctrl+Q.
check_and_quit() {
    local text
    poll 300 all_made || give_up "$round: the later chapters were never all made (pages: $(pages_made))"
    xdotool windowfocus --sync "$wid" key End
    for text in "$@"; do
        case "$text" in
            last:*) poll 30 shows "$(note_line "${text#last:}")" || fail "$round: '${text#last:}' is not on the last page" ;;
        esac
    done
    for text in "$@"; do
        grep -qF -- "${text#*:}" <<< "$(stored_notes)" || fail "$round: '${text#*:}' is not stored"
    done
    # The next start opens at the first page again, its later chapters made after it.
    xdotool windowfocus --sync "$wid" key Home
    poll 30 shows '^page .* number=1$' || fail "$round: Home did not go back to the first page"
    xdotool windowfocus --sync "$wid" key ctrl+q
    wait_app_quit
    no_race_reported "$work/err.txt"
}
# ThreadSanitizer said nothing in the errors file given.
no_race_reported() {
    if grep -q "ThreadSanitizer" "$1"; then
        fail "$round: ThreadSanitizer reported:"
        sed 's/^/  /' "$1"
    fi
}

round="pasted"
clip "$(printf '::book(#games) notes=1\n\n::p(#pasted1) loc="ch%d+3"\nPasted in the middle game\n\n::p(#pasted2) loc="ch%d+3"\nPasted in the last game\n' "$middle" "$games")"
start
wait_enabled 4923 || fail "$round: Paste is not enabled with a notes book on the clipboard"
still_making
xdotool windowfocus --sync "$wid" key ctrl+v
check_and_quit "middle:Pasted in the middle game" "last:Pasted in the last game"

round="added"
start
poll 30 shows '^text .* note=0 "Comment of game 1\."$' || give_up "$round: the first game's comment is not shown"
read -r at_x at_y < <(lines_of "$title" | grep -m1 '^text .* "Comment of game 1\."$' |
    awk '{ printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2 }')
before=$(shown_windows)
still_making
xdotool mousemove --window "$wid" "$at_x" "$at_y" click 3
wait_menu "$before" || give_up "$round: no context menu came"
wait_menu_drawn
# Add Note, the second of the menu's two items.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) click 1
wait_menu_gone "$before" || fail "$round: the menu stayed"
# The note's field comes at once: its chapter is a shown one, which the book's thread never reads.
poll 300 shows "$(note_line NOTE)" || give_up "$round: no new note"
wait_settled "$wid" "$work/note-field.png" || true
xdotool type "Added while made"
xdotool key Return
poll 30 shows "$(note_line "Added while made")" || fail "$round: the typed note is not shown"
# Edit > Copy All Notes meanwhile: the window's thread copies the notes, the last game's from the
# copy the book's thread made before reading its chapters. The clipboard's text is checked by
# book-notes-test.sh paste: another program reading it here would have GTK hand the text to a
# GLib thread through iconv, which ThreadSanitizer cannot follow in the uninstrumented libraries.
still_making
actions Activate cmd-445 '[]' '{}' > /dev/null || fail "$round: Copy All Notes could not be chosen"
check_and_quit "last:Pasted in the last game" "first:Added while made"

round="opened"
# The export names the book by its id and its file, as the notes stored for it do.
book_id=$(stored_notes | sed -n 's/^::book(#\([^)]*\)).* notes=1.*/\1/p' | head -1)
[ -n "$book_id" ] || give_up "$round: no book id in the stored notes: $(stored_notes)"
printf '::book(#%s) notes=1 file="%s"\n\n::p(#opened1) loc="ch%d+3"\nOpened in the middle game\n\n::p(#opened2) loc="ch%d+3"\nOpened in the last game\n' \
    "$book_id" "$collection" "$middle" "$games" > "$work/docs/exported.folian"
start
still_making
# A second start hands the export to the running program and ends (within 60 s).
ends_within 60 "$program" --window "$work/docs/exported.folian" > "$work/second.out" 2> "$work/second.err" ||
    fail "$round: the second start $ended"
no_race_reported "$work/second.err"
check_and_quit "last:Pasted in the last game" "last:Opened in the last game" \
    "middle:Opened in the middle game" "middle:Pasted in the middle game" "first:Added while made"

[ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$KEEP_SHOTS"/ 2> /dev/null
[ "$failures" -eq 0 ] || exit 1
echo "notes pasted, added, copied and opened while 20,000 games' chapters were made: all kept, nothing from ThreadSanitizer"
