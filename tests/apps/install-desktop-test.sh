#!/usr/bin/env bash
# scripts/install-desktop.sh for a scratch user (HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in a
# temporary folder), run from a copy of the repository's scripts/ and desktop/:
# - with no program built and no argument, or a program that is not there, it refuses with a
#   message and a status other than 0, and writes nothing;
# - with no argument it installs an entry that runs the set-up build's program
#   (build/release/apps/folians) by its full path, whatever folder it is run from; a relative
#   PROGRAM is made absolute, and one with blanks and quotes is quoted as the entry format asks;
#   the program the entry names runs.
#
#   bash tests/apps/install-desktop-test.sh path/to/folians
#
# Exit 77 (skipped) only when update-mime-database or xdg-mime is missing.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

repo="$work/repo"
mkdir -p "$repo/scripts" "$repo/desktop"
cp "$here/../../scripts/install-desktop.sh" "$repo/scripts/"
cp "$here/../../desktop/"* "$repo/desktop/"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$work/elsewhere"
entry="$XDG_DATA_HOME/applications/org.folians.Folians.desktop"
# Runs the script from another folder with the arguments given; its output in $work/out.txt.
install() {
    (cd "$work/elsewhere" && bash "$repo/scripts/install-desktop.sh" "$@") > "$work/out.txt" 2>&1
}
# Whether the scratch user's folders are as the script found them (HOME empty, no data, no
# configuration).
nothing_written() {
    [ ! -e "$XDG_DATA_HOME" ] && [ ! -e "$XDG_CONFIG_HOME" ] && [ -z "$(ls -A "$HOME")" ]
}
# The program of the entry's Exec line, read as the desktop entry format gives: the string's
# escapes first (\\ is \), then the first argument, plain or quoted (inside the quotes a \
# before " ` $ or \ stands for that character), then %% as %.
exec_program() {
    python3 - "$entry" << 'EOF'
import sys
for line in open(sys.argv[1], encoding="utf-8"):
    if not line.startswith("Exec="):
        continue
    value = line[5:].rstrip("\n").replace("\\\\", "\\")
    if value.startswith('"'):
        arg, i = "", 1
        while value[i] != '"':
            if value[i] == "\\" and value[i + 1] in '"`$\\':
                i += 1
            arg += value[i]
            i += 1
    else:
        arg = value.split(" ")[0]
    print(arg.replace("%%", "%"))
EOF
}

# Refused: nothing built, a missing program, a name not on the PATH.
while IFS='|' read -r what says args; do
    read -ra words <<< "$args"
    install "${words[@]}"
    status=$?
    [ "$status" -ne 0 ] || fail "$what: status 0 ($(cat "$work/out.txt"))"
    grep -q -- "$says" "$work/out.txt" || fail "$what: the message does not say \"$says\": $(cat "$work/out.txt")"
    grep -q "Nothing was installed" "$work/out.txt" || fail "$what: the message does not say nothing was installed"
    nothing_written || fail "$what: something was written: $(cd "$work" && find home data config 2> /dev/null | tr '\n' ' ')"
done << 'CASES'
no program built|not built: .*/repo/build/release/apps/folians|
a missing program|is not a program that can run|/nowhere/folians
a name not on the PATH|no program no-such-folians on the PATH|no-such-folians
CASES

command -v update-mime-database > /dev/null && command -v xdg-mime > /dev/null || exit 77

# The set-up build's program: the entry runs it by its full path.
mkdir -p "$repo/build/release/apps"
ln -s "$program" "$repo/build/release/apps/folians"
install || fail "with the program built: status $? ($(cat "$work/out.txt"))"
[ "$(exec_program)" = "$repo/build/release/apps/folians" ] ||
    fail "the entry runs $(exec_program), not $repo/build/release/apps/folians"
grep -q '^Exec=.* --window %F$' "$entry" || fail "the entry lost its arguments: $(grep ^Exec= "$entry")"
"$(exec_program)" --version > /dev/null || fail "the program the entry names does not run"
grep -q 'application/x-go-sgf=org.folians.Folians.desktop' "$XDG_CONFIG_HOME/mimeapps.list" ||
    fail "the program is not the default for SGF in \$XDG_CONFIG_HOME/mimeapps.list"

# A relative PROGRAM is made absolute; blanks, quotes, \, $ and % survive the entry's quoting.
odd='odd dir "q" $x \b %f'
mkdir -p "$work/elsewhere/$odd"
ln -s "$program" "$work/elsewhere/$odd/folians"
install "$odd/folians" || fail "with a relative program: status $? ($(cat "$work/out.txt"))"
[ "$(exec_program)" = "$work/elsewhere/$odd/folians" ] ||
    fail "the entry runs [$(exec_program)], not [$work/elsewhere/$odd/folians]: $(grep ^Exec= "$entry")"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$entry" || fail "the entry with a quoted program does not validate"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install-desktop: refuses without a program, writing nothing; the entry runs the built program by its full path"
