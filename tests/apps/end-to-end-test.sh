#!/usr/bin/env bash
# The program end to end without windows, as `folians --script` runs it: a first start opens a
# real collection, sorts it by player, finds a comment, edits the game (a move, a mark, game
# information, a figure), pastes a game, saves and writes the window settings; a second start
# reads them and shows the same tab at the same node, and the saved collection, read afresh,
# differs from the original only in the edited game and the pasted one.
# Usage: end-to-end-test.sh PATH-TO-folians (exit 77 when goban-original-games is missing).
set -uo pipefail
program="$1"
games=/usr/share/goban
for name in Hon-45-1.sgf Hon-62-3.sgf Hon-50-3.sgf; do
    [ -f "$games/$name" ] || { echo "skip: goban-original-games is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's settings, data and documents stay inside the scratch folder.
export FOLIANS_CONFIG_DIR="$work/config" FOLIANS_DATA_DIR="$work/data"
export FOLIANS_DOCUMENTS_DIR="$work/documents"
mkdir -p "$work/documents"
collection="$work/documents/collection.sgf"
cat "$games/Hon-45-1.sgf" "$games/Hon-62-3.sgf" "$games/Hon-50-3.sgf" >"$collection"
cp "$collection" "$work/original.sgf"
printf '(;GM[1]SZ[9]GN[Pasted]PB[p]PW[q];B[ee];W[gc])\n' >"$work/paste.sgf"
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# The game with the comment ends with "253 moves complete."; A19 and B19 are empty there.
cat >"$work/first.txt" <<EOF
open $collection
sort 122
cmd FindCmd moves complete
point 1 1
press
release
mode 5
point 2 1
press
release
mode 0
info 123 A New Name
cmd 4229
paste $work/paste.sgf
save
settings write
dump
EOF
printf 'settings read\ndump\n' >"$work/second.txt"

first=$("$program" --script "$work/first.txt" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "first start: status $status"
grep -q '^line [0-9]*:' <<<"$first" && fail "first start: a line did not run"
grep -qx "paste $work/paste.sgf: 1 game" <<<"$first" || fail "first start: no game pasted"
grep -qx 'settings written: 1 frame' <<<"$first" || fail "first start: no settings written"
[ -f "$FOLIANS_CONFIG_DIR/windows.xml" ] || fail "no windows.xml in the settings folder"
xmllint --noout "$FOLIANS_CONFIG_DIR/windows.xml" 2>/dev/null || fail "windows.xml is not well-formed"

second=$("$program" --script "$work/second.txt" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "second start: status $status"
grep -qx 'settings read: 1 frame, 1 tab' <<<"$second" || fail "second start: the tab is not back"
shown_first=$(grep '^dump: tab' <<<"$first")
shown_second=$(grep '^dump: tab' <<<"$second")
[ -n "$shown_first" ] && [ "$shown_first" = "$shown_second" ] ||
    fail "second start shows \"$shown_second\", the first showed \"$shown_first\""

# The saved collection against the original, both read afresh and listed game by game: the
# edited game (new white player, more nodes) and the pasted game, nothing else.
listing() {
    "$program" "$1" 2>&1 | awk '/^game [0-9]+:/ { if (g != "") print g; g = $0; next }
                                 g != "" { g = g " | " $0 } END { if (g != "") print g }'
}
changes=$(diff <(listing "$work/original.sgf") <(listing "$collection") | grep -c '^[<>]')
[ "$changes" -eq 3 ] || fail "the saved collection differs in $changes listed lines, not 3"
listing "$collection" | grep -q 'A New Name' || fail "the new game information is not saved"
listing "$collection" | grep -q 'Pasted' || fail "the pasted game is not saved"

if [ "$failures" -ne 0 ]; then
    echo "--- first start"; echo "$first" | tail -30
    echo "--- second start"; echo "$second" | tail -30
    exit 1
fi
echo "ok end to end"
