#!/usr/bin/env bash
# The desktop files: the entry validates; installed for a scratch user they make the program
# the default for every kind it opens (a zip is a book package only by its name), so that `gio
# open` of a real game starts it with the game shown as a book in a book window (named after the
# file: the book of a game file has no title), and a second game, a book and a book package (their windows named after the
# book's title) opened while it runs open in the same process; a package of large pictures
# is read while its windows answer keys. Files that cannot open
# (damaged, binary, empty, a folder, unreadable) give a message and no window, and the program
# goes on.
#
#   bash tests/gtk/desktop-test.sh path/to/folians path/to/games.sgf [path/to/book.folian]
#
# Exit 77 (skipped) only when the desktop tools, Xvfb or D-Bus are missing or cannot start.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sample="$2"
book="${3:-$(dirname "$0")/../../samples/sample.folian}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool dbus-daemon desktop-file-validate update-mime-database xdg-mime gio pgrep python3
work=$(mktemp -d)
xvfb_pid=""
bus_pid=""
cleanup() {
    # The program the desktop started: found by its scratch settings folder.
    for pid in $(pgrep -f "folians --window" 2> /dev/null); do
        grep -qz "FOLIANS_CONFIG_DIR=$work/config" "/proc/$pid/environ" 2> /dev/null && kill "$pid"
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

desktop-file-validate "$here/../../desktop/org.folians.Folians.desktop" || fail "the desktop entry does not validate"
use_scratch_folders
export HOME="$work/home" XDG_DATA_DIRS="/usr/share" FOLIANS_VIEW_RECTS="$work/rects.txt"
mkdir -p "$HOME"
bash "$here/../../scripts/install-desktop.sh" "$program" > "$work/install.txt" 2>&1 ||
    { fail "the desktop files did not install"; cat "$work/install.txt"; }
cp "$sample" "$work/first.sgf"
cp "$sample" "$work/second.sgf"
kind() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
[ "$(kind "$work/first.sgf")" = "application/x-go-sgf" ] || fail "an SGF file is $(kind "$work/first.sgf")"
[ "$(xdg-mime query default application/x-go-sgf)" = "org.folians.Folians.desktop" ] ||
    fail "the default for SGF files is $(xdg-mime query default application/x-go-sgf)"
# Every kind the program opens is registered and ours by default; a zip without the package
# ending is any zip, not a book package (the desktop must not offer it to the program).
mkdir -p "$work/kinds"
printf 'PK\003\004\024\000\000\000' > "$work/kinds/archive"
cp "$work/kinds/archive" "$work/kinds/book.folianz"
for name in games.ugf games.ngf games.index.kvd; do printf 'x\001\002' > "$work/kinds/$name"; done
while read -r name expected; do
    got=$(kind "$work/kinds/$name")
    [ "$got" = "$expected" ] || fail "$name is typed $got, not $expected"
    case "$expected" in
        application/x-go-* | application/x-folians-*)
            [ "$(xdg-mime query default "$expected")" = "org.folians.Folians.desktop" ] ||
                fail "the default for $expected is $(xdg-mime query default "$expected")" ;;
    esac
done << 'KINDS'
archive application/zip
book.folianz application/x-folians-book-package
games.ugf application/x-go-ugf
games.ngf application/x-go-ngf
games.index.kvd application/x-folians-game-library
KINDS

xvfb_start 251 300 1024x768
start_session_bus
# Waits for count (default 1) windows titled exactly title; whether they came.
has_window() {
    for _ in {1..100}; do
        [ "$(xdotool search --name "^$1\$" 2> /dev/null | wc -l)" -ge "${2:-1}" ] && return 0
        pause 0.1
    done
    return 1
}
# The title of the sample book.
book_title=$(sed -n 's/^title="\(.*\)"$/\1/p' "$book" | head -1)
ours() {
    for pid in $(pgrep -f "folians --window" 2> /dev/null); do
        grep -qz "FOLIANS_CONFIG_DIR=$work/config" "/proc/$pid/environ" 2> /dev/null && echo "$pid"
    done
}
# The program's output (the files it is handed) goes to out.txt: gio's output is the program's.
# gio, and each second start of the program, should end by itself: each is given 60 s.
ends_within 60 gio open "$work/first.sgf" > "$work/out.txt" || fail "gio open of a game $ended"
has_window first.sgf || fail "no window for the game gio opened"
first=$(ours)
ends_within 60 gio open "$work/second.sgf" || fail "gio open of a second game $ended"
has_window second.sgf || fail "no window for the second game"
# The second start hands its file over and ends: only the first process is left.
only_first() {
    for _ in {1..100}; do [ "$(ours)" = "$first" ] && return 0; pause 0.1; done
    fail "$1: $(ours | tr '\n' ' ')"
}
only_first "the second game started another process"

# A book: the default for book sources too; its window in the same process.
cp "$book" "$work/lessons.folian"
[ "$(kind "$work/lessons.folian")" = "application/x-folians-book" ] ||
    fail "a book source is $(kind "$work/lessons.folian")"
ends_within 60 gio open "$work/lessons.folian" || fail "gio open of a book $ended"
has_window "$book_title" || fail "no window for the book gio opened"
only_first "the book started another process"

# A package of large pictures (20 copies of a 7000 x 7000 one), handed to the running program:
# the windows answer while it is read (a key turns the book's page), and its window comes.
picture_package "$work/pictures.folianz" 20 "Twenty Pictures"
lessons=$(window "$book_title") || fail "the book's window is not shown"
page_is() {
    awk -v t="title=\"$book_title\"" '/^window / { inside = index($0, t) > 0; next }
        inside && /^page / { print $NF }' "$work/rects.txt" 2> /dev/null | grep -qx "number=$1"
}
poll 60 page_is 1 || fail "the book does not show its first page: $(grep '^page' "$work/rects.txt")"
# The second start is not waited for yet: it may wait for the program's answer to the hand-over.
"$program" --window "$work/pictures.folianz" > "$work/handed.txt" 2>&1 &
second_start=$!
# Told by the program as it takes the files over, before it reads them.
poll 60 grep -q "^open .*/pictures.folianz\$" "$work/out.txt" ||
    fail "the program was not handed the package: $(cat "$work/out.txt")"
xdotool windowfocus --sync "$lessons" key End
# The key's page, or the package's window, whichever comes first. Both come within 150 s of the key: with
# the wait for the second start after them, well within the test's 300 s.
turned_or_read() {
    shown_titled "Twenty Pictures" && { came=package; return 0; }
    page_is 1 && return 1
    came=page
}
came=""
read_by=$((SECONDS + 150))
poll 150 turned_or_read || fail "End did not turn the page, nor did the package's window come, within 150 s"
# The package's pictures are decoded only when a page draws them, so its read may end first;
# End is answered either way.
[ "$came" = package ] && { poll 60 not page_is 1 || fail "End was not answered once the package was read"; }
poll $((read_by - SECONDS)) shown_titled "Twenty Pictures" ||
    fail "no window for the package of large pictures within 150 s of the key"
# Once the package's window is shown, the second start ends (60 s from then).
wait_child "$second_start" 60 || fail "the second start handing the package $ended"
only_first "the package of large pictures started another process"

# A book package (the book source in a zip archive): its window too.
python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w').write(sys.argv[2], 'lessons.folian')" \
    "$work/packed.folianz" "$book"
[ "$(kind "$work/packed.folianz")" = "application/x-folians-book-package" ] ||
    fail "a book package is $(kind "$work/packed.folianz")"
ends_within 60 gio open "$work/packed.folianz" || fail "gio open of a book package $ended"
has_window "$book_title" 2 || fail "no window for the book package gio opened"
only_first "the book package started another process"

# Files that cannot open, handed to the running program: a message, no window, no crash.
{ printf '(;GM[1]SZ[19]'; head -c 3000 /dev/urandom; } > "$work/damaged.sgf"
head -c 2000 /dev/urandom > "$work/binary.sgf"
: > "$work/empty.sgf"
mkdir "$work/folder.sgf"
printf '(;GM[1]SZ[19];B[aa])' > "$work/unreadable.sgf"
chmod 000 "$work/unreadable.sgf"
bad=(damaged.sgf binary.sgf empty.sgf folder.sgf)
# Root reads every file: the unreadable one is tried only by other users.
[ "$(id -u)" -ne 0 ] && bad+=(unreadable.sgf)
for name in "${bad[@]}"; do
    ends_within 60 "$program" --window "$work/$name" > "$work/handed.txt" 2>&1 ||
        fail "the second start handing $name $ended"
    message=""
    for _ in {1..300}; do
        message=$(xdotool search --onlyvisible --name '^Folians$' 2> /dev/null | head -1)
        [ -n "$message" ] && break
        pause 0.1
    done
    [ -n "$message" ] || fail "no message about $name"
    [ -z "$(xdotool search --name "^$name\$" 2> /dev/null)" ] || fail "a window for $name"
    [ -n "$message" ] && xdotool windowfocus --sync "$message" key Return
    wait_gone Folians || fail "the message about $name stayed"
    only_first "after $name, not the first process alone"
done
chmod 600 "$work/unreadable.sgf"
if [ "$failures" -gt 0 ]; then exit 1; fi
echo "desktop files: valid, installed, the default for SGF and books, one process for two games, a book and a package; ${#bad[@]} files refused with a message"
