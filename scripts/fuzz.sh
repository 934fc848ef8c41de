#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer: builds its fuzz target with clang (ASan + UBSan), makes a
# seed corpus, and runs the target.
#
#   bash scripts/fuzz.sh TARGET [seconds] [workers]     (defaults: 3600 seconds, 1 worker)
#
# TARGET is SgfReaderFuzz (game files, from memory and through FileStream, plain and
# compressed, and every node of their games shown in a game record's view), XmlReaderFuzz (the
# XML reader and the TMX readers), SettingsStoreFuzz (settings.json), BookSourceFuzz (book source
# text read, written and read again), SvgExportFuzz (SVG documents of random display contents,
# each parsed with libxml2), ParagraphMarkupFuzz (paragraph markup parsed, set in type, cut and
# written), BookCatalogueFuzz (the book store's catalogue, up to 2 MB, XML and binary: read,
# sorted, filtered, file names), GameDbFilesFuzz (a game-library database's index and moves file
# together: the index read, its offsets checked, every game's moves read),
# LibraryFileFuzz (the companion file of a library file, loaded, saved and loaded again),
# BookPackageFuzz (a zip archive read as a book package), BookFlowFuzz (one element read by the
# paragraph, image and buy flows: display runs, blocks, written, read and written again),
# PageFillFuzz (a section of paragraphs, diagrams and images laid out in two page formats with
# the fixed-advance measurer, every page checked against the page invariants), BookTreeFuzz
# (whole books with includes and diagrams, and folders of files that include each other:
# blocks for two language sets, written, read and written again, a note extracted and merged; a notes book merged as if pasted), GameBookFuzz (game files made into books: the
# games unchanged, the book written, read and written again, laid out in two page formats with
# the fixed-advance measurer and checked against the page invariants) or BookPositionsFuzz (the
# stored reading positions of option BookPositions restored and saved on a small laid-out
# book). The build runs JOBS jobs (default: the number of cores).
#
# Everything lives under build/fuzz (or FUZZ_ROOT): the build, and per target the starting inputs, the growing
# corpus and any crash files (artifacts/). The run stops at the first crash, hang, out-of-memory
# or sanitizer report; the log is build/fuzz/TARGET/log.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: fuzz.sh TARGET [seconds] [workers]}"
seconds="${2:-3600}"
workers="${3:-1}"
root="${FUZZ_ROOT:-build/fuzz}"  # FUZZ_ROOT: a build of its own, for runs side by side
dir="$root/$target"

bash scripts/fuzz-build.sh "$root/build" "$target"

mkdir -p "$dir/seeds" "$dir/corpus" "$dir/artifacts"
# seed FILE [PREFIX]: a starting input of the file's first 64 KB, after the byte PREFIX (an octal
# escape for printf) that chooses the target's mode.
maxlen=65536  # bytes of the longest input; a target may raise it below
seed() {
    local name
    name="$(sha1sum <"$1" | cut -c1-40)${2:+-$2}"
    { [ -n "${2:-}" ] && printf "\\$2"; head -c "$maxlen" "$1"; } >"$dir/seeds/$name"
}
timeout=10  # seconds one input may take
case "$target" in
    SgfReaderFuzz)
        for folder in /usr/share/goban ../shared/corpus/sgf-syntax ../shared/corpus/sgf-encodings \
            ../shared/corpus/older-formats; do
            [ -d "$folder" ] || continue
            for file in "$folder"/*; do
                [ -f "$file" ] || continue
                seed "$file"  # from memory
            done
        done
        for file in fuzz/seeds/*.txt; do seed "$file"; done
        # The view-fill mode: every node of each game shown with figures, labels, comments,
        # guess marks and old markup.
        for file in ../shared/corpus/sgf-syntax/* fuzz/seeds/*.txt; do
            [ -f "$file" ] || continue
            seed "$file" 004
        done
        n=0
        for file in /usr/share/goban/*; do
            [ -f "$file" ] && [ $((n++ % 40)) -eq 0 ] && seed "$file" 004
        done
        # Through FileStream: plain, compressed by the target, raw after a "Data" header.
        for file in ../shared/corpus/sgf-encodings/* ../shared/corpus/sgf-syntax/* fuzz/seeds/*.txt; do
            [ -f "$file" ] || continue
            for mode in 001 002 003; do seed "$file" "$mode"; done
        done
        ;;
    XmlReaderFuzz)
        for file in resources/*.tmx resources/*.xml fuzz/seeds/*.tmx fuzz/seeds/*.xml; do
            [ -f "$file" ] || continue
            for mode in 000 001 002 003; do seed "$file" "$mode"; done
        done
        ;;
    SettingsStoreFuzz)
        for file in fuzz/seeds/*.json; do
            [ -f "$file" ] || continue
            seed "$file"
        done
        ;;
    BookSourceFuzz)
        # Our own book sources: the test corpus, the message fixtures and the sample book.
        find tests/book/data samples -type f -name '*.folian' | while read -r file; do
            seed "$file"
        done
        ;;
    SvgExportFuzz)
        for file in fuzz/seeds/svg/*; do seed "$file"; done
        ;;
    ParagraphMarkupFuzz)
        # The paragraphs of our book sources, each in the modes of the first byte (plain, with a
        # diagram, French quotes, runs present before the parse).
        find tests/book/data samples -type f -name '*.folian' | while read -r file; do
            for mode in 000 001 002 010; do seed "$file" "$mode"; done
        done
        ;;
    BookCatalogueFuzz)
        # The store's catalogue, XML and binary, up to 2 MB (deep nesting and shared references
        # only show at sizes like these), with generated lists at the limits: nesting just
        # below and above them in XML and binary, arrays each referring twice to the next, and
        # a large flat catalogue.
        maxlen=$((2 << 20))
        python3 fuzz/catalogue-seeds.py "$dir/generated"
        for file in fuzz/seeds/catalogue/* fuzz/regressions/catalogue-* "$dir"/generated/*; do
            [ -f "$file" ] || continue
            seed "$file"
        done
        ;;
    GameDbFilesFuzz)
        # Index and moves files together: a two-byte index length, the index, the moves file.
        # Seeds: each database of fuzz/seeds/gamedb with its index and moves files together, whole,
        # cut short, and with no moves file.
        maxlen=$((256 << 10))
        python3 - "$dir/seeds" fuzz/seeds/gamedb <<'PY'
import os, sys
out, folder = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(folder)):
    if not name.endswith('.index.kvd'):
        continue
    index = open(os.path.join(folder, name), 'rb').read()[:65535]
    moves = open(os.path.join(folder, name.replace('.index.', '.moves.')), 'rb').read()
    for tag, i, m in (('whole', index, moves), ('no-moves', index, b''), ('cut', index, moves[:len(moves) // 2])):
        with open(os.path.join(out, name + '-' + tag), 'wb') as f:
            f.write(bytes([len(i) >> 8, len(i) & 255]) + i + m[:200000])
PY
        ;;
    LibraryFileFuzz)
        # Companion files of a resource file: our own sample and the SGF corpus.
        seed fuzz/seeds/companion.sgf
        for file in ../shared/corpus/sgf-syntax/*; do
            [ -f "$file" ] || continue
            seed "$file"
        done
        ;;
    BookPackageFuzz)
        # A picture of a few bytes may declare tens of millions of pixels (within the limits);
        # decoding one takes some seconds under the sanitizers, so an input has a minute.
        timeout=60
        # Our own small packages.
        for file in fuzz/seeds/package/*; do
            [ -f "$file" ] || continue
            seed "$file"
        done
        ;;
    BookFlowFuzz)
        # Single elements of every flow kind, and the book sources cut at their empty lines.
        for file in fuzz/seeds/flows/* fuzz/seeds/diagrams/* fuzz/seeds/notes/*; do seed "$file"; done
        find tests/book/data samples -type f -name '*.folian' | while read -r file; do
            awk -v RS= -v dir="$dir/seeds" -v stem="$(basename "$file")" \
                'NR <= 40 { f = dir "/" stem "-" NR; printf "%s", $0 > f; close(f) }' "$file"
        done
        ;;
    PageFillFuzz)
        # Our sample section, and the paragraphs of our book sources as one section each.
        for file in fuzz/seeds/pages/*; do seed "$file"; done
        find tests/book/data samples -type f -name '*.folian' | while read -r file; do
            seed "$file"
        done
        ;;
    BookTreeFuzz)
        # Whole books: the samples and the book sources of the tests, single elements, and
        # folders of files that include each other (parts after lines "%%").
        for file in fuzz/seeds/flows/* fuzz/seeds/diagrams/* fuzz/seeds/notes/* \
            fuzz/seeds/includes/*; do seed "$file"; done
        find tests/book/data samples -type f -name '*.folian' | while read -r file; do
            seed "$file"
        done
        ;;
    GameBookFuzz)
        # Game files of the corpus and every tenth game of the collection, cut every 50 moves
        # (first byte 50) and now and then every 7 (first byte 7).
        n=0
        for file in ../shared/corpus/sgf-syntax/* ../shared/corpus/sgf-encodings/* \
            ../shared/corpus/older-formats/* fuzz/seeds/*.txt /usr/share/goban/*; do
            [ -f "$file" ] || continue
            case "$file" in /usr/share/goban/*) [ $((n++ % 10)) -eq 0 ] || continue ;; esac
            seed "$file" 062
            [ $((n % 3)) -eq 0 ] && seed "$file" 007
        done
        ;;
    BookPositionsFuzz)
        # Stored reading positions: plain (mode 000), repeated up to a megabyte (005), and for
        # a book id with a comma (002).
        for file in fuzz/seeds/positions/*; do
            for mode in 000 005 002; do seed "$file" "$mode"; done
        done
        ;;
    *)
        echo "unknown target $target" >&2
        exit 2
        ;;
esac

fork=()
[ "$workers" -gt 1 ] && fork=(-fork="$workers")
"$root/build/fuzz/$target" "$dir/corpus" "$dir/seeds" "${fork[@]}" \
    -max_total_time="$seconds" -max_len="$maxlen" -timeout="$timeout" -rss_limit_mb=4096 \
    -artifact_prefix="$dir/artifacts/" 2>&1 | tee "$dir/log"
