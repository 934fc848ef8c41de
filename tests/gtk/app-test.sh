#!/usr/bin/env bash
# The desktop program under Xvfb on a private D-Bus session bus, driven by xdotool: messages a
# script queues appear one after another and Return answers OK (its effect lands in the
# settings); the window's class names the program as its desktop entry; the View menu opens by a click and by keys (screenshots against a golden picture
# taken with the same GTK version); Ctrl+plus and a coordinates item change the settings, the
# item shows ticked; an engine another program adds to the settings file is taken over once the
# file settles; a second start hands its file to the first, and with --edit-games its game file
# opens in a game window there; Ctrl+Q quits with status 0
# (leak-free under the sanitizers), without GTK warnings. Bad input: a missing language file
# or display stops the program with a message and status 4; a settings file made garbage by
# another program is kept aside, the settings in use written back.
#
#   bash tests/gtk/app-test.sh path/to/folians
#
# Exit 77 (skipped) only when Xvfb, D-Bus or their helpers are missing or cannot start here.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool import xwd compare dbus-daemon xprop gdbus
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
bus_pid=""
cleanup() {
    [ -n "$app_pid" ] && stop_child "$app_pid"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

xvfb_start 141 190 1024x768
# A private session bus: the one-instance rule and the second start go through it.
start_session_bus
use_scratch_folders

# Waits until the file holds a line matching the pattern (a guard, not a measured time).
wait_for() {
    poll 30 grep -q -- "$2" "$1" 2> /dev/null && return 0
    fail "no line '$2' in $(basename "$1")"
    return 1
}
# The settings value of key, "" when it is not there.
setting() {
    sed -n "s/^ *\"$1\": *\\([^,]*\\),\\?\$/\\1/p" "$work/config/settings.json" 2> /dev/null
}
setting_is() {
    [ "$(setting "$1")" = "$2" ]
}
# Waits until setting key has value.
wait_setting() {
    poll 30 setting_is "$@" && return 0
    fail "setting $1 is '$(setting "$1")', not $2"
}
# Compares a crop of the screen with a golden picture when the GTK version is the golden's.
# The screen is taken again until it matches (a guard for a loaded machine, up to 10 s); with
# "quiet" as fourth argument a mismatch is only returned, not counted as a failure.
gtk_version=$(pkg-config --modversion gtk4 2> /dev/null)
compare_golden() {  # name geometry [how: the picture's name gets -how] [quiet]
    local shot="$1${3:+-$3}"
    local golden="$here/goldens/$1.png"
    if [ ! -f "$golden" ] || [ "$(cat "$here/goldens/gtk-version.txt" 2> /dev/null)" != "$gtk_version" ]; then
        import -window root -crop "$2" +repage "$work/$shot.png"
        echo "note: $shot not compared (golden taken with GTK $(cat "$here/goldens/gtk-version.txt" 2> /dev/null), here $gtk_version)"
        cp "$work/$shot.png" "/tmp/folians-$shot.png" 2> /dev/null
        return 0
    fi
    # A menu may show its first item selected or not (GTK selects it when the menu takes the
    # keyboard focus, which a loaded machine sometimes leaves to the window): either picture
    # passes where both are kept.
    local differing other
    for _ in {1..20}; do
        import -window root -crop "$2" +repage "$work/$shot.png"
        # The main golden last: a failure reports the count against it.
        for other in "$here/goldens/$1-unselected.png" "$golden"; do
            [ -f "$other" ] || continue
            differing=$(compare -metric AE -fuzz 10% "$work/$shot.png" "$other" "$work/$shot-diff.png" 2>&1)
            [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le 200 ] && return 0
        done
        pause 0.5
    done
    [ "${4:-}" = quiet ] && return 1
    fail "$shot differs from its golden picture in $differing pixels (at most 200)"
    cp "$work/$shot.png" "$work/$shot-diff.png" /tmp/ 2> /dev/null
    return 1
}

# The starts that should end by themselves (bad input, a second start handing over its file) are
# given 60 s: one that does not end fails saying so instead of waiting for ctest's limit.

# Bad input first: without its texts the program does not start.
FOLIANS_RESOURCE_DIR="$work/nothing" ends_within 60 "$program" --window > "$work/notexts.out" 2> "$work/notexts.err"
[ $? -eq 4 ] || fail "with a missing language file the program $ended, not with status 4"
grep -q "language.tmx" "$work/notexts.err" || fail "no message naming the missing language file"

# Without a display it says so and ends with status 4.
ends_within 60 env -u DISPLAY "$program" --window > /dev/null 2> "$work/nodisplay.err"
[ $? -eq 4 ] || fail "without a display the program $ended, not with status 4"
grep -q "display" "$work/nodisplay.err" || fail "no message about the missing display"

# The program with a script that queues two messages: a question (507, keep the text within
# the window's width, for the value -20) and a plain message.
printf 'post 507 2 -20\npost 0 0 0 Second message\n' > "$work/script.txt"
"$program" --window --script "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt" &
app_pid=$!
wait_for "$work/out.txt" "^ready$" || { cat "$work/err.txt"; exit 1; }
library=$(window "Library") || { fail "no library window"; exit 1; }
# The windows' class is the desktop entry's name, so that a taskbar matches them to it.
wm_class=$(xprop -id "$library" WM_CLASS 2> /dev/null)
[ "$wm_class" = 'WM_CLASS(STRING) = "org.folians.Folians", "org.folians.Folians"' ] ||
    fail "the library window's class is '$wm_class', not the desktop entry's name"
dialog=$(window "Folians") || fail "no dialog for the first message"
import -window root "$work/first.png"
xdotool windowfocus --sync "$dialog" key Return
wait_setting MaxWidth 20
# The second message comes once the first is answered.
for _ in {1..300}; do
    second=$(xdotool search --name "^Folians\$" 2> /dev/null | head -1)
    [ -n "$second" ] && [ "$second" != "$dialog" ] && break
    pause 0.1
done
[ -n "${second:-}" ] && [ "$second" != "$dialog" ] || fail "no dialog for the second message"
xdotool windowfocus --sync "$second" key Return
wait_gone "Folians" || fail "a message is still open"

# The View menu by a click, then by keys (F10 opens the menu bar at its first menu).
before=$(shown_windows)
xdotool mousemove --window "$library" 165 11 click 1
wait_menu "$before" || fail "no View menu after a click"
compare_golden view-menu 240x495+139+22
xdotool key Escape
wait_menu_gone "$before" || fail "the View menu did not close"
# The pointer away from the menu bar, so that only the keys choose the menu.
xdotool mousemove --window "$library" 400 300
# Each key goes once the menu it acts on is shown; F10 sent before the menu bar took the focus
# is lost on a loaded machine: once more then.
for attempt in 1 2; do
    xdotool windowfocus --sync "$library" key F10
    if wait_menu "$before"; then
        for _ in 1 2 3; do
            left=$X
            xdotool key Right
            wait_menu "$before" "$left" || break
        done
    fi
    [ "$attempt" = 2 ] && { compare_golden view-menu 240x495+139+22 keys; break; }
    compare_golden view-menu 240x495+139+22 keys quiet && break
    xdotool key Escape Escape
    wait_menu_gone "$before"
done
xdotool key Escape Escape
wait_menu_gone "$before" || fail "the View menu did not close after the keys"

# Ctrl+plus makes the book text larger; a coordinates item is chosen and then shows ticked.
size=$(setting BookFontSize)
xdotool windowfocus --sync "$library" key ctrl+plus
wait_setting BookFontSize $(( ${size:-20} + 1 ))
# open_coordinates: the View menu, then its coordinates submenu, each once shown.
# Each click once the menu it goes to is drawn at its place: a loaded machine maps a menu before
# it takes clicks, so the submenu's item is clicked once more when no submenu came in 10 s.
open_coordinates() {
    xdotool mousemove --window "$library" 165 11 click 1
    wait_menu "$before" || { fail "no View menu"; return 1; }
    local view=$X
    wait_settled "$MENU" "$work/view-open.png" 50 || true
    xdotool mousemove --window "$library" 240 370 click 1
    if ! poll 10 menu_shown "$before" "$view"; then
        xdotool mousemove --window "$library" 240 370 click 1
        wait_menu "$before" "$view" || { fail "no coordinates submenu"; return 1; }
    fi
    wait_settled "$MENU" "$work/coordinates-open.png" 50 || true
}
open_coordinates && xdotool mousemove --window "$library" 424 449 click 1
wait_setting BoardCoordType 3
wait_setting ShowCoordSystem 1
wait_menu_gone "$before" || xdotool key Escape Escape Escape
open_coordinates && compare_golden coordinates-ticked 270x210+364+354
xdotool key Escape Escape Escape
wait_menu_gone "$before" || fail "the coordinates menu did not close"

# Another program adds an engine to the settings file (a new file renamed over it): taken over
# after the changes have settled for 0.5 s, so a later save of ours keeps it.
sed '1a\  "GTPEngine0": "Other Engine",' "$work/config/settings.json" > "$work/config/other.json"
mv "$work/config/other.json" "$work/config/settings.json"
wait_for "$work/out.txt" "^settings reloaded$"
xdotool windowfocus --sync "$library" key ctrl+minus
wait_setting BookFontSize "${size:-20}"
[ "$(setting GTPEngine0)" = '"Other Engine"' ] || fail "the engine another program added was lost"
# A file another program made garbage is kept aside (with a message, answered with Return);
# the options stay and are written back.
echo '{"BookFontSize": oops' > "$work/config/settings.json"
wait_for "$work/out.txt" "^settings not reloaded"
if warned=$(window "Folians"); then
    xdotool windowfocus --sync "$warned" key Return
else
    fail "no message for the settings kept aside"
fi
ls "$work/config/"settings.json.broken-* > /dev/null 2>&1 || fail "the garbage was not kept aside"
wait_gone "Folians" || fail "the message for the settings kept aside did not close"

# A second start hands its file to the first and ends; the first names it (it cannot open a
# plain text file yet: a message, answered with Return).
echo "moves" > "$work/docs/handed.txt"
ends_within 60 "$program" --window "$work/docs/handed.txt" > "$work/second.out" 2> "$work/second.err" ||
    fail "the second start $ended"
grep -q "^ready" "$work/second.out" && fail "the second start opened a program of its own"
wait_for "$work/out.txt" "^open $work/docs/handed.txt$"
if refused=$(window "Folians"); then
    xdotool windowfocus --sync "$refused" key Return
else
    fail "no message for the file that cannot open"
fi
wait_gone "Folians" || fail "the message for the file that cannot open did not close"

# A second start with --edit-games hands that on with its game file: the first program (started
# without it) opens the file in a game window, whose game menus come with it, not as a book.
printf '(;GM[1]FF[4]SZ[9]PB[Handed];B[ee])\n' > "$work/docs/handed.sgf"
ends_within 60 "$program" --window --edit-games "$work/docs/handed.sgf" > "$work/third.out" 2> "$work/third.err" ||
    fail "the second start with --edit-games $ended"
wait_for "$work/out.txt" "^open $work/docs/handed.sgf$"
window handed.sgf > /dev/null || fail "no window for the handed game file"
wait_enabled 4810 || fail "the handed game file did not open in a game window (no game menus)"

# Ctrl+Q quits with status 0 (the sanitizers' leak check would make it fail). It goes as soon as
# the library has the focus back from the game window, as a user's may: the game window's menus
# have just replaced the library's, whose focus was left on an item of the bar by F10.
xdotool windowfocus --sync "$library" key ctrl+q
wait_app_quit
[ "$(setting BookFontSize)" = "${size:-20}" ] || fail "BookFontSize not kept after quitting"
[ "$(setting GTPEngine0)" = '"Other Engine"' ] || fail "the engine not kept after quitting"
[ "$(setting MaxWidth)" = 20 ] || fail "the answered question's width not kept after quitting"
[ "$(setting BoardCoordType)" = 3 ] || fail "the coordinates not kept after quitting"
if grep -E "Gtk-(WARNING|CRITICAL)|GLib-GObject-(WARNING|CRITICAL)|CRITICAL" "$work/err.txt"; then
    fail "GTK warned"
fi

if [ "$failures" -gt 0 ]; then
    echo "program output:"; sed 's/^/  /' "$work/out.txt"
    echo "program errors:"; sed 's/^/  /' "$work/err.txt"
    exit 1
fi
echo "desktop program under GTK $gtk_version: messages, menus, keys, settings, second start and quit as expected"
