#!/usr/bin/env bash
# The book window by keyboard alone, under Xvfb: F10 and Right reach every menu of the bar
# (menus whose first item is disabled included); View > Sepia Pages and Book > Book Language >
# Japanese are chosen with the arrows and Return; Shift+F10 opens the context menu of the first
# paragraph shown and its Add Note adds a note that is typed and kept; the Menu key opens it
# too; Tab moves a visible focus onto the toolbar and on, past the page's paragraphs and
# diagrams, to the letters that choose the face of the text, where Return opens the font panel
# and a face is chosen.
#
#   bash tests/gtk/book-keyboard-test.sh path/to/folians path/to/sample.folian
#
# The book declares English and Japanese and has a Japanese title.
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
book="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd convert compare dbus-daemon gdbus
xvfb_app_session
xvfb_start 601 630 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"
# GLib keeps no frame pointers: full stacks let the leak checker match the program's
# suppressions of what GTK's font chooser keeps for the life of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

title=$(sed -n 's/^title="\(.*\)"$/\1/p' "$book" | head -1)
title_ja=$(sed -n 's/^title_ja="\(.*\)"$/\1/p' "$book" | head -1)
cp "$book" "$work/book.folian"

# The report's lines of the book window (its block, without the "window" line).
book_lines() {
    awk -v t="$1" '/^window / { inside = index($0, t) > 0; next } inside' "$work/rects.txt" 2> /dev/null
}
# Waits (up to 10 s) until the report matches the extended pattern; 1 when it never does.
wait_report() {
    poll 30 report_matches "$@"
}
report_matches() {
    book_lines "$1" | grep -Eq -- "$2"
}
# The state of the check item of command id ("true" or "false"), as its action says.
tick_of() {
    local state tick='<([a-z]*)>'
    state=$(actions Describe "cmd-$1" 2> /dev/null)
    [[ "$state" =~ $tick ]] && echo "${BASH_REMATCH[1]}"
}
# The menus seen one after the other: each a window at another place than the one before.
# Sets SEEN to their number.
walk_menus() {
    local before shown_at=none
    SEEN=0
    before=$(shown_windows)
    xdotool windowfocus --sync "$wid" key F10
    for i in 0 1 2 3 4 5; do
        if wait_menu "$before" "$shown_at"; then
            shown_at=$X
            SEEN=$((SEEN + 1))
            wait_settled root "$work/menu-$i.png" || true
        else
            fail "menu $i did not open (F10 and Right $i times)"
            break
        fi
        [ "$i" -lt 5 ] && xdotool key Right
    done
    xdotool key Escape Escape
    wait_menu_gone "$before" || fail "a menu stayed open"
}
# Opens the bar's menu n (0: the first) with F10 and Right; 1 when it did not open.
open_bar_menu() {
    local before shown_at=none
    before=$(shown_windows)
    xdotool windowfocus --sync "$wid" key F10
    wait_menu "$before" || return 1
    for _ in $(seq "$1"); do
        shown_at=$X
        xdotool key Right
        wait_menu "$before" "$shown_at" || return 1
    done
}

"$program" --window "$work/book.folian" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wid=$(window "$title") || { fail "no book window titled $title"; cat "$work/err.txt"; exit 1; }
wait_report "$title" "^page " || fail "no page in the view report"
wait_settled "$wid" "$work/first.png" || true
xdotool mousemove 1000 740  # the pointer stays off the menus: they are chosen by keys

# Every menu of the bar in turn: Folians, File, Edit, View, Go, Book. Edit, View and Go begin
# with a disabled item.
walk_menus
[ "$SEEN" -eq 6 ] || fail "F10 and Right reached $SEEN of the 6 menus"

# View > Sepia Pages: the menu opens on its first enabled item (Larger Text), two Downs go to
# Sepia Pages, Return chooses it.
sepia=$(tick_of 317)
before=$(shown_windows)
if open_bar_menu 3; then
    xdotool key Down Down Return
    wait_menu_gone "$before" || fail "View stayed open after Return"
    tick_changed() { [ "$(tick_of 317)" != "$sepia" ]; }
    poll 10 tick_changed
    [ "$(tick_of 317)" != "$sepia" ] || fail "Sepia Pages was not chosen by keys (still $sepia)"
else
    fail "the View menu did not open"
fi

# Book > Book Language > Japanese: Right on the first item opens its submenu, whose first item
# (English) takes the focus; Japanese is the fifth.
if open_bar_menu 5; then
    xdotool key Home Right
    wait_settled root "$work/languages.png" || true
    xdotool key Down Down Down Down Return
    window "$title_ja" > /dev/null || fail "choosing Japanese by keys left the title $(xdotool getwindowname "$wid")"
else
    fail "the Book menu did not open"
fi
title="$title_ja"
wait_menu_gone "$before" || fail "a menu stayed open after choosing a language"

# Shift+F10: the context menu of the first paragraph shown; Down and Return choose Add Note,
# the note's text is typed and Return keeps it.
before=$(shown_windows)
xdotool windowfocus --sync "$wid" key shift+F10
if wait_menu "$before"; then
    wait_menu_drawn
    wait_settled root "$work/context.png" || true
    xdotool key Down Return
    wait_menu_gone "$before" || fail "the context menu stayed"
    wait_settled "$wid" "$work/field.png" || true
    xdotool type "Typed by keys"
    xdotool key Return
    wait_report "$title" '^text .* note=1 "Typed by keys"$' ||
        fail "no note from the keyboard: $(book_lines "$title" | grep '^text')"
else
    fail "Shift+F10 opened no context menu"
fi

# The Menu key opens the context menu too; Escape closes it.
before=$(shown_windows)
xdotool windowfocus --sync "$wid" key Menu
if wait_menu "$before"; then
    xdotool key Escape
    wait_menu_gone "$before" || fail "the Menu key's menu stayed"
else
    fail "the Menu key opened no context menu"
fi

# Waits (up to 60 s) until the book window differs from the picture before (in more than 40
# pixels) and settles, into the file after; 1 when it never changes.
wait_window_changed() {
    poll 60 window_differs "$1" "$2" && wait_settled "$wid" "$2"
}
window_differs() {
    local differ
    import -window "$wid" "$2"
    differ=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | cut -d' ' -f1)
    [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -gt 40 ]
}

# Tab: a focus ring shows on the toolbar (its strip changes). The focus may still rest on the
# page (on the note just typed): Tab goes on through its paragraphs, diagrams and letters
# first, each Tab moving a visible focus, until the strip changes.
wait_settled "$wid" "$work/before-tab.png" || true
convert "$work/before-tab.png" -crop 1024x60+0+20 +repage "$work/bar-before.png"
bar_differs() {
    convert "$1" -crop 1024x60+0+20 +repage "$work/bar-after.png"
    differing=$(compare -metric AE "$work/bar-before.png" "$work/bar-after.png" null: 2>&1 | cut -d' ' -f1)
    [ "${differing:-0}" -gt 0 ] 2> /dev/null
}
on_bar=0
previous="$work/before-tab.png"
for i in {1..20}; do
    xdotool windowfocus --sync "$wid" key Tab
    wait_window_changed "$previous" "$work/to-bar-$i.png" || { fail "Tab $i moved no visible focus"; break; }
    if bar_differs "$work/to-bar-$i.png"; then on_bar=$i; break; fi
    previous="$work/to-bar-$i.png"
done
[ "$on_bar" -gt 0 ] && cp "$work/to-bar-$on_bar.png" "$work/after-tab.png" || fail "Tab showed no focus on the toolbar"

# Tab on through the toolbar's buttons and the page's paragraphs and diagrams reaches the
# letters of the page's header that choose the face of the text (the style icon): each Tab
# moves the visible focus, and the one that reaches the letters rings them. Shift+Tab goes back
# to the page's last paragraph or diagram and Tab to the letters again; past them Tab goes on
# to the toolbar and Shift+Tab comes back. Return on them opens the font panel, where the face
# typed is chosen.
wait_report "$title" "^styleicon " || fail "no style icon in the header: $(book_lines "$title")"
# Whether the focus is on the letters.
has_key_focus() {
    local ring icon
    ring=$(book_lines "$title" | awk '/^keyfocus / { print $2, $3, $4, $5; exit }')
    icon=$(book_lines "$title" | awk '/^styleicon / { print $2, $3, $4, $5; exit }')
    [ -n "$ring" ] && [ "$ring" = "$icon" ]
}
tabs=0
wait_settled "$wid" "$work/tab-0.png" || true
for i in {1..40}; do
    xdotool key Tab
    wait_window_changed "$work/tab-$((i - 1)).png" "$work/tab-$i.png" || { fail "Tab $i moved no visible focus"; break; }
    if has_key_focus; then tabs=$i; break; fi
done
if [ "$tabs" -gt 0 ]; then
    icon=$(book_lines "$title" | awk '/^styleicon / { print $2, $3, $4, $5; exit }')
    ring=$(book_lines "$title" | awk '/^keyfocus / { print $2, $3, $4, $5; exit }')
    [ "$ring" = "$icon" ] || fail "Tab $tabs focused $ring, not the style icon at $icon"
    read -r ix iy iw ih <<< "$icon"
    convert "$work/tab-$((tabs - 1)).png" -crop "${iw}x${ih}+$ix+$iy" +repage "$work/letters-before.png"
    convert "$work/tab-$tabs.png" -crop "${iw}x${ih}+$ix+$iy" +repage "$work/letters-focused.png"
    ringed=$(compare -metric AE -fuzz 5% "$work/letters-before.png" "$work/letters-focused.png" null: 2>&1 | cut -d' ' -f1)
    [ "${ringed:-0}" -gt 40 ] || fail "no focus mark on the letters ($ringed pixels changed)"
    for step in shift+Tab:out Tab:in Tab:out shift+Tab:in; do
        cp "$work/tab-$tabs.png" "$work/step-before.png"
        xdotool key "${step%%:*}"
        wait_window_changed "$work/step-before.png" "$work/tab-$tabs.png" || fail "${step%%:*} moved no visible focus"
        if [ "${step##*:}" = in ]; then
            has_key_focus || fail "${step%%:*} did not come back to the letters"
        else
            has_key_focus && fail "${step%%:*} stayed on the letters"
        fi
    done
    xdotool key Return
    if fonts=$(window Fonts); then
        wait_settled "$fonts" "$work/fonts-by-keys.png" || true
        xdotool windowfocus --sync "$fonts" type "Sans Mono"
        # Once the list shows what was typed, a double click on the first match chooses it
        # (Return in the panel's search field chooses only a match already selected). The list
        # is empty until the panel has filled it (tens of seconds on a busy machine), and then
        # holds the four faces of DejaVu Sans Mono alone.
        wait_font_matches "$fonts" 4 || fail "the font panel listed no match for Sans Mono"
        wait_settled "$fonts" "$work/fonts-typed.png" || true
        xdotool mousemove --window "$fonts" 100 65 click --repeat 2 --delay 80 1
        wait_gone Fonts || fail "the font panel stayed"
    else
        fail "Return on the letters opened no font panel"
    fi
fi

xdotool windowfocus --sync "$wid" key ctrl+q
poll 30 not kill -0 "$app_pid" 2> /dev/null
grep -rq "Typed by keys" "$work/config" || fail "the note typed by keys is not in the settings"
face=$(sed -n 's/^ *"BookFontFace": *"\(.*\)",\?$/\1/p' "$work/config/settings.json" 2> /dev/null)
[ "$face" = "DejaVu Sans Mono" ] || fail "the face chosen by keys was not stored (BookFontFace \"$face\")"
finish_app "book window by keys: F10 and the arrows through all six menus, Sepia Pages and Japanese chosen by keys, Shift+F10 and the Menu key open the context menu, a note added from it, Tab shows focus on the toolbar and after $tabs more Tabs rings the letters that choose the face, Shift+Tab and Tab leave and come back, Return there opens the font panel and a face is chosen"
