#!/usr/bin/env bash
# Builds fuzz targets with clang's libFuzzer (ASan + UBSan), installing clang and the project's
# packages first when they are missing. Used by the fuzz scripts.
#
#   bash scripts/fuzz-build.sh BUILD_DIR TARGET...    (JOBS jobs, default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
shift

if ! command -v clang++ >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update && $sudo_cmd apt-get install -y clang
fi
bash scripts/install-deps.sh

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFOLIANS_FUZZ=ON -DFOLIANS_SANITIZE=ON -DFOLIANS_TESTS=OFF -DFOLIANS_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "$@"
