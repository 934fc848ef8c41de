# Sourced by the game-window tests that play against tests/gtk/planned-gtp-engine.sh, after
# use_scratch_folders: the engine is the settings' GTP engine "Planned", following the plan file
# $plan (empty: it answers at once) and logging to $engine_log; a new game is 9 x 9 between
# "Human" (Black) and it. give_up ends the test with a screenshot, the engine's log and the
# program's errors; ask_resign chooses Resign… while the engine thinks.
plan="$work/plan.txt"
engine_log="$work/engine.log"
: > "$plan"
cat > "$work/config/settings.json" << EOF
{
  "BoardSize": 9,
  "BlackPlayer": "Human",
  "WhitePlayer": "Planned",
  "GTPEngine0": "Planned\t$here/planned-gtp-engine.sh\t$plan $engine_log"
}
EOF

# Ends the test at a failure the rest cannot go on from, with a screenshot and the output.
give_up() {
    fail "$1"
    import -window root "$work/gave-up.png"
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work"/*.png "$work/rects.txt" "$engine_log" "$KEEP_SHOTS"/ 2> /dev/null
    echo "engine log:"; sed 's/^/  /' "$engine_log" 2> /dev/null
    echo "program errors:"; sed 's/^/  /' "$work/err.txt"
    exit 1
}

# Chooses Resign… (while the engine thinks) and waits for its question: asked is the box, call
# the background call that chose it (it ends when the box is answered). $1, when given, says
# when, for the failures.
ask_resign() {
    local before
    wait_enabled 4083 || give_up "Resign… is not offered while the engine thinks${1:+ $1}"
    before=$(shown_windows)
    actions Activate cmd-4083 '[]' '{}' > /dev/null &
    call=$!
    wait_menu "$before" || give_up "Resign… asked nothing${1:+ $1}"
    asked=$MENU
}
