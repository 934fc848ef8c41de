#!/usr/bin/env bash
# The desktop files: the entry validates; installed for a scratch user they make the program
# the default for SGF files, so that `gio open` of a real game starts it with the game's window,
# and a second file opened while it runs opens in the same process.
#
#   bash tests/gtk/desktop-test.sh path/to/folians path/to/games.sgf
#
# Exit 77 (skipped) only when the desktop tools, Xvfb or D-Bus are missing or cannot start.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sample="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool dbus-daemon desktop-file-validate update-mime-database xdg-mime gio pgrep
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
export HOME="$work/home" XDG_DATA_DIRS="/usr/share"
mkdir -p "$HOME"
bash "$here/../../scripts/install-desktop.sh" "$program" > "$work/install.txt" 2>&1 ||
    { fail "the desktop files did not install"; cat "$work/install.txt"; }
cp "$sample" "$work/first.sgf"
cp "$sample" "$work/second.sgf"
kind() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
[ "$(kind "$work/first.sgf")" = "application/x-go-sgf" ] || fail "an SGF file is $(kind "$work/first.sgf")"
[ "$(xdg-mime query default application/x-go-sgf)" = "org.folians.Folians.desktop" ] ||
    fail "the default for SGF files is $(xdg-mime query default application/x-go-sgf)"

xvfb_start 251 300 1024x768
start_session_bus
# Waits for a window titled exactly title; whether one came.
has_window() {
    for _ in $(seq 100); do
        [ -n "$(xdotool search --name "^$1\$" 2> /dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}
ours() {
    for pid in $(pgrep -f "folians --window" 2> /dev/null); do
        grep -qz "FOLIANS_CONFIG_DIR=$work/config" "/proc/$pid/environ" 2> /dev/null && echo "$pid"
    done
}
gio open "$work/first.sgf" || fail "gio open of a game failed"
has_window first.sgf || fail "no window for the game gio opened"
first=$(ours)
gio open "$work/second.sgf" || fail "gio open of a second game failed"
has_window second.sgf || fail "no window for the second game"
# The second start hands its file over and ends.
for _ in $(seq 100); do [ "$(ours)" = "$first" ] && break; sleep 0.1; done
[ "$(ours)" = "$first" ] || fail "the second game started another process: $(ours | tr '\n' ' ')"
if [ "$failures" -gt 0 ]; then exit 1; fi
echo "desktop files: valid, installed, the default for SGF, one process for two games"
