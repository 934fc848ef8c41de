#!/usr/bin/env bash
# The tutorial book in its window under Xvfb, driven by keys alone (no click), checked from the
# view report the program writes (FOLIANS_VIEW_RECTS):
# - Right and Left turn pages; Page Down and Page Up go to the next and previous chapter, as
#   the Go menu shows them (chapters begin on pages 1, 2, 4 and 5 of five), Shift+Page Down
#   to the next page with a note;
# - Tab moves a visible focus through the page's paragraphs and diagrams; Return on a diagram
#   shows its replay toolbar, the arrows step its moves and Copy Diagram's key copies it;
# - Return on the problem shows a point the arrows move; Return plays there: a wrong move,
#   then a start over and the right move solve it;
# - Shift+F10 on the second paragraph of a page adds a note under it (Add Note, typed, Return);
#   on the note, Edit Note changes it and Delete Note takes it away.
#
#   bash tests/gtk/book-keys-only-test.sh path/to/folians path/to/help_tutorial.folian
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
book="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd convert compare dbus-daemon gdbus xclip
xvfb_app_session
xvfb_start 731 760 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

title=$(sed -n 's/^title="\(.*\)"$/\1/p' "$book" | head -1)
cp "$book" "$work/book.folian"

book_lines() { lines_of "$title"; }
# Waits (up to 30 s) until the report matches the extended pattern; 1 when it never does.
wait_report() { poll 30 report_matches "$1"; }
report_matches() { book_lines | grep -Eq -- "$1"; }
shown_page() { book_lines | sed -n 's/^page .* number=\([0-9]*\)$/\1/p' | head -1; }
# Presses key $1; the window must come to page $2 ($3 says what was pressed).
press_for_page() {
    xdotool windowfocus --sync "$wid" key "$1"
    wait_report "^page .* number=$2\$" || fail "$3: page $(shown_page), not $2"
}
# The rectangle "x y w h" of the first report line matching the pattern.
rect_of() { book_lines | grep -E -m1 -- "$1" | awk '{ print $2, $3, $4, $5 }'; }
# Waits (up to 60 s) until the window differs from picture $1 in more than 40 pixels, and
# settles into picture $2; 1 when it never changes.
wait_window_changed() { poll 60 window_differs "$1" "$2" && wait_settled "$wid" "$2"; }
window_differs() {
    local differ
    import -window "$wid" "$2"
    differ=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | cut -d' ' -f1)
    [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -gt 40 ]
}
# Pixels (beyond 5 %) that differ in rectangle "x y w h" of two pictures of the window.
differ_in() {
    local x y w h
    read -r x y w h <<< "$1"
    convert "$2" -crop "${w}x${h}+$x+$y" +repage "$work/crop-a.png"
    convert "$3" -crop "${w}x${h}+$x+$y" +repage "$work/crop-b.png"
    compare -metric AE -fuzz 5% "$work/crop-a.png" "$work/crop-b.png" null: 2>&1 | cut -d' ' -f1
}
# Tab until the focus rests on the view at rectangle $1 ("x y w h"), each Tab moving a visible
# focus (toolbar buttons, then the page's stops); the focus must be ringed there. Pictures
# $2-*.png. 1 when 40 Tabs never reach it.
shot=0
tab_to() {
    local before ring
    wait_settled "$wid" "$work/$2-0.png" || true
    before="$work/$2-0.png"
    for i in {1..40}; do
        xdotool windowfocus --sync "$wid" key Tab
        wait_window_changed "$before" "$work/$2-$i.png" || { fail "$2: Tab $i moved no visible focus"; return 1; }
        ring=$(rect_of '^keyfocus ')
        if [ "$ring" = "$1" ]; then
            ringed=$(differ_in "$1" "$before" "$work/$2-$i.png")
            [ "${ringed:-0}" -gt 40 ] || fail "$2: no focus mark at $1 ($ringed pixels changed)"
            return 0
        fi
        before="$work/$2-$i.png"
    done
    fail "$2: 40 Tabs never focused $1 (last: $ring)"
    return 1
}
# The field $2 (name=value) of the first report line matching $1.
field() { field_of "$(book_lines | grep -E -m1 -- "$1")" "$2"; }
# Waits (up to 30 s) until field $2 of the first line matching $1 is $3.
wait_field() { poll 30 field_is "$@"; }
field_is() { [ "$(field "$1" "$2")" = "$3" ]; }
# Opens the context menu of the focus with Shift+F10 and chooses its item $1 (from 1) with Down
# and Return. 1 when no menu came.
choose_in_context_menu() {
    local before downs=()
    before=$(shown_windows)
    xdotool windowfocus --sync "$wid" key shift+F10
    wait_menu "$before" || { fail "Shift+F10 opened no menu"; return 1; }
    wait_menu_drawn
    wait_settled root "$work/menu-$2.png" || true
    for _ in $(seq 2 "$1"); do downs+=(Down); done
    xdotool key "${downs[@]}" Return
    wait_menu_gone "$before" || fail "the context menu stayed"
}
# The report's paragraph lines, without their rectangles: note flag and text.
texts() { book_lines | sed -n 's/^text [0-9]* [0-9]* [0-9]* [0-9]* //p'; }

"$program" --window "$work/book.folian" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wid=$(window "$title") || { fail "no book window titled $title"; cat "$work/err.txt"; exit 1; }
wait_report "^page .* number=1$" || fail "the book did not open at page 1"
xdotool mousemove 1000 740  # off the window: only keys drive it

# --- Pages and chapters ----------------------------------------------------------------------
press_for_page Right 2 "Right"
press_for_page Left 1 "Left"
press_for_page Page_Down 2 "Page Down on page 1"
press_for_page Page_Down 4 "Page Down on page 2 (the chapter goes on to page 3)"
press_for_page Page_Up 2 "Page Up on page 4"
press_for_page Right 3 "Right on page 2"
press_for_page Page_Up 2 "Page Up on page 3"
press_for_page Page_Up 1 "Page Up on page 2"
press_for_page End 5 "End"
press_for_page Page_Down 5 "Page Down on the last page"
press_for_page Page_Up 4 "Page Up on page 5"
press_for_page Home 1 "Home"

# --- A diagram replayed by keys: the figure of three moves (page 3) --------------------------
press_for_page Page_Down 2 "Page Down to the diagrams"
press_for_page Right 3 "Right to the figure"
diagram=$(rect_of '^diagram ')
[ -n "$diagram" ] || fail "no diagram on page 3: $(book_lines | grep -v '^point')"
if tab_to "$diagram" diagram-tab; then
    xdotool windowfocus --sync "$wid" key Return
    wait_report '^replaybutton ' || fail "Return on the diagram showed no replay toolbar"
    wait_field '^diagram ' index 0 || fail "Return on the diagram: index $(field '^diagram ' index), not 0"
    for step in Right:1 Right:2 Left:1; do
        xdotool windowfocus --sync "$wid" key "${step%%:*}"
        wait_field '^diagram ' index "${step##*:}" ||
            fail "${step%%:*} stepped the diagram to $(field '^diagram ' index), not ${step##*:}"
    done
    wait_settled "$wid" "$work/replayed.png" || true
    # Copy Diagram (Edit menu) is open for the diagram made active by keys; its key copies it.
    wait_enabled 4928 || fail "Copy Diagram is not enabled for the diagram made active by keys"
    printf 'none' | xclip -selection clipboard 2> /dev/null
    xdotool windowfocus --sync "$wid" key ctrl+super+c
    copied() { clipboard_text | grep -q '^(;'; }
    poll 30 copied || fail "Copy Diagram's key copied no SGF: $(clipboard_text | head -c 80)"
fi

# --- The problem solved by keys (page 4) -----------------------------------------------------
press_for_page Page_Down 4 "Page Down to the problem (from page 3)"
problem=$(rect_of '^diagram .* problem=1 ')
[ -n "$problem" ] || fail "no problem on page 4: $(book_lines | grep -v '^point')"
# Moves the key point to the point named $1 with the arrows, one at a time; 1 when it
# cannot.
steer_to() {
    local at kx ky tx ty key
    for _ in {1..20}; do
        at=$(field '^diagram .* problem=1 ' keypoint)
        [ "$at" = "$1" ] && return 0
        read -r kx ky _ <<< "$(rect_of "^point .* name=$at\$")"
        read -r tx ty _ <<< "$(rect_of "^point .* name=$1\$")"
        [ -n "$kx" ] && [ -n "$tx" ] || { fail "no point $at or $1 in the report"; return 1; }
        if [ "$tx" -lt "$kx" ]; then key=Left
        elif [ "$tx" -gt "$kx" ]; then key=Right
        elif [ "$ty" -lt "$ky" ]; then key=Up
        else key=Down; fi
        xdotool windowfocus --sync "$wid" key "$key"
        poll 30 eval '[ "$(field "^diagram .* problem=1 " keypoint)" != "$at" ]' ||
            { fail "$key did not move the key point from $at"; return 1; }
    done
    fail "the key point never reached $1"
    return 1
}
status() { field '^status ' value; }
if tab_to "$problem" problem-tab; then
    wait_settled "$wid" "$work/problem-focused.png" || true
    xdotool windowfocus --sync "$wid" key Return
    wait_report '^diagram .* problem=1 .* keypoint=' || fail "Return on the problem showed no key point"
    wait_settled "$wid" "$work/key-point.png" || true
    point=$(rect_of "^point .* name=$(field '^diagram .* problem=1 ' keypoint)\$")
    marked=$(differ_in "$point" "$work/problem-focused.png" "$work/key-point.png")
    [ "${marked:-0}" -gt 20 ] || fail "the key point is not drawn at $point ($marked pixels changed)"
    # Wrong at E3 (status 3); the next press starts over (1); D4 solves it (2).
    for answer in E3:3 E3:1 D4:2; do
        steer_to "${answer%%:*}" || break
        xdotool windowfocus --sync "$wid" key Return
        poll 30 eval '[ "$(status)" = "${answer##*:}" ]' ||
            fail "Return at ${answer%%:*}: status $(status), not ${answer##*:}"
    done
    wait_settled "$wid" "$work/solved.png" || true
fi

# --- A note on the second paragraph (page 5), added, edited and deleted by keys --------------
press_for_page Page_Down 5 "Page Down to the notes"
second=$(book_lines | grep '^text ' | sed -n 2p)
second_text=${second#* note=0 }
if tab_to "$(awk '{ print $2, $3, $4, $5 }' <<< "$second")" second-tab; then
    # Copy, Add Note.
    choose_in_context_menu 2 add
    wait_settled "$wid" "$work/note-field.png" || true
    xdotool type "By keys alone"
    xdotool key Return
    wait_report '^text .* note=1 "By keys alone"$' || fail "no note from the keys: $(texts)"
    # The note follows the second paragraph.
    [ "$(texts | grep -B1 -m1 '^note=1 ' | head -1)" = "note=0 $second_text" ] ||
        fail "the note is not under the second paragraph: $(texts)"
    # With Shift, Page Down goes to the next page with a note.
    press_for_page Home 1 "Home with a note on the last page"
    press_for_page shift+Page_Down 5 "Shift+Page Down (the next note)"
fi
note=$(rect_of '^text .* note=1 ')
if [ -n "$note" ] && tab_to "$note" note-tab; then
    # Copy, Edit Note, Delete Note: the editor's caret is at the end of the text.
    choose_in_context_menu 2 edit
    wait_settled "$wid" "$work/edit-field.png" || true
    xdotool type " and edited"
    xdotool key Return
    wait_report '^text .* note=1 "By keys alone and edited"$' || fail "the note was not edited by keys: $(texts)"
fi
note=$(rect_of '^text .* note=1 ')
if [ -n "$note" ] && tab_to "$note" delete-tab; then
    choose_in_context_menu 3 delete
    poll 30 not report_matches '^text .* note=1 ' || fail "Delete Note left the note: $(texts)"
fi
wait_settled "$wid" "$work/after-notes.png" || true

xdotool windowfocus --sync "$wid" key ctrl+q
poll 30 not kill -0 "$app_pid" 2> /dev/null
grep -rq "By keys alone" "$work/config" && fail "the deleted note is still in the settings"
finish_app "book window by keys alone: Right and Left turn pages, Page Down and Page Up go to the next and previous chapter, Tab rings paragraphs and diagrams, Return replays a diagram (arrows step it, Copy Diagram copies it), Return arms the problem with a key point the arrows move and Return plays there until it is solved, Shift+F10 on the second paragraph adds a note there, and on the note edits and deletes it"
