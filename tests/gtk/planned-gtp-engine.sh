#!/usr/bin/env bash
# A GTP engine for the window tests that thinks as long as a plan says. Each genmove takes the
# first line of the plan file (the first argument) away and follows it:
#   SECONDS  think that long, then answer a move
#   never    think until ended
#   until F  think until the file F exists
#   exit     end at once, answering nothing
# With the plan empty it answers at once. Its move is the first empty point of the board, from
# the lower right corner on, whose neighbours are all empty (no capture, no suicide in a short
# test game); "pass" when there is none. Every other command is answered "=". A second argument
# names a log that gets each command with the time it came (seconds since the epoch), and each
# move answered as "answer MOVE" with the time it went. Written for the shell, which starts at
# once even on a busy machine.
#
#   planned-gtp-engine.sh PLAN [LOG]
plan="$1"
log="${2:-/dev/null}"
columns=ABCDEFGHJKLMNOPQRST
size=19
taken=" "

# Whether column c (0-based), row r is taken.
is_taken() { [[ "$taken" == *" ${columns:$1:1}$2 "* ]]; }
choose() {
    local r c
    for ((r = 1; r <= size; r++)); do
        for ((c = size - 1; c >= 0; c--)); do
            is_taken "$c" "$r" && continue
            ((c + 1 < size)) && is_taken $((c + 1)) "$r" && continue
            ((c > 0)) && is_taken $((c - 1)) "$r" && continue
            ((r < size)) && is_taken "$c" $((r + 1)) && continue
            ((r > 1)) && is_taken "$c" $((r - 1)) && continue
            echo "${columns:$c:1}$r"
            return
        done
    done
    echo pass
}

while IFS= read -r line; do
    echo "$EPOCHREALTIME $line" >> "$log"
    read -r command first second _ <<< "$line"
    case "$command" in
        boardsize) size="$first"; printf '=\n\n' ;;
        clear_board) taken=" "; printf '=\n\n' ;;
        play) taken+="${second^^} "; printf '=\n\n' ;;
        genmove)
            step=$(head -n 1 "$plan" 2> /dev/null)
            sed -i 1d "$plan" 2> /dev/null
            case "$step" in
                exit) exit 0 ;;
                never) while :; do sleep 3600; done ;;
                until\ *) while [ ! -e "${step#until }" ]; do sleep 0.05; done ;;
                "") ;;
                *) sleep "$step" ;;
            esac
            move=$(choose)
            taken+="$move "
            printf '= %s\n\n' "$move"
            echo "$EPOCHREALTIME answer $move" >> "$log" ;;
        quit) printf '=\n\n'; exit 0 ;;
        *) printf '=\n\n' ;;
    esac
done
