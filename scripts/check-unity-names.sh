#!/usr/bin/env bash
# Checks that the files of each unity-built target can share one unit. A unity build compiles a
# target's files a batch at a time in one unit, so two files that each define a helper of the
# same name (in an anonymous namespace, or static) compile apart today and break the build on the
# day a new file shifts the batches. Here every target's files are joined in one unit, in the
# order the build uses and without the files it keeps apart (SKIP_UNITY_BUILD_INCLUSION), and
# checked for syntax only with that target's flags: a name defined twice fails whatever the
# batching.
#
#   bash scripts/check-unity-names.sh [BUILD_DIR]
#
# BUILD_DIR is a configured unity build (CMAKE_UNITY_BUILD=ON; ctest's unity_names test passes
# its own); without one, build/unity-names is configured (nothing is built). JOBS targets are
# checked at once (default: the number of cores). Exits 1 naming each target that collides,
# with the compiler's first errors; 2 when BUILD_DIR is no unity build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-}"
if [ -z "$build" ]; then
    build="$root/build/unity-names"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON >/dev/null
fi
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
    echo "unity_names: $database is missing (configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The compilation database names each unit CMake writes (<target>.dir/Unity/unity_<n>_cxx.cxx)
# with its folder and command. One line per unit: target, index, unit, folder, command (the
# command decoded from JSON, without its output and input).
awk '
    function value(line) {
        sub(/^[^:]*: "/, "", line)
        sub(/",?$/, "", line)
        gsub(/\\\\/, "\001", line)
        gsub(/\\"/, "\"", line)
        gsub(/\001/, "\\", line)
        return line
    }
    /^  "directory": / { directory = value($0) }
    /^  "command": / { command = value($0) }
    /^  "file": / {
        file = value($0)
        if (match(file, /\/[^\/]+\.dir\/Unity\/unity_[0-9]+_cxx\.cxx$/)) {
            n = split(file, parts, "/")
            target = parts[n - 2]
            sub(/\.dir$/, "", target)
            index_ = parts[n]
            gsub(/[^0-9]/, "", index_)
            sub(/ -o [^ ]+/, "", command)
            sub(/ -c [^ ]+$/, "", command)
            printf "%s\t%s\t%s\t%s\t%s\n", target, index_, file, directory, command
        }
    }' "$database" | sort -t "$(printf '\t')" -k1,1 -k2,2n > "$work/units"
if [ ! -s "$work/units" ]; then
    echo "unity_names: $build is not a unity build (configure with CMAKE_UNITY_BUILD=ON)" >&2
    exit 2
fi

# One unit per target: its units' texts one after the other, with the command of the first.
# A target of one file has nothing to collide with.
while IFS=$'\t' read -r target _ unit directory command; do
    cat "$unit" >> "$work/$target.cxx"
    [ -f "$work/$target.cmd" ] || printf '%s\t%s\n' "$directory" "$command" > "$work/$target.cmd"
done < "$work/units"
for joined in "$work"/*.cxx; do
    files=$(grep -c '^#include' "$joined" || true)
    target=$(basename "$joined" .cxx)
    if [ "$files" -lt 2 ]; then
        rm "$joined" "$work/$target.cmd"
    else
        printf '%s %s\n' "$files" "$target" >> "$work/targets"
    fi
done

check_target() {
    local work="$1" target="$2" directory command
    IFS=$'\t' read -r directory command < "$work/$target.cmd"
    # Warnings are the build's business; only errors tell of a collision.
    if ! (cd "$directory" && eval "$command -w -fmax-errors=20 -fsyntax-only $work/$target.cxx") \
            > "$work/$target.log" 2>&1; then
        touch "$work/$target.failed"
    fi
}
export -f check_target
# The biggest targets first, so that the small ones fill in beside them.
sort -rn "$work/targets" | cut -d' ' -f2 |
    xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'check_target "$1" "$2"' _ "$work" {}

failed=0
while read -r files target; do
    [ -f "$work/$target.failed" ] || continue
    failed=1
    echo "unity_names: the files of $target do not compile joined in one unit, as a unity build"
    echo "  may join them. A name two files define (in an anonymous namespace, or static) must be"
    echo "  shared from a header when both mean the same, renamed in one of them when not:"
    grep -E ': (fatal )?(error|note): ' "$work/$target.log" | head -n 30 | sed 's/^/  /'
done < <(sort -k2 "$work/targets")
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "unity_names: $(wc -l < "$work/targets") targets, $(awk '{n += $1} END {print n}' "$work/targets") files, no collisions"
