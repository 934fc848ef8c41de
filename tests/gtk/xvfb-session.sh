# Sourced by the tests that drive GTK windows under Xvfb.
#
#   xvfb_require TOOL...        exit 77 (skipped) when a tool is missing
#   xvfb_start FIRST LAST SIZE  Xvfb on a free display numbered FIRST to LAST, screen SIZE
#                               (800x600), DISPLAY and GTK's software drawing exported; sets
#                               xvfb_pid; exit 77 when Xvfb cannot run here. Needs $work.
#   fail MESSAGE                prints it and counts it in $failures

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

xvfb_require() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" > /dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

xvfb_start() {
    local n
    for n in $(seq "$1" "$2"); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 "$3x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        xdotool getdisplaygeometry > /dev/null 2>&1 && break
        kill -0 "$xvfb_pid" 2> /dev/null || break
        sleep 0.1
    done
    if ! xdotool getdisplaygeometry > /dev/null 2>&1; then
        echo "SKIP: Xvfb cannot run here:"
        cat "$work/xvfb.log"
        exit 77
    fi
    export GSK_RENDERER=cairo GDK_DEBUG=gl-disable GTK_A11Y=none
}
