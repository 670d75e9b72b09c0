#!/usr/bin/env bash
# The Debian package, as a user gets it: `make package` builds it, lintian finds no error and no
# warning in it, its copyright file names every part with its licence (copyright_check.py),
# dpkg installs it, the installed program runs the first worked example and its manual page is
# there, and `dpkg -r` takes every file of it away again. It installs system-wide, so it runs only
# as root, never while another molvekan package is installed, and removes the package however it
# ends. Exit status 0 when all holds, 77 when it cannot run here, 1 otherwise.
# Usage: package_test.sh SOURCE_DIR
set -uo pipefail

source_dir="$1"
fail() { echo "package test: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "package test: needs root for dpkg -i"; exit 77; }
if dpkg-query -W -f='${Status}' molvekan 2>/dev/null | grep -q 'installed'; then
    echo "package test: a molvekan package is installed already; it is left alone"
    exit 77
fi

# One package test at a time on this machine: dpkg installs for everyone.
exec 9>/run/lock/molvekan-package-test.lock
flock 9

scratch=$(mktemp -d)
installed=0
cleanup() {
    [ "$installed" -eq 1 ] && dpkg -r molvekan >/dev/null 2>&1
    rm -rf "$scratch"
}
trap cleanup EXIT

# The package, made as the README says (without the jobs of a make that may run this test).
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" package JOBS=4 > "$scratch/make.log" 2>&1 ||
    { cat "$scratch/make.log" >&2; fail "make package failed"; }
deb=$(ls "$source_dir"/build-package/molvekan_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "make package wrote no .deb"

lintian --tag-display-limit 0 "$deb" > "$scratch/lintian.log" 2>/dev/null
cat "$scratch/lintian.log"
! grep -q '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$scratch" ./usr/share/doc/molvekan/copyright ||
    fail "the package has no copyright file"
/usr/bin/python3 "$source_dir/tests/package/copyright_check.py" "$scratch/usr/share/doc/molvekan/copyright" ||
    fail "the package's copyright file is incomplete"

fields=$(dpkg-deb -f "$deb" Depends Recommends)
for needed in console-data libpng16-16 zlib1g libxml2; do
    grep -q "^Depends:.*\b$needed\b" <<<"$fields" || fail "the package does not depend on $needed: $fields"
done
grep -q '^Depends:.*libsdl2' <<<"$fields" && fail "the package depends on SDL2, which it only recommends: $fields"
grep -q '^Recommends:.*libsdl2-2.0-0' <<<"$fields" || fail "the package does not recommend SDL2: $fields"

dpkg -i "$deb" > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }
installed=1
dpkg-query -L molvekan > "$scratch/files"

status=0
printf '54\n0\n10\n0\n0\n1\nj\n\n' |
    /usr/bin/molvekan --display=headless --snapshot="$scratch/s" --marks="$scratch/marks.gpx" || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
# The relay reads the marks file back through its reader module in /usr/lib/molvekan.
/usr/bin/molvekan relay --from "$scratch/marks.gpx" --course 20 > "$scratch/relay.txt" ||
    fail "the installed program's relay ended with status $?"
grep -q '^Kurstafel' "$scratch/relay.txt" || fail "the installed program's relay printed no course board"
for row in "(1)   54 °   1.00 ' N    10 °   0.00 ' E" "(2)   54 °   0.75 ' N     9 °  59.26 ' E" \
           "(3)   54 °   0.25 ' N     9 °  59.26 ' E"; do
    grep -qF "$row" "$scratch/s0008.txt" || fail "the installed program's marks lack: $row"
done
[ "$(man -w molvekan)" = /usr/share/man/man1/molvekan.1.gz ] || fail "man does not find molvekan(1)"

dpkg -r molvekan > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -r failed"; }
installed=0
if dpkg-query -W -f='${Status}\n' molvekan 2>/dev/null | grep -qv 'not-installed'; then
    fail "dpkg still knows molvekan: $(dpkg-query -W -f='${Status}' molvekan)"
fi
# The folders the package shares with others (/usr/share/icons/hicolor/16x16/apps, ...) stay.
left=0
while IFS= read -r path; do
    if [ ! -d "$path" ] && [ -e "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    fi
done < "$scratch/files"
[ "$left" -eq 0 ] || fail "dpkg -r left files behind"
for folder in /usr/lib/molvekan /usr/share/molvekan /usr/share/doc/molvekan; do
    [ ! -e "$folder" ] || fail "dpkg -r left $folder behind"
done
echo "package test: $(basename "$deb") built, lintian-clean, copyright whole, installed, run and removed"
