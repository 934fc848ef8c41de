#!/usr/bin/env bash
# Fuzzes the SGF reader (fuzz/SgfReaderFuzz.cpp), seeded with the installed game collection, the
# shared corpus and fuzz/seeds (formats no outside file here shows). See scripts/fuzz.sh.
#
#   bash scripts/fuzz-sgf.sh [seconds] [workers]      (defaults: 3600 seconds, 4 workers)
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/fuzz.sh SgfReaderFuzz "${1:-3600}" "${2:-4}" /usr/share/goban \
    ../shared/corpus/sgf-syntax ../shared/corpus/sgf-encodings ../shared/corpus/older-formats \
    fuzz/seeds
