#!/usr/bin/env bash
# Checks that the includes of the product follow its layers, and prints each one that does not.
# Every include names the included file by its folder from the project root ("console/console.h").
# Each folder is a unit that may include itself and the units below it, and nothing else:
#   - app (the process entry) may include every unit;
#   - calculator: console, numbers, course and the shared part of the platform;
#   - console: numbers and the shared part of the platform;
#   - numbers and course are pure code: they include only themselves, and of the system headers only
#     the C++ standard library's (no ".h", no folder);
#   - inside platform/ the folders are units of their own: the shared part (the files directly in
#     platform/, which the web page builds too) includes none of its folders; posix/ (what the native
#     parts share) includes only the shared part; each display (terminal/, window/, web/) includes the
#     shared part, posix/ (the web page excepted) and itself, never another display; web/ and native/
#     write the course's outputs and include course/; native/ puts the platform together and may
#     include every platform folder but web/.
# Each family of system headers belongs to the folders whose job it is: the terminal's (terminfo,
# curses) to terminal/; termios and ioctl to terminal/ and posix/ (terminals and serial lines);
# SDL and Xlib to window/; PNG, zlib, GeographicLib, libxml2 and sockets to native/; Emscripten to web/.
# tests/, bench/, fuzz/ and tools/ may include anything. Usage: check-layers.sh [project root]
# Exit status 0 when every include keeps to the layers, 1 otherwise.
set -euo pipefail

root="${1:-$(dirname "$0")/..}"
cd "$root"

folders=(numbers course platform console calculator app)

# The unit a file or an include lies in: its top folder, and inside platform/ the platform folder
# ("platform" for the files directly in platform/).
unit_of() {
    local top="${1%%/*}"
    if [ "$top" != platform ]; then
        echo "$top"
        return
    fi
    local rest="${1#platform/}"
    if [[ "$rest" == */* ]]; then echo "platform/${rest%%/*}"; else echo platform; fi
}

# The units that each unit may include.
declare -A reach=(
    [numbers]="numbers"
    [course]="course"
    [platform]="platform"
    [platform/posix]="platform platform/posix"
    [platform/terminal]="platform platform/posix platform/terminal"
    [platform/window]="platform platform/posix platform/window"
    [platform/web]="platform platform/web course"
    [platform/native]="platform platform/posix platform/terminal platform/window platform/native course"
    [console]="console numbers platform"
    [calculator]="calculator console numbers course platform"
    [app]="app calculator console numbers course platform platform/posix platform/terminal platform/window
           platform/web platform/native"
)

# The units where each family of system headers may be included; empty for the headers any unit
# but the pure ones may include.
system_header_homes() {
    case "$1" in
        term.h | termcap.h | curses.h | ncurses.h | ncurses/* | unibilium.h | pty.h) echo "platform/terminal" ;;
        termios.h | sys/termios.h | sys/ioctl.h) echo "platform/terminal platform/posix" ;;
        SDL*.h | SDL2/* | X11/*) echo "platform/window" ;;
        png.h | pngconf.h | zlib.h | zconf.h | GeographicLib/* | libxml/* | sys/socket.h | netinet/* | arpa/* | \
            netdb.h) echo "platform/native" ;;
        emscripten.h | emscripten/*) echo "platform/web" ;;
        *) echo "" ;;
    esac
}

faults=0
fault() {
    echo "$1: $2" >&2
    faults=$((faults + 1))
}

is_pure() { [ "$1" = numbers ] || [ "$1" = course ]; }

check_system_include() {
    local unit="$1" where="$2" name="$3"
    if is_pure "$unit"; then
        if [[ "$name" == */* || "$name" == *.* ]]; then
            fault "$where" "$unit/ is pure code: <$name> is no C++ standard header"
        fi
        return
    fi
    local homes
    homes="$(system_header_homes "$name")"
    [ -z "$homes" ] && return
    if ! [[ " $homes " == *" $unit "* ]]; then
        fault "$where" "<$name> belongs in ${homes// / and } only"
    fi
}

check_project_include() {
    local unit="$1" where="$2" name="$3"
    local top="${name%%/*}"
    if [ "$name" = "$top" ] || ! [[ " ${folders[*]} " == *" $top "* ]]; then
        fault "$where" "\"$name\" is not named by a unit's folder (${folders[*]/%//})"
        return
    fi
    local target
    target="$(unit_of "$name")"
    local allowed="${reach[$target]:-}"
    if [ -z "$allowed" ]; then
        fault "$where" "\"$name\" lies in $target/, a folder that the layers do not know"
    elif ! [[ " $(echo ${reach[$unit]}) " == *" $target "* ]]; then
        fault "$where" "$unit/ must not include $target/ (\"$name\")"
    fi
}

check_include() {
    local file="$1" where="$2" form="$3" name="$4"
    local unit
    unit="$(unit_of "$file")"
    if [ -z "${reach[$unit]:-}" ]; then
        fault "$where" "$unit/ is no folder that the layers know"
    elif [ "$form" = "<" ]; then
        check_system_include "$unit" "$where" "$name"
    else
        check_project_include "$unit" "$where" "$name"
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
done < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults include(s) break the layering" >&2
    exit 1
fi
