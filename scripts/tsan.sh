#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer (FOLIANS_TSAN) in build/tsan and runs the tests that
# touch threads.
#
#   bash scripts/tsan.sh [--build-only] [--book] [--reader] [--app] [FILTER...]
#
# --book builds and runs only the book test program; --reader only the reader's (the book view
# formatting on workers while pages are replaced); --app only the desktop program (folians) and
# its window test under Xvfb (notes pasted, added and opened while a collection of 20,000 games
# has its later chapters made). Given together, the programs are built in one go and their tests
# run in one run (--book --reader is what scripts/test.sh does). Each FILTER is a ctest regular
# expression; without any, the threaded tests of the programs built. The build runs JOBS jobs
# (default 2). --build-only builds and runs nothing (scripts/test.sh builds while other tests run).
set -euo pipefail
cd "$(dirname "$0")/.."
book=0
reader=0
app=0
build_only=0
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) build_only=1 ;;
        --book) book=1 ;;
        --reader) reader=1 ;;
        --app) app=1 ;;
        *) break ;;
    esac
    shift
done
# The book's threaded tests: sections formatted on workers while the main thread edits, the
# diagrams' caches read from several threads, a book made of games on several threads, the
# paragraphs' runs and chapters' blocks built on several threads, and the blocks that cut a long
# list into sections found on several.
book_filters=(
    "SectionStatesTest\\."
    "SectionFirstPagesTest\\."
    "DiagramThreads\\."
    "GameBook\\.ThreadsMakeTheSameBook"
    "GameBook\\.BlocksReadMakeTheSameBook"
    "FlowParaRuns\\.RunsBuiltOnThreadsAsOneByOne"
    "FlowBookBlocksTest\\."
    "BookLayoutTest\\.SectionsCutFromBlocks"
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
    "ScaledImagesTest\\."
    "PangoLineSetterTest\\.ThreadsMeasureAlike"
    "BookTextTest\\.ThreadsBreakAlike"
    "FolianDocumentTest\\.BooksReadAhead"
    "FolianDocumentTest\\.PackageChangedWhileReadAhead"
)
# The book view and its pages: page filling on several threads (with the fixed-advance and the
# pango measurers), sections formatted on a worker per processor, merged while pages are
# replaced, clicked and stormed while pictures arrive on the network thread, and notes changed
# meanwhile.
reader_filters=(
    "PageGoldenTest\\.FixedAdvanceThreadsFillAlike"
    "PageGoldenTest\\.PangoThreadsFillAlike"
    "LayoutStressTest\\."
    "CgBookViewTest\\."
    "PageTapsTest\\."
    "TextBookTapsTest\\."
    "PageEventScript\\."
    "DiagramEventScript\\."
    "BookViewStressTest\\."
    "NotesTest\\.(ChangesWhileWorkersFormat|AnOpenEditorSurvivesItsPageBeingReplaced)"
)
# The desktop program's window test: the notes changed while the book's threads make chapters.
app_filters=(
    "^gtk_book_notes_race$"
)
filters=("$@")
targets=()
if [ "$book" = 0 ] && [ "$reader" = 0 ] && [ "$app" = 0 ]; then
    [ ${#filters[@]} -gt 0 ] || filters=("${book_filters[@]}" "${other_filters[@]}" "${reader_filters[@]}")
    targets=(test_book test_store test_foundation test_platform test_reader test_shell)
else
    if [ "$book" = 1 ]; then
        targets+=(test_book)
        [ $# -gt 0 ] || filters+=("${book_filters[@]}")
    fi
    if [ "$reader" = 1 ]; then
        targets+=(test_reader)
        [ $# -gt 0 ] || filters+=("${reader_filters[@]}")
    fi
    if [ "$app" = 1 ]; then
        targets+=(folians)
        [ $# -gt 0 ] || filters+=("${app_filters[@]}")
    fi
fi
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFOLIANS_SANITIZE=OFF -DFOLIANS_TSAN=ON \
    -DFOLIANS_BENCH=OFF -DFOLIANS_TESTS_BY_CASE=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS="" \
    -DCMAKE_EXE_LINKER_FLAGS="" >/dev/null
cmake --build build/tsan -j "${JOBS:-2}" --target "${targets[@]}"
[ "$build_only" = 0 ] || exit 0
regex="$(IFS='|'; echo "${filters[*]}")"
# GLib's slice allocator hands memory between threads in ways ThreadSanitizer cannot follow in
# the uninstrumented library; plain malloc it can.
G_SLICE=always-malloc TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt" \
    ctest --test-dir build/tsan -R "$regex" --output-on-failure -j "${JOBS:-2}"
