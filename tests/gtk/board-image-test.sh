#!/usr/bin/env bash
# A board image on a games tab of a real game in a GTK window under Xvfb: the screenshot must
# equal the same window drawn offscreen, and clicks at the screen centres of empty cells must
# play those moves (a stone appears there and the game's current node goes one deeper).
#
#   bash tests/gtk/board-image-test.sh path/to/board_image_demo
#
# Exit 77 (skipped) only when Xvfb, its helpers or the game records are missing, or Xvfb cannot
# start here.
set -uo pipefail
demo="$1"
game=/usr/share/goban/Hon-62-3.sgf
if [ ! -f "$game" ]; then
    echo "SKIP: $game is missing (goban-original-games)"
    exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"
xvfb_demo_session
start_xvfb 310

# The program's settings and folders stay in the scratch folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"
cp "$game" "$work/game.sgf"
mkfifo "$work/commands"
"$demo" "$work/game.sgf" "$work/offscreen.png" < "$work/commands" > "$work/out.txt" 2> "$work/err.txt" &
demo_pid=$!
exec 3> "$work/commands"

wait_for "^ready$" || { cat "$work/err.txt"; exit 1; }
wid=$(xdotool search --name "Folians board test" | head -1)
[ -n "$wid" ] || { fail "no window"; exit 1; }

# The window shows what the offscreen picture holds (taken again while it draws: a guard).
for _ in {1..50}; do
    import -window "$wid" "$work/shot.png"
    differing=$(compare -metric AE -fuzz 10% "$work/shot.png" "$work/offscreen.png" "$work/diff.png" 2>&1)
    [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le 300 ] && break
    pause 0.2
done
if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt 300 ]; then
    fail "screenshot differs from the offscreen picture in $differing pixels (at most 300)"
    cp "$work/shot.png" "$work/offscreen.png" "$work/diff.png" /tmp/ 2> /dev/null
fi

# Three empty cells of different parts of the board, clicked at their screen centres.
played=0
last_depth=""
for cell in "10 10" "4 16" "17 3" "11 11" "5 15" "16 2" "3 9" "15 12"; do
    [ "$played" -ge 3 ] && break
    echo "cell $cell" >&3
    wait_for "^cell $cell " > /dev/null || continue
    answer=$(grep "^cell $cell " "$work/out.txt" | tail -1)
    read -r _ column row x y state <<< "$answer"
    [ "$state" = "empty" ] || continue
    before=$(grep -c "^played" "$work/out.txt")
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    for _ in {1..300}; do
        [ "$(grep -c "^played" "$work/out.txt")" -gt "$before" ] && break
        pause 0.1
    done
    line=$(grep "^played" "$work/out.txt" | tail -1)
    point=$((column + 20 * (row - 1)))
    read -r _ got _ stone _ depth <<< "$line"
    if [ "$got" != "$point" ] || [ "$stone" = "0" ]; then
        fail "a click at cell $column,$row ($x,$y) gave '$line', not a stone at $point"
    elif [ -n "$last_depth" ] && [ "$depth" -ne $((last_depth + 1)) ]; then
        fail "the move at $point did not go one node deeper ($last_depth then $depth)"
    fi
    last_depth="$depth"
    played=$((played + 1))
done
[ "$played" -eq 3 ] || fail "only $played moves played"

# The board after the clicks, for a person to look at when asked.
if [ -n "${KEEP_SHOTS:-}" ]; then
    wait_settled "$wid" "$KEEP_SHOTS/board-after-clicks.png"
    cp "$work/shot.png" "$KEEP_SHOTS/board-before-clicks.png"
fi

echo quit >&3
wait_for "^closed$"
finish_demo "board image: screenshot ($differing pixels differ), three moves played by clicks"
