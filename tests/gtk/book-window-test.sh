#!/usr/bin/env bash
# A book in its window under Xvfb: the window, named after the book's title, shows what
# `folians --picture` writes without a display (within a small tolerance), its diagram's
# caption in italic as its golden picture shows it; Right, Page Down (the next chapter: the
# sample is one chapter, so its last page) and End turn to another page, Left and Home back to
# the first, the toolbar's buttons to the
# previous page and the first following each key, no message comes, and the
# window shrinks to its minimum and no further; a book that cannot be read gives a message
# naming it and no window; a book's title and a file's name holding an escape sequence, a bell,
# a line break and direction controls show them as visible escapes in the window's title and in
# the program's "open" line; a package of 24 photos of 3000 x 3000 shows every one, page after
# page. Ctrl+Q ends the program with status 0; moved and resized before,
# the window comes back at that place and size when the program starts again.
#
#   bash tests/gtk/book-window-test.sh path/to/folians path/to/sample.folian
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
book="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd convert identify compare dbus-daemon xprop
xvfb_app_session
xvfb_start 461 510 1024x768
start_session_bus
use_scratch_folders

# The window's content is 600 x 600 under the menu bar and the toolbar: the book bar.
content() { convert "$1" -gravity South -crop 600x600+0+0 +repage "$2"; }
# The menu bar and the toolbar above it.
bars() { convert "$1" -gravity North -crop "600x$(($(identify -format %h "$1") - 600))+0+0" +repage "$2"; }
# Pixels that differ beyond 10 % between two pictures.
differing() { compare -metric AE -fuzz 10% "$1" "$2" "$work/diff.png" 2>&1; }

ends_within 60 "$program" --picture "$work/headless.png" "$book" > "$work/picture.txt" 2>&1 ||
    fail "--picture $ended: $(cat "$work/picture.txt")"
grep -q "^book window written to $work/headless.png\$" "$work/picture.txt" ||
    fail "--picture did not say where it wrote"
title=$(sed -n 's/^title="\(.*\)"$/\1/p' "$book" | head -1)

cp "$book" "$work/sample.folian"
"$program" --window "$work/sample.folian" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wid=$(window "$title") || { fail "no book window titled $title"; cat "$work/err.txt"; exit 1; }
# A first start puts the whole window on the screen (768 high here).
for _ in {1..50}; do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ $((Y + HEIGHT)) -le 768 ] && break
    pause 0.1
done
[ $((Y + HEIGHT)) -le 768 ] || fail "the window reaches below the screen: top $Y, height $HEIGHT"
# Taken again until it matches (a guard while the window draws on a loaded machine).
for _ in {1..50}; do
    import -window "$wid" "$work/shown.png"
    content "$work/shown.png" "$work/top.png"
    at_top=$(differing "$work/top.png" "$work/headless.png")
    [[ "$at_top" =~ ^[0-9]+$ ]] && [ "$at_top" -le 300 ] && break
    pause 0.2
done
if ! [[ "$at_top" =~ ^[0-9]+$ ]] || [ "$at_top" -gt 300 ]; then
    fail "the window differs from the headless picture in $at_top pixels (at most 300)"
fi
# The diagram's caption is set in italic, in the window as in the headless picture: its
# golden (goldens/sample-caption.png) against the caption upright differs in 783 pixels.
for shown in headless top; do
    convert "$work/$shown.png" -crop 240x24+330+300 +repage "$work/$shown-caption.png"
    caption=$(differing "$work/$shown-caption.png" "$here/goldens/sample-caption.png")
    if ! [[ "$caption" =~ ^[0-9]+$ ]] || [ "$caption" -gt 60 ]; then
        fail "the caption ($shown) differs from its italic golden in $caption pixels (at most 60)"
    fi
done

# The bars on the first page, once their buttons have settled (the previous page's disabled).
wait_settled "$wid" "$work/first-shown.png" || fail "the window did not settle"
bars "$work/first-shown.png" "$work/first-bars.png"

# Each key turns to a page: on (another page than the first) or back to the first, which
# looks like the headless picture again (Home and End enter the history, so the first page
# may show its link to where the reader was in the footer). With a third word the toolbar is
# looked at too: its way back is open on another page and closed on the first, so the bars
# differ from the first page's or not (Home and End open the way back through the history).
step=0
# Whether the pictures differ as expected: "$1" first or on, "$2" the differing pixels, the
# bounds for the page (as first at most 2000, on more than 10000) or, with "$3", the bars (as
# first none, on at least 10).
as_expected() {
    if [ -n "${3:-}" ]; then
        if [ "$1" = first ]; then [ "$2" -eq 0 ]; else [ "$2" -ge 10 ]; fi
    else
        if [ "$1" = first ]; then [ "$2" -le 2000 ]; else [ "$2" -gt 10000 ]; fi
    fi
}
turn() {
    step=$((step + 1))
    xdotool windowfocus --sync "$wid" key "$1"
    local differ bars_differ=0
    # The window drawn after the key: taken again until it shows what is expected (a guard).
    for _ in {1..50}; do
        import -window "$wid" "$work/key-$step.png"
        content "$work/key-$step.png" "$work/key-$step-content.png"
        differ=$(differing "$work/key-$step-content.png" "$work/headless.png")
        [[ "$differ" =~ ^[0-9]+$ ]] || { fail "$1: no comparison ($differ)"; return; }
        if [ $# -ge 3 ]; then
            bars "$work/key-$step.png" "$work/key-$step-bars.png"
            bars_differ=$(differing "$work/key-$step-bars.png" "$work/first-bars.png")
            [[ "$bars_differ" =~ ^[0-9]+$ ]] || { fail "$1: no comparison of the bars ($bars_differ)"; return; }
        fi
        as_expected "$2" "$differ" && { [ $# -lt 3 ] || as_expected "$2" "$bars_differ" bars; } && break
        pause 0.2
    done
    if [ "$2" = first ]; then
        as_expected first "$differ" || fail "$1 did not go back to the first page ($differ pixels differ)"
        [ $# -lt 3 ] || as_expected first "$bars_differ" bars ||
            fail "$1: the toolbar did not close the way back ($bars_differ pixels differ)"
    else
        as_expected on "$differ" || fail "$1 did not turn the page ($differ pixels differ)"
        [ $# -lt 3 ] || as_expected on "$bars_differ" bars ||
            fail "$1: the toolbar did not open the way back ($bars_differ pixels differ)"
    fi
}
turn Right on bars
turn Left first bars
turn Page_Down on bars
turn Home first
turn End on
turn Home first
[ -z "$(xdotool search --onlyvisible --name '^Folians$' 2> /dev/null)" ] || fail "a message came"

# The window shrinks to its minimum content and no further: 320 x 400 under the bars (the
# toolbar scrolls sideways then).
eval "$(xdotool getwindowgeometry --shell "$wid")"
bars=$((HEIGHT - 600))  # the content is 600 x 600 at first
xdotool windowsize "$wid" 100 100
# Waits (up to 30 s) for the window to take its smallest size: the X server may first report
# the 100 x 100 asked for, before GTK holds the window to its minimum.
smallest() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" -eq 320 ] && [ "$HEIGHT" -eq $((400 + bars)) ]
}
poll 30 smallest ||
    fail "the smallest window is $WIDTH x $HEIGHT, not 320 x $((400 + bars)) (320 x 400 under bars of $bars)"
import -window "$wid" "$work/smallest.png"

# A book file that holds no book: a message naming it, no window.
: > "$work/empty.folian"
ends_within 60 "$program" --window "$work/empty.folian" > "$work/second.txt" 2>&1 ||
    fail "the second start handing the empty book $ended"
message=$(window Folians) || fail "no message about the empty book"
[ -z "$(xdotool search --name '^empty.folian$' 2> /dev/null)" ] || fail "a window for the empty book"
import -window root "$work/message.png"
[ -n "$message" ] && xdotool windowfocus --sync "$message" key Return
wait_gone Folians || fail "the message about the empty book stayed"

# Titles from outside: a book titled with an escape sequence, a bell, a line break, a
# right-to-left override and an Arabic letter mark, and a book without a title whose file is
# named with them (its window takes the file's name). Each window's title (WM_NAME and
# _NET_WM_NAME) shows them as visible escapes, as does the "open" line the program prints for
# the file handed to it; then the windows are closed.
hostile=$'\033[31m \007 \n \342\200\256 \330\234'
shown_hostile='\x1B[31m \x07 \x0A \u202E \u061C'
printf '::book(#titled)\ntitle="Hostile title %s end"\n\n::chapter(#c)\n\nText.\n' "$hostile" > "$work/titled.folian"
named="$work/hostile-name $hostile.folian"
printf '::book(#named)\n\n::chapter(#c)\n\nText.\n' > "$named"
ends_within 60 "$program" --window "$work/titled.folian" "$named" > "$work/hostile.txt" 2>&1 ||
    fail "the second start handing the hostile titles $ended"
for expected in "Hostile title $shown_hostile end" "hostile-name $shown_hostile.folian"; do
    hostile_window=$(window "${expected%% *} .*") || { fail "no window titled $expected"; continue; }
    name=$(xdotool getwindowname "$hostile_window")
    [ "$name" = "$expected" ] || fail "the window is titled $(printf %q "$name"), not $expected"
    net_name=$(xprop -id "$hostile_window" -notype _NET_WM_NAME 2> /dev/null)
    grep -qF "${expected//\\/\\\\}" <<< "$net_name" ||
        fail "_NET_WM_NAME is $(printf %q "$net_name"), not $expected"
    xdotool windowfocus --sync "$hostile_window" key ctrl+w
    wait_gone "${expected%% *} .*" || fail "the window titled $expected stayed"
done
grep -qxF "open $work/hostile-name $shown_hostile.folian" "$work/out.txt" ||
    fail "no escaped open line: $(grep '^open' "$work/out.txt" | cat -A)"
grep -q $'\033\|\007\|\342\200\256\|\330\234' "$work/out.txt" && fail "a raw control character was printed"

# A package of photos as a camera makes them: 24 pictures of 3000 x 3000, each alone on a page
# in a colour of its own (PNGs of one colour, small in bytes). Its pages are turned with Right
# and every picture shows in turn, no message coming: the pictures together have more pixels
# than a package once decoded (from the eighth on, none was drawn).
photo_package "$work/photos.folianz" "$work/photo-colours.txt"
ends_within 60 "$program" --window "$work/photos.folianz" > "$work/photos.txt" 2>&1 ||
    fail "the second start handing the photos $ended"
photos=$(window Photos) || fail "no window for the package of photos"
# Whether photo $1's colour covers at least 20000 pixels of the window.
photo_shown() {
    [ "$(colour_pixels "$photos" "$1")" -ge 20000 ] 2> /dev/null
}
mapfile -t photo_colours < "$work/photo-colours.txt"
[ "${#photo_colours[@]}" -eq 24 ] || fail "the package of photos has ${#photo_colours[@]} colours, not 24"
shown_photos=0
for colour in "${photo_colours[@]}"; do
    # Each photo on the page after the one before: Right, then its picture is waited for.
    [ $shown_photos -gt 0 ] && xdotool windowfocus --sync "$photos" key Right
    poll 60 photo_shown "$colour" || {
        fail "photo $((shown_photos + 1)) ($colour) was not drawn within 60 s: $(colour_pixels "$photos" "$colour") pixels"
        break
    }
    shown_photos=$((shown_photos + 1))
done
[ -z "$(xdotool search --onlyvisible --name '^Folians$' 2> /dev/null)" ] ||
    fail "a message came with the photos"
xdotool windowfocus --sync "$photos" key ctrl+w
wait_gone Photos || fail "the window of photos stayed"

# Moved and resized, the window comes back there after a restart (its frame is in the settings).
xdotool windowmove "$wid" 40 30
xdotool windowsize "$wid" 700 620
# geometry_is X Y W H: waits (up to 10 s) until the window has that frame.
geometry_is() {
    for _ in {1..100}; do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        [ "$X $Y $WIDTH $HEIGHT" = "$*" ] && return 0
        pause 0.1
    done
    return 1
}
geometry_is 40 30 700 620 || fail "the window did not take 40 30 700 620: $X $Y $WIDTH $HEIGHT"
xdotool windowfocus --sync "$wid" key ctrl+q
wait_app_quit
grep -q '"BookWindowFrame": "40 30 700 620"' "$work/config/settings.json" ||
    fail "the frame was not stored: $(grep WindowFrame "$work/config/settings.json")"
"$program" --window "$work/sample.folian" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wid=$(window "$title") || { fail "no book window after the restart"; cat "$work/err.txt"; exit 1; }
geometry_is 40 30 700 620 || fail "after the restart the window is at $X $Y $WIDTH $HEIGHT, not 40 30 700 620"
xdotool windowfocus --sync "$wid" key ctrl+q
finish_app "book window: equals its headless picture ($at_top pixels differ), the caption italic, $step page keys, $shown_photos of 24 photos drawn, an empty book refused, titles from outside escaped, its frame back after a restart"
