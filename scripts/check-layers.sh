#!/usr/bin/env bash
# Checks that the includes of the product follow its layers, and prints each one that does not:
#   - app -> calculator -> console -> platform: a file includes its own layer or one below, and
#     names the included file by its folder from the project root ("console/console.h");
#   - inside platform/ the folders are layers of their own: the shared part (the files directly in
#     platform/, which the web page builds too) includes none of its folders; posix/ (the helpers
#     the native displays share) includes only the shared part; each display (terminal/, window/,
#     web/) includes the shared part, posix/ (the web page excepted) and itself, never another
#     display; native/ puts the platform together and may include every folder but web/;
#   - each system header of terminals, SDL, PNG, zlib and Emscripten is included only in the
#     folder whose job it is: terminal/ (termios, ioctl, terminfo), window/ (SDL, Xlib), native/ (PNG,
#     zlib, GeographicLib, libxml2), web/ (Emscripten).
# tests/, bench/, fuzz/ and tools/ may include anything. Usage: check-layers.sh [project root]
# Exit status 0 when every include keeps to the layers, 1 otherwise.
set -euo pipefail

root="${1:-$(dirname "$0")/..}"
cd "$root"

layers=(platform console calculator app)

# The platform folder a file or an include lies in: "shared" for the files directly in platform/.
platform_folder() {
    local rest="${1#platform/}"
    if [[ "$rest" == */* ]]; then echo "${rest%%/*}"; else echo shared; fi
}

# The platform folders that each platform folder may include.
declare -A platform_reach=(
    [shared]="shared"
    [posix]="shared posix"
    [terminal]="shared posix terminal"
    [window]="shared posix window"
    [web]="shared web"
    [native]="shared posix terminal window native"
)

# Which platform folder each family of system headers belongs to.
system_header_home() {
    case "$1" in
        termios.h | sys/termios.h | sys/ioctl.h | term.h | termcap.h | curses.h | ncurses.h | ncurses/* | pty.h | \
            unibilium.h) echo terminal ;;
        SDL*.h | SDL2/* | X11/*) echo window ;;
        png.h | pngconf.h | zlib.h | zconf.h | GeographicLib/* | libxml/*) echo native ;;
        emscripten.h | emscripten/*) echo web ;;
        *) echo "" ;;
    esac
}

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

check_system_include() {
    local file="$1" where="$2" name="$3"
    local home
    home="$(system_header_home "$name")"
    [ -z "$home" ] && return
    if [ "${file%%/*}" != platform ] || [ "$(platform_folder "$file")" != "$home" ]; then
        fault "$where" "<$name> belongs in platform/$home only"
    fi
}

check_platform_include() {
    local file="$1" where="$2" name="$3"
    local from to
    from="$(platform_folder "$file")"
    to="$(platform_folder "$name")"
    local reach="${platform_reach[$from]:-}"
    if [ -z "$reach" ]; then
        fault "$where" "platform/$from is no platform folder that the layers know"
    elif ! [[ " $reach " == *" $to "* ]]; then
        fault "$where" "platform/$from must not include platform/$to (\"$name\")"
    fi
}

check_include() {
    local file="$1" where="$2" form="$3" name="$4"
    local layer="${file%%/*}"
    if [ "$form" = "<" ]; then
        check_system_include "$file" "$where" "$name"
        return
    fi
    local target="${name%%/*}"
    local target_rank
    target_rank="$(rank_of "$target")"
    if [ "$name" = "$target" ] || [ "$target_rank" -lt 0 ]; then
        fault "$where" "\"$name\" is not named by a layer's folder (platform/, console/, calculator/, app/)"
    elif [ "$target_rank" -gt "$(rank_of "$layer")" ]; then
        fault "$where" "$layer must not include $target, a higher layer (\"$name\")"
    elif [ "$layer" = platform ]; then
        check_platform_include "$file" "$where" "$name"
    elif [ "$target" = platform ] && [ "$(platform_folder "$name")" != shared ] && [ "$layer" != app ]; then
        fault "$where" "$layer sees the platform only through its shared interface, not \"$name\""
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
