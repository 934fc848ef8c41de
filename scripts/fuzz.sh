#!/usr/bin/env bash
# Runs one libFuzzer target of fuzz/: builds it with clang (ASan + UBSan), makes a seed corpus of
# the given folders (every file, cut to the fuzzer's input limit), and runs the target.
#
#   bash scripts/fuzz.sh TARGET SECONDS WORKERS SEED_FOLDER...
#
# Everything lives under build/fuzz (shared build) and build/fuzz/TARGET (starting inputs, the
# growing corpus and any crash files in artifacts/). The run stops at the first crash, hang or
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
target="$1"
seconds="$2"
workers="$3"
shift 3
build="build/fuzz/build"
root="build/fuzz/$target"

if ! command -v clang++ >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update && $sudo_cmd apt-get install -y clang
fi
bash scripts/install-deps.sh

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFOLIANS_FUZZ=ON -DFOLIANS_SANITIZE=ON -DFOLIANS_TESTS=OFF -DFOLIANS_BENCH=OFF >/dev/null
cmake --build "$build" --target "$target"

mkdir -p "$root/seeds" "$root/corpus" "$root/artifacts"
for folder in "$@"; do
    [ -d "$folder" ] || continue
    find "$folder" -type f | while read -r file; do
        # Seeds larger than the inputs the fuzzer makes are cut to its limit.
        head -c 65536 "$file" >"$root/seeds/$(sha1sum <"$file" | cut -c1-40)"
    done
done

"$build/fuzz/$target" "$root/corpus" "$root/seeds" -fork="$workers" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$root/artifacts/"
