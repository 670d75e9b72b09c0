#!/usr/bin/env bash
# The web page's figures (bench/page_figures.cjs): idle wakeups and CPU over 10 s beside a trivial
# page built by the same Emscripten, and the time per typed key. Figures only.
# Usage: bench/page_figures.sh [seconds]   (after make web and make test, which installs playwright-core)
set -euo pipefail
cd "$(dirname "$0")/.."
page=${MOLVEKAN_PAGE:-build-web/molvekan.html}
[ -f "$page" ] || { echo "build the page first (make web)" >&2; exit 1; }
tests/browser/ensure_packages.sh build/browser-test >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf 'int main() { return 0; }\n' > "$out/trivial.c"
printf '<!doctype html><html><head><meta charset="utf-8"><title>trivial</title></head><body>{{{ SCRIPT }}}</body></html>\n' \
    > "$out/shell.html"
NODE_PATH=/usr/share/nodejs emcc -O2 -sSINGLE_FILE -sENVIRONMENT=web -sMINIFY_HTML=0 --shell-file "$out/shell.html" \
    "$out/trivial.c" -o "$out/trivial.html" >/dev/null
NODE_PATH=build/browser-test/node_modules node bench/page_figures.cjs "$page" "$out/trivial.html" "${1:-10}"
