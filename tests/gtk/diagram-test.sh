#!/usr/bin/env bash
# A problem diagram on a page in a GTK window under Xvfb: clicks at the screen centres of its
# cells are moves. A right answer is played and the book's reply follows after the delay; a
# point in no sequence is marked as a miss. The demo's clock moves only when told, so each
# click's effect is seen before the reply can come. The window then shows what the same views
# drawn offscreen show.
#
#   bash tests/gtk/diagram-test.sh path/to/diagram_demo
#
# Exit 77 (skipped) only when Xvfb or its helpers are missing or Xvfb cannot start here.
set -uo pipefail
demo="$1"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"
xvfb_demo_session
start_xvfb 361

start_demo "$demo"

wait_for "^ready$" || { cat "$work/err.txt"; exit 1; }
wid=$(xdotool search --name "Folians diagram test" | head -1)
[ -n "$wid" ] || { fail "no window"; exit 1; }

# click C R EXPECTED: a click at the cell's screen centre, then the report must match.
click() {
    echo "cell $1 $2" >&3
    wait_for "^cell $1 $2 " > /dev/null || return
    read -r _ _ _ x y <<< "$(grep "^cell $1 $2 " "$work/out.txt" | tail -1)"
    click_and_expect "$wid" "$x" "$y" 1 added "$3"
}

click 5 5 "added 0 wrong 1 status 3"   # in no sequence: a miss
click 3 3 "added 1 wrong 0 status 1"   # right: played, the reply pending
# The demo's clock stands still: the reply comes once the 250 ms have passed on it.
echo "clock 300" >&3
wait_for "^added 2 wrong 0 status 1$"
click 3 4 "added 3 wrong 0 status 2"   # the last right answer: solved

# The window shows what the offscreen picture of the same views holds.
compare_with_offscreen "$wid" 300 diagram-after-clicks

echo quit >&3
wait_for "^closed$"
finish_demo "diagram: a miss, a right answer with the book's reply, solved; screenshot ($differing pixels differ)"
