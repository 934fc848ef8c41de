#!/usr/bin/env bash
# A book of two paragraphs of nearly 1,000,000 characters each and a last short one in its
# window under Xvfb, the layout of its pages still going on. First run: End goes to a later page,
# Home back to the first, and Ctrl+Q ends the program with status 0. Second run: after End the
# window follows the end of the pages as they are laid out, until it shows the book's last
# paragraph. The test waits for what each key shows: a page up to 60 s, the last paragraph (laid
# out after about 2,000,000 characters) up to 300 s, well within the suite's limit of 600 s; the
# program's end after Ctrl+Q up to 60 s, however far the layout got.
#
#   bash tests/gtk/book-long-paragraphs-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool dbus-daemon awk
xvfb_app_session
xvfb_start 801 830 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"

title="Long Paragraphs"
{
    printf '::book(#long-paragraphs) format=1\ntitle="%s"\n\n::chapter(#one)\n::h1 One\n\n' "$title"
    # 124,999 words of 8 characters: 999,992 characters, within the paragraph bound.
    for _ in 1 2; do
        awk 'BEGIN { for (i = 0; i < 124999; ++i) printf "word%03d ", i % 1000; printf "\n\n" }'
    done
    printf 'The end.\n'
} > "$work/long.folian"

# Whether the window shows a page for which the awk condition on its number n holds.
page_shown() {
    awk -v t="$title" "/^window / { inside = index(\$0, t) > 0; next }
        inside && /^page / { sub(/.*number=/, \"\"); n = \$1; if ($1) found = 1 }
        END { exit !found }" "$work/rects.txt" 2> /dev/null && return 0
    kill -0 "$app_pid" 2> /dev/null || give_up "the program ended while waiting for a page ($1)"
    return 1
}
# Whether the window shows the paragraph "The end.".
end_shown() {
    awk -v t="$title" '/^window / { inside = index($0, t) > 0; next }
        inside && /^text / { sub(/^[^"]*/, ""); if ($0 == "\"The end.\"") found = 1 }
        END { exit !found }' "$work/rects.txt" 2> /dev/null && return 0
    kill -0 "$app_pid" 2> /dev/null || give_up "the program ended before it showed the last page"
    return 1
}
# Waits (up to 60 s) until the window shows a page for which the awk condition on its number n
# holds; gives up naming the key that showed none ($2).
wait_page() {
    poll 60 page_shown "$1" || give_up "$2: no page with $1 shown within 60 s"
}

start_book() {
    rm -f "$work/rects.txt"
    "$program" --window "$work/long.folian" > "$work/out.txt" 2> "$work/err.txt" &
    app_pid=$!
    wid=$(window "$title") || give_up "no book window titled $title"
    wait_page 'n == 1' "the start"
}
# Ctrl+Q: the program ends, however far the layout got (its status and errors are checked by
# wait_app_quit or finish_app).
quit_book() {
    xdotool windowfocus --sync "$wid" key ctrl+q
    poll 60 not kill -0 "$app_pid" 2> /dev/null || give_up "the program did not end within 60 s of Ctrl+Q"
}

start_book
# End: a later page, shown while the later pages are still laid out.
xdotool windowfocus --sync "$wid" key End
wait_page 'n > 1' End
# Home: back to the first page.
xdotool windowfocus --sync "$wid" key Home
wait_page 'n == 1' Home
quit_book
wait_app_quit

start_book
# End, then nothing: the window follows the end of the pages laid out to the book's last one.
xdotool windowfocus --sync "$wid" key End
poll 300 end_shown || give_up "End: the last paragraph was not shown within 300 s"
quit_book
finish_app "book of two paragraphs of 999,992 characters: End shows a later page, Home the first, Ctrl+Q ends with status 0; after End the window follows to the last page"
