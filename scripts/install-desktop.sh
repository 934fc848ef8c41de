#!/usr/bin/env bash
# Installs the program's desktop entry, file kinds and icon for the current user (under
# $XDG_DATA_HOME, default ~/.local/share) and makes the program the default for them. The
# entry runs PROGRAM (default: folians on the PATH).
#
#   bash scripts/install-desktop.sh [PROGRAM]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-folians}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
sed "s|^Exec=folians |Exec=$program |" "$here/desktop/org.folians.Folians.desktop" \
    > "$data/applications/org.folians.Folians.desktop"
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
echo "installed for $(id -un) under $data"
