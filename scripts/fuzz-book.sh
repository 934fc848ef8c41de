#!/usr/bin/env bash
# Fuzzes the book source reader and writer (fuzz/BookSourceFuzz.cpp), seeded with our own book
# sources: the test corpus, the message fixtures and the sample book. See scripts/fuzz.sh.
#
#   bash scripts/fuzz-book.sh [seconds] [workers]     (defaults: 3600 seconds, 2 workers)
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/fuzz.sh BookSourceFuzz "${1:-3600}" "${2:-2}" tests/book/data samples
