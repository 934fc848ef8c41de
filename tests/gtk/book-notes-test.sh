#!/usr/bin/env bash
# The reader's notes of a book window kept and brought back, under Xvfb, driven by xdotool from
# the view report each program writes (FOLIANS_VIEW_RECTS). Two modes:
#
#   instances  two programs on one book, as two desktop sessions sharing a home run them (one
#              settings folder, a session bus each): notes added, edited and deleted in each, in
#              both orders; once both quit, every add, edit and delete is in the stored notes.
#   paste      File > Save Notes to File..., the notes deleted, the file's text copied and
#              Ctrl+V: the notes are back, and after a restart too; plain text pasted becomes a
#              note; the notes deleted again and the export opened while the book is open:
#              back, and after a restart too. A signal while the print or page setup dialog is
#              up ends the program as Quit does. Then a collection of 3,000 games: while its later
#              chapters are held on the book's thread, a note added and typed, text pasted and
#              a page turned each show before those chapters are made (the window answers
#              meanwhile); a notes book pasted for the last game, and one pasted just before the
#              window closes, are stored with them. Edit > Copy All Notes while the chapters are
#              held puts every note on the clipboard at once, the last game's too. SIGHUP and
#              SIGTERM 50 ms apart while they are held end the program as Quit does: a note
#              added and a notes file chosen meanwhile are stored and written, and the note is
#              there after a restart. A notes file chosen while they are held, and one once they
#              are made, hold the same notes: those of the choice, a note being typed with its
#              text, none added afterwards.
#   damaged    two programs on one settings folder, each with a note; another program damages
#              the settings file (cut in half), or the book's stored notes (a number, or the text
#              cut in half); while a program that could not read the file has not saved again,
#              the other adds a note; once both quit, no note and no other book's notes are
#              lost.
#   files      a note in each of two game files without a game name, in a book without an id
#              and in the book with one; started again, each note shows only where it was
#              written, and notes stored under the id the program made up for a game file (as
#              it stored them before) still show. Two such game files open in one program: an
#              export of the second's notes goes to the second only. A page turned in one such
#              file is not where another opens, and is where it opens again.
#   cut        two programs on one settings folder show their notes; another program cuts the
#              stored notes text (valid JSON) inside a note's text, inside a note's attributes,
#              or exactly between two notes; once both quit and the book is opened again, every
#              note either showed is there.
#
#   bash tests/gtk/book-notes-test.sh instances|paste|damaged|files|cut path/to/folians path/to/sample.folian
#
# The book is the sample: its first chapter (#shape) opens with a heading and a paragraph; the
# notes stored before the start hang under that paragraph.
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
mode="$1"
program="$2"
book="$3"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd dbus-daemon gdbus xclip python3
xvfb_app_session
xvfb_start 761 800 1024x768
start_session_bus
use_scratch_folders
# The second program's session bus and process, stopped at exit with the first's.
other_bus_pid=""
other_pid=""
trap '[ -n "$other_pid" ] && stop_child "$other_pid"; [ -n "$other_bus_pid" ] && kill "$other_bus_pid" 2> /dev/null; xvfb_app_cleanup' EXIT

title=$(sed -n 's/^title="\(.*\)"$/\1/p' "$book" | head -1)
book_id=$(sed -n '1s/^::book[^(]*(#\([^)]*\)).*/\1/p' "$book")
cp "$book" "$work/book.folian"
settings="$work/config/settings.json"

# Stores notes with these texts under the chapter's first paragraph, as a program before
# would have: the settings file holds the notes book of the book.
seed_notes() {
    python3 - "$settings" "$book_id" "$@" << 'EOF'
import json, sys
path, book, texts = sys.argv[1], sys.argv[2], sys.argv[3:]
notes = "::book(#%s) notes=1" % book
for i, text in enumerate(texts):
    notes += '\n\n::p(#seed%d) loc="shape+2"\n%s' % (i + 1, text)
json.dump({book + "_notes": notes}, open(path, "w"))
EOF
}
# The stored notes text of the book, as the settings file holds it now.
stored_notes() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2] + "_notes", ""))' \
        "$settings" "$book_id" 2> /dev/null
}
# Every text given is in the stored notes (+TEXT) or is not (-TEXT).
expect_stored() {
    local stored want
    stored=$(stored_notes)
    for want in "$@"; do
        case "$want" in
            +*) grep -qF -- "${want#+}" <<< "$stored" || fail "$round: '${want#+}' is not stored: $stored" ;;
            -*) grep -qF -- "${want#-}" <<< "$stored" && fail "$round: '${want#-}' is stored again: $stored" ;;
        esac
    done
}

# --- Programs: each P (A or B) has its report file, process, window and session bus ----------
declare -A pid wid bus
bus[A]=$DBUS_SESSION_BUS_ADDRESS
# The report's lines of P's book window (its block, without the "window" line).
lines() {
    awk -v t="title=\"$title\"" '/^window / { inside = index($0, t) > 0; next } inside' "$work/rects-$1.txt" 2> /dev/null
}
# Waits (up to 10 s) until P's report matches (or, with "!", no longer matches) the pattern.
wait_lines() {
    local p="$1" negate=""
    shift
    [ "$1" = "!" ] && { negate=1; shift; }
    poll 10 lines_match "$p" "$negate" "$1"
}
# Whether P's report matches the pattern (with negate set: does not match).
lines_match() {
    if lines "$1" | grep -Eq -- "$3"; then [ -z "$2" ]; else [ -n "$2" ]; fi
}
# Starts program P on the book; its window is the one that came.
start() {
    local before
    before=$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | sort)
    : > "$work/rects-$1.txt"
    DBUS_SESSION_BUS_ADDRESS=${bus[$1]} FOLIANS_VIEW_RECTS="$work/rects-$1.txt" \
        "$program" --window "${open_file:-$work/book.folian}" > "$work/out-$1.txt" 2> "$work/err-$1.txt" &
    pid[$1]=$!
    if [ "$1" = A ]; then app_pid=${pid[A]}; else other_pid=${pid[B]}; fi
    # A large collection is read before its window shows (start_wait seconds; 30 unless set).
    for _ in $(seq $((${start_wait:-30} * 10))); do
        wid[$1]=$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | sort | comm -13 <(echo "$before") - | head -1)
        [ -n "${wid[$1]}" ] && break
        pause 0.1
    done
    [ -n "${wid[$1]}" ] || give_up "program $1 showed no book window titled '$title' (shown: $(for w in $(xdotool search --onlyvisible --name . 2> /dev/null); do xdotool getwindowname "$w"; done | tr '\n' '|'); its output: $(cat "$work/out-$1.txt" "$work/err-$1.txt" 2> /dev/null | head -5))"
    wait_lines "$1" '^page ' || give_up "program $1 reported no page"
}
# Starts programs A and B on the book; both show the stored note given.
start_both() {
    local s
    start A
    start B
    for s in A B; do
        wait_lines "$s" "$(note_line "$1")" || give_up "$round: program $s shows no stored notes"
    done
}
# Ctrl+Q in P's window; it ends with status 0 and without complaints of GTK or the sanitizers.
quit() {
    front "$1"
    xdotool key ctrl+q
    ended "$1"
}
# Program P ends (within 30 s) with status 0 and without complaints of GTK or the sanitizers.
ended() {
    wait_app_quit "${pid[$1]}" "$work/err-$1.txt" "program $1"
    [ "$1" = B ] && other_pid=""
}
# P's window on top with the keyboard: the two windows lie over each other.
front() {
    xdotool windowraise "${wid[$1]}"
    xdotool windowfocus --sync "${wid[$1]}"
}
# "x y", the centre of the first line of P's report matching the pattern.
centre() {
    lines "$1" | grep -E -m1 -- "$2" | awk '{ printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2 }'
}
# Right-clicks P's line matching the pattern and chooses the item at the given fraction of the
# menu's height (of 2 items: 3/4 is the second; of 3: 5/6 is the third).
menu_item() {
    local at before
    at=$(centre "$1" "$2")
    [ -n "$at" ] || { fail "$round: nothing in program $1 matches '$2'"; return 1; }
    front "$1"
    before=$(shown_windows)
    # shellcheck disable=SC2086
    right_click_menu "${wid[$1]}" $at "$before" ||
        { fail "$round: no menu came in program $1"; return 1; }
    click_menu_item "$before" "$3" "$4" || fail "$round: the menu stayed in program $1"
}
note_line() { echo "^text .* note=1 \"$1\"\$"; }
# P adds a note with the text under the chapter's first paragraph (Add Note, the second item).
add_note() {
    menu_item "$1" "^text .* note=0 \"${anchor:-Stones work best}" 3 4 || return
    wait_lines "$1" "$(note_line NOTE)" || { fail "$round: no new note in program $1"; return; }
    wait_settled "${wid[$1]}" "$work/field-$1.png" || true
    xdotool type "$2"
    xdotool key Return
    wait_lines "$1" "$(note_line "$2")" || fail "$round: the note '$2' is not shown in program $1"
}
# P deletes the note with the text (Delete Note, the third item of a note's menu).
delete_note() {
    menu_item "$1" "$(note_line "$2")" 5 6 || return
    wait_lines "$1" ! "$(note_line "$2")" || fail "$round: the note '$2' stayed in program $1"
}
# P edits the note with the text into the new one: a click opens its field.
edit_note() {
    local at
    at=$(centre "$1" "$(note_line "$2")")
    [ -n "$at" ] || { fail "$round: no note '$2' in program $1"; return; }
    front "$1"
    # shellcheck disable=SC2086
    xdotool mousemove --window "${wid[$1]}" $at click 1
    wait_settled "${wid[$1]}" "$work/edit-$1.png" || true
    xdotool key ctrl+a
    xdotool type "$3"
    xdotool key Return
    wait_lines "$1" "$(note_line "$3")" || fail "$round: the note '$3' is not shown in program $1"
}

# A session bus of its own for program B, as a second desktop session has.
second_bus() {
    dbus-daemon --session --nofork --print-address=3 3> "$work/bus-b.address" 2> "$work/bus-b.log" &
    other_bus_pid=$!
    for _ in {1..50}; do [ -s "$work/bus-b.address" ] && break; pause 0.1; done
    [ -s "$work/bus-b.address" ] || { echo "SKIP: no second D-Bus session bus here"; exit 77; }
    bus[B]=$(head -1 "$work/bus-b.address")
}

# Program A started again shows each note given, then quits.
shown_after_restart() {
    local shown
    start A
    for shown in "$@"; do
        wait_lines A "$(note_line "$shown")" || fail "$round: '$shown' is not shown after a restart"
    done
    quit A
}

run_instances() {
    second_bus
    # Each round: the first program changes a note, then the second, in turn; quits in the
    # other order.
    for round in "A first" "B first"; do
        local p q
        if [ "$round" = "A first" ]; then p=A q=B; else p=B q=A; fi
        seed_notes "Seeded one" "Seeded two" "Seeded three" "Seeded four"
        start_both "Seeded four"
        delete_note "$p" "Seeded one"
        add_note "$q" "Added by $q"
        edit_note "$p" "Seeded two" "Edited by $p"
        delete_note "$q" "Seeded three"
        edit_note "$q" "Seeded four" "Edited by $q"
        add_note "$p" "Added by $p"
        quit "$q"
        quit "$p"
        expect_stored "+Added by A" "+Added by B" "+Edited by $p" "+Edited by $q" \
            "-Seeded one" "-Seeded two" "-Seeded three" "-Seeded four"
        # Started again, the book shows what was stored.
        shown_after_restart "Added by A" "Added by B" "Edited by A" "Edited by B"
    done
    finish "two programs on one book: notes added, edited and deleted in each, in both orders, all stored"
}

# The lines P printed on taking over (or failing to take over) another program's settings.
reloads() {
    grep -cE '^settings (not )?reloaded' "$work/out-$1.txt" 2> /dev/null
}
# P printed more such lines than the count given.
reloaded_since() {
    [ "$(reloads "$1")" -gt "$2" ]
}
# Another program's damage to the settings file: the whole file cut in half (in place), or the
# book's notes replaced by a number or cut in half (the file replaced, valid JSON).
damage() {
    python3 - "$settings" "$book_id" "$1" << 'EOF'
import json, os, sys
path, book, how = sys.argv[1:]
text = open(path).read()
if how == "cut in half":
    open(path, "w").write(text[: len(text) // 2])
    sys.exit(0)
values = json.loads(text)
key = book + "_notes"
values[key] = 12345 if how == "notes a number" else values[key][: len(values[key]) // 2]
json.dump(values, open(path + ".other", "w"))
os.rename(path + ".other", path)
EOF
}
# The text stored under the key, empty when none.
stored_value() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], ""))' \
        "$settings" "$1" 2> /dev/null
}

# Return pressed in the message shown until none is left (a key that came before the message
# took keys is pressed again on the next try).
answered_message() {
    shown_titled "Folians" || return 0
    xdotool windowfocus --sync "$FOUND" key Return 2> /dev/null
    return 1
}

run_damaged() {
    second_bus
    local m o before_a before_b
    for round in "cut in half" "notes a number" "notes cut in half"; do
        rm -f "$work/config/"settings.json*
        seed_notes "Seeded one"
        # Another book's notes, which neither program shows.
        python3 - "$settings" << 'EOF'
import json, sys
values = json.load(open(sys.argv[1]))
values["other-book_notes"] = "::book(#other-book) notes=1\n\n::p(#o1) loc=\"intro\"\nOther book's note\n"
json.dump(values, open(sys.argv[1], "w"))
EOF
        start_both "Seeded one"
        add_note A "Added by A"
        add_note B "Added by B"
        before_a=$(reloads A)
        before_b=$(reloads B)
        damage "$round"
        # Each program takes the change over, or says it could not.
        poll 30 reloaded_since A "$before_a" || fail "$round: program A did not look at the changed settings"
        poll 30 reloaded_since B "$before_b" || fail "$round: program B did not look at the changed settings"
        # m: the program that could not read the file (its message left up); o: the other.
        m="" o=B
        if grep -q '^settings not reloaded' "$work/out-A.txt"; then
            m=A
        elif grep -q '^settings not reloaded' "$work/out-B.txt"; then
            m=B o=A
        fi
        [ "$round" = "cut in half" ] && [ -z "$m" ] && fail "$round: no program said the settings could not be read"
        # The message answered (it lies over the other's window); the settings in use stay
        # unwritten until the program saves again, after the other's note.
        if [ -n "$m" ]; then
            if window "Folians" > /dev/null; then
                poll 60 answered_message || fail "$round: the message did not close"
            else
                fail "$round: no message in program $m"
            fi
        fi
        add_note "$o" "Later by $o"
        quit "$o"
        quit "${m:-A}"
        expect_stored "+Seeded one" "+Added by A" "+Added by B" "+Later by $o"
        grep -qF "Other book's note" <<< "$(stored_value other-book_notes)" ||
            fail "$round: the other book's notes are gone"
        shown_after_restart "Seeded one" "Added by A" "Added by B" "Later by $o"
    done
    finish "settings or notes damaged by another program while two programs run cost no note"
}

# Another program's cut of the book's stored notes text, at the last note (the file replaced,
# valid JSON): in its text, after its "loc" (as "::p(#eYFOxu) loc"), or just before it.
cut_notes() {
    python3 - "$settings" "$book_id" "$1" << 'EOF'
import json, os, sys
path, book, how = sys.argv[1:]
values = json.load(open(path))
key = book + "_notes"
text = values[key]
last = text.rindex("\n\n::p(#")
loc = text.index("loc=", last)
at = {"inside a note's text": text.index(" ", loc) + 3,
      "inside a note's attributes": loc + 3,
      "between two notes": last}[how]
values[key] = text[:at]
json.dump(values, open(path + ".other", "w"))
os.rename(path + ".other", path)
EOF
}

run_cut() {
    second_bus
    local before_a before_b s shown
    for round in "inside a note's text" "inside a note's attributes" "between two notes"; do
        rm -f "$work/config/"settings.json*
        seed_notes "Seeded one"
        start_both "Seeded one"
        add_note A "AAA1"
        add_note B "BBB1"
        expect_stored "+Seeded one" "+AAA1" "+BBB1"
        before_a=$(reloads A)
        before_b=$(reloads B)
        cut_notes "$round"
        poll 30 reloaded_since A "$before_a" || fail "$round: program A did not look at the changed settings"
        poll 30 reloaded_since B "$before_b" || fail "$round: program B did not look at the changed settings"
        # Each goes on showing the notes it had.
        for shown in "A|Seeded one" "A|AAA1" "B|Seeded one" "B|BBB1"; do
            wait_lines "${shown%%|*}" "$(note_line "${shown#*|}")" ||
                fail "$round: '${shown#*|}' is not shown in program ${shown%%|*}"
        done
        quit B
        quit A
        expect_stored "+Seeded one" "+AAA1" "+BBB1"
        shown_after_restart "Seeded one" "AAA1" "BBB1"
    done
    finish "the stored notes cut inside a note's text, inside its attributes and between two notes while two programs show them: no note either showed is lost"
}

# The files of the files mode, each "file|window title|paragraph the note goes under|note".
files_table() {
    cat << EOF
$work/docs/first.sgf|first.sgf|White Player: Bob|Note in the first game
$work/docs/second.sgf|second.sgf|White Player: Zed|Note in the second game
$work/docs/noid.folian|No id|The first paragraph|Note in the book without id
$work/book.folian|$book_title|Stones work best|Note in the book with id
EOF
}

run_files() {
    local file name anchor shown other book_title stored
    book_title=$title
    printf '(;GM[1]FF[4]SZ[9]PB[Alice]PW[Bob];B[ee];W[cc])\n' > "$work/docs/first.sgf"
    printf '(;GM[1]FF[4]SZ[19]PB[Yuki]PW[Zed];B[pd];W[dp])\n' > "$work/docs/second.sgf"
    printf '::book format=1\ntitle="No id"\n\nThe first paragraph.\n\nThe second paragraph.\n' \
        > "$work/docs/noid.folian"
    # As the program stored a game file's notes before: under the id it made up, "ch1".
    python3 - "$settings" << 'EOF'
import json, sys
notes = "\n\n::book(#ch1) notes=1\n\n::p(#before) loc=\"ch1+1\"\nStored before\n"
json.dump({"ch1_notes": notes}, open(sys.argv[1], "w"))
EOF
    round="a note in each"
    while IFS='|' read -r -u 3 file name anchor shown; do
        open_file=$file title=$name
        start A
        [ "$file" = "$work/docs/first.sgf" ] &&
            { wait_lines A "$(note_line "Stored before")" || fail "$round: the note stored before is not shown in $name"; }
        add_note A "$shown"
        quit A
    done 3< <(files_table)
    # Those stored before stay where they were, for any file that still finds them there.
    stored=$(stored_value ch1_notes)
    grep -qF "Stored before" <<< "$stored" && ! grep -qF "Note in" <<< "$stored" ||
        fail "the notes stored before under the made-up id changed: $stored"
    grep -qF "Note in the book with id" <<< "$(stored_value "${book_id}_notes")" ||
        fail "the book with an id does not store its notes under its id"
    round="started again"
    while IFS='|' read -r -u 3 file name anchor shown; do
        open_file=$file title=$name
        start A
        wait_lines A "$(note_line "$shown")" || fail "$round: '$shown' is not shown in $name"
        [ "$file" = "$work/docs/first.sgf" ] &&
            { wait_lines A "$(note_line "Stored before")" || fail "$round: the note stored before is not shown in $name"; }
        while IFS='|' read -r -u 4 _ _ _ other; do
            [ "$other" = "$shown" ] && continue
            lines_match A "" "$(note_line "$other")" && fail "$round: '$other' is shown in $name"
        done 4< <(files_table)
        quit A
    done 3< <(files_table)
    exported_to_its_file
    places_of_their_own
    open_file="" title=$book_title
    finish "a note in each of two unnamed game files, a book without an id and one with: each shows only where it was written, and notes stored before still show; an export of the second of two open goes to the second only; each keeps its own reading place"
}

# The window of program A titled NAME is the one acted on and read (up to 30 s for it to come).
act_in() {
    title=$1
    wid[A]=$(window "$1") || give_up "$round: no window titled '$1'"
    wait_lines A '^page ' || give_up "$round: the window '$1' reported no page"
}
# The stored notes text of the file at the path (kept under its path), empty when none.
stored_for_file() {
    stored_value "$(realpath "$1")_notes"
}

# Both unnamed game files open in one program (the same made-up id): the notes of the second
# saved to a file, the new note deleted, the file opened: the note is back in the second, and
# neither shown in the first nor stored under its path.
exported_to_its_file() {
    local first="$work/docs/first.sgf" second="$work/docs/second.sgf" note="Exported from the second"
    round="an export of the second of two open"
    open_file=$first title=first.sgf
    start A
    ends_within 60 "$program" --window "$second" > "$work/second.out" 2> "$work/second.err" ||
        fail "$round: the second start handing second.sgf $ended"
    act_in second.sgf
    anchor="White Player: Zed" add_note A "$note"
    front A
    actions Activate cmd-443 '[]' '{}' > /dev/null || fail "$round: Save Notes to File could not be chosen"
    save_as_chooser "$work/docs/second-notes.folian" "$work/save-second-notes.png" ||
        give_up "$round: no chooser for the notes"
    wait_file "$work/docs/second-notes.folian" "$note"
    delete_note A "$note"
    # A second start hands the export to the program, which gives it to the book it came from.
    ends_within 60 "$program" --window "$work/docs/second-notes.folian" > "$work/second.out" \
        2> "$work/second.err" || fail "$round: the second start handing second-notes.folian $ended"
    wait_lines A "$(note_line "$note")" || fail "$round: the note is not back in second.sgf"
    wait_settled "${wid[A]}" "$work/export-second.png" || true
    act_in first.sgf
    wait_settled "${wid[A]}" "$work/export-first.png" || true
    lines_match A "" "$(note_line "$note")" && fail "$round: the second's note is shown in first.sgf"
    lines_match A "" "$(note_line "Note in the first game")" ||
        fail "$round: first.sgf does not show its own note"
    quit A
    grep -qF "$note" <<< "$(stored_for_file "$second")" ||
        fail "$round: the note is not stored under second.sgf's path: $(stored_for_file "$second")"
    grep -qF "$note" <<< "$(stored_for_file "$first")$(stored_value ch1_notes)" &&
        fail "$round: the note is stored for first.sgf or under the made-up id"
}

# A game file of more than one page (200 moves, each on a point of its own), its players
# given.
long_game() {
    python3 - "$@" << 'EOF'
import sys
path, black, white = sys.argv[1:]
letters = "abcdefghijklmnopqrs"
moves = "".join(";%s[%s%s]" % ("BW"[i % 2], letters[i * 7 % 361 % 19], letters[i * 7 % 361 // 19])
                for i in range(200))
open(path, "w").write("(;GM[1]FF[4]SZ[19]PB[%s]PW[%s]%s)\n" % (black, white, moves))
EOF
}
# The number of the page A's window shows, once the window has drawn (a screenshot in FILE).
settled_page() {
    wait_settled "${wid[A]}" "$1" || true
    lines A | sed -n 's/^page .* number=\([0-9]*\)$/\1/p' | head -1
}

# Two unnamed game files of more than one page, opened one after another: the page turned in
# the first is not where the second (never opened before) opens; the first opens again there.
places_of_their_own() {
    local page
    long_game "$work/docs/turned.sgf" Ann Ben
    long_game "$work/docs/fresh.sgf" Cho Dan
    round="reading places"
    open_file=$work/docs/turned.sgf title=turned.sgf
    start A
    wait_lines A '^page .* number=1$' || fail "$round: turned.sgf did not open at page 1"
    front A
    xdotool key Right
    wait_lines A '^page .* number=2$' || fail "$round: Right did not turn turned.sgf to page 2"
    quit A
    open_file=$work/docs/fresh.sgf title=fresh.sgf
    start A
    page=$(settled_page "$work/place-fresh.png")
    [ "$page" = 1 ] || fail "$round: fresh.sgf, never opened before, opened at page $page, not 1"
    quit A
    open_file=$work/docs/turned.sgf title=turned.sgf
    start A
    wait_lines A '^page .* number=2$' ||
        fail "$round: turned.sgf opened again at page $(settled_page "$work/place-turned.png"), not 2"
    wait_settled "${wid[A]}" "$work/place-turned.png" || true
    quit A
}

# The notes of A's window all back, after whatever brought them.
expect_notes_back() {
    for shown in "Kept one" "Kept two"; do
        wait_lines A "$(note_line "$shown")" || fail "$round: '$shown' is not back"
    done
}

run_paste() {
    round="saved notes"
    seed_notes "Kept one" "Kept two"
    start A
    expect_notes_back
    actions Activate cmd-443 '[]' '{}' > /dev/null || fail "Save Notes to File could not be chosen"
    save_as_chooser "$work/docs/Notes.folian" "$work/save-notes.png" || give_up "no chooser for the notes"
    wait_file "$work/docs/Notes.folian" 'Kept two'

    round="pasted"
    delete_note A "Kept one"
    delete_note A "Kept two"
    clip "$(cat "$work/docs/Notes.folian")"
    front A
    wait_enabled 4923 || fail "Paste is not enabled with a notes book on the clipboard"
    front A
    xdotool key ctrl+v
    expect_notes_back
    # Plain text becomes a note of the first paragraph shown.
    clip "A pasted line"
    front A
    wait_enabled 4923 || fail "Paste is not enabled with text on the clipboard"
    front A
    xdotool key ctrl+v
    wait_lines A "$(note_line "A pasted line")" || fail "plain text pasted is no note"
    quit A
    round="pasted, started again"
    start A
    expect_notes_back
    wait_lines A "$(note_line "A pasted line")" || fail "$round: the pasted line is not back"

    round="export opened"
    delete_note A "Kept one"
    delete_note A "Kept two"
    # A second start hands the export to the program, which opens it beside the book.
    ends_within 60 "$program" --window "$work/docs/Notes.folian" > "$work/second.out" \
        2> "$work/second.err" || fail "$round: the second start handing Notes.folian $ended"
    expect_notes_back
    quit A
    round="export opened, started again"
    start A
    expect_notes_back

    # File > Print... and File > Page Setup... each run a loop of their own until answered: a
    # signal while one is up answers it as Cancel does and ends the program as Quit does; so do
    # two together (a double Ctrl+C).
    round="ended by a signal in the print dialog"
    ended_in_dialog 4915 Print TERM
    round="ended by a double Ctrl+C in the page setup dialog"
    start A
    ended_in_dialog 4913 "Page Setup" INT INT
    run_while_made
    notes_file_while_made
    finish "notes saved to a file come back by Ctrl+V and by opening the file, and stay after a restart; plain text pasted becomes a note; notes added and pasted while a large collection's later chapters are made show at once, the window answers meanwhile, and all are stored, a close or two signals together before the chapters are made included; Copy All Notes meanwhile copies every note at once; a notes file chosen meanwhile holds the notes of the choice, held or not; a signal in the print or page setup dialog quits"
}

# Chooses command $1 in program A, whose dialog titled $2 runs a loop of its own until answered,
# and with the dialog up sends A the signals named after (50 ms apart): A ends with status 0 and
# says it quit by the first.
ended_in_dialog() {
    local command=$1 title=$2 first=$3 activated sent
    shift 2
    front A
    # The command's activation is answered once its dialog has gone.
    actions Activate "cmd-$command" '[]' '{}' > /dev/null 2>&1 &
    activated=$!
    window "$title" > /dev/null || fail "$round: no dialog titled '$title' showed"
    for sent in "$@"; do
        kill -"$sent" "${pid[A]}"
        pause 0.05
    done
    ended A
    grep -qx "quit by signal $(kill -l "$first")" "$work/out-A.txt" ||
        fail "$round: the program did not say it quit by SIG$first"
    wait "$activated" 2> /dev/null
}

# The number of pages program A's footer gives ("Page 1 of N"): those laid out so far.
pages_made() {
    lines A | sed -n 's/^footer .*"Page [0-9]* of \([0-9]*\)"$/\1/p' | head -1
}
# Program A's later chapters are still being made: fewer pages than games so far.
still_making() {
    local pages
    pages=$(pages_made)
    [ -n "$pages" ] && [ "$pages" -lt "$games" ]
}
# Every chapter made and laid out: a page for each game at least.
all_made() {
    local pages
    pages=$(pages_made)
    [ -n "$pages" ] && [ "$pages" -ge "$games" ]
}
# Whether P's report matches the pattern; the page count of the report that first matched goes
# to shown_at.
shows_counted() {
    local report
    report=$(lines A)
    grep -Eq -- "$1" <<< "$report" || return 1
    shown_at=$(sed -n 's/^footer .*"Page [0-9]* of \([0-9]*\)"$/\1/p' <<< "$report" | head -1)
}
# Runs the command given (a change), then waits for the pattern of its effect: it must show while
# the later chapters are held (the window answered while the book's thread still had them).
while_making() {
    local pattern="$1"
    shift
    still_making || fail "$round: the later chapters were made before the change ($(pages_made) pages)"
    "$@"
    poll 10 shows_counted "$pattern" || { fail "$round: '$pattern' did not show while the later chapters were made"; return; }
    if [ -z "$shown_at" ] || [ "$shown_at" -ge "$games" ]; then
        fail "$round: '$pattern' showed only once the later chapters were made (pages: $shown_at of $games games)"
    fi
}
# Ctrl+V and then the keys given in program A.
paste_keys() {
    front A
    xdotool key ctrl+v "$@"
}
# Menu command Add Note on the anchor in program A, its field typed into and Return.
add_typed_note() {
    menu_item A "^text .* note=0 \"$anchor" 3 4 || return
    wait_lines A "$(note_line NOTE)" || return
    wait_settled "${wid[A]}" "$work/field-A.png" || true
    xdotool type "$1"
    xdotool key Return
}

# Notes added and pasted while a collection's later chapters are made on the book's thread: the
# window goes on answering (each change shows, and a page turn comes, before those chapters are
# made), and every note is stored once they are, or when the window closes before. The program
# holds the later chapters while the file FOLIANS_HOLD_CHAPTERS names exists.
run_while_made() {
    local collection="$work/docs/games.sgf" saved_title=$title saved_id=$book_id
    export FOLIANS_HOLD_CHAPTERS="$work/hold"
    games=3000
    write_games_collection "$collection" "$games"
    # A collection keeps its notes under its path.
    open_file=$collection title=games.sgf book_id=$collection anchor='Comment of game 1\.' start_wait=120
    rm -f "$settings"

    round="added while made"
    : > "$FOLIANS_HOLD_CHAPTERS"
    start A
    wait_lines A '^footer .*"Page 1 of ' || give_up "$round: no page count"
    while_making "$(note_line "Added while made")" add_typed_note "Added while made"

    round="pasted while made"
    clip "Pasted while made"
    front A
    wait_enabled 4923 || fail "$round: Paste is not enabled with text on the clipboard"
    while_making "$(note_line "Pasted while made")" paste_keys
    # A notes book for the last game, which waits for its chapter; a page turn meanwhile.
    clip "$(printf '::book(#x) notes=1\n\n::p(#lastgm) loc="ch%d+3"\nPasted in the last game\n' "$games")"
    front A
    wait_enabled 4923 || fail "$round: Paste is not enabled with a notes book on the clipboard"
    while_making '^page .* number=2$' paste_keys Right
    rm -f "$FOLIANS_HOLD_CHAPTERS"
    poll 300 all_made || fail "$round: the later chapters were never all made (pages: $(pages_made))"
    expect_stored "+Added while made" "+Pasted while made" "+Pasted in the last game"
    quit A

    round="copied while made"
    : > "$FOLIANS_HOLD_CHAPTERS"
    start A
    wait_lines A '^footer .*"Page [0-9]* of ' || give_up "$round: no page count"
    # Edit > Copy All Notes sets the clipboard when chosen, with the first game's notes and the
    # last game's, which the held thread has, alike (it waited for those chapters to be made).
    front A
    wait_enabled 445 || fail "$round: Copy All Notes is not enabled"
    actions Activate cmd-445 '[]' '{}' > /dev/null || fail "$round: Copy All Notes could not be chosen"
    poll 10 clipboard_has_all '::book' '::p' "Added while made" "Pasted while made" "Pasted in the last game" ||
        fail "$round: the clipboard does not hold the notes: $(clipboard_text | head -c 400)"
    still_making || fail "$round: the later chapters were made before the notes were copied ($(pages_made) pages)"

    round="closed while made"
    clip "$(printf '::book(#x) notes=1\n\n::p(#lastgm2) loc="ch%d+3"\nPasted before the close\n' "$games")"
    front A
    wait_enabled 4923 || fail "$round: Paste is not enabled with a notes book on the clipboard"
    still_making || fail "$round: the later chapters were made before the paste ($(pages_made) pages)"
    front A
    xdotool key ctrl+v
    quit A
    rm -f "$FOLIANS_HOLD_CHAPTERS"
    expect_stored "+Added while made" "+Pasted while made" "+Pasted in the last game" "+Pasted before the close"

    # A logout or a kill: SIGHUP and SIGTERM while the later chapters are held end the program
    # as Quit does, without a question. The store of a note added meanwhile waits for those
    # chapters and is written before the program ends; the notes file chosen meanwhile is
    # written at once. Started again, the book shows the note.
    round="ended by a signal"
    : > "$FOLIANS_HOLD_CHAPTERS"
    start A
    wait_lines A '^footer .*"Page [0-9]* of ' || give_up "$round: no page count"
    # Back from the page turned to above, to the first game's page, which the restart shows.
    front A
    xdotool key Home
    wait_lines A '^page .* number=1$' || fail "$round: Home did not go to page 1"
    while_making "$(note_line "Added before the signal")" add_typed_note "Added before the signal"
    front A
    actions Activate cmd-443 '[]' '{}' > /dev/null || fail "$round: Save Notes to File could not be chosen"
    save_as_chooser "$work/docs/Signal.folian" "$work/save-signal.png" || give_up "$round: no chooser for the notes"
    wait_gone "Save As" || fail "$round: the chooser stayed"
    still_making || fail "$round: the later chapters were made before the signal ($(pages_made) pages)"
    # Written when chosen, with the notes as they were then; the chapters need not be made.
    poll 30 file_matches "$work/docs/Signal.folian" "Added before the signal" ||
        fail "$round: the notes file was not written when chosen"
    # As a session's end sends them: SIGHUP, and SIGTERM 50 ms later, while the quit runs.
    kill -HUP "${pid[A]}"
    pause 0.05
    kill -TERM "${pid[A]}"
    ended A
    grep -qx "quit by signal 1" "$work/out-A.txt" || fail "$round: the program did not say it quit by SIGHUP"
    rm -f "$FOLIANS_HOLD_CHAPTERS"
    expect_stored "+Added before the signal" "+Pasted before the close"
    grep -qF "Added before the signal" "$work/docs/Signal.folian" 2> /dev/null ||
        fail "$round: the notes file chosen before the signal was not written"
    shown_after_restart "Added before the signal"
    unset FOLIANS_HOLD_CHAPTERS
    open_file="" title=$saved_title book_id=$saved_id anchor="" start_wait=""
}

# The texts of the notes of a notes file (a note is written "::p(#ID) loc="PLACE" TEXT"), sorted.
notes_file_texts() {
    sed -n 's/^::p(#[^)]*) loc="[^"]*" *//p' "$1" | sort
}

# File > Save Notes to File... while a collection's later chapters are held, and again once they
# are made: each file is written when its name is chosen and holds the notes as they were when
# the command was chosen, a note whose field was open then with the text typed in it; a note
# added afterwards (its field still open, showing NOTE) is in neither. Both files hold the same
# notes. The notes file used to wait for those chapters and then hold the notes as they were
# then: a note added after the choice, and as "NOTE", without its text.
notes_file_while_made() {
    local collection="$work/docs/games.sgf" saved_title=$title saved_id=$book_id file kind
    export FOLIANS_HOLD_CHAPTERS="$work/hold"
    open_file=$collection title=games.sgf book_id=$collection anchor='Comment of game 1\.' start_wait=120
    for kind in held made; do
        round="notes file chosen while $kind"
        file="$work/docs/Chosen-$kind.folian"
        rm -f "$settings"
        : > "$FOLIANS_HOLD_CHAPTERS"
        start A
        wait_lines A '^footer .*"Page [0-9]* of ' || give_up "$round: no page count"
        if [ "$kind" = made ]; then
            rm -f "$FOLIANS_HOLD_CHAPTERS"
            poll 300 all_made || fail "$round: the later chapters were never all made (pages: $(pages_made))"
        fi
        add_typed_note "Added before the choice"
        wait_lines A "$(note_line "Added before the choice")" || fail "$round: the first note is not shown"
        # A second note's field open, typed into, when the command is chosen.
        menu_item A "^text .* note=0 \"$anchor" 3 4 || continue
        wait_lines A "$(note_line NOTE)" || { fail "$round: no new note"; continue; }
        wait_settled "${wid[A]}" "$work/field-$kind.png" || true
        xdotool type "Typed at the choice"
        front A
        actions Activate cmd-443 '[]' '{}' > /dev/null || fail "$round: Save Notes to File could not be chosen"
        save_as_chooser "$file" "$work/save-$kind.png" || give_up "$round: no chooser for the notes"
        poll 30 file_matches "$file" "Typed at the choice" ||
            fail "$round: the notes file was not written with the note typed: $(cat "$file" 2> /dev/null)"
        [ "$kind" = held ] && { still_making || fail "$round: the later chapters were made before the check ($(pages_made) pages)"; }
        # A note added after the choice, its field left open.
        menu_item A "^text .* note=0 \"$anchor" 3 4 || continue
        wait_lines A "$(note_line NOTE)" || fail "$round: no note added after the choice"
        if [ "$kind" = held ]; then
            rm -f "$FOLIANS_HOLD_CHAPTERS"
            poll 300 all_made || fail "$round: the later chapters were never all made (pages: $(pages_made))"
        fi
        wait_settled "${wid[A]}" "$work/after-$kind.png" || true
        quit A
        grep -qF "Added before the choice" "$file" || fail "$round: the note added before is not in the file"
        notes_file_texts "$file" | grep -qx "NOTE" && fail "$round: the file holds a note as NOTE: $(cat "$file")"
        [ "$(notes_file_texts "$file" | wc -l)" = 2 ] ||
            fail "$round: the file holds other notes than the two chosen with it: $(cat "$file")"
    done
    [ "$(notes_file_texts "$work/docs/Chosen-held.folian")" = "$(notes_file_texts "$work/docs/Chosen-made.folian")" ] ||
        fail "the notes files chosen while held and once made differ"
    unset FOLIANS_HOLD_CHAPTERS
    open_file="" title=$saved_title book_id=$saved_id anchor="" start_wait=""
}

# The end of the test: screenshots kept when asked, the outputs shown on failure.
finish() {
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$work"/rects-*.txt "$KEEP_SHOTS"/ 2> /dev/null
    if [ "$failures" -gt 0 ]; then
        for f in "$work"/out-*.txt "$work"/err-*.txt; do echo "$f:"; sed 's/^/  /' "$f"; done
        exit 1
    fi
    echo "$1"
    exit 0
}

case "$mode" in
    instances) run_instances ;;
    paste) run_paste ;;
    damaged) run_damaged ;;
    files) run_files ;;
    cut) run_cut ;;
    *) echo "unknown mode $mode"; exit 2 ;;
esac
