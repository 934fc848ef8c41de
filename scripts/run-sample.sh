#!/usr/bin/env bash
# Installs what is missing, builds Folians and runs it on a sample that ships in the repo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --program
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOLIANS_TESTS=OFF \
      -DFOLIANS_BENCH=OFF
# Only the program it runs; JOBS jobs (default: the number of cores).
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target folians
# The lesson book names a picture (shape1.jpg) that is in no place pictures are looked for (a
# package, the picture cache): the program names it as not found and exits 1.
status=0
"$build/apps/folians" "$root/samples/books/shape-lessons.folian" || status=$?
[ "$status" -eq 1 ]
# A book with mistakes on purpose: the program lists each with its line and exits 1.
status=0
"$build/apps/folians" "$root/samples/books/broken.folian" || status=$?
[ "$status" -eq 1 ]
"$build/apps/folians" "$root/samples/games.sgf"
# The move list ends in Z9, no point of a 19 board, on purpose: the program says so and exits 1.
status=0
"$build/apps/folians" "$root/samples/moves.txt" || status=$?
[ "$status" -eq 1 ]
# Last, the sample book: its book window (its pages) on the display, closed by the user;
# without a display that window is written as a PNG picture, then the book's summary printed.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$build/apps/folians" "$root/samples/sample.folian"
    "$build/apps/folians" --window "$root/samples/sample.folian"
else
    "$build/apps/folians" --picture "$build/sample-book.png" "$root/samples/sample.folian"
fi
