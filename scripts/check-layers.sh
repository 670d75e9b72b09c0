#!/usr/bin/env bash
# Checks that the includes of the product follow its layers, and prints each one that does not:
#   - app -> calculator -> console -> platform: a file includes its own layer or one below, and
#     names the included file by its folder from the project root ("console/console.h");
#   - the shared part of platform/ (the files directly in it, which the web page builds too)
#     includes nothing from platform's display folders;
#   - the system headers of terminals, SDL, PNG, zlib and Emscripten are included only in
#     platform/native, platform/terminal, platform/window and platform/web.
# tests/, bench/, fuzz/ and tools/ may include anything. Usage: check-layers.sh [project root]
# Exit status 0 when every include keeps to the layers, 1 otherwise.
set -euo pipefail

root="${1:-$(dirname "$0")/..}"
cd "$root"

layers=(platform console calculator app)
display_folders='^platform/(native|terminal|window|web)/'
system_headers='^(termios\.h|sys/termios\.h|sys/ioctl\.h|term\.h|termcap\.h|curses\.h|ncurses\.h|pty\.h|SDL[^/]*\.h|SDL2/.*|png\.h|pngconf\.h|zlib\.h|zconf\.h|emscripten\.h|emscripten/.*)$'

rank_of() {
    local i
    for i in "${!layers[@]}"; do
        if [ "${layers[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

faults=0
fault() {
    echo "$1: $2" >&2
    faults=$((faults + 1))
}

check_include() {
    local file="$1" where="$2" form="$3" name="$4"
    local layer="${file%%/*}"
    if [ "$form" = "<" ]; then
        if [[ "$name" =~ $system_headers ]] && ! [[ "$file" =~ $display_folders ]]; then
            fault "$where" "<$name> belongs in platform/native, terminal, window or web only"
        fi
        return
    fi
    local target="${name%%/*}"
    local target_rank
    target_rank="$(rank_of "$target")"
    if [ "$name" = "$target" ] || [ "$target_rank" -lt 0 ]; then
        fault "$where" "\"$name\" is not named by a layer's folder (platform/, console/, calculator/, app/)"
    elif [ "$target_rank" -gt "$(rank_of "$layer")" ]; then
        fault "$where" "$layer must not include $target, a higher layer (\"$name\")"
    elif [ "$layer" = platform ] && [ "$(dirname "$file")" = platform ] && [[ "$name" =~ $display_folders ]]; then
        fault "$where" "the shared platform must not include a display folder's \"$name\""
    fi
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
while IFS= read -r file; do
    line_number=0
    while IFS= read -r line || [ -n "$line" ]; do
        line_number=$((line_number + 1))
        if [[ "$line" =~ $include_pattern ]]; then
            check_include "$file" "$file:$line_number" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        fi
    done < "$file"
done < <(find "${layers[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults include(s) break the layering" >&2
    exit 1
fi
