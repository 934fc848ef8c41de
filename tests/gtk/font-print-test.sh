#!/usr/bin/env bash
# The book's font panel, the print dialog and the menu bar's keys and focus under Xvfb: the GTK
# tests of test_platform and test_reader that skip without a display, run on a display of their
# own.
#   font-print-test.sh TEST_PLATFORM TEST_READER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"
xvfb_require Xvfb xdotool
xvfb_app_session
xvfb_start 541 570 1024x768
use_scratch_folders
export HOME="$work/home"
mkdir -p "$HOME"
# GLib keeps no frame pointers: full stacks let the leak checker match GTK's own suppressions.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

# Each run should end by itself: it is given 120 s (about 10 s each here), so that a run that
# hangs fails well within the test's 300 s.
run() {
    local name=$1
    shift
    if ! ends_within 120 "$@" > "$work/$name.txt" 2>&1; then
        fail "$name $ended"
        sed 's/^/  /' "$work/$name.txt"
    elif grep -q "SKIPPED" "$work/$name.txt"; then
        fail "$name skipped with a display"
        sed 's/^/  /' "$work/$name.txt"
    elif grep -E "Gtk-(WARNING|CRITICAL)|GLib-GObject-(WARNING|CRITICAL)" "$work/$name.txt"; then
        fail "$name: GTK warned"
    fi
}

run font_panel "$1" --gtest_filter='GtkFontPanelWindowTest.*'
run print_dialog "$2" --gtest_filter='BookPrintingTest.TheDialog*'
run menu_bar "$1" --gtest_filter='GtkAppMenuBarWindowTest.*'
[ "$failures" -eq 0 ] || exit 1
echo "font panel, print dialog and menu bar under Xvfb: passed"
