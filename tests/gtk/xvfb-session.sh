# Sourced by the tests that drive GTK windows under Xvfb.
#
#   xvfb_require TOOL...        exit 77 (skipped) when a tool is missing
#   xvfb_start FIRST LAST SIZE  Xvfb on a free display numbered FIRST to LAST, screen SIZE
#                               (800x600), DISPLAY and GTK's software drawing exported; sets
#                               xvfb_pid; exit 77 when Xvfb cannot run here. Needs $work.
#   fail MESSAGE                prints it and counts it in $failures
#   start_session_bus           a private D-Bus session bus (sets bus_pid, exports its
#                               address); exit 77 when none can start. Needs $work.
#   use_scratch_folders         the program's settings, data and document folders in $work,
#                               GTK's settings there with a caret that does not blink
#
# For the scripts that run the program itself:
#   xvfb_app_session            makes the scratch folder $work and the pid variables app_pid,
#                               xvfb_pid, bus_pid; at exit stops what they name and removes
#                               $work
#   wait_app_quit               after the program was told to quit: waits for it (30 s, as
#                               wait_child), checks its status 0 and that GTK and the sanitizers
#                               did not complain ($work/err.txt); app_pid is cleared
#   actions METHOD ARGS...      calls org.gtk.Actions.METHOD of the running program on the session
#                               bus (List, Describe ACTION, Activate ACTION '[]' '{}'); gives up
#                               after $actions_timeout seconds (30 unless set)
#   wait_enabled ID [false]     waits (up to 30 s) until the menu item of command id ID is
#                               enabled (with false: disabled); 1 when it never is
#   lines_of TITLE              the view-rectangle report's lines of the window titled TITLE
#                               (FOLIANS_VIEW_RECTS=$work/rects.txt), without its "window" line
#   board_field TITLE NAME      field NAME (name=value) of that window's board line
#   click_point TITLE C R WID   clicks the board point at column C, row R (from the top left,
#                               counted from 1) of window WID titled TITLE
#   clip TEXT                   puts TEXT on the clipboard, held by xclip as another program
#                               holds it; a failure when the clipboard never holds it
#   clipboard_text              the clipboard's text; empty when its owner does not send it
#                               within 15 s
#   wait_file PATH REGEX        waits (up to 10 s) until the file matches the regular
#                               expression; a failure naming what it holds when it never does
#   save_as_chooser PATH FILE   the Save As chooser that comes answered with PATH (a screenshot
#                               of it in FILE); 1 (failed) when none came
#   click_dialog_button WID N COUNT
#                               clicks the N-th of the COUNT buttons side by side along the
#                               bottom of message box WID (questions: Cancel, then the choices
#                               from the last to the first)
#   wait_font_matches WID ROWS  waits (up to 180 s) until GTK's font panel WID lists ROWS rows
#                               and nothing below them: its search has filtered the list; 1
#                               when it never does
#   give_up MESSAGE             fail, a screenshot of the screen, the program's errors, exit 1:
#                               for a failure the rest of the test cannot go on from
#   finish_app SUMMARY          wait_app_quit, copies the screenshots to $KEEP_SHOTS when set,
#                               and ends the test (1 with the program's output when anything
#                               failed, else 0 with the summary)
#
# For the demo programs that read commands and print lines:
#   xvfb_demo_session           checks the tools, makes the scratch folder $work (removed at
#                               exit, with the demo and Xvfb stopped)
#   start_xvfb FIRST            Xvfb 800x600 on the first free display from FIRST on
#   start_demo COMMAND...       the program's folders in $work, the demo started with its
#                               commands read from descriptor 3 and its output in $work
#   wait_for PATTERN            waits for a line of the demo's output ($work/out.txt)
#   click_and_expect WID X Y BUTTON PREFIX EXPECTED
#                               a click in the window; the demo's first line starting with
#                               PREFIX after it must be EXPECTED
#   compare_with_offscreen WID LIMIT NAME
#                               the window's screenshot against the demo's offscreen picture
#                               ("picture PATH"): at most LIMIT pixels differ ($differing)
#   wait_settled WID FILE [TRIES]
#                               screenshots until two in a row are the same, the last in FILE
#   finish_demo SUMMARY         after the demo was told to quit: waits for it (30 s, as
#                               wait_child), checks its status and GTK's warnings and ends the test
#
# For all: every wait has a limit of its own, well below the test's TIMEOUT in ctest, and a
# failure that names what did not happen (the suite's limit would only say that time ran out).
#   poll SECONDS COMMAND...     runs the command until it succeeds, up to SECONDS (0 or less:
#                               once); 1 when it never does
#   wait_child PID SECONDS      waits up to SECONDS for the script's child PID to end; its status
#                               (124, and the child stopped, when it did not end), and in ended
#                               what became of it for a failure's message: "ended with status N"
#                               or "did not end within SECONDS s"
#   stop_child PID              stops the script's child PID (SIGTERM, SIGKILL 10 s later) and
#                               reaps it
#   ends_within SECONDS COMMAND...
#                               runs a command that should end by itself (a second start that
#                               hands its files to the running program, a run without a window),
#                               with the caller's redirections, as wait_child waits for it: the
#                               caller fails with "... $ended" when its status is not the one
#                               wanted; 60 s for a start of the program
#   pause SECONDS               sleeps without starting a process
#   shown_windows               the shown windows, one id per line
#   new_shown BEFORE            sets the array NEW to the shown windows not in the list BEFORE
#                               (from shown_windows)
#   is_shown WID                whether window WID is shown
#   picture_package PATH COPIES TITLE
#                               writes a book package whose book is titled TITLE and which
#                               holds COPIES entries "pic.png", each the same 7000 x 7000 one-bit
#                               picture (about 6 KB, seconds to decode)
#   photo_package PATH COLOURS  writes a book package of 24 photos of 3000 x 3000 in colours of
#                               their own, each on a page, the colours in COLOURS
#   colour_pixels WID COLOUR    pixels of window WID in COLOUR (within 1 %)

# Every xdotool call that waits ends within 15 s: "windowfocus --sync" waits for ever for a
# window that never takes the focus, and a test must fail, not hang, when the program does not
# answer. The other calls only ask the X server or send it events, and are run as they are:
# the tests start some thousand of them, and the guard's process costs as much as the call.
xdotool_program=$(type -P xdotool || true)
xdotool() {
    if [[ " $* " == *" --sync "* ]]; then
        timeout 15 "$xdotool_program" "$@"
    else
        "$xdotool_program" "$@"
    fi
}

# A pause without a process: a read that times out on a FIFO nobody writes to (the FIFO's name
# is removed at once, the descriptor stays open).
pause_fifo=$(mktemp -u "${TMPDIR:-/tmp}/folians-pause.XXXXXX")
pause_fd=""
mkfifo "$pause_fifo" && exec {pause_fd}<> "$pause_fifo"
rm -f "$pause_fifo"
pause() {
    if [ -n "$pause_fd" ]; then
        read -r -t "$1" -u "$pause_fd" _
    else
        sleep "$1"
    fi
    return 0
}

# Runs COMMAND... until it succeeds, for up to SECONDS (whole seconds); 1 when it never did. It
# looks every 0.05 s at first and then less often, up to every 0.25 s: most waits end at once or
# soon, and the long ones need not be polled as often.
poll() {
    local poll_end=$(( ${EPOCHREALTIME/[.,]/} + $1 * 1000000 )) poll_step=5 poll_pause
    shift
    while :; do
        "$@" && return 0
        (( ${EPOCHREALTIME/[.,]/} < poll_end )) || return 1
        printf -v poll_pause '0.%02d' "$poll_step"
        pause "$poll_pause"
        (( poll_step < 25 )) && poll_step=$(( poll_step + 5 ))
    done
}

# Waits up to $2 seconds for the script's child $1 to end. Its status; when it did not end, 124,
# and it is told to stop (killed 10 s later if it has not). Sets ended to what became of it, for
# a failure's message.
wait_child() {
    local status
    if ! poll "$2" not kill -0 "$1" 2> /dev/null; then
        stop_child "$1"
        ended="did not end within $2 s"
        return 124
    fi
    wait "$1"
    status=$?
    ended="ended with status $status"
    return "$status"
}
# Stops the script's child $1 and reaps it: told to end (SIGTERM, which the program takes as its
# Quit, in a pass of its main loop), killed if it has not ended 10 s later.
stop_child() {
    kill "$1" 2> /dev/null
    poll 10 not kill -0 "$1" 2> /dev/null || kill -9 "$1" 2> /dev/null
    wait "$1" 2> /dev/null
}
# Runs COMMAND... (a program that should end by itself) for up to $1 seconds, as wait_child: its
# status, and ended. Started in the background so that it can be waited for with a limit; its
# standard input stays the caller's.
ends_within() {
    local seconds=$1
    shift
    "$@" <&0 &
    wait_child "$!" "$seconds"
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3> "$work/bus.address" 2> "$work/bus.log" &
    bus_pid=$!
    if ! poll 5 test -s "$work/bus.address"; then
        echo "SKIP: no D-Bus session bus here:"; cat "$work/bus.log"
        exit 77
    fi
    read -r DBUS_SESSION_BUS_ADDRESS < "$work/bus.address"
    export DBUS_SESSION_BUS_ADDRESS
}

use_scratch_folders() {
    export NO_AT_BRIDGE=1
    export FOLIANS_CONFIG_DIR="$work/config" FOLIANS_DATA_DIR="$work/data"
    export FOLIANS_DOCUMENTS_DIR="$work/docs" XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/xdg"
    mkdir -p "$work/config" "$work/data" "$work/docs" "$work/xdg/gtk-4.0"
    # A caret that does not blink: screenshots of text fields do not depend on the moment.
    printf '[Settings]\ngtk-cursor-blink=false\n' > "$work/xdg/gtk-4.0/settings.ini"
}

# The shown windows, one id per line: what wait_menu compares with.
shown_windows() {
    "$xdotool_program" search --onlyvisible --name "" 2> /dev/null
}

# Sets the array NEW to the shown windows not in the list $1 (from shown_windows).
new_shown() {
    local -A old=()
    local w shown
    for w in $1; do old[$w]=1; done
    shown=$("$xdotool_program" search --onlyvisible --name "" 2> /dev/null)
    NEW=()
    for w in $shown; do [ -n "${old[$w]:-}" ] || NEW+=("$w"); done
}

# Whether window $1 is shown.
is_shown() {
    local shown
    shown=$("$xdotool_program" search --onlyvisible --name "" 2> /dev/null)
    [[ $'\n'"$shown"$'\n' == *$'\n'"$1"$'\n'* ]]
}

# Waits (up to 30 s) for a popup menu shown since the list before (from shown_windows) and
# sets MENU to its id and X, Y, WIDTH and HEIGHT to its place on the screen; 1 when none came. GTK's 1 x 1
# helper windows are not menus. With a second argument, a menu at that X is not the one
# waited for (the menu the keys left).
wait_menu() {
    poll 30 menu_shown "$1" "${2:-none}"
}
menu_shown() {
    local w
    new_shown "$1"
    for w in "${NEW[@]}"; do
        WIDTH=0 X=""
        eval "$("$xdotool_program" getwindowgeometry --shell "$w" 2> /dev/null)"
        [ "${WIDTH:-0}" -gt 20 ] && [ "${X:-}" != "$2" ] && { MENU=$w; return 0; }
    done
    return 1
}

# Right-clicks as a person does at point ($2, $3) of window $1: the button is held until a popup
# menu shown since the list $4 (from shown_windows) comes, as wait_menu sets MENU, and then let
# go. 1 when no menu came.
right_click_menu() {
    local came=0
    "$xdotool_program" mousemove --window "$1" "$2" "$3" mousedown 3
    wait_menu "$4" || came=1
    "$xdotool_program" mouseup 3
    return "$came"
}

# Waits (up to 30 s) until no window but those of the list before is shown (a menu closed).
wait_menu_gone() {
    poll 30 no_new_shown "$1"
}
no_new_shown() {
    new_shown "$1"
    [ "${#NEW[@]}" -eq 0 ]
}
# Waits (up to 30 s) until the popup menu MENU (from wait_menu) has drawn: a loaded machine
# maps a menu's window well before its first frame. GTK paints a menu's frame with rounded
# corners and, with no compositor, leaves the corners outside it black. The screen is read
# through import, which takes in windows of every depth (xwd leaves the menu's out).
wait_menu_drawn() {
    poll 30 menu_drawn || true
}
menu_drawn() {
    local X Y WIDTH HEIGHT SCREEN looks
    eval "$("$xdotool_program" getwindowgeometry --shell "$MENU" 2> /dev/null)"
    [ -n "${WIDTH:-}" ] || return 1
    looks=$(import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage -format \
        '%[fx:p{0,0}.intensity + p{w-1,h-1}.intensity < 0.02 && p{w/2,h/2}.intensity > 0.3 ? 1 : 0]' \
        info: 2> /dev/null)
    [ "$looks" = 1 ]
}
# Clicks the item of the menu MENU (from wait_menu, shown since the list $1) at the middle of its
# width and $2/$3 of its height, once the menu has drawn; waits (up to 30 s) until it is gone. A
# menu still up 10 s after the click is clicked again at its place then. 1 when it stays.
click_menu_item() {
    local X Y WIDTH HEIGHT SCREEN
    wait_menu_drawn
    eval "$("$xdotool_program" getwindowgeometry --shell "$MENU" 2> /dev/null)"
    "$xdotool_program" mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $2 / $3)) click 1
    poll 10 no_new_shown "$1" && return 0
    is_shown "$MENU" || { wait_menu_gone "$1"; return; }
    eval "$("$xdotool_program" getwindowgeometry --shell "$MENU" 2> /dev/null)"
    "$xdotool_program" mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $2 / $3)) click 1
    wait_menu_gone "$1"
}

actions() {
    gdbus call --session --timeout "${actions_timeout:-30}" --dest org.folians.Folians \
        --object-path /org/folians/Folians --method "org.gtk.Actions.$@"
}

# Whether the item of command id $1 is ticked.
ticked() {
    actions Describe "cmd-$1" 2> /dev/null | grep -q '\[<true>\]'
}
wait_enabled() {
    poll 30 is_enabled "$1" "${2:-true}"
}
# Whether the menu item of command id $1 is enabled ($2 true) or disabled ($2 false).
is_enabled() {
    local state
    state=$(gdbus call --session --timeout "${actions_timeout:-30}" --dest org.folians.Folians \
        --object-path /org/folians/Folians --method org.gtk.Actions.Describe "cmd-$1" 2> /dev/null)
    [[ "$state" == "(($2,"* ]]
}

# GTK's font panel shows an empty list at first and fills it all at once, seconds later (tens
# of seconds on a loaded machine with the leak checker's full stacks); its main loop is busy
# meanwhile, and keys typed then take effect only with the filling. Its rows are 40 pixels
# apart from the top of the list; the first holds text and all below the last match is blank.
wait_font_matches() {
    poll 180 font_panel_lists "$1" "$2"
}
font_panel_lists() {
    local looks
    import -window "$1" "$work/font-panel.miff" 2> /dev/null || return 1
    looks=$(convert "$work/font-panel.miff" -colorspace gray \
                \( -clone 0 -crop 280x22+20+54 +repage \) \
                \( -clone 0 -crop "370x$((285 - 40 * $2))+15+$((50 + 40 * $2))" +repage \) \
                -delete 0 -format '%[fx:maxima - minima > 0.3 ? 1 : 0]' info: 2> /dev/null)
    [ "$looks" = 10 ]
}

# Revert to Saved in window WID by its key, the question that comes answered with its first
# answer (Revert); a screenshot of the question goes to FILE. 1 (failed) when no question came
# or it stayed.
revert_to_saved() {
    local before asked
    before=$(shown_windows)
    xdotool windowfocus --sync "$1" key ctrl+shift+r
    wait_menu "$before" || { fail "Revert asked nothing"; return 1; }
    asked=$MENU
    wait_settled "$asked" "$2" || true
    xdotool windowfocus --sync "$asked" key Return
    wait_menu_gone "$before" || { fail "the Revert question stayed"; return 1; }
}

# Writes a collection of $2 short games to file $1: games named in the order the book sorts
# them ("Game 000001", ...), each a chapter ("chN") whose third flow is the players' line and
# whose game comment reads "Comment of game N.".
write_games_collection() {
    python3 - "$1" "$2" << 'EOF'
import sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "w") as f:
    for i in range(1, n + 1):
        f.write("(;GM[1]FF[4]SZ[19]GN[Game %06d]PB[Black %d]PW[White %d]C[Comment of game %d.]"
                ";B[pd];W[dp];B[pp];W[dd])\n" % (i, i, i, i))
EOF
}

# The report's lines of the window titled $1 (its block, without the "window" line).
lines_of() {
    awk -v t="title=\"$1\"" '/^window / { inside = index($0, t) > 0; next } inside' "$work/rects.txt" 2> /dev/null
}
# Field $2 (name=value) of the board line of the window titled $1.
board_field() {
    awk -v t="title=\"$1\"" -v f="$2=" '/^window / { inside = index($0, t) > 0; next }
        inside && /^board / { n = split($0, a, " ")
            for (i = 1; i <= n; i++) if (index(a[i], f) == 1) print substr(a[i], length(f) + 1)
            exit }' "$work/rects.txt" 2> /dev/null
}
# Field $2 (name=value) of the line $1.
field_of() {
    local field
    for field in $1; do
        [[ "$field" == "$2="* ]] && echo "${field#*=}"
    done
}
# Sets point_x and point_y to the middle of point column $2, row $3 (from the top left, counted
# from 1) of the board of window title $1, in the window's coordinates.
point_xy() {
    local line bx by grid left top
    line=$(lines_of "$1" | grep -m1 '^board ')
    read -r _ bx by _ _ <<< "$line"
    grid=$(field_of "$line" grid)
    left=$(field_of "$line" left)
    top=$(field_of "$line" top)
    point_x=$(( bx + left + ($2 - 1) * grid + grid / 2 ))
    point_y=$(( by + top + ($3 - 1) * grid + grid / 2 ))
}
# Clicks point column $2, row $3 (from the top left, counted from 1) of the board of window
# title $1 (id $4).
click_point() {
    point_xy "$1" "$2" "$3"
    xdotool mousemove --window "$4" "$point_x" "$point_y" click 1
}
# Drags with the left button from point column $2, row $3 to column $4, row $5 (from the top
# left, counted from 1) of the board of window title $1 (id $6), through a point between.
drag_point() {
    local x0 y0
    point_xy "$1" "$2" "$3"
    x0=$point_x y0=$point_y
    point_xy "$1" "$4" "$5"
    xdotool mousemove --window "$6" "$x0" "$y0" mousedown 1 \
        mousemove --window "$6" $(( (x0 + point_x) / 2 )) $(( (y0 + point_y) / 2 )) \
        mousemove --window "$6" "$point_x" "$point_y" mouseup 1
}
# Waits until the saved file $1 matches a regular expression $2.
wait_file() {
    poll 10 file_matches "$1" "$2" && return 0
    fail "$1 does not hold $2: $(cat "$1" 2> /dev/null)"
}

file_matches() {
    [ -f "$1" ] && python3 -c "import re, sys; sys.exit(0 if re.search(sys.argv[2], open(sys.argv[1], encoding='utf-8').read()) else 1)" \
        "$1" "$2"
}

# Answers the Save As chooser that comes (up to 30 s) with PATH typed as its name and Return; a
# screenshot of it goes to FILE. 1 (failed) when none came.
clip() {
    printf '%s' "$1" | xclip -selection clipboard 2> /dev/null &
    poll 10 clipboard_holds "$1" && return 0
    fail "the clipboard never held '$1'"
}
clipboard_holds() {
    [ "$(clipboard_text)" = "$1" ]
}
# The clipboard's text. xclip waits for ever for an owner that does not send it (a program that
# hangs): it is given 15 s, as the xdotool calls that wait are.
clipboard_text() {
    timeout 15 xclip -selection clipboard -o 2> /dev/null
}
# The clipboard's text holds every text given.
clipboard_has_all() {
    local held want
    held=$(clipboard_text) || return 1
    for want in "$@"; do
        grep -qF -- "$want" <<< "$held" || return 1
    done
}

save_as_chooser() {
    local chooser
    chooser=$(window "Save As") || { fail "no Save As chooser"; return 1; }
    # The name field has the focus once the chooser is focused and drawn.
    xdotool windowfocus --sync "$chooser"
    wait_settled "$chooser" "$2" || true
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# Clicks the N-th of the COUNT buttons along the bottom of message box WID (see above).
click_dialog_button() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $(( WIDTH * (2 * $2 - 1) / (2 * $3) )) $(( HEIGHT - 22 )) click 1
}

# The id of the shown window titled exactly title, once it is shown (up to 30 s); 1 when none.
window() {
    poll 30 shown_titled "$1" || return 1
    echo "$FOUND"
}
# Sets FOUND to the first shown window titled exactly $1; 1 when there is none.
shown_titled() {
    FOUND=$("$xdotool_program" search --onlyvisible --limit 1 --name "^$1\$" 2> /dev/null)
    FOUND=${FOUND%%$'\n'*}
    [ -n "$FOUND" ]
}

# Waits (up to 30 s) until no window titled exactly title exists; 1 when one stays.
wait_gone() {
    poll 30 not shown_titled "$1"
}
# Succeeds when the command fails.
not() {
    ! "$@"
}

xvfb_require() {
    local tool
    for tool in "$@"; do
        if ! type -P "$tool" > /dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

xvfb_start() {
    # Sessions start their Xvfb one at a time, under a lock held while the number is chosen and
    # the server comes up: two servers started on one number at the same moment both run for a
    # while, and the one that then finds the display taken can remove the other's socket as it
    # exits, so that the other's later clients cannot connect. A number in use is skipped; should
    # a server outside these sessions take it meanwhile, this Xvfb exits and the next is tried.
    # -noreset: by default the server resets when its last client leaves and drops a client that
    # connects at that moment, as the program does while xdotool polls for its window; about 2 in
    # 1,000 connections failed so ("cannot open a display").
    local n lock
    exec {lock}> "/tmp/folians-xvfb-start.$(id -u).lock"
    # A start holds the lock for a second or so; one held for a minute is a session stuck in it.
    if ! flock -w 60 "$lock"; then
        echo "FAIL: another session held the lock of the Xvfb starts for 60 s"
        exit 1
    fi
    for ((n = $1; n <= $2; n++)); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "$3x24" -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 {lock}>&- &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in {1..150}; do
            kill -0 "$xvfb_pid" 2> /dev/null || break
            xdotool getdisplaygeometry > /dev/null 2>&1 &&
                [ "$(tr -d ' \n' < "/tmp/.X$n-lock" 2> /dev/null)" = "$xvfb_pid" ] && break
            pause 0.1
        done
        # The display answers and its lock names this Xvfb.
        if kill -0 "$xvfb_pid" 2> /dev/null && xdotool getdisplaygeometry > /dev/null 2>&1 &&
            [ "$(tr -d ' \n' < "/tmp/.X$n-lock" 2> /dev/null)" = "$xvfb_pid" ]; then
            export GSK_RENDERER=cairo GDK_DEBUG=gl-disable GTK_A11Y=none
            exec {lock}>&-
            return 0
        fi
        kill "$xvfb_pid" 2> /dev/null || true
        wait "$xvfb_pid" 2> /dev/null || true
        xvfb_pid=""
        grep -q "already active" "$work/xvfb.log" || break
    done
    exec {lock}>&-
    echo "SKIP: Xvfb cannot run here:"
    cat "$work/xvfb.log"
    exit 77
}

xvfb_app_session() {
    work=$(mktemp -d)
    xvfb_pid=""
    app_pid=""
    bus_pid=""
    trap xvfb_app_cleanup EXIT
}

xvfb_app_cleanup() {
    [ -n "$app_pid" ] && stop_child "$app_pid"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}

# Waits (up to 30 s) for a program told to quit to end with status 0, without complaints of GTK
# or the sanitizers. Without arguments the session's program (app_pid, its errors in err.txt);
# else process $1, its errors in file $2, named $3 in the failures.
wait_app_quit() {
    local quitting=${1:-$app_pid} errors=${2:-$work/err.txt} name=${3:-the program}
    wait_child "$quitting" 30 || fail "$name told to quit $ended"
    [ "$quitting" = "$app_pid" ] && app_pid=""
    if grep -E "Gtk-CRITICAL|GLib-GObject-(WARNING|CRITICAL)|ERROR: AddressSanitizer|runtime error" "$errors"; then
        fail "GTK or the sanitizers complained${3:+ in $3}"
    fi
}

give_up() {
    fail "$1"
    import -window root "$work/gave-up.png"
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$work/rects.txt" "$KEEP_SHOTS"/ 2> /dev/null
    echo "program errors:"; sed 's/^/  /' "$work/err.txt"
    exit 1
}

finish_app() {
    wait_app_quit
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$KEEP_SHOTS"/ 2> /dev/null
    if [ "$failures" -gt 0 ]; then
        echo "program output:"; sed 's/^/  /' "$work/out.txt"
        echo "program errors:"; sed 's/^/  /' "$work/err.txt"
        exit 1
    fi
    echo "$1"
    exit 0
}

xvfb_demo_session() {
    xvfb_require Xvfb xdotool import xwd compare
    work=$(mktemp -d)
    xvfb_pid=""
    demo_pid=""
    trap xvfb_demo_cleanup EXIT
}

xvfb_demo_cleanup() {
    exec 3>&- 2> /dev/null
    [ -n "$demo_pid" ] && kill "$demo_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}

start_xvfb() {
    xvfb_start "$1" $(($1 + 50)) 800x600
}

start_demo() {
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    export XDG_CACHE_HOME="$work/cache"
    mkdir -p "$HOME"
    mkfifo "$work/commands"
    "$@" < "$work/commands" > "$work/out.txt" 2> "$work/err.txt" &
    demo_pid=$!
    exec 3> "$work/commands"
}

click_and_expect() {
    local before got
    before=$(grep -c "^$5" "$work/out.txt")
    xdotool mousemove --window "$1" "$2" "$3" click "$4"
    poll 30 lines_more "^$5" "$before"
    # The first line after the click is its effect; later ones may come from timers.
    got=$(grep "^$5" "$work/out.txt" | sed -n "$((before + 1))p")
    [ "$got" = "$6" ] || fail "a click at $2,$3 with button $4 gave '$got', not '$6'"
}

compare_with_offscreen() {
    echo "picture $work/offscreen.png" >&3
    wait_for "^picture written$"
    # The window may still be drawing the last change: taken again until it matches (a guard).
    for _ in {1..50}; do
        import -window "$1" "$work/shot.png"
        differing=$(compare -metric AE -fuzz 10% "$work/shot.png" "$work/offscreen.png" "$work/diff.png" 2>&1)
        [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le "$2" ] && break
        pause 0.2
    done
    if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt "$2" ]; then
        fail "screenshot differs from the offscreen picture in $differing pixels (at most $2)"
    fi
    if [ -n "${KEEP_SHOTS:-}" ]; then
        cp "$work/shot.png" "$KEEP_SHOTS/$3.png"
    fi
}

# Takes screenshots of window WID (or root) until two in a row are the same (up to 30 s, or
# TRIES times 0.2 s): the window has drawn what it shows now. The last goes to FILE as a PNG
# picture. 1 when it never settled. The screenshots are X's own window dumps, compared byte for
# byte: taking and comparing them costs a small part of what ImageMagick's would.
wait_settled() {
    local last=$2.a.xwd next=$2.b.xwd swap settled=1 tries
    window_dump "$1" "$last"
    for ((tries = ${3:-100}; tries > 0; tries--)); do
        pause 0.2
        window_dump "$1" "$next"
        cmp -s "$last" "$next" && { settled=0; break; }
        swap=$last last=$next next=$swap
    done
    convert "xwd:$last" "$2"
    rm -f "$2.a.xwd" "$2.b.xwd"
    return "$settled"
}
# The dump of window $1 (or root) in file $2.
window_dump() {
    if [ "$1" = root ]; then
        xwd -root -silent -out "$2"
    else
        xwd -id "$1" -silent -out "$2"
    fi
}

# Whether the demo printed more than $2 lines matching the pattern $1.
lines_more() {
    [ "$(grep -c -- "$1" "$work/out.txt")" -gt "$2" ]
}

# Waits until the demo printed a line matching the pattern (a guard, not a measured time).
wait_for() {
    poll 30 grep -q -- "$1" "$work/out.txt" && return 0
    fail "no line '$1' from the demo"
    return 1
}

# After the demo was told to quit: waits for it, checks its status and that GTK did not warn,
# and ends the test (1 with the demo's output when anything failed, else 0 with the summary).
finish_demo() {
    wait_child "$demo_pid" 30 || fail "the demo told to quit $ended"
    demo_pid=""
    if grep -E "Gtk-(WARNING|CRITICAL)|GLib-GObject-(WARNING|CRITICAL)|CRITICAL" "$work/err.txt"; then
        fail "GTK warned"
    fi
    if [ "$failures" -gt 0 ]; then
        echo "demo output:"; sed 's/^/  /' "$work/out.txt"
        echo "demo errors:"; sed 's/^/  /' "$work/err.txt"
        exit 1
    fi
    echo "$1"
    exit 0
}

picture_package() {
    python3 - "$@" << 'PY'
import struct, sys, warnings, zipfile, zlib
path, copies, title = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
# Grey, one bit a pixel: each row a filter byte and 875 zero bytes.
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 7000, 7000, 1, 0, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(b"\0" * 876 * 7000, 9)) + chunk(b"IEND", b""))
warnings.simplefilter("ignore")  # the same name again
with zipfile.ZipFile(path, "w") as z:
    z.writestr("book.folian", '::book(#pictures)\ntitle="%s"\n\nA paragraph.\n' % title)
    for _ in range(copies):
        z.writestr("pic.png", png)
PY
}

# The book package PATH of 24 photos as a camera makes them (3000 x 3000, PNGs of one colour
# each, small in bytes), each alone on a page of the book titled "Photos"; their colours, one a
# line as ImageMagick reads them ("rgb(R,G,B)"), in page order in COLOURS. The colours are apart
# by at least 45 in a channel, none near black, white or the page's grey.
photo_package() {
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" python3 - "$@" << 'PHOTOS'
import sys, zipfile
from one_colour_png import one_colour_png
path, colours_path = sys.argv[1], sys.argv[2]
colours = [(30 + 45 * (i % 4), 30 + 45 * (i // 4 % 3), 60 + 100 * (i // 12)) for i in range(24)]
book = '::book(#photos)\ntitle="Photos"\n\n'
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for i, rgb in enumerate(colours):
        name = "photo%02d.png" % (i + 1)
        book += '::img url="%s"%s\n\n' % (name, " break=page" if i else "")
        z.writestr("photos/" + name, one_colour_png(3000, rgb))
    z.writestr("book.folian", book)
with open(colours_path, "w") as out:
    for rgb in colours:
        out.write("rgb(%d,%d,%d)\n" % rgb)
PHOTOS
}

# colour_pixels WID COLOUR: how many pixels of window WID have COLOUR (within 1 %); 0 when the
# window cannot be taken.
colour_pixels() {
    import -window "$1" "$work/colour-pixels.png" 2> /dev/null || { echo 0; return; }
    # Every other pixel black, then those of the colour (none near black) white.
    convert "$work/colour-pixels.png" -fuzz 1% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2> /dev/null || echo 0
}
