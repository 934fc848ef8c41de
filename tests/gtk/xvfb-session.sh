# Shared by the window tests under Xvfb (sourced, not run): checks the tools, makes the scratch
# folder $work (removed at exit, with the demo and Xvfb stopped), starts Xvfb on a free display
# from the number given, and gives fail and wait_for over the demo's output in $work/out.txt.
# Exits 77 (skipped) only when a tool is missing or Xvfb cannot start here.

for tool in Xvfb xdotool import compare; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
failures=0
cleanup() {
    exec 3>&- 2> /dev/null
    [ -n "$demo_pid" ] && kill "$demo_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb FIRST: Xvfb on the first free display from FIRST on; DISPLAY set.
start_xvfb() {
    local n
    for n in $(seq "$1" $(($1 + 50))); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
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

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Waits until the demo printed a line matching the pattern (a guard, not a measured time).
wait_for() {
    for _ in $(seq 100); do
        grep -q -- "$1" "$work/out.txt" && return 0
        sleep 0.1
    done
    fail "no line '$1' from the demo"
    return 1
}

# After the demo was told to quit: waits for it, checks its status and that GTK did not warn,
# and ends the test (1 with the demo's output when anything failed, else 0 with the summary).
finish_demo() {
    wait "$demo_pid"
    local status=$?
    demo_pid=""
    [ "$status" -eq 0 ] || fail "the demo ended with status $status"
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
