#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in build/tsan and runs the tests that touch threads.
#
#   bash scripts/tsan.sh [FILTER...]    (default: the store's threaded tests)
#
# Each FILTER is a ctest regular expression; tests of later subsystems add theirs here. The
# build runs JOBS jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
filters=("$@")
if [ ${#filters[@]} -eq 0 ]; then
    filters=(
        "BookImageLoaderTest\\."
        "BookImageFaultsTest\\."
        "BookPropertyDictTest\\.ReadersSeeOldOrNewCatalogueWhole"
        "ServerConnectionTest\\."
        "HttpClientTest\\."
        "ReachabilityTest\\."
        "BookLoaderTest\\."
        "SyncFixture\\."
        "SyncBooksFaultsTest\\."
        "MainQueueTest\\."
        "SerialExecutorTest\\."
        "MainLoopTest\\."
        "WorkerPoolTest\\."
        "PageGoldenTest\\.FixedAdvanceThreadsFillAlike"
        "PangoLineSetterTest\\.ThreadsMeasureAlike"
    )
fi
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFOLIANS_SANITIZE=OFF -DFOLIANS_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build/tsan -j "${JOBS:-2}" --target test_store test_foundation test_book test_platform
regex="$(IFS='|'; echo "${filters[*]}")"
# GLib's slice allocator hands memory between threads in ways ThreadSanitizer cannot follow in
# the uninstrumented library; plain malloc it can.
G_SLICE=always-malloc TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt" \
    ctest --test-dir build/tsan -R "$regex" --output-on-failure -j 2
