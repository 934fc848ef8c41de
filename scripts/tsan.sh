#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer (FOLIANS_TSAN) in build/tsan and runs the tests that
# touch threads.
#
#   bash scripts/tsan.sh [--book | --reader] [FILTER...]
#
# --book builds and runs only the book test program (what scripts/test.sh runs); --reader only
# the reader's (the book view formatting on workers while pages are replaced). Each FILTER is
# a ctest regular expression; without any, the threaded tests of the programs built. The build
# runs JOBS jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
book_only=0
reader_only=0
if [ "${1:-}" = "--book" ]; then
    book_only=1
    shift
elif [ "${1:-}" = "--reader" ]; then
    reader_only=1
    shift
fi
# The book's threaded tests: page filling on several threads, sections formatted on workers
# while the main thread edits, the diagrams' caches read from several threads, a book made
# of games on several threads, and the paragraphs' runs built on several threads.
book_filters=(
    "PageGoldenTest\\.FixedAdvanceThreadsFillAlike"
    "PageGoldenTest\\.PangoThreadsFillAlike"
    "SectionStatesTest\\."
    "SectionFirstPagesTest\\."
    "LayoutStressTest\\."
    "DiagramThreads\\."
    "GameBook\\.ThreadsMakeTheSameBook"
    "FlowParaRuns\\.RunsBuiltOnThreadsAsOneByOne"
)
other_filters=(
    "BookImageLoaderTest\\."
    "BookImageFaultsTest\\."
    "BookPropertyDictTest\\.ReadersSeeOldOrNewCatalogueWhole"
    "ServerConnectionTest\\."
    "HttpClientTest\\."
    "ReachabilityTest\\."
    "BookLoaderTest\\."
    "SyncFixture\\."
    "SyncBooksFaultsTest\\."
    "LibrarySyncThreadsTest\\."
    "MainQueueTest\\."
    "SettingsStoreBackground\\."
    "SerialExecutorTest\\."
    "MainLoopTest\\."
    "WorkerPoolTest\\."
    "PangoLineSetterTest\\.ThreadsMeasureAlike"
    "BookTextTest\\.ThreadsBreakAlike"
)
# The book view: sections formatted on a worker per processor, merged while pages are replaced,
# clicked and stormed while pictures arrive on the network thread, and notes changed meanwhile.
reader_filters=(
    "CgBookViewTest\\."
    "PageTapsTest\\."
    "TextBookTapsTest\\."
    "PageEventScript\\."
    "DiagramEventScript\\."
    "BookViewStressTest\\."
    "NotesTest\\.(ChangesWhileWorkersFormat|AnOpenEditorSurvivesItsPageBeingReplaced)"
)
filters=("$@")
if [ ${#filters[@]} -eq 0 ]; then
    if [ "$reader_only" = 1 ]; then
        filters=("${reader_filters[@]}")
    else
        filters=("${book_filters[@]}")
        [ "$book_only" = 1 ] || filters+=("${other_filters[@]}" "${reader_filters[@]}")
    fi
fi
if [ "$reader_only" = 1 ]; then
    targets=(test_reader)
else
    targets=(test_book)
    [ "$book_only" = 1 ] || targets+=(test_store test_foundation test_platform test_reader)
fi
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFOLIANS_SANITIZE=OFF -DFOLIANS_TSAN=ON \
    -DFOLIANS_BENCH=OFF -DCMAKE_CXX_FLAGS="" -DCMAKE_EXE_LINKER_FLAGS="" >/dev/null
cmake --build build/tsan -j "${JOBS:-2}" --target "${targets[@]}"
regex="$(IFS='|'; echo "${filters[*]}")"
# GLib's slice allocator hands memory between threads in ways ThreadSanitizer cannot follow in
# the uninstrumented library; plain malloc it can.
G_SLICE=always-malloc TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt" \
    ctest --test-dir build/tsan -R "$regex" --output-on-failure -j "${JOBS:-2}"
