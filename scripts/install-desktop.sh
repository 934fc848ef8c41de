#!/usr/bin/env bash
# Installs the program's desktop entry, file kinds and icon for the current user and makes the
# program the default for those kinds. The entry runs PROGRAM by its full path; without it the
# program the set-up build makes (build/release/apps/folians beside this script's folder). A
# program that is not there, or cannot run, is refused with a message and nothing is written.
# It writes, under $XDG_DATA_HOME (default ~/.local/share):
#   applications/org.folians.Folians.desktop, and applications/mimeinfo.cache through
#     update-desktop-database when that is installed;
#   mime/packages/org.folians.Folians.xml, and the MIME database in mime/ through
#     update-mime-database;
#   icons/hicolor/scalable/apps/org.folians.Folians.svg;
# and, through xdg-mime, $XDG_CONFIG_HOME/mimeapps.list (default ~/.config/mimeapps.list; under
# KDE, KDE's own list of defaults as well).
#
#   bash scripts/install-desktop.sh [PROGRAM]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
refuse() {
    printf 'install-desktop: %s\nNothing was installed.\n' "$1" >&2
    exit 1
}

program="${1:-$here/build/release/apps/folians}"
if [[ "$program" != */* ]]; then
    # A name: the program of that name on the PATH.
    found=$(command -v -- "$program" 2> /dev/null || true)
    [[ "$found" == /* ]] || refuse "no program $program on the PATH"
    program="$found"
fi
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    [ $# -gt 0 ] || refuse "the program is not built: $program
Build it with bash scripts/run-sample.sh, or name the program to run:
  bash scripts/install-desktop.sh PROGRAM"
    refuse "$program is not a program that can run"
fi
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
[[ ! "$program" =~ [[:cntrl:]] ]] || refuse "the program's path holds control characters"
for tool in update-mime-database xdg-mime; do
    command -v "$tool" > /dev/null || refuse "$tool is missing (Debian package shared-mime-info or xdg-utils)"
done

# The Exec line's program: quoted as the desktop entry format asks when it holds more than
# plain characters (inside quotes \ " ` $ take a backslash, which the entry's own string
# escapes double), and % doubled.
exec_program="$program"
if [[ "$program" =~ [^A-Za-z0-9/._+-] ]]; then
    exec_program="${exec_program//\\/\\\\}"
    exec_program="${exec_program//\"/\\\"}"
    exec_program="${exec_program//\`/\\\`}"
    exec_program="${exec_program//\$/\\\$}"
    exec_program="\"${exec_program//\\/\\\\}\""
fi
exec_program="${exec_program//%/%%}"

data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
while IFS= read -r line; do
    [[ "$line" == "Exec=folians "* ]] && line="Exec=$exec_program ${line#Exec=folians }"
    printf '%s\n' "$line"
done < "$here/desktop/org.folians.Folians.desktop" > "$data/applications/org.folians.Folians.desktop"
cp "$here/desktop/org.folians.Folians.xml" "$data/mime/packages/"
cp "$here/desktop/org.folians.Folians.svg" "$data/icons/hicolor/scalable/apps/"
update-mime-database "$data/mime"
if command -v update-desktop-database > /dev/null; then
    update-desktop-database "$data/applications" || true
fi
for kind in application/x-folians-book application/x-folians-book-package application/x-go-sgf \
            application/x-go-ugf application/x-go-ngf application/x-folians-game-library; do
    xdg-mime default org.folians.Folians.desktop "$kind"
done
echo "installed for $(id -un) under $data, running $program"
