#!/usr/bin/env bash
# The desktop program with --first-frame ends after its first frame whatever is shown: with a
# message box up at start (a stored book catalogue that is refused), it reports the frame and
# ends with status 0 instead of waiting behind the message box. Each run is given two minutes,
# so that a run that waits fails instead of hanging the suite. The box still up at the end
# answers as it goes with its window: the sanitized build checks that its answer is not
# written into the frame that waited for it and returned (which crashed the program at exit).
# A message about a file just opened waits for that file's window to draw first.
#
#   bash tests/gtk/first-frame-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb dbus-daemon timeout
xvfb_app_session
xvfb_start 701 750 1024x768
start_session_bus
use_scratch_folders
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_stack_use_after_return=1"

# first_frame NAME ARGS...: one run with --first-frame; it must end by itself with status 0
# and report its frame.
first_frame() {
    local name="$1"
    shift
    if ! ends_within 120 "$program" --window --first-frame "$@" > "$work/out.txt" 2> "$work/err.txt"; then
        fail "$name: the program $ended"
        cat "$work/err.txt"
    elif ! grep -q '^first frame [0-9.]* ms' "$work/out.txt"; then
        fail "$name: no first frame reported"
        cat "$work/out.txt"
    else
        echo "ok   $name"
    fi
}

first_frame "library window"
# A catalogue the program refuses: its message box comes up as the program starts.
printf 'this is no property list' > "$work/data/books.plist"
first_frame "message box at start"
# With a book open behind that message box: its window is taken down once at the end.
printf '::book(#b)\n\n::chapter(#c)\n\nA paragraph.\n' > "$work/book.folian"
first_frame "message box at start over a book" "$work/book.folian"
rm -f "$work/data/books.plist"*
# A bad settings value shows its message at start too.
printf '{"BookFontSize": 1e19}' > "$work/config/settings.json"
first_frame "bad settings value over a book" "$work/book.folian"
rm "$work/config/settings.json"

# A game file read with damage: the book of its games draws its first frame before the message
# that names the damage is shown (shown first, the box held a large collection's first page
# back by seconds).
printf '(;GM[1]FF[4]SZ[19]PB[Anna]PB[Bert];B[pd];W[dd])\n' > "$work/damaged.sgf"
first_frame "game file read with damage" "$work/damaged.sgf"
if ! awk '/^message:/ { exit 1 } /^first frame/ { exit 0 }' "$work/out.txt"; then
    fail "game file read with damage: its message was shown before the first frame"
    cat "$work/out.txt"
fi

# Files that do not open: the window shown instead (the library's) is the first frame.
mkfifo "$work/fifo.folian"
first_frame "missing file" "$work/missing.folian"
first_frame "FIFO" "$work/fifo.folian"
first_frame "standard input as -" - < /dev/null
first_frame "standard input as /dev/stdin" /dev/stdin < /dev/null

[ "$failures" -eq 0 ] || exit 1
echo "first frame reported and the program ended in every case"
