#!/usr/bin/env bash
# Checks that every tracked C++ file keeps the project's format (.clang-format), with the
# clang-format that Debian 12 ships (clang-format-14), and names each file that does not.
# Usage: check-format.sh [project root]. Exit status 0 when all keep it, 1 otherwise.
set -euo pipefail

cd "${1:-$(dirname "$0")/..}"
formatter="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$formatter" >/dev/null; then
    echo "check-format: $formatter is missing (sudo apt-get install clang-format-14)" >&2
    exit 1
fi
# A checkout lists its files through git; a copy of the tree without its history, through find.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find app calculator console course numbers platform tests bench fuzz tools \
                              -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
fi
if ! "$formatter" --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files above are not in the project's format (clang-format-14 -i FILE...)" >&2
    exit 1
fi
