#!/usr/bin/env bash
# The GTK window host under Xvfb: xdotool presses, drags and keys with modifiers must reach the
# right view at the right coordinates with the right bits; a screenshot of the window must equal
# the same scene drawn offscreen; a popover must appear beside its rectangle, close on a click
# outside (ID empty, sender view none), stay single on a second present, and closing the window
# with a popover open must give no GTK warning. The shell's GTK pieces answer as their
# interfaces say: a text field commits on Return and cancels on Escape, a message box and a
# choice give the button and row, the clipboard gives back the program's own text, and a
# toolbar reports its button and the segment clicked (never a segment the program selected).
#
#   bash tests/gtk/view-host-test.sh path/to/view_host_demo
#
# Exit 77 (skipped) only when Xvfb or its helpers are missing or Xvfb cannot start here.
set -uo pipefail
demo="$1"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"
xvfb_demo_session
start_xvfb 90

mkfifo "$work/commands"
"$demo" "$work/offscreen.png" < "$work/commands" > "$work/out.txt" 2> "$work/err.txt" &
demo_pid=$!
exec 3> "$work/commands"

expect_line() {
    wait_for "^$1\$" > /dev/null || { echo "FAIL: no line '$1'; got:"; sed 's/^/    /' "$work/out.txt"; }
}

wait_for "^ready$" || { cat "$work/err.txt"; exit 1; }
wid=$(xdotool search --name "Folians view test" | head -1)
[ -n "$wid" ] || { fail "no window"; exit 1; }

# Presses and drags with modifiers: a drag stays with the view that took the press.
xdotool mousemove --window "$wid" 40 50 keydown shift mousedown 1 \
        mousemove --window "$wid" 60 70 mouseup 1 keyup shift
expect_line "left down 30,40 20000"
expect_line "left drag 50,60 20000"
expect_line "left up 50,60 20000"
xdotool mousemove --window "$wid" 200 40 keydown ctrl keydown alt mousedown 1 \
        mousemove --window "$wid" 100 50 mouseup 1 keyup alt keyup ctrl
expect_line "right down 30,30 c0000"
expect_line "right drag -70,40 c0000"
expect_line "right up -70,40 c0000"
# Keys: an arrow carries the numeric-pad bit besides its modifiers.
xdotool key --window "$wid" shift+Left
expect_line "key 1 '' 220000"
xdotool key --window "$wid" a
expect_line "key 0 'a' 0"

# The window shows what the offscreen picture holds (taken again while it draws: a guard).
for _ in {1..50}; do
    import -window "$wid" "$work/shot.png"
    differing=$(compare -metric AE -fuzz 10% "$work/shot.png" "$work/offscreen.png" "$work/diff.png" 2>&1)
    [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le 128 ] && break
    pause 0.2
done
if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt 128 ]; then
    fail "screenshot differs from the offscreen picture in $differing pixels (at most 128)"
    cp "$work/shot.png" "$work/offscreen.png" "$work/diff.png" /tmp/ 2> /dev/null
fi

# A popover beside its rectangle (anchor 200,130 100x40; arrow from its left edge).
xdotool mousemove --window "$wid" 250 150 click 1
expect_line "popover id='info' sender=anchor"
# Asked again until the popover has its place (a guard while it is shown).
for _ in {1..50}; do
    echo box >&3
    wait_for "^popover box" > /dev/null
    box=$(grep "^popover box" "$work/out.txt" | tail -1)
    [[ "$box" =~ ^popover\ box\ -?[0-9.]+,-?[0-9.]+\ [1-9][0-9.]*x[1-9] ]] && break
    pause 0.2
done
if [[ "$box" =~ ^popover\ box\ (-?[0-9.]+),(-?[0-9.]+)\ ([0-9.]+)x([0-9.]+)$ ]]; then
    x=${BASH_REMATCH[1]%.*}; y=${BASH_REMATCH[2]%.*}
    w=${BASH_REMATCH[3]%.*}; h=${BASH_REMATCH[4]%.*}
    # Left of the rectangle, overlapping it vertically.
    if [ $((x + w)) -gt 205 ] || [ $((y + h)) -lt 130 ] || [ "$y" -gt 170 ]; then
        fail "popover at $box does not lie beside the rectangle 200,130 100x40"
    fi
else
    fail "no popover box: $box"
fi
import -window root -crop 400x260+0+0 "$work/popover.png"

# A click outside closes it: ID empty, sender view none.
xdotool mousemove --window "$wid" 30 190 click 1
expect_line "popover id='' sender=none"

# A text field over the views: Return commits what was typed, Escape cancels.
echo edit >&3
expect_line "editing"
xdotool key --window "$wid" ctrl+a
xdotool type --window "$wid" "hello world"
xdotool key --window "$wid" Return
expect_line "edited 'hello world' committed"
echo edit >&3
wait_for "^editing$" > /dev/null
xdotool type --window "$wid" "x"
xdotool key --window "$wid" Escape
expect_line "edited .* cancelled"

# A message box (Return: its first button) and a choice (Return: the row preselected).
echo alert >&3
box_window=$(window Folians)
[ -n "$box_window" ] || fail "no message box"
[ -n "$box_window" ] && xdotool windowfocus --sync "$box_window" key Return
expect_line "alert 0"
echo choice >&3
pick=$(window Pick)
[ -n "$pick" ] || fail "no choice"
[ -n "$pick" ] && xdotool windowfocus --sync "$pick" key Return
expect_line "choice 1"
# The choices are buttons after Cancel, the last first: a click on "three", then Escape.
echo choice >&3
pick=$(window Pick) && pause 0.3 && import -window "$pick" "$work/choice.png" && click_dialog_button "$pick" 2 4
expect_line "choice 2"
echo choice >&3
pick=$(window Pick) && xdotool windowfocus --sync "$pick" key Escape
expect_line "choice -1"
xdotool windowfocus --sync "$wid"

# The clipboard: the program's own text comes back at once.
printf 'clip caf\xc3\xa9 ok\n' >&3
expect_line "clip 'caf.* ok' 1"

# A toolbar above the views: a button and a segmented control of linked toggle buttons.
echo toolbar >&3
expect_line "toolbar shown"
wait_settled "$wid" "$work/toolbar.png"
xdotool mousemove --window "$wid" 30 21 click 1
expect_line "toolbar 5 -1"
xdotool mousemove --window "$wid" 190 21 click 1
expect_line "toolbar 7 2"
grep -q "^toolbar 7 0" "$work/out.txt" && fail "selecting a segment by the program reported a click"

# A second present leaves one popover; closing the window with it open warns of nothing.
echo present2 >&3
expect_line "open popovers 1"
echo quit >&3
expect_line "closing with popovers 1"
expect_line "closed, popovers 0"
finish_demo "window host: events, screenshot ($differing pixels differ) and popovers ($box) as expected"
