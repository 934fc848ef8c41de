#!/usr/bin/env bash
# A book's page in its window under Xvfb, driven from the program's view report
# (FOLIANS_VIEW_RECTS) and its actions on the session bus: the window's class names the
# program; Page Setup and Print are enabled; a picture named by an https:// address is fetched
# from the local HTTPS server and one named by an http:// address is never requested; the
# Markdown copy writes the centred heading as a plain heading line; a click on a diagram shows
# its replay toolbar, whose game-information button shows the game's players; with the sepia
# paper off the header's style icon is drawn, its click opens the font panel and a face chosen
# there changes the page; a book of 1,100 pages in a window of the smallest width shows its
# last footer whole on one line; a window grown and shrunk again comes back to its smallest.
#
#   bash tests/gtk/book-page-test.sh path/to/folians path/to/book_server_demo
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
server_program="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd convert compare dbus-daemon gdbus xprop xclip python3
xvfb_app_session
server_pid=""
http_pid=""
trap 'exec 5>&- 2> /dev/null; [ -n "$http_pid" ] && kill "$http_pid" 2> /dev/null; xvfb_app_cleanup' EXIT
xvfb_start 611 660 1024x768
start_session_bus
use_scratch_folders
export FOLIANS_VIEW_RECTS="$work/rects.txt"
# GLib keeps no frame pointers: full stacks let the leak checker match the program's
# suppressions of what GTK's font chooser keeps for the life of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

# Waits (up to 30 s) until the file holds a line matching the extended pattern.
wait_line() {
    poll 30 grep -Eq -- "$2" "$1" 2> /dev/null
}
# The report's lines of the window titled title (its block, without the "window" line).
lines_of() {
    awk -v t="title=\"$1\"" '/^window / { inside = index($0, t) > 0; next } inside' "$work/rects.txt" 2> /dev/null
}
# Waits (up to 30 s) until the report of window title has a line matching the pattern.
wait_report() {
    poll 30 report_matches "$@"
}
report_matches() {
    lines_of "$1" | grep -Eq -- "$2"
}
# "x y w h" of the first report line of window title matching the pattern.
rect_of() {
    lines_of "$1" | grep -E -m1 -- "$2" | awk '{ print $2, $3, $4, $5 }'
}
# Waits (up to 30 s) until window wid is width x height; WIDTH and HEIGHT are its size.
wait_size() {
    poll 30 sized "$@"
}
sized() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$WIDTH" -eq "$2" ] && [ "$HEIGHT" -eq "$3" ]
}
# Clicks the centre of the first report line of window wid (titled title) matching pattern.
click_report() {
    local x y w h
    read -r x y w h <<< "$(rect_of "$2" "$3")"
    [ -n "${h:-}" ] || { fail "nothing in the report matches '$3'"; return 1; }
    xdotool mousemove --window "$1" $((x + w / 2)) $((y + h / 2)) click 1
}
# The value of a settings key as written ("" when absent).
setting() {
    sed -n "s/^ *\"$1\": *\\(.*\\),\\?\$/\\1/p" "$work/config/settings.json" 2> /dev/null | sed 's/,$//'
}
# Waits until window wid shows something else than the picture before (of the window's size)
# and then settles, into file; 1 when it never changes.
wait_changed() {
    local differ
    for _ in {1..300}; do
        import -window "$1" "$3"
        differ=$(compare -metric AE -fuzz 10% "$3" "$2" null: 2>&1)
        [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -gt 500 ] && { wait_settled "$1" "$3"; return; }
        pause 0.1
    done
    return 1
}
# The number of pixels of the colour (#RRGGBB) in a picture.
colour_count() {
    convert "$1" -fuzz 2% -fill black -opaque "#$2" -fill white +opaque black -negate \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2> /dev/null
}
# Width and height of what is drawn (not the background) in the rectangle x y w h of a picture.
ink_size() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 15% -trim -format "%w %h" info: 2> /dev/null
}

# The HTTPS server (the store's test server, trusted through the store's CA setting) and a
# plain HTTP server; both write the requests they get.
mkdir -p "$work/server"
exec 5> >("$server_program" "$work/server" > "$work/server.txt" 2> "$work/server.err")
server_pid=$!
wait_line "$work/server.txt" "^ca " || { fail "the HTTPS server did not start"; cat "$work/server.err"; exit 1; }
host=$(sed -n 's/^host //p' "$work/server.txt")
ca=$(sed -n 's/^ca //p' "$work/server.txt")
python3 -u -c '
import http.server
class Recorder(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print("request", self.path)
        self.send_response(404)
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Recorder)
print("port", server.server_address[1])
server.serve_forever()' > "$work/http.txt" 2> "$work/http.err" &
http_pid=$!
wait_line "$work/http.txt" "^port " || { fail "the HTTP server did not start"; cat "$work/http.err"; exit 1; }
http_port=$(sed -n 's/^port //p' "$work/http.txt")

cat > "$work/config/settings.json" << JSON
{
  "StoreBookHost": "$host",
  "StoreWebHost": "127.0.0.1",
  "StoreCaBundle": "$ca",
  "StoreTimeoutSeconds": 5,
  "MacBooksShowLibrary": 0,
  "BookSepia": 0,
  "BookNumColumns": 1
}
JSON
title="Window Points"
cat > "$work/points.folian" << BOOK
::book(#points) format=1
title="$title"

::chapter(#preface)
::h1 Preface

::img url="http://127.0.0.1:$http_port/plain.png" ca="Over plain http"

::img url="https://$host/books/images/kv0001_tn.jpg" ca="Over https"

::chapter(#game)
::h2 A game

::go(#g) sz=9 ab=C3D3 aw=C4E4 pl=b mv="E3 F4 E5 F5" pb="Black Stone" pw="White Stone" ev="Window Cup"

::dia(#d1) at=0 ca="Click to replay"
BOOK

"$program" --window "$work/points.folian" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wid=$(window "$title") || { fail "no book window titled $title"; cat "$work/err.txt"; exit 1; }
wait_report "$title" "^page " || fail "no page in the view report"

# The window's class names the program as its desktop entry does.
wm_class=$(xprop -id "$wid" WM_CLASS 2> /dev/null)
[ "$wm_class" = 'WM_CLASS(STRING) = "org.folians.Folians", "org.folians.Folians"' ] ||
    fail "the book window's class is: $wm_class"

# Page Setup and Print are enabled: the book can be printed.
xdotool windowfocus --sync "$wid"
wait_enabled 4913 || fail "Page Setup is not enabled: $(actions Describe cmd-4913 2>&1)"
wait_enabled 4915 || fail "Print is not enabled: $(actions Describe cmd-4915 2>&1)"

# The https picture is fetched and shown (the server's is 160 x 240 of #282828) without
# anything else laying the page out again; the http one is never requested (checked at the end).
wait_line "$work/server.txt" "^request image:kv0001_tn.jpg$" || fail "the https picture was not requested"
for _ in {1..100}; do
    import -window "$wid" "$work/pictures.png"
    shown=$(colour_count "$work/pictures.png" 282828)
    [ "${shown:-0}" -ge 20000 ] && break
    pause 0.2
done
[ "${shown:-0}" -ge 20000 ] || fail "the https picture is not shown ($shown of its pixels)"

# The Markdown copy: the centred heading is a heading line and nothing else.
actions Activate cmd-4885 '[]' '{}' > /dev/null || fail "Copy as Markdown could not be chosen"
markdown_copied() {
    clipboard_text > "$work/book.md"
    grep -q "Preface" "$work/book.md"
}
poll 30 markdown_copied
grep -qx '# <a id="preface"></a>\*\*Preface\*\*' "$work/book.md" ||
    fail "the heading's Markdown is: $(grep Preface "$work/book.md")"
grep -n '^#.*<p ' "$work/book.md" && fail "a heading line holds a paragraph mark"

# The game's page: a click on the diagram shows the replay toolbar; its game-information
# button shows the players.
xdotool windowfocus --sync "$wid" key Right
wait_report "$title" "^diagram " || fail "no diagram on the second page"
click_report "$wid" "$title" "^diagram "
wait_report "$title" "^replaybutton .* image=game-info-circle enabled=1$" ||
    fail "no enabled game-information button: $(lines_of "$title" | grep replaybutton)"
popover_before=$(shown_windows)
click_report "$wid" "$title" "^replaybutton .* image=game-info-circle "
if wait_menu "$popover_before"; then
    import -window root "$work/game-info.png"
else
    fail "no game information came"
fi
for name in "Black Stone" "White Stone" "Window Cup"; do
    wait_report popover "^gameinfo .*$name" || fail "the game information lacks $name: $(lines_of popover)"
done
xdotool key Escape
wait_menu_gone "$popover_before" || fail "the game information stayed"

# Back on the first page: the style icon shows without the sepia paper, its click opens the
# font panel, and a monospaced face chosen there changes the page.
xdotool windowfocus --sync "$wid" key Home
wait_report "$title" "^page .* number=1$" || fail "Home did not go back to the first page"
wait_report "$title" "^styleicon " || fail "no style icon in the header"
wait_settled "$wid" "$work/serif.png" || fail "the first page did not settle"
import -window root "$work/screen.png"
click_report "$wid" "$title" "^styleicon "
fonts=$(window Fonts) || fail "the style icon opened no font panel"
if [ -n "$fonts" ]; then
    # Each step once the panel has drawn what the last one did: a window not drawn yet shows
    # what lies under it.
    eval "$(xdotool getwindowgeometry --shell "$fonts")"
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/under-fonts.png"
    wait_changed "$fonts" "$work/under-fonts.png" "$work/fonts.png" || fail "the font panel was never drawn"
    xdotool windowfocus --sync "$fonts" type "Sans Mono"
    # The list holds the four faces of DejaVu Sans Mono alone once the panel has filled it and
    # searched (a click before would land on an empty or unfiltered list).
    wait_font_matches "$fonts" 4 || fail "the font panel did not search"
    wait_settled "$fonts" "$work/fonts-found.png" || true

    # A double click on the list's first match (its row lies under the search field) chooses it.
    xdotool mousemove --window "$fonts" 100 65 click --repeat 2 --delay 80 1
    wait_gone Fonts || fail "the font panel stayed"
fi
face_stored() { [ "$(setting BookFontFace)" = '"DejaVu Sans Mono"' ]; }
poll 60 face_stored || fail "the face stored is $(setting BookFontFace)"
for _ in {1..30}; do
    wait_settled "$wid" "$work/mono.png"
    changed=$(compare -metric AE -fuzz 10% "$work/serif.png" "$work/mono.png" null: 2>&1)
    [[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt 2000 ] && break
    pause 0.2
done
[[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt 2000 ] || fail "the chosen face changed $changed pixels of the page"

# The window at its smallest: 320 wide (the toolbar scrolls); the first footer, in the
# monospaced face, is the measure for the long book's. The X window takes the 100 x 100 asked at
# once and the program sizes it to its smallest a moment later: the width is waited for.
xdotool windowsize "$wid" 100 100
wide() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$WIDTH" -eq "$2" ]
}
poll 60 wide "$wid" 320 || fail "the smallest book window is $WIDTH wide, not 320"
wait_report "$title" "^page .* 320 [0-9]+ number=1$" || fail "the page is not 320 wide: $(lines_of "$title" | grep '^page')"
wait_report "$title" '^footer .*"Page 1 of [0-9]"$' || fail "no first footer: $(lines_of "$title" | grep '^footer')"
wait_settled "$wid" "$work/narrow.png"
eval "$(xdotool getwindowgeometry --shell "$wid")"
smallest_height=$HEIGHT
read -r short_text <<< "$(lines_of "$title" | sed -n 's/^footer .*"\(.*\)"$/\1/p' | head -1)"
read -r short_width short_height <<< "$(ink_size "$work/narrow.png" $(rect_of "$title" '^footer '))"

# A book of 1,100 pages, opened in the running program, at the same width: its last footer
# is one line, as wide for its characters as the short one (the face is monospaced).
long="A Long Book"
python3 - "$work/long.folian" << 'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write('::book(#long) format=1\ntitle="A Long Book"\n\n')
    for i in range(1, 1101):
        f.write(f"::chapter(#c{i})\n::h1 Chapter {i}\n\nThe text of chapter {i}.\n\n")
PY
ends_within 60 "$program" --window "$work/long.folian" > "$work/second.txt" 2>&1 ||
    fail "the second start handing the long book $ended"
lid=$(window "$long") || fail "no window for the long book"
if [ -n "$lid" ]; then
    # Resized once its first page shows; again if a loaded machine let the window's own sizing
    # come after the request.
    wait_report "$long" "^page .* number=1$" || fail "the long book shows no page"
    for _ in 1 2 3; do
        xdotool windowsize "$lid" 100 100
        wait_report "$long" "^page .* 320 [0-9]+ number=1$" && break
    done
    lines_of "$long" | grep -Eq "^page .* 320 [0-9]+ number=1$" ||
        fail "the long book's page is not 320 wide: $(lines_of "$long" | grep '^page' | tail -1)"
    xdotool windowfocus --sync "$lid" key End
    wait_report "$long" '^footer .*"Page 1100 of 1100"$' ||
        fail "no footer of the last page: $(lines_of "$long" | grep -E '^(page|footer)')"
    wait_settled "$lid" "$work/long.png"
    read -r long_width long_height <<< "$(ink_size "$work/long.png" $(rect_of "$long" '^footer '))"
    # Whole: at least 90 % of the width its 17 characters take beside the short footer's.
    wanted=$((short_width * 17 * 9 / (${#short_text} * 10)))
    [ "${long_width:-0}" -ge "$wanted" ] ||
        fail "the footer 'Page 1100 of 1100' is drawn $long_width wide, '$short_text' $short_width: cut"
    [ "${long_height:-99}" -le $((short_height + 2)) ] ||
        fail "the footer 'Page 1100 of 1100' is $long_height high, '$short_text' $short_height: not one line"
fi

# Grown and shrunk again, the window comes back to its smallest size, not to the size asked.
xdotool windowsize "$wid" 700 700
wait_size "$wid" 700 700 || fail "the book window did not grow: $WIDTH x $HEIGHT"
xdotool windowsize "$wid" 100 100
wait_size "$wid" 320 "$smallest_height" ||
    fail "shrunk again, the book window is $WIDTH x $HEIGHT, not 320 x $smallest_height"

[ -z "$(grep '^request' "$work/http.txt")" ] || fail "the http picture was requested: $(grep '^request' "$work/http.txt")"
xdotool windowfocus --sync "$wid" key ctrl+q
finish_app "book page: class, Page Setup, https picture only ($shown pixels), Markdown heading, replay game information, a face from the style icon's panel ($changed pixels), footer '$short_text' $short_width px and 'Page 1100 of 1100' ${long_width:-?} px at 320 wide"
