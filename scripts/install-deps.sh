#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Folians needs; with
# --program only what building and running the program needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

# What building and running the program needs (scripts/run-sample.sh installs only these).
program_packages=(
  build-essential g++ cmake ninja-build pkg-config
  zlib1g-dev libminizip-dev nlohmann-json3-dev libutf8proc-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libgdk-pixbuf-2.0-dev libglib2.0-dev
  libcurl4-openssl-dev libplist-dev libssl-dev
  libgtk-4-dev libx11-dev dbus libgtk-4-media-gstreamer
  fonts-dejavu-core fonts-dejavu-extra fonts-ipafont-gothic
  gnugo
)
# What the tests and benchmarks need besides: the test and benchmark libraries, the tools the
# tests compare with or drive windows with, real games to read, and the linker of the sanitizer
# builds.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libxml2-dev libxml2-utils w3c-sgml-lib librsvg2-bin poppler-utils imagemagick
  unicode-data goban-original-games gettext translate-toolkit iso-codes bzip2 pigz
  nodejs
  xvfb xauth xdotool x11-utils x11-apps xclip
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin
  hyperfine lld
)

packages=("${program_packages[@]}")
with_tests=1
if [ "${1:-}" = "--program" ]; then
  with_tests=0
else
  packages+=("${test_packages[@]}")
fi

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
  if [ "$with_tests" -eq 1 ]; then install_sgf_reference; fi
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
if [ "$with_tests" -eq 1 ]; then install_sgf_reference; fi
