#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Folians needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libminizip-dev nlohmann-json3-dev
  libxml2-utils unicode-data goban-original-games poppler-utils
  gettext translate-toolkit iso-codes bzip2
  nodejs
  gnugo
  libutf8proc-dev libxml2-dev libcairo2-dev librsvg2-bin w3c-sgml-lib
  libcurl4-openssl-dev libplist-dev libssl-dev libgdk-pixbuf-2.0-dev libglib2.0-dev
  libcpp-httplib-dev
  libpango1.0-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra
  pigz
  libgtk-4-dev libx11-dev fonts-dejavu-core xvfb xauth xdotool imagemagick x11-utils
  fonts-ipafont-gothic
  dbus libgtk-4-media-gstreamer
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin xclip
  hyperfine
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The independent SGF parser the game-file tests compare with (kept out of git).
install_sgf_reference() {
  # Some nodejs builds bring npm with them and conflict with Debian's npm package.
  if ! command -v npm > /dev/null; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends npm
  fi
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools/sgf-reference"
  if [ ! -d "$dir/node_modules/@sabaki/sgf" ]; then
    npm install --no-audit --no-fund --prefix "$dir" @sabaki/sgf@3.4.7
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_sgf_reference
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
install_sgf_reference
