#!/usr/bin/env bash
# Installs what is missing, builds Folians with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build="$root/build/test"
# The sources are compiled a few files to a unit (CMAKE_UNITY_BUILD): the headers are read once
# per unit instead of once per file, which cuts the build's processor time to about a sixth.
# The benchmarks are compiled too (not run), so that a change that breaks one shows here.
jobs="${JOBS:-$(nproc)}"  # JOBS sets the number of build and test jobs
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFOLIANS_SANITIZE=ON \
      -DFOLIANS_BENCH=ON -DCMAKE_UNITY_BUILD=ON -DFOLIANS_TEST_JOBS="$jobs"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The book's threads (sections formatted on workers while the main thread edits, page filling on
# several threads), the book view's and the desktop program's (notes changed while a book's
# chapters are made) run once more under ThreadSanitizer, in a build of their own. That build
# is compiled at the lowest priority while the tests run: the window tests mostly wait on their
# windows, and the processor time they leave builds it.
mkdir -p "$root/build"
tsan_log="$root/build/tsan-build.log"
JOBS="$jobs" nice -n 19 bash "$root/scripts/tsan.sh" --build-only --book --reader --app \
    > "$tsan_log" 2>&1 &
tsan_build=$!
tests=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || tests=$?
built=0
wait "$tsan_build" || built=$?
if [ "$built" -ne 0 ]; then
    cat "$tsan_log"
    echo "the ThreadSanitizer build failed (above)" >&2
fi
[ "$tests" -eq 0 ] && [ "$built" -eq 0 ] || exit 1
JOBS="$jobs" bash "$root/scripts/tsan.sh" --book --reader --app
