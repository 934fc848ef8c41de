#!/usr/bin/env bash
# Installs what is missing, builds Folians and runs it on a sample that ships in the repo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOLIANS_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
"$build/apps/folians" "$root/samples/sample.folian"
"$build/apps/folians" "$root/samples/games.sgf"
"$build/apps/folians" "$root/samples/moves.txt"
