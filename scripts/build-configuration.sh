#!/usr/bin/env bash
# Configures and builds one of the extra build folders of `make test` (the sanitizer build, the
# warnings-as-errors builds) with the build's output kept in DIR/build.log: nothing is printed
# when the build is clean, the compiler's warnings when there are any, the whole log when it fails.
# Run from make with the + prefix, so that the build takes its jobs from make's job server.
# Usage: build-configuration.sh DIR TARGET [cmake option...]   (TARGET "all" builds everything)
set -euo pipefail

dir="$1"
target="$2"
shift 2

mkdir -p "$dir"
log="$dir/build.log"
if ! { cmake -S . -B "$dir" "$@" && cmake --build "$dir" --target "$target"; } > "$log" 2>&1; then
    cat "$log" >&2
    echo "molvekan: the build in $dir failed (log: $log)" >&2
    exit 1
fi
if grep -q 'warning:' "$log"; then
    grep -A4 'warning:' "$log" >&2
    echo "molvekan: the build in $dir has warnings (log: $log)" >&2
fi
