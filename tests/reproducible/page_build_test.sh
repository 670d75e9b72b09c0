#!/usr/bin/env bash
# The page does not depend on where it is built: the tree, copied to a folder of another name and
# length, builds there (as `make web` builds it) the same page, byte for byte, and the same site as
# the first build. No path of the tree or of the build, no time stamp gets into the WebAssembly
# or the script. Exit status 0 when both builds agree, 77 when the tree is no git checkout (the
# copy takes the files git knows of), 1 otherwise.
# Usage: page_build_test.sh SOURCE_DIR WEB_BUILD_DIR
set -uo pipefail

source_dir="$1"
first="$2"
fail() { echo "page build test: $*" >&2; exit 1; }

[ -f "$first/molvekan.html" ] || fail "no page in $first: build it first (make web)"
git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1 || { echo "page build test: $source_dir is no git checkout"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/another-folder/molvekan-tree"
mkdir -p "$copy"

# The tracked files and the new ones not ignored, as they are in the working tree now.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar -c --null -T - -f -) | tar -x -C "$copy" || fail "could not copy the tree to $copy"

env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$copy" -j 4 web-build > "$scratch/make.log" 2>&1 ||
    { cat "$scratch/make.log" >&2; fail "the page does not build in $copy"; }
second="$copy/build-web"

# Where they differ, which build's folders the second page names.
name_paths() {
    python3 - "$1" "$copy" "$second" <<'PY'
import base64, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
wasm = re.search(r"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)", page)
text = page.encode() + (base64.b64decode(wasm.group(1)) if wasm else b"")
for folder in sys.argv[2:]:
    if folder.encode() in text:
        print(f"the page names the folder it was built from: {folder}")
PY
}

if ! cmp "$first/molvekan.html" "$second/molvekan.html"; then
    name_paths "$second/molvekan.html" >&2
    fail "the page built in $copy differs from $first/molvekan.html"
fi
diff -r "$first/site" "$second/site" > "$scratch/site.diff" ||
    { head -c 2000 "$scratch/site.diff" >&2; fail "the site built in $copy differs from $first/site"; }
echo "page build test: the page ($(wc -c < "$second/molvekan.html") bytes) and the site are the same from $copy"
