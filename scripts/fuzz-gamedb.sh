#!/usr/bin/env bash
# Fuzzes the game-library database readers with libFuzzer: builds both fuzz targets with clang
# (ASan + UBSan) and runs them side by side, one process each: GameDbIndexFuzz on index files,
# GameDbMovesFuzz on single moves records. Seeds: the index files in fuzz/seeds/gamedb (a
# hand-made database of three games and the database the corpus test writes from the real
# games) and every record of their moves files.
#
#   bash scripts/fuzz-gamedb.sh [seconds]      (default: 3600 seconds per target)
#
# Everything lives under build/fuzz-gamedb: the build, the seeds, the inputs each run keeps,
# the logs and any crash files (artifacts/). Each run stops at the first crash, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}"
root="build/fuzz-gamedb"

bash scripts/fuzz-build.sh "$root/build" GameDbIndexFuzz GameDbMovesFuzz

mkdir -p "$root/seeds-index" "$root/seeds-moves" "$root/corpus-index" "$root/corpus-moves" \
    "$root/artifacts"
cp fuzz/seeds/gamedb/*.index.kvd "$root/seeds-index/"
# Each moves record on its own: from offset 1, a 2-byte bit count N and (N + 7) / 8 bytes.
python3 - "$root/seeds-moves" fuzz/seeds/gamedb/*.moves.kvd <<'PY'
import os, sys
out = sys.argv[1]
for path in sys.argv[2:]:
    data = open(path, 'rb').read()
    at, n = 1, 0
    while at + 2 <= len(data):
        size = 2 + (data[at] * 256 + data[at + 1] + 7) // 8
        with open(os.path.join(out, '%s-%04d' % (os.path.basename(path), n)), 'wb') as f:
            f.write(data[at:at + size])
        at, n = at + size, n + 1
PY

run() {
    local target="$1" corpus="$2" seeds="$3" maxlen="$4"
    "$root/build/fuzz/$target" "$corpus" "$seeds" -max_total_time="$seconds" -max_len="$maxlen" \
        -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$root/artifacts/$target-" >"$root/$target.log" 2>&1
}
# Index inputs stay small enough for thousands of runs a second; longer starting inputs are cut
# to that length.
run GameDbIndexFuzz "$root/corpus-index" "$root/seeds-index" 4096 &
index_pid=$!
run GameDbMovesFuzz "$root/corpus-moves" "$root/seeds-moves" 1024 &
moves_pid=$!
status=0
wait "$index_pid" || status=1
wait "$moves_pid" || status=1
grep -h "stat::number_of_executed_units\|ERROR\|SUMMARY" "$root"/GameDb*Fuzz.log || true
exit "$status"
