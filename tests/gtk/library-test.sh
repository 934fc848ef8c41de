#!/usr/bin/env bash
# The library window of the desktop program under Xvfb against the local book server, driven
# by xdotool: the store grid shows the catalogue's books with the thumbnails the server sends
# on the paper-coloured background; a single click on a cover does nothing; a double-click
# downloads the sample and opens it in a book window; a sample the server does not have gives
# the message that it could not be loaded, and with the server's web site unreachable the
# message that the server cannot be reached. Screenshots go to the temporary folder.
#
#   bash tests/gtk/library-test.sh path/to/folians path/to/book_server_demo
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
server_program="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd convert dbus-daemon
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
bus_pid=""
server_pid=""
cleanup() {
    [ -n "$app_pid" ] && stop_child "$app_pid"
    [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null
    exec 5>&- 2> /dev/null
    wait 2> /dev/null
    [ -n "${FOLIANS_KEEP_WORK:-}" ] && cp -r "$work" "$FOLIANS_KEEP_WORK"
    rm -rf "$work"
}
trap cleanup EXIT

xvfb_start 411 460 1024x768
start_session_bus
use_scratch_folders

wait_for() {  # file pattern
    for _ in {1..150}; do
        grep -q -- "$2" "$1" 2> /dev/null && return 0
        pause 0.1
    done
    fail "no line '$2' in $(basename "$1")"
    return 1
}
# The first pixel of the colour (#RRGGBB) in a picture, as "x y"; empty when there is none.
find_colour() {
    convert "$1" -depth 8 txt:- | grep -m1 -i " #$2" | sed -n 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/p'
}
# Starts the program with the store aimed at the server (web site: webhost).
start_program() {
    cat > "$work/config/settings.json" << JSON
{
  "StoreBookHost": "$host",
  "StoreWebHost": "$1",
  "StoreCaBundle": "$ca",
  "StoreTimeoutSeconds": 5,
  "MacBooksShowLibrary": 1,
  "BookInStore": 1,
  "BookSepia": 1
}
JSON
    "$program" --window > "$work/out.txt" 2> "$work/err.txt" &
    app_pid=$!
    wait_for "$work/out.txt" "^ready$" || { cat "$work/err.txt"; exit 1; }
}
stop_program() {
    xdotool windowfocus --sync "$library" key ctrl+q
    wait_child "$app_pid" 30 || fail "the program told to quit $ended"
    app_pid=""
    if grep -E "AddressSanitizer|runtime error|Gtk-(WARNING|CRITICAL)" "$work/err.txt"; then
        fail "errors or GTK warnings on standard error"
    fi
}
# Without a window manager GTK may not draw again until the window changes: a resize (to the
# width given) makes it draw and lay out what the views hold.
redraw() {
    xdotool windowsize "$library" "$1" 560
    for _ in {1..100}; do
        eval "$(xdotool getwindowgeometry --shell "$library")"
        [ "$WIDTH" = "$1" ] && break
        pause 0.1
    done
    wait_settled "$library" "$work/settled.png"
}
# Answers the message dialog showing the text with Return.
answer_message() {  # text [tries of 10 s]
    local dialog=""
    for _ in $(seq "${2:-1}"); do dialog=$(window "Folians") && break; done
    [ -n "$dialog" ] || { fail "no message '$1'"; return 1; }
    import -window "$dialog" "$work/message.png"
    xdotool windowfocus --sync "$dialog" key Return
    for _ in {1..50}; do xdotool search --name '^Folians$' > /dev/null 2>&1 || break; pause 0.1; done
}

# The server: its catalogue is the data folder's, its requests go to server.txt.
exec 5> >("$server_program" "$work/data" > "$work/server.txt" 2> "$work/server.err")
server_pid=$!
wait_for "$work/server.txt" "^ca " || { cat "$work/server.err"; exit 1; }
host=$(sed -n 's/^host //p' "$work/server.txt")
ca=$(sed -n 's/^ca //p' "$work/server.txt")

start_program "127.0.0.1"
library=$(window "Library") || { fail "no library window"; exit 1; }
# The thumbnails come from the server.
for name in kv0001 kv0002 kv0003 kv0004; do wait_for "$work/server.txt" "^request image:${name}_tn.jpg$"; done
redraw 730
import -window "$library" "$work/store.png"
cp "$work/store.png" /tmp/folians-library-store.png
for colour in 282828 5A5A5A 8C8C8C BEBEBE F5EBD9; do
    [ -n "$(find_colour "$work/store.png" "$colour")" ] || fail "no #$colour in the store grid"
done
read -r x1 y1 <<< "$(find_colour "$work/store.png" 282828)"
read -r x2 y2 <<< "$(find_colour "$work/store.png" 5A5A5A)"
# Into the covers, away from their edges.
x1=$((x1 + 40)); y1=$((y1 + 40)); x2=$((x2 + 40)); y2=$((y2 + 40))
echo "covers at $x1,$y1 and $x2,$y2"

# A single click does nothing.
xdotool mousemove --window "$library" "$x1" "$y1" click 1
pause 1.5
grep -q "^request sample" "$work/server.txt" && fail "a single click asked for a sample"
# A double-click fetches the sample and hands it to the documents: the book's window opens
# (closed again, so that the library is in front for the next click).
xdotool mousemove --window "$library" "$x1" "$y1" click --repeat 2 --delay 80 1
wait_for "$work/server.txt" "^request sample:kv0001$"
for _ in {1..50}; do [ -f "$work/data/kv0001_sample.folian" ] && break; pause 0.1; done
[ -f "$work/data/kv0001_sample.folian" ] || fail "the sample was not stored"
if sample=$(window "kv0001_sample.folian"); then
    import -window "$sample" /tmp/folians-library-opened.png 2> /dev/null
    xdotool windowfocus --sync "$sample" key ctrl+w
    for _ in {1..50}; do xdotool search --name '^kv0001_sample.folian$' > /dev/null 2>&1 || break; pause 0.1; done
else
    fail "no window for the sample handed to the documents"
fi

# kv0002's sample is listed but the server does not have it: the sample could not be loaded.
xdotool mousemove --window "$library" "$x2" "$y2" click --repeat 2 --delay 80 1
wait_for "$work/server.txt" "^request sample:kv0002$"
answer_message "sample not loaded"
cp "$work/message.png" /tmp/folians-library-473.png 2> /dev/null
[ -f "$work/data/kv0002_sample.folian" ] && fail "a sample the server did not send was stored"

# The toolbar's Library segment shows the account's books (none here), Store the store again.
xdotool mousemove --window "$library" 43 44 click 1
redraw 740
import -window "$library" "$work/library.png"
cp "$work/library.png" /tmp/folians-library-library.png
[ -n "$(find_colour "$work/library.png" 282828)" ] && fail "the empty library shows covers"
[ -n "$(find_colour "$work/library.png" F5EBD9)" ] || fail "no paper colour in the library"
grep -q '"BookInStore": 0' "$work/config/settings.json" || fail "the library mode was not kept"
xdotool mousemove --window "$library" 115 44 click 1
redraw 730
import -window "$library" "$work/store-again.png"
[ -n "$(find_colour "$work/store-again.png" 5A5A5A)" ] || fail "the store's covers did not come back"

# Sepia Pages in the View menu turns the paper colour off: the grid is white at once.
xdotool mousemove --window "$library" 165 11 click 1
pause 0.5
xdotool mousemove --window "$library" 219 134 click 1
redraw 740
import -window "$library" "$work/white.png"
cp "$work/white.png" /tmp/folians-library-white.png
[ -n "$(find_colour "$work/white.png" F5EBD9)" ] && fail "the paper colour stayed"
[ -n "$(find_colour "$work/white.png" 5A5A5A)" ] || fail "the covers went with the paper colour"
stop_program

# The server's web site cannot be reached: the other message.
start_program "no-such-host.invalid"
library=$(window "Library") || { fail "no library window"; exit 1; }
redraw 730
# On a busy machine the grid may not be filled when the first double-click comes: it is given
# again while no message shows (name resolution may take its time too).
for _ in 1 2 3 4; do
    xdotool mousemove --window "$library" "$x2" "$y2" click --repeat 2 --delay 80 1
    window "Folians" > /dev/null && break
done
answer_message "server not reachable" 4
cp "$work/message.png" /tmp/folians-library-467.png 2> /dev/null
stop_program

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "library window: all passed"
