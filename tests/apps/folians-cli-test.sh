#!/usr/bin/env bash
# End-to-end test of the command-line program on hostile and damaged files: each case checks
# the exit status and a piece of the message. Usage: folians-cli-test.sh PATH-TO-folians
set -uo pipefail
program="$1"
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
# Keep the program's settings and data inside the scratch folder.
export FOLIANS_CONFIG_DIR="$work/config" FOLIANS_DATA_DIR="$work/data"
export FOLIANS_DOCUMENTS_DIR="$work/documents"
failures=0

# expect NAME STATUS PATTERN ARGS...: runs the program, checks status and that the output
# (stdout and stderr together) matches the extended regular expression PATTERN. Standard input
# comes from $input (nothing by default). A run that waits (on a FIFO, say) is killed after a
# while and fails with status 124, so that it cannot hang the suite.
input=/dev/null
expect() {
    local name="$1" status="$2" pattern="$3"
    shift 3
    local output rc
    output=$(timeout -k 10 120 "$program" "$@" 2>&1 <"$input")
    rc=$?
    if [ "$rc" -ne "$status" ]; then
        echo "FAIL $name: status $rc, expected $status"; echo "$output" | head -20
        failures=$((failures + 1)); return
    fi
    if ! grep -Eq -- "$pattern" <<<"$output"; then
        echo "FAIL $name: output does not match /$pattern/"; echo "$output" | head -20
        failures=$((failures + 1)); return
    fi
    echo "ok   $name"
}

printf '(;GM[1]FF[4]SZ[19]GN[Clean]PB[Black]PW[White];B[pd];W[dp])\n' >"$work/clean.sgf"
printf '(;GM[1]FF[4]SZ[-5];B[aa])\n' >"$work/negative-size.sgf"
printf '(;GM[1]FF[4]SZ[999999999];B[aa])\n' >"$work/huge-size.sgf"
printf '(;GM[1]FF[4]GN[\033\\]0;owned\007\033[2J]PB[a\033[31mred])\n' >"$work/escapes.sgf"
printf '(;GM[1]FF[4]SZ[19]C[unclosed' >"$work/cut.sgf"
printf '(this is no game\n' >"$work/no-game.sgf"
printf 'B R16 W D4\n' >"$work/moves.txt"
printf 'B R16 W D4 hello\n' >"$work/bad-moves.txt"
printf '   \n\n' >"$work/blank.txt"
: >"$work/empty.sgf"
head -c 5000 /dev/zero >"$work/nuls.sgf"
mkdir "$work/folder"
truncate -s 2G "$work/huge.sgf"
printf 'Data004 collection\nthis is not zlib data at all' >"$work/not-zlib.sgf"
# A compressed collection of 200 games cut in half.
if command -v node >/dev/null; then
    node -e '
        const zlib = require("zlib"), fs = require("fs");
        let games = "";
        for (let i = 0; i < 200; i++) games += "(;GM[1]FF[4]SZ[19]GN[Game " + i + "];B[pd];W[dp]C[" + "x".repeat(i * 37 % 500) + "])\n";
        const packed = zlib.deflateSync(Buffer.from(games), {level: 9});
        fs.writeFileSync(process.argv[1], Buffer.concat([Buffer.from("Data004 x\n"), packed]));
        fs.writeFileSync(process.argv[2], Buffer.concat([Buffer.from("Data004 x\n"), packed.subarray(0, packed.length >> 1)]));
        // 20 games, then damage inflate meets at once (a block of the reserved type).
        const first = zlib.deflateSync(Buffer.from(games.split("\n").slice(0, 20).join("\n") + "\n"),
                                       {level: 9, finishFlush: zlib.constants.Z_FULL_FLUSH});
        fs.writeFileSync(process.argv[3], Buffer.concat([Buffer.from("Data002 x\n"), first, Buffer.from("\x07 damage")]));
    ' "$work/packed.sgf" "$work/packed-cut.sgf" "$work/packed-damaged.sgf"
fi

expect help 0 'Exit status' --help
# Every option is explained on a line of its own in the help text.
help=$("$program" --help 2>&1)
for option in --window --edit-games --first-frame --script --picture --version; do
    if ! grep -Eq -- "^ +(--[a-z]+, )?$option( |$)" <<<"$help"; then
        echo "FAIL help: $option is not explained"; failures=$((failures + 1))
    fi
done
expect version 0 '^folians [0-9]+\.[0-9]+' --version
expect no-arguments 2 'usage: folians' 
expect extra-argument 2 'unexpected argument' "$work/clean.sgf" "$work/moves.txt"
expect unknown-option 2 'unknown option --bogus' --bogus "$work/clean.sgf"
expect missing-file 3 'no such file \(No such file or directory\)' "$work/absent.sgf"
long_folder=$(printf 'd%.0s' {1..250})
expect missing-file-long-name 3 "/${long_folder}/absent-end\.sgf: no such file" "$work/$long_folder/absent-end.sgf"
expect folder 3 'is a folder' "$work/folder"
expect empty-file 3 'the file is empty' "$work/empty.sgf"
expect only-nuls 3 'only NUL bytes' "$work/nuls.sgf"
expect no-game 3 'no game could be read' "$work/no-game.sgf"
expect blank-file 3 'no game and no move' "$work/blank.txt"
expect clean-game 0 'game 1: Clean' "$work/clean.sgf"
expect negative-size 1 'board [0-9]+, .*' "$work/negative-size.sgf"
expect negative-size-warned 1 'SZ\[-5\] is out of range \(1 to 52\)' "$work/negative-size.sgf"
expect huge-size 1 'board [0-9]+, ' "$work/huge-size.sgf"
expect huge-size-warned 1 'SZ\[999999999\] is out of range \(1 to 52\)' "$work/huge-size.sgf"
expect cut-game 1 'note: .*ends inside a property value' "$work/cut.sgf"
expect clean-moves 0 'point' "$work/moves.txt"
expect bad-move 1 'hello is not a move' "$work/bad-moves.txt"
expect two-gib-file 3 'file too large: more than [0-9]+ bytes' "$work/huge.sgf"
# A device without end is no file: refused unread, never read up to a limit.
expect endless-input 3 '/dev/zero: cannot be read \(not a plain file' /dev/zero
expect not-zlib 3 'damaged compressed data at byte [0-9]+' "$work/not-zlib.sgf"
if [ -f "$work/packed.sgf" ]; then
    expect packed 0 'game 200: Game 199' "$work/packed.sgf"
    expect packed-cut 1 'damaged compressed data at byte [0-9]+' "$work/packed-cut.sgf"
    expect packed-damaged 1 'damaged compressed data at byte [0-9]+' "$work/packed-damaged.sgf"
    expect packed-damaged-games 1 '^game 20: Game 19' "$work/packed-damaged.sgf"
else
    echo "skip packed: node is missing (scripts/install-deps.sh installs it)"
fi

# A node of 300,000 unknown properties (2.6 MB): their memory passes the limit of a file of
# its size, and the file is refused with the file and the limit named; no game is left.
awk 'BEGIN { printf "(;GM[1]FF[4]"; for (i = 0; i < 300000; i++) printf "QX%d[]", i; printf ";B[pd])\n" }' \
    >"$work/unknown.sgf"
expect unknown-properties 3 "^folians: $work/unknown.sgf: properties with unknown identifiers need more than 33554432 bytes of memory \\(the limit: 8 times the file's size" \
    "$work/unknown.sgf"
# A script that opens it is told why.
printf 'open %s\n' "$work/unknown.sgf" >"$work/unknown-script.txt"
expect unknown-properties-script 1 "^line 1: cannot open $work/unknown.sgf \\(properties with unknown identifiers need more than" \
    --script "$work/unknown-script.txt"
# Games as analysis programs write them, a short value after every move (SBKV[55.32]): 1,000
# games of 240 moves (4.1 MB) read whole, every game listed and no note.
awk 'BEGIN { for (g = 0; g < 1000; g++) { printf "(;GM[1]FF[4]SZ[19]GN[Game %d]", g;
    for (m = 0; m < 240; m++) printf ";%s[%c%c]SBKV[55.32]", m % 2 ? "W" : "B", 97 + (m * 7 + g) % 19, 97 + int(((m * 7 + g) % 361) / 19);
    printf ")\n" } }' >"$work/analysed.sgf"
expect analysed-collection 0 '^game 1000: Game 999' "$work/analysed.sgf"

# Memory that runs out while a file is read ends in a message naming the file and status 3,
# never an abort. The sanitizer build is told to let allocations fail (its operator new then
# throws, as a release build's does) and to refuse any of more than 16 MB; any other build
# runs under a limit of its address space 64 MB above what a small game needs. Each file
# needs a block of 40 MB: a game's comment, a book's paragraph.
{ printf '(;GM[1]FF[4]C['; head -c $((40 << 20)) /dev/zero | tr '\0' a; printf '])\n'; } >"$work/big.sgf"
{ printf '::book(#big)\n\n::chapter(#c)\n\n'; head -c $((40 << 20)) /dev/zero | tr '\0' a; printf '\n'; } \
    >"$work/big.folian"
memory_cases=(game "$work/big.sgf" book "$work/big.folian" picture "--picture $work/big.png $work/big.folian")
if grep -qa __asan_init "$program"; then
    for ((i = 0; i < ${#memory_cases[@]}; i += 2)); do
        # shellcheck disable=SC2086  # the arguments are split on purpose
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:max_allocation_size_mb=16" \
            expect "out-of-memory-${memory_cases[i]}" 3 \
            "^folians: $work/big\.(sgf|folian): cannot be read \\(not enough memory to read it\\)$" \
            ${memory_cases[i + 1]}
    done
else
    limit=0
    for ((kb = 65536; kb <= 4194304; kb += 32768)); do
        if (ulimit -v "$kb" && exec "$program" "$work/clean.sgf") >/dev/null 2>&1; then
            limit=$((kb + 65536)); break
        fi
    done
    for ((i = 0; i < ${#memory_cases[@]}; i += 2)); do
        if [ "$limit" -eq 0 ]; then echo "skip out-of-memory-${memory_cases[i]}: no address-space limit works"; continue; fi
        output=$( (ulimit -v "$limit" && exec timeout -k 10 120 "$program" ${memory_cases[i + 1]}) 2>&1)
        rc=$?
        if [ "$rc" -eq 3 ] && grep -Eq "^folians: $work/big\.(sgf|folian): cannot be read \(not enough memory to read it\)$" <<<"$output"; then
            echo "ok   out-of-memory-${memory_cases[i]}"
        else
            echo "FAIL out-of-memory-${memory_cases[i]}: status $rc"; echo "$output" | head -5
            failures=$((failures + 1))
        fi
    done
fi

# User-interface scripts on the headless user interface.
printf 'open %s\ncmd GoInDirectionCmd 1\ndump\n' "$work/clean.sgf" >"$work/script.txt"
printf 'open %s\nfrobnicate\ntick x\n' "$work/clean.sgf" >"$work/bad-script.txt"
expect script 0 'dump: tab 0 games, 1 game, game 0, move 1' --script "$work/script.txt"
expect script-bad-lines 1 'line 2: unknown command frobnicate' --script "$work/bad-script.txt"
expect script-missing 3 'no such file' --script "$work/absent.txt"
expect script-no-path 2 'usage: folians' --script
expect script-and-file 2 'unexpected argument' --script "$work/script.txt" "$work/clean.sgf"

# A book's window as a picture without a display: written, then the summary; anything else
# refused with a reason and no picture.
book="$(dirname "$0")/../../samples/sample.folian"
expect picture 0 "book window written to $work/book.png" --picture "$work/book.png" "$book"
expect picture-summary 0 'book #sample-book' --picture "$work/book2.png" "$book"
# The help tutorial that ships reads cleanly (status 0: no message about its markup).
expect help-tutorial 0 'book #help-tutorial' "$(dirname "$0")/../../resources/help_tutorial.folian"
[ -s "$work/book.png" ] || { echo "FAIL picture: no picture written"; failures=$((failures + 1)); }
expect picture-of-game 2 'needs a book source file' --picture "$work/game.png" "$work/clean.sgf"
expect picture-unwritable 2 'book.png: cannot be written \(its folder .*/folder/no does not exist\)' \
    --picture "$work/folder/no/book.png" "$book"
# The picture is never written over the book, by whatever name or link, nor over a file that is
# not a PNG picture: status 2 and the file as it was. A picture written before is replaced.
cp "$book" "$work/own.folian"
ln -s own.folian "$work/own-link.png"
printf 'my notes\n' >"$work/notes.txt"
mkfifo "$work/fifo-picture.png"
cp "$work/own.folian" "$work/own.before"
expect picture-over-book 2 'own.folian: cannot be written \(it is the book being read\)' \
    --picture "$work/own.folian" "$work/own.folian"
expect picture-over-book-link 2 'own-link.png: cannot be written \(it is the book being read\)' \
    --picture "$work/own-link.png" "$work/own.folian"
expect picture-over-text 2 'notes.txt: cannot be written \(it exists and is not a PNG picture\)' \
    --picture "$work/notes.txt" "$book"
expect picture-over-fifo 2 'fifo-picture.png: cannot be written \(it exists and is not a PNG picture\)' \
    --picture "$work/fifo-picture.png" "$book"
cmp -s "$work/own.folian" "$work/own.before" || { echo "FAIL picture-over-book: the book was changed"; failures=$((failures + 1)); }
[ "$(cat "$work/notes.txt")" = 'my notes' ] || { echo "FAIL picture-over-text: the file was changed"; failures=$((failures + 1)); }
[ -p "$work/fifo-picture.png" ] || { echo "FAIL picture-over-fifo: the FIFO was replaced"; failures=$((failures + 1)); }
expect picture-over-picture 0 "book window written to $work/book.png" --picture "$work/book.png" "$book"
expect picture-no-path 2 'usage: folians' "$book" --picture
# A wrong combination names the arguments that do not go together.
expect picture-and-window 2 '--picture cannot be used with --window' --window --picture "$work/w.png" "$book"
expect picture-and-script 2 '--picture cannot be used with --script' --script "$work/script.txt" --picture "$work/s.png"
expect first-frame-alone 2 '--first-frame goes only with --window' --first-frame "$work/clean.sgf"
expect edit-games-alone 2 '--edit-games goes only with --window' --edit-games "$work/clean.sgf"
[ -e "$work/game.png" ] && { echo "FAIL picture-of-game: a picture was written"; failures=$((failures + 1)); }

# A book source file without any element: said so, not a stale system error.
printf '\357\273\277' >"$work/bom-only.folian"
printf '\n\n   \n' >"$work/blank.folian"
expect book-only-bom 3 'bom-only.folian: no book element could be read from the file' "$work/bom-only.folian"
expect book-only-blank 3 'blank.folian: no book element could be read from the file' "$work/blank.folian"

# A book's messages are counted one each; a message quoting the element's text goes on
# indented, without an empty "line N:" of its own (the second message: a.png is not found).
printf '::book(#b)\n\n::chapter(#c)\n\n::img url="a.png" Some text\nand more\n\nA paragraph.\n' \
    >"$work/quoted.folian"
expect book-message-continued 1 '^    and more$' "$work/quoted.folian"
expect book-message-counted 1 '^2 messages$' "$work/quoted.folian"
output=$("$program" "$work/quoted.folian" 2>&1)
if grep -Eq '^line [0-9]+: *$' <<<"$output"; then
    echo "FAIL book-message-no-empty-line: an empty message line"; echo "$output"
    failures=$((failures + 1))
else
    echo "ok   book-message-no-empty-line"
fi

# A name quoted in a message is shown within its one line, in its own order: a line break in it
# cannot make a second, forged message, a direction override cannot turn it round.
printf '::book(#b)\n\n::chapter(#c)\n\n::img url="a.png\nline 99: FORGED.png"\n\n::img url="evil\342\200\256gnp.png"\n\nText.\n' \
    >"$work/forged.folian"
expect forged-one-line 1 '^line 5: picture not found: a\.png\\x0Aline 99: FORGED\.png$' "$work/forged.folian"
expect forged-counted 1 '^2 messages$' "$work/forged.folian"
expect override-shown 1 '^line 8: picture not found: evil\\u202Egnp\.png$' "$work/forged.folian"
output=$("$program" "$work/forged.folian" 2>&1)
if grep -q '^ *line 99' <<<"$output" || grep -q $'\342\200\256' <<<"$output"; then
    echo "FAIL forged-no-second-line: a forged line or a raw override"; echo "$output"
    failures=$((failures + 1))
else
    echo "ok   forged-no-second-line"
fi

# Counted nouns as the program counts them: one without "s"; a rectangular board by its columns
# and rows.
printf '(;GM[1]FF[4]SZ[19])\n' >"$work/one-node.sgf"
printf '(;GM[1]FF[4]SZ[19];B[pd])\n' >"$work/one-move.sgf"
printf '(;GM[1]FF[4]SZ[9:13];B[ll];W[cc])\n' >"$work/rectangular.sgf"
printf '::book(#one)\n\n::chapter(#c)\n\n::img url="gone.png"\n' >"$work/one-chapter.folian"
expect counted-one-node 0 '^  board 19, 1 node, 0 moves in the main line$' "$work/one-node.sgf"
expect counted-one-move 0 '^  board 19, 2 nodes, 1 move in the main line$' "$work/one-move.sgf"
expect counted-one-chapter 1 '^1 chapter; flows by kind: chapter 1, image 1$' "$work/one-chapter.folian"
expect counted-one-message 1 '^1 message$' "$work/one-chapter.folian"
expect rectangular-board 0 '^  board 9:13, 3 nodes, 2 moves in the main line$' "$work/rectangular.sgf"

# --- Names and titles from outside, and counts, as the script and the command line print them --
# Each row: a character that would drive the terminal (ESC, BEL), forge a line (LF) or turn the
# text round (U+202E, U+061C), and the visible escape it is printed as. A game file and a book
# are named and titled with it (the game's comment holds it too): the summaries, the `open`
# lines of --script and --window, the script's dump and its message about a file it cannot
# open print the escape, never the character. Every name goes on with "FORGED", which no line
# may then begin with. (A game's title is one line: the reader makes a line break in it a
# space. A script names its files on its lines: the line break's row opens a copy of the game
# under a plain name.)
escape_rows=(esc $'\033' '\x1B'
             bel $'\007' '\x07'
             lf $'\n' '\x0A'
             rlo $'\342\200\256' '\u202E'
             alm $'\330\234' '\u061C')
# shows NAME FILE TEXT: the output in FILE holds TEXT (as it is, a fixed string) and no raw
# character of the row ($char), nor a line beginning "FORGED".
shows() {
    if ! grep -qF -- "$3" "$2"; then
        echo "FAIL $1: no line holds $3"; head -20 "$2"; failures=$((failures + 1))
    elif { [ "$char" != $'\n' ] && grep -qF -- "$char" "$2"; } || grep -q '^FORGED' "$2"; then
        echo "FAIL $1: a raw control character or a forged line"; cat -A "$2" | head -20
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}
window_files=()
window_shown=()
for ((i = 0; i < ${#escape_rows[@]}; i += 3)); do
    row=${escape_rows[i]} char=${escape_rows[i + 1]} seen=${escape_rows[i + 2]}
    game="$work/name-$row-${char}FORGED.sgf"
    bookfile="$work/name-$row-${char}FORGED.folian"
    printf '(;GM[1]FF[4]SZ[19]GN[title-%sFORGED]C[comment-%sFORGED];B[pd])\n' "$char" "$char" >"$game"
    printf '::book(#b)\ntitle="book-%sFORGED"\n\n::chapter(#c)\n\nText.\n' "$char" >"$bookfile"
    window_files+=("$game" "$bookfile")
    window_shown+=("open $work/name-$row-${seen}FORGED.sgf" "open $work/name-$row-${seen}FORGED.folian")
    timeout -k 10 120 "$program" "$game" >"$work/out-$row.txt" 2>&1
    title=$seen
    [ "$row" = lf ] && title=' '
    shows "escaped-$row-game-title" "$work/out-$row.txt" "game 1: title-${title}FORGED"
    timeout -k 10 120 "$program" "$bookfile" >"$work/out-$row.txt" 2>&1
    shows "escaped-$row-book-title" "$work/out-$row.txt" "book #b \"book-${seen}FORGED\""
    timeout -k 10 120 "$program" "$work/absent-$row-${char}FORGED.sgf" >"$work/out-$row.txt" 2>&1
    shows "escaped-$row-missing-file" "$work/out-$row.txt" "absent-$row-${seen}FORGED.sgf: no such file"
    if [ "$row" = lf ]; then
        opened="$work/name-$row.sgf" shown="$work/name-$row.sgf"
        cp "$game" "$opened"
        printf 'open %s\ndump\n' "$opened" >"$work/script-$row.txt"
    else
        opened="$game" shown="$work/name-$row-${seen}FORGED.sgf"
        printf 'open %s\ndump\nopen %s\n' "$opened" "$work/absent-$row-${char}FORGED.sgf" >"$work/script-$row.txt"
    fi
    timeout -k 10 120 "$program" --script "$work/script-$row.txt" >"$work/out-$row.txt" 2>&1
    shows "escaped-$row-script-open" "$work/out-$row.txt" "open $shown: 1 game"
    shows "escaped-$row-script-comment" "$work/out-$row.txt" ", comment \"comment-${seen}FORGED\""
    [ "$row" = lf ] ||
        shows "escaped-$row-script-cannot-open" "$work/out-$row.txt" "line 3: cannot open $work/absent-$row-${seen}FORGED.sgf"
done
# --window prints an "open" line for each file it is given: one start with all of them, under
# an Xvfb and a D-Bus session of its own, ended after its first frame.
if type -P Xvfb dbus-daemon xdotool >/dev/null; then
    (
        source "$(dirname "$0")/../gtk/xvfb-session.sh"
        trap '[ -n "${bus_pid:-}" ] && kill "$bus_pid"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid"; wait' EXIT
        xvfb_start 931 960 800x600
        start_session_bus
        NO_AT_BRIDGE=1 XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/xdg" \
            timeout -k 10 120 "$program" --window --first-frame "${window_files[@]}" >"$work/window-out.txt" 2>&1
    )
    status=$?
    case $status in
        77) echo "skip escaped-window-open: Xvfb or D-Bus cannot run here" ;;
        *)
            if [ "$status" -ne 0 ]; then
                echo "FAIL escaped-window: status $status"; tail -20 "$work/window-out.txt"
                failures=$((failures + 1))
            fi
            for ((i = 0; i < ${#escape_rows[@]}; i += 3)); do
                char=${escape_rows[i + 1]}
                shows "escaped-${escape_rows[i]}-window-open-game" "$work/window-out.txt" "${window_shown[i / 3 * 2]}"
                shows "escaped-${escape_rows[i]}-window-open-book" "$work/window-out.txt" "${window_shown[i / 3 * 2 + 1]}"
            done
            ;;
    esac
else
    echo "skip escaped-window-open: Xvfb, dbus-daemon or xdotool is missing (scripts/install-deps.sh installs them)"
fi

# Every count the script prints, as the program counts: one without "s".
printf '(;GM[1]FF[4]SZ[19];B[pd])(;GM[1]FF[4]SZ[19];B[dd])\n' >"$work/two.sgf"
printf 'open %s\ndump\nsettings write %s\nopen %s\npaste %s\nsettings write %s\n' \
    "$work/clean.sgf" "$work/one-tab.xml" "$work/two.sgf" "$work/clean.sgf" "$work/two-tabs.xml" \
    >"$work/counts.txt"
printf 'settings read %s\n' "$work/one-tab.xml" >"$work/count-one-tab.txt"
printf 'settings read %s\n' "$work/two-tabs.xml" >"$work/count-two-tabs.txt"
counts=(counted-open-one-game counts.txt "open $work/clean.sgf: 1 game"
        counted-open-two-games counts.txt "open $work/two.sgf: 2 games"
        counted-paste-one-game counts.txt "paste $work/clean.sgf: 1 game"
        counted-dump-one-game counts.txt "dump: tab 0 games, 1 game, game 0, move 0, point 381"
        counted-written-one-frame counts.txt "settings written: 1 frame"
        counted-read-one-tab count-one-tab.txt "settings read: 1 frame, 1 tab"
        counted-read-two-tabs count-two-tabs.txt "settings read: 1 frame, 2 tabs")
for ((i = 0; i < ${#counts[@]}; i += 3)); do
    output=$(timeout -k 10 120 "$program" --script "$work/${counts[i + 1]}" 2>&1)
    if grep -qxF -- "${counts[i + 2]}" <<<"$output"; then
        echo "ok   ${counts[i]}"
    else
        echo "FAIL ${counts[i]}: no line \"${counts[i + 2]}\""; echo "$output" | head -20
        failures=$((failures + 1))
    fi
done

# A --picture PNG that cannot be written is an argument that cannot be used (status 2), named
# with why: its folder missing, a file where its folder or a folder above it should be, a folder
# that may not be written in (/proc/self refuses root too; a read-only folder refuses all but
# root). Nothing is written, and the book is not summarised.
printf 'not a folder\n' >"$work/plain.txt"
unusable=(missing-folder "$work/no-such-folder/out.png" 'its folder .*/no-such-folder does not exist'
          folder-is-file "$work/plain.txt/out.png" 'its folder .*/plain\.txt is not a folder\)'
          parent-is-file "$work/plain.txt/sub/out.png" 'its folder .*/plain\.txt/sub is not a folder: a part of its path is a file'
          proc-folder /proc/self/out.png 'its folder /proc/self may not be written in: ')
if [ "$(id -u)" -ne 0 ]; then
    mkdir "$work/read-only"; chmod 555 "$work/read-only"
    unusable+=(read-only-folder "$work/read-only/out.png" 'its folder .*/read-only may not be written in: Permission denied')
else
    echo "skip picture-read-only-folder: root writes in a read-only folder (/proc/self stands in)"
fi
for ((i = 0; i < ${#unusable[@]}; i += 3)); do
    expect "picture-${unusable[i]}" 2 "^folians: .*out\.png: cannot be written \\(${unusable[i + 2]}" \
        --picture "${unusable[i + 1]}" "$book"
    output=$(timeout -k 10 120 "$program" --picture "${unusable[i + 1]}" "$book" 2>&1)
    if [ -e "${unusable[i + 1]}" ] || grep -q '^book #' <<<"$output"; then
        echo "FAIL picture-${unusable[i]}-nothing-done: a picture or a summary"; failures=$((failures + 1))
    fi
done

# Binary data is refused where a file is read as text (a game file, a move list, a book source),
# as the window refuses it; a compressed collection is judged by what it holds (above).
{ head -c 2000 /dev/urandom; printf '\0'; head -c 1999 /dev/urandom; } >"$work/rnd.bin"
printf 'PK\003\004\024\000\000\000\010\000book.folian' >"$work/book.zip"
printf '\0\0(;GM[1]FF[4]SZ[19];B[pd])\n' >"$work/leading-nul.sgf"
{ printf '::book(#bin)\n\n'; head -c 100 /dev/zero; printf 'Text.\n'; } >"$work/binary.folian"
for name in rnd.bin book.zip leading-nul.sgf; do
    expect "binary-$name" 3 "$name: cannot be read \(the file holds binary data, not a game record\)" \
        "$work/$name"
done
expect binary-book 3 'binary.folian: cannot be read \(the file holds binary data, not a book source\)' \
    "$work/binary.folian"
input="$work/rnd.bin"
expect binary-stdin 3 '^folians: -: cannot be read \(the file holds binary data' -
input=/dev/null

# The forms of text the game reader takes are known before any NUL is counted: UTF-16 with its
# byte-order mark (with or without CA), UTF-8 with its mark, a compressed file as the program
# saves one. A NUL in a comment, near the start or after the first 64 KiB, is left out with a
# note. A real picture and a program stay binary data. The windows open the same files
# (tests/apps/text-forms.py writes them) the same way: tests/gtk/game-edits-test.sh.
if command -v python3 >/dev/null; then
    python3 "$(dirname "$0")/text-forms.py" "$work"
    ln -s "$(realpath "$program")" "$work/program.sgf"  # a program: the one under test
    white="white $(printf '\350\266\231\346\262\273\345\213\262')"  # the name decoded
    forms=(utf16le.sgf 0 'game 1: Enc'
           utf16le.sgf 0 "$white"
           utf16le-ca.sgf 0 "$white"
           utf16be.sgf 0 "$white"
           utf8-bom.sgf 0 "$white"
           data002.sgf 0 'game 1: Enc'
           nul-start.sgf 1 '^note: 1 NUL byte was left out of the file.s text$'
           nul-start.sgf 1 'game 1: Enc'
           nul-late.sgf 1 '^note: 1 NUL byte was left out of the file.s text$'
           nul-late.sgf 1 'game 2: Enc'
           picture.sgf 3 'picture.sgf: cannot be read \(the file holds binary data, not a game'
           program.sgf 3 'program.sgf: cannot be read \(the file holds binary data, not a game')
    for ((i = 0; i < ${#forms[@]}; i += 3)); do
        expect "form-${forms[i]%.sgf}-$((i / 3))" "${forms[i + 1]}" "${forms[i + 2]}" \
            "$work/${forms[i]}"
    done
else
    echo "skip forms of text: no python3 to write them"
fi

# A move list keeps no byte-order mark on its first word, in UTF-8 or UTF-16 (as a game file).
printf '\357\273\277B R16 W D4\n' >"$work/moves-utf8-mark.txt"
printf '\377\376B\0 \0R\0001\0006\0 \0W\0 \0D\0004\0\n\0' >"$work/moves-utf16le.txt"
printf '\376\377\0B\0 \0R\0001\0006\0 \0W\0 \0D\0004\0\n' >"$work/moves-utf16be.txt"
for name in moves-utf8-mark moves-utf16le moves-utf16be; do
    expect "$name" 0 '^  W D4 +point' "$work/$name.txt"
    expect "$name-first-word" 0 '^  B R16 +point' "$work/$name.txt"
done
# A book source in UTF-16 is named as such (the book reader reads UTF-8), not as binary data;
# bytes that are no text after a UTF-16 mark are binary data, never a move list or a book.
printf '\377\376:\0:\0b\0o\0o\0k\0(\0#\0u\0)\0\n\0\n\0T\0e\0x\0t\0.\0\n\0' >"$work/utf16.folian"
expect utf16-book 3 'utf16.folian: cannot be read \(the file is a book source in UTF-16: save it as UTF-8\)' \
    "$work/utf16.folian"
for name in noise16.sgf noise16.txt noise16.folian; do
    { printf '\377\376'; head -c 6000 /dev/urandom; } >"$work/$name"
    expect "utf16-noise-$name" 3 "$name: cannot be read \\(the file holds binary data, not a (game record|book source)\\)" \
        "$work/$name"
done

# A script opens a file as the command line and the windows judge it: binary data is refused
# with the reason and never saved over; NULs are left out with the note; a file that cannot be
# opened says why.
{ printf '\211PNG\r\n\032\n\0\0\0\rIHDR'; head -c 3000 /dev/zero; printf '(;GM[1]FF[4]SZ[19];B[pd])(;B[aa])'; } \
    >"$work/pic.sgf"
cp "$work/pic.sgf" "$work/pic-before.sgf"
{ printf '(;GM[1]FF[4]SZ[19]GN[Nuls]C[%s\0' "$(head -c 2000 /dev/zero | tr '\0' x)"; printf 'x\0x];B[pd])\n'; } \
    >"$work/two-nuls-kept.sgf"
printf 'Just a note, no game here.\n' >"$work/note.sgf"
: >"$work/empty-script.sgf"
script_opens=(pic.sgf 'line 1: cannot open .*pic\.sgf \(the file holds binary data, not a game record\)'
              pic.sgf 'line 2: no tab'
              two-nuls.sgf "^open .*two-nuls\\.sgf: 1 game\$"
              two-nuls.sgf "^note: 2 NUL bytes were left out of the file's text\$"
              absent.sgf 'line 1: cannot open .*absent\.sgf \(No such file or directory\)'
              folder 'line 1: cannot open .*folder \(.+\)'
              note.sgf 'line 1: cannot open .*note\.sgf \(no game could be read from it\)'
              empty-script.sgf 'line 1: cannot open .*empty-script\.sgf \(the file is empty\)')
for ((i = 0; i < ${#script_opens[@]}; i += 2)); do
    name=${script_opens[i]}
    cp "$work/two-nuls-kept.sgf" "$work/two-nuls.sgf"  # as it was before a save
    printf 'open %s\nsave\n' "$work/$name" >"$work/open-script.txt"
    status=1
    [ "$name" = two-nuls.sgf ] && status=0
    expect "script-open-$name-$((i / 2))" "$status" "${script_opens[i + 1]}" --script "$work/open-script.txt"
done
if cmp -s "$work/pic.sgf" "$work/pic-before.sgf"; then echo "ok   script-save-keeps-picture"
else echo "FAIL script-save-keeps-picture: the picture was written over"; failures=$((failures + 1)); fi

# No byte of a terminal escape sequence may reach the output.
output=$("$program" "$work/escapes.sgf" 2>&1)
if grep -q $'\033\|\007' <<<"$output"; then
    echo "FAIL escapes: a control character reached the terminal"; failures=$((failures + 1))
elif ! grep -q 'game 1: \\x1B]0;owned\\x07\\x1B\[2J' <<<"$output"; then
    echo "FAIL escapes: the name is not shown with visible escapes"; echo "$output"
    failures=$((failures + 1))
else
    echo "ok   escapes"
fi

# Files that are not plain files are refused at once, named, never waited on: a FIFO nobody
# writes to (as the file, as an include of a book, as a script), a device, a link to one.
mkfifo "$work/fifo.sgf" "$work/fifo.folian" "$work/fifo-script.txt"
ln -s /dev/zero "$work/zero.sgf"
expect fifo-game 3 'fifo.sgf: cannot be read \(not a plain file' "$work/fifo.sgf"
expect fifo-book 3 'fifo.folian: cannot be read \(not a plain file' "$work/fifo.folian"
expect link-to-device 3 'zero.sgf: cannot be read \(not a plain file' "$work/zero.sgf"
expect fifo-script 3 'fifo-script.txt: cannot be read \(not a plain file' --script "$work/fifo-script.txt"
mkdir "$work/including"
mkfifo "$work/including/p.folian"
printf '::book(#inc)\n\n::chapter(#c)\n\nBefore.\n\n::include url="p.folian"\n\nAfter.\n' \
    >"$work/including/book.folian"
expect fifo-include 1 'p.folian' "$work/including/book.folian"
expect fifo-include-picture 1 'book window written to' --picture "$work/inc.png" "$work/including/book.folian"
# Pictures a book names that are no files, or in no place the program looks in, are named
# in its messages and never waited on: in the resource folder, and a store picture in the data
# folder (its cache).
mkdir -p "$work/pictures" "$work/data"
ln -s "$(cd "$(dirname "$0")/../.." && pwd)/resources/language.tmx" "$work/pictures/language.tmx"
mkfifo "$work/pictures/fifo.png" "$work/data/kv0001_fifo.jpg"
mkdir "$work/pictures/folder.png"
ln -s /dev/null "$work/pictures/device.png"
printf '::book(#pic)\n\n::chapter(#c)\n\n' >"$work/pictures.folian"
for name in fifo.png folder.png device.png gone.png kv0001_fifo.jpg; do
    printf '::img url="%s" ca="A picture"\n\n' "$name" >>"$work/pictures.folian"
done
pictures=(fifo 'picture is a FIFO, not a file: fifo.png'
          folder 'picture is a folder, not a file: folder.png'
          device-link 'picture is a device, not a file: device.png'
          missing 'picture not found: gone.png'
          store-fifo 'picture is a FIFO, not a file: kv0001_fifo.jpg'
          count '^5 messages$')
for ((i = 0; i < ${#pictures[@]}; i += 2)); do
    FOLIANS_RESOURCE_DIR="$work/pictures" expect "picture-${pictures[i]}" 1 "${pictures[i + 1]}" \
        "$work/pictures.folian"
done
FOLIANS_RESOURCE_DIR="$work/pictures" expect pictures-window 1 'book window written to' \
    --picture "$work/pictures.png" "$work/pictures.folian"
# A window file naming a FIFO as a tab's game file: the script reads it and goes on.
printf 'open %s\nsettings write %s\n' "$work/clean.sgf" "$work/windows.xml" >"$work/write-settings.txt"
expect settings-written 0 'settings written: ' --script "$work/write-settings.txt"
sed "s|$work/clean.sgf|$work/fifo.sgf|g" "$work/windows.xml" >"$work/fifo-windows.xml"
grep -q fifo.sgf "$work/fifo-windows.xml" || { echo "FAIL settings-fifo: the window file names no game file"; failures=$((failures + 1)); }
printf 'settings read %s\ndump\n' "$work/fifo-windows.xml" >"$work/read-settings.txt"
expect settings-fifo 0 'settings read: 1 frame, 1 tab' --script "$work/read-settings.txt"
# A settings file that is a FIFO is refused at start without waiting on it.
mkdir "$work/fifo-config"
mkfifo "$work/fifo-config/settings.json"
FOLIANS_CONFIG_DIR="$work/fifo-config" expect settings-file-fifo 0 \
    'settings.json exists but cannot be read \(not a plain file' --script "$work/write-settings.txt"
# A window file named through a link to a FIFO or a device is refused, and the node stays.
mkfifo "$work/settings-node-fifo"
nodes=(fifo)
if [ "$(id -u)" -eq 0 ] && mknod "$work/settings-node-device" c 1 3; then nodes+=(device); fi
for node in "${nodes[@]}"; do
    ln -s "$work/settings-node-$node" "$work/windows-$node.xml"
    printf 'open %s\nsettings write %s\n' "$work/clean.sgf" "$work/windows-$node.xml" >"$work/write-$node.txt"
    expect "settings-write-$node" 1 "windows-$node.xml: not a plain file" --script "$work/write-$node.txt"
    if [ "$node" = fifo ]; then test -p "$work/settings-node-$node"; else test -c "$work/settings-node-$node"; fi ||
        { echo "FAIL settings-write-$node: the $node was replaced"; failures=$((failures + 1)); }
done

# Standard input named "-" or /dev/stdin is read as a stream: a piped game is listed.
for name in - /dev/stdin; do
    input="$work/clean.sgf"
    expect "stdin-$name" 0 'game 1: Clean' "$name"
    input=/dev/null
    output=$(cat "$work/clean.sgf" | timeout -k 10 120 "$program" "$name" 2>&1)
    if grep -q 'game 1: Clean' <<<"$output"; then echo "ok   piped-$name"
    else echo "FAIL piped-$name"; echo "$output"; failures=$((failures + 1)); fi
done
input="$work/moves.txt"
expect stdin-moves 0 'point' -
input=/dev/null
expect stdin-empty 3 '^folians: -: the file is empty' -

# Notes number the games as the listing does: a game left out (not Go) gets no number.
printf '(;GM[2])(;GN[big]SZ[25];B[aa])(;GN[small]SZ[0];B[aa])\n' >"$work/left-out.sgf"
output=$(timeout -k 10 120 "$program" "$work/left-out.sgf" 2>&1)
if grep -q '^game 1: big' <<<"$output" && grep -q '^game 2: small' <<<"$output" &&
    grep -q '^note: game 2: .*SZ\[0\]' <<<"$output" && ! grep -q '^note: game 3' <<<"$output" &&
    grep -q '^note: before game 1: a game that is not a game of Go' <<<"$output"; then
    echo "ok   notes-number-as-listed"
else
    echo "FAIL notes-number-as-listed"; echo "$output"; failures=$((failures + 1))
fi

# Any first element makes the book, whatever its type: a lone paragraph, a chapter kept in a
# file of its own, a block of plain text.
printf '::p Hello\n' >"$work/hello.folian"
printf '::chapter(#c1)\n\nText.\n' >"$work/chapter.folian"
printf 'Hello\n\nMore\n' >"$work/plain.folian"
expect book-first-paragraph 0 '^book' "$work/hello.folian"
expect book-plain-text 0 '^book' "$work/plain.folian"
expect book-first-chapter 0 'book #c1' "$work/chapter.folian"

# A book's messages are those its window shows in any of the book's languages, not only in the
# language the settings name.
printf '::book_en_ja(#t5) format=1\n\n::chapter(#c)\n\n::en Fine.\n\n::ja \346\227\245\346\234\254\350\252\236\343\201\256**\345\244\252\345\255\227\n\n::ja A <b>tag</i>.\n' \
    >"$work/languages.folian"
expect book-second-language 1 '^line 7: bold not terminated properly$' "$work/languages.folian"
expect book-second-language-tags 1 "^line 9: open/close tags don't match: b/i$" "$work/languages.folian"
expect book-second-language-counted 1 '^2 messages$' "$work/languages.folian"
# A message of an include names the include file and counts its line there.
mkdir "$work/split"
printf '::book(#split)\n\n::chapter(#c)\n\n::include url="inc.folian"\n\nAfter __this.\n' \
    >"$work/split/main.folian"
printf 'First.\n\nBroken **bold.\n' >"$work/split/inc.folian"
expect include-message-file 1 "^line 3 of $work/split/inc.folian: bold not terminated properly\$" \
    "$work/split/main.folian"
expect include-message-own 1 '^line 7: italic not terminated properly$' "$work/split/main.folian"
# An inline element's attribute that no element has is named, as an element's is.
printf '::book(#links)\n\n::chapter(#c1)\n\nSee <a hfer="c1">here</a>.\n' >"$work/inline.folian"
expect inline-unknown-attribute 1 '^line 5: unknown attribute type: hfer$' "$work/inline.folian"

# Without its texts the program does not start, in any mode, as the window does not: the same
# message, status 4, and no placeholder text.
mkdir "$work/no-texts"
samples="$(dirname "$0")/../../samples"
no_texts=(games "$samples/games.sgf"
          book "$book"
          moves "$work/moves.txt"
          script "--script $work/script.txt"
          picture "--picture $work/no-texts.png $book")
for ((i = 0; i < ${#no_texts[@]}; i += 2)); do
    # shellcheck disable=SC2086  # the arguments are split on purpose
    FOLIANS_RESOURCE_DIR="$work/no-texts" expect "no-texts-${no_texts[i]}" 4 \
        "^folians: the program's texts could not be read from $work/no-texts/language\.tmx \(missing\)$" \
        ${no_texts[i + 1]}
    output=$(FOLIANS_RESOURCE_DIR="$work/no-texts" timeout -k 10 120 "$program" ${no_texts[i + 1]} 2>&1)
    if grep -q 'TODO' <<<"$output"; then
        echo "FAIL no-texts-${no_texts[i]}: placeholder texts printed"; echo "$output" | head -5
        failures=$((failures + 1))
    fi
done

# Book packages written here: a book entry compressed with bzip2 (a method the reader does not
# take) is skipped with a note naming it, never read as its compressed bytes; an entry whose
# checksum does not match is refused, also when its header declares more bytes than it holds.
if command -v python3 >/dev/null; then
    python3 - "$work" <<'PY'
import struct, sys, zipfile, zlib
work = sys.argv[1]
book = "::book(#packed)\n\nA paragraph.\n"
with zipfile.ZipFile(work + "/bzip2.folianz", "w", zipfile.ZIP_BZIP2) as z:
    z.writestr("book.folian", book)
with zipfile.ZipFile(work + "/bzip2-second.folianz", "w") as z:
    z.writestr("first.folian", book)
    z.writestr(zipfile.ZipInfo("second.folian"), "::book(#second)\n\nNever read.\n", zipfile.ZIP_BZIP2)

def stored(name, data, crc, size):
    # One stored entry whose headers give crc and size (uncompressed) as told.
    n = name.encode()
    local = struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0, 0, 0, 0, crc, len(data), size, len(n), 0) + n
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 20, 20, 0, 0, 0, 0, crc, len(data),
                          size, len(n), 0, 0, 0, 0, 0, 0) + n
    return local + data, central

def archive(path, entries):
    body, directory = b"", b""
    for name, data, crc, size in entries:
        local, central = stored(name, data, crc, size)
        directory += central[:42] + struct.pack("<I", len(body)) + central[46:]
        body += local
    end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, len(entries), len(entries), len(directory),
                      len(body), 0)
    open(path, "wb").write(body + directory + end)

good = book.encode()
bad = b"::book(#forged)\n\nA forged paragraph.\n"
wrong = zlib.crc32(bad) ^ 1
archive(work + "/crc.folianz", [("a.folian", good, zlib.crc32(good), len(good)),
                                ("b.folian", bad, wrong, len(bad))])
archive(work + "/crc-size.folianz", [("a.folian", good, zlib.crc32(good), len(good)),
                                     ("b.folian", bad, wrong, len(bad) + 1000)])
PY
    expect package-bzip2 3 '^note: book\.folian: the entry is compressed \(method 12, bzip2\) in a way this program does not read$' "$work/bzip2.folianz"
    expect package-bzip2-skipped 1 '^note: second\.folian: the entry is compressed \(method 12, bzip2\)' "$work/bzip2-second.folianz"
    expect package-bzip2-earlier-book 1 '^book #packed$' "$work/bzip2-second.folianz"
    expect package-crc 1 "^note: b\.folian: the entry's checksum does not match its data$" "$work/crc.folianz"
    expect package-crc-size 1 "^note: b\.folian: the entry's checksum does not match its data$" "$work/crc-size.folianz"
    expect package-crc-size-earlier-book 1 '^book #packed$' "$work/crc-size.folianz"
else
    echo "skip packages: no python3 to write them"
fi

# A game-library database is named by its file's own name, never by a folder's; a companion
# set aside or one that cannot be read is said whole, with where it lies.
data="$(dirname "$0")/../gtk/data"
backup="$work/backup.index.kvd.d"
mkdir "$backup"
cp "$work/clean.sgf" "$backup/plain.sgf"
cp "$data/three.index.kvd" "$data/three.moves.kvd" "$backup/"
expect folder-named-as-database 0 '^game 1: Clean' "$backup/plain.sgf"
expect database-in-such-a-folder 0 '^game 3: ' "$backup/three.index.kvd"
printf '(;GM[1]FF[4]LIBFILE[12' >"$backup/three.index.kvd.user"
expect companion-set-aside 1 "^  warning: $backup/three\.index\.kvd\.user is cut short or damaged, .* They are kept in $backup/three\.index\.kvd\.user\.not-applied\.\$" "$backup/three.index.kvd"
mkdir "$backup/three.index.kvd.user"
expect companion-unread 1 "^  warning: $backup/three\.index\.kvd\.user cannot be read \(a folder, not a file: not read\), .* not written over\.\$" "$backup/three.index.kvd"

if [ "$(id -u)" -ne 0 ]; then
    cp "$work/clean.sgf" "$work/locked.sgf"; chmod 000 "$work/locked.sgf"
    expect not-permitted 3 'not permitted to read it \(Permission denied\)' "$work/locked.sgf"
else
    echo "skip not-permitted: root reads every file"
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
