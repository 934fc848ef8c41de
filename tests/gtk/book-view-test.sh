#!/usr/bin/env bash
# A generated book in a book view in a GTK window under Xvfb, clicked with the mouse: the right
# edge turns to the next page and the left edge back, a click in the middle shows the status
# bars and the next hides them, a right click at an edge turns no page; the window then shows
# what the same views drawn offscreen show. A right click on a paragraph (found in the view
# report) opens its menu; "Add Note" chosen with the keys opens the text field on the new note
# with NOTE selected, so what is typed replaces it, and Return keeps it.
#
#   bash tests/gtk/book-view-test.sh path/to/book_view_demo
#
# Exit 77 (skipped) only when Xvfb or its helpers are missing or Xvfb cannot start here.
set -uo pipefail
demo="$1"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"
xvfb_demo_session
start_xvfb 461

export FOLIANS_VIEW_RECTS="$work/rects.txt"
start_demo "$demo"

wait_for "^ready$" || { cat "$work/err.txt"; exit 1; }
wait_for "^page 1 of " || exit 1
wid=$(xdotool search --name "Folians book view test" | head -1)
[ -n "$wid" ] || { fail "no window"; exit 1; }
pages=$(grep "^page 1 of " "$work/out.txt" | head -1 | cut -d' ' -f4)

# click X Y BUTTON EXPECTED: a click in the window, then the next change reported must match.
click() {
    click_and_expect "$wid" "$1" "$2" "$3" page "$4"
}

click 530 240 1 "page 2 of $pages bars 0"   # the right edge: next page
click 30 240 1 "page 1 of $pages bars 0"    # the left edge: previous page
click 280 300 1 "page 1 of $pages bars 1"   # the middle: the status bars
before=$(shown_windows)
# The right button is let go once the menu shows, as a reader's click is: a release sent with
# the press can reach the menu while it is being shown, and GTK then warns of a broken
# accounting of the widgets' active state.
xdotool mousemove --window "$wid" 530 240 mousedown 3   # a right click at the edge: no page turn...
menu=0
wait_menu "$before" && menu=1
xdotool mouseup 3
if [ "$menu" = 1 ]; then                                 # (its menu, if any, closed)
    xdotool key Escape
    wait_menu_gone "$before" || fail "Escape left the menu open"
fi
click 280 300 1 "page 1 of $pages bars 0"   # ...so the next change is the bars hidden on page 1

# The window shows what the offscreen picture of the same views holds.
compare_with_offscreen "$wid" 300 book-view-after-clicks

# A note through the context menu and typing.
read -r _ x y w h _ <<< "$(grep "^text .* note=0 " "$work/rects.txt" | head -1)"
if [ -n "${h:-}" ]; then
    before=$(shown_windows)
    right_click_menu "$wid" $((x + w / 2)) $((y + h / 2)) "$before" || fail "no menu came"
    # The keys go once the menu has drawn (keys sent before it took the focus are lost).
    wait_menu_drawn
    wait_settled "$MENU" "$work/menu.png"
    xdotool key Down Return   # the keys choose here, the mouse in the reader's window test
    wait_menu_gone "$before" || fail "the menu stayed"
    # The new note shows in the report, and its field has drawn.
    for _ in {1..300}; do grep -q '^text .* note=1 ' "$work/rects.txt" && break; pause 0.1; done
    grep -q '^text .* note=1 ' "$work/rects.txt" || fail "Add Note made no note"
    wait_settled "$wid" "$work/field.png"
    xdotool type "Typed note"
    xdotool key Return
    wait_for '^notes .Typed note\\n.$'
    for _ in {1..300}; do grep -q '^text .* note=1 "Typed note"$' "$work/rects.txt" && break; pause 0.1; done
    grep -q '^text .* note=1 "Typed note"$' "$work/rects.txt" || fail "the report shows no note: $(grep '^text' "$work/rects.txt")"
    import -window "$wid" "$work/note.png"
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work/menu.png" "$work/note.png" "$KEEP_SHOTS/"
else
    fail "no paragraph in the view report: $(head -5 "$work/rects.txt")"
fi

echo quit >&3
wait_for "^closed$"
finish_demo "book view: page turns at both edges, status bars shown and hidden, a right click turning nothing; screenshot ($differing pixels differ); a note added through the menu"
