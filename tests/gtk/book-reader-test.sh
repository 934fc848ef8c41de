#!/usr/bin/env bash
# A reader's session with a book in its window under Xvfb, driven by xdotool from the view
# report the program writes (FOLIANS_VIEW_RECTS): pages turned by clicks at the page edges and
# by keys, a figure's replay ended by a click on the text and the arrows turning pages again (a
# click on a diagram without moves leaves them to the pages too), a problem answered wrong,
# started over and solved by clicks on its board points (its status box follows), the arrow keys
# turning pages again once the problem's page is left, a note added through the context menu and
# typing, Ctrl+Q. Started again with the same settings, the book opens at the page it was left
# on, with the note.
#
#   bash tests/gtk/book-reader-test.sh path/to/folians path/to/book.folian
#
# The book is the life-and-death sample (pages of 600 x 600, two columns): its first page holds
# a diagram without moves, its second a figure of six moves beside the text "Reading the net",
# its fourth a problem whose text counts liberties, answered at F13 (a reply follows) or E4,
# wrong at K8.
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
book="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd dbus-daemon
xvfb_app_session
xvfb_start 571 600 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

title=$(sed -n 's/^title="\(.*\)"$/\1/p' "$book" | head -1)
cp "$book" "$work/book.folian"

# The report's lines of the book window (its block, without the "window" line).
book_lines() {
    awk -v t="title=\"$title\"" '/^window / { inside = index($0, t) > 0; next } inside' "$work/rects.txt" 2> /dev/null
}
# The number of the page the book window shows; empty when none.
shown_page() {
    book_lines | sed -n 's/^page .* number=\([0-9]*\)$/\1/p' | head -1
}
# Waits (up to 10 s) until the report matches the extended pattern; 1 when it never does.
wait_report() {
    for _ in {1..300}; do
        book_lines | grep -Eq -- "$1" && return 0
        pause 0.1
    done
    return 1
}
# Waits until the window shows page n; fails with what it shows when it does not.
expect_page() {
    wait_report "^page .* number=$1\$" || fail "$2: page $(shown_page), not $1"
}
# The centre "x y" of the first report line matching the pattern (its rectangle follows the kind).
centre_of() {
    book_lines | grep -E -m1 -- "$1" | awk '{ printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2 }'
}
# Clicks button at the centre of the first line matching pattern.
click_on() {
    local at
    at=$(centre_of "$1")
    [ -n "$at" ] || { fail "nothing in the report matches '$1'"; return 1; }
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $at click "$2"
}
# "x y", the centre of the point named name (C3) on the nth problem diagram whose problem
# text holds the words.
point_of_problem() {
    book_lines | awk -v n="$1" -v words="$2" -v name="$3" '
        /^problemtext / { wanted = index($0, words) > 0; next }
        /^diagram / { inside = wanted && / problem=1 / && ++k == n; wanted = 0; next }
        /^point / { if (inside && $NF == "name=" name) { printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2; exit } next }
        { inside = 0 }'
}
# The status of the nth problem whose text holds the words: its box comes before its text.
status_of_problem() {
    book_lines | awk -v n="$1" -v words="$2" '
        /^status / { value = $0; sub(/.* value=/, "", value); sub(/ .*/, "", value); next }
        /^problemtext / && index($0, words) > 0 && ++k == n { print value; exit }'
}
# Clicks the point named name on the nth problem with the words; the status must become want.
answer() {
    local at
    at=$(point_of_problem "$1" "$2" "$3")
    [ -n "$at" ] || { fail "no point $3 on problem $1 with '$2': $(book_lines | grep -v '^point')"; return; }
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $at click 1
    for _ in {1..300}; do [ "$(status_of_problem "$1" "$2")" = "$4" ] && break; pause 0.1; done
    [ "$(status_of_problem "$1" "$2")" = "$4" ] ||
        fail "$3 on problem $1 gave status $(status_of_problem "$1" "$2"), not $4"
}
# Starts the program on the book, its output in out.txt and err.txt.
start_program() {
    "$program" --window "$work/book.folian" > "$work/out.txt" 2> "$work/err.txt" &
    app_pid=$!
    wid=$(window "$title") || { fail "no book window titled $title"; cat "$work/err.txt"; exit 1; }
    wait_report "^page " || fail "no page in the view report"
    xdotool windowfocus --sync "$wid"
}
# Ctrl+Q and the checks of a clean end; the first run's output is kept as out1.txt, err1.txt.
quit_program() {
    xdotool windowfocus --sync "$wid" key ctrl+q
    wait_app_quit
    mv "$work/out.txt" "$work/out1.txt"
    mv "$work/err.txt" "$work/err1.txt"
}

start_program
expect_page 1 "at the start"
read -r _ px py pw ph _ <<< "$(book_lines | grep -m1 '^page ')"
# Clicks 20 points inside the page's edges, half way down: on, and back.
xdotool mousemove --window "$wid" $((px + pw - 20)) $((py + ph / 2)) click 1
expect_page 2 "a click at the right edge"
xdotool mousemove --window "$wid" $((px + 20)) $((py + ph / 2)) click 1
expect_page 1 "a click at the left edge"
# A replay ended by a click elsewhere on the page gives the arrows back to the pages: the figure
# of page 2 clicked shows its first moves (index 0), Right steps it (1), a click on the text
# beside it ends the replay (-1 as printed), then Right and Left turn pages again. On page 1
# the diagram without moves, clicked, leaves them to the pages at once.
xdotool key --window "$wid" Right
expect_page 2 "Right to the figure"
click_on '^diagram .* problem=0 ' 1
wait_report '^diagram .* index=0( |$)' || fail "the figure clicked shows no replay: $(book_lines | grep '^diagram')"
xdotool key --window "$wid" Right
wait_report '^diagram .* index=1( |$)' || fail "Right did not step the figure: $(book_lines | grep '^diagram')"
expect_page 2 "Right stepping the figure"
click_on '^text .* "Reading the net"$' 1
wait_report '^diagram .* index=-1( |$)' || fail "the click on the text left the replay: $(book_lines | grep '^diagram')"
xdotool key --window "$wid" Right
expect_page 3 "Right once the replay ended"
xdotool key --window "$wid" Left Left
expect_page 1 "Left once the replay ended"
click_on '^diagram .* problem=0 ' 1
wait_report '^diagram .* index=0( |$)' || fail "the diagram without moves clicked shows no replay: $(book_lines | grep '^diagram')"
xdotool key --window "$wid" Right
expect_page 2 "Right from the diagram without moves"
xdotool key --window "$wid" Left
expect_page 1 "Left back to the diagram without moves"

# Keys: on three pages, back one, on again.
# Each key once the page before it shows.
page=1
for key in Right Right Right Left Right; do
    xdotool key --window "$wid" "$key"
    [ "$key" = Left ] && page=$((page - 1)) || page=$((page + 1))
    expect_page "$page" "the page keys ($key)"
done
import -window "$wid" "$work/problems.png"

# A problem answered at F13 (with a reply of the book) or E4 and wrong at K8: its status goes
# from solving (1) to wrong (3); the next click starts it over (1), and F13 with the book's
# reply solves it (2).
problem="Count the liberties"
[ "$(status_of_problem 1 "$problem")" = 1 ] ||
    fail "the problem does not start as solving: status $(status_of_problem 1 "$problem")"
answer 1 "$problem" K8 3
answer 1 "$problem" F13 1
answer 1 "$problem" F13 2
import -window "$wid" "$work/solved.png"

# Back a page (Go > Previous Page): the problem played on is left, and the arrows turn pages
# again (they stepped the problem's replay before), on and back.
actions Activate cmd-4817 '[]' '{}' > /dev/null || fail "Previous Page could not be chosen"
expect_page 3 "back from the problems"
xdotool key --window "$wid" Right
expect_page 4 "Right after the problem was left"
xdotool key --window "$wid" Left
expect_page 3 "Left after the problem was left"
# A note on the page's last paragraph through the menu: "Add Note" is the second item, its
# field opens with NOTE selected, typing replaces it and Return keeps it.
paragraph=$(book_lines | grep '^text .* note=0 ' | tail -1)
before=$(shown_windows)
at=$(centre_of "^${paragraph%% \"*}")
# "Add Note" is chosen with the mouse, as a person would: the right button is held until the
# menu shows and then let go, the item is pointed at and clicked. The menu's window is the one
# that came; its second item lies in the lower half.
# shellcheck disable=SC2086
if [ -n "$at" ] && right_click_menu "$wid" $at "$before"; then
    wait_menu_drawn
    import -window root "$work/menu.png"  # the menu is a window of its own
    xdotool mousemove $(( X + WIDTH / 2 )) $(( Y + HEIGHT * 2 / 3 )) click 1
    wait_menu_gone "$before" || fail "the menu stayed"
else
    fail "no menu window came"
fi
wait_settled "$wid" "$work/field.png"
xdotool type "Read the net again"
xdotool key Return
wait_report '^text .* note=1 "Read the net again"$' || fail "no note in the report: $(book_lines | grep '^text')"
expect_page 3 "after the note"
import -window "$wid" "$work/note.png"
quit_program
grep -rq "Read the net again" "$work/config" || fail "the note is not in the settings"

# Started again: the page it was left on, with the note.
: > "$work/rects.txt"
start_program
expect_page 3 "started again"
wait_report '^text .* note=1 "Read the net again"$' || fail "the note is not shown again: $(book_lines | grep '^text')"
wait_settled "$wid" "$work/again.png"
xdotool windowfocus --sync "$wid" key ctrl+q
finish_app "book reader: pages turned by edge clicks and keys, the arrows turning pages once a replay ended, a problem answered wrong, started over and solved by board clicks, the arrows turning pages once it was left, a note added through the menu, the page and the note back after a restart"
