#!/usr/bin/env bash
# Fuzzes the SGF reader with libFuzzer: builds the fuzz target with clang (ASan + UBSan), makes
# a seed corpus of the installed game collection, the shared corpus and fuzz/seeds (formats no
# outside file here shows), and runs the target.
#
#   bash scripts/fuzz-sgf.sh [seconds] [workers]      (defaults: 3600 seconds, 4 workers)
#
# Everything lives under build/fuzz: the build, the starting inputs, the growing corpus and any crash
# files (artifacts/). The run stops at the first crash, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}"
workers="${2:-4}"
root="build/fuzz"

bash scripts/fuzz-build.sh "$root/build" SgfReaderFuzz

mkdir -p "$root/seeds" "$root/corpus" "$root/artifacts"
for folder in /usr/share/goban ../shared/corpus/sgf-syntax ../shared/corpus/sgf-encodings \
    ../shared/corpus/older-formats fuzz/seeds; do
    [ -d "$folder" ] || continue
    for file in "$folder"/*; do
        [ -f "$file" ] || continue
        # Seeds larger than the inputs the fuzzer makes are cut to its limit.
        head -c 65536 "$file" >"$root/seeds/$(sha1sum <"$file" | cut -c1-40)"
    done
done

"$root/build/fuzz/SgfReaderFuzz" "$root/corpus" "$root/seeds" -fork="$workers" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$root/artifacts/"
