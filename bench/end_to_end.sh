#!/usr/bin/env bash
# Times whole headless runs of the built program (the first worked example, with and without
# snapshots) and prints the figures. Usage: bench/end_to_end.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
binary=build/molvekan
[ -x "$binary" ] || { echo "build the program first (make test)" >&2; exit 1; }
keys=$'54\n0\n10\n0\n0\n1\nj\n\n'
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

time_runs() {
    local start end
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do
        printf '%s' "$keys" | env MOLVEKAN_DISPLAY=headless "$@" "$binary" >/dev/null
    done
    end=$(date +%s%N)
    echo $(( (end - start) / runs / 1000 ))
}

plain=$(time_runs)
snapshots=$(time_runs MOLVEKAN_SNAPSHOT="$out/s")
echo "whole run, no snapshots:   $plain us per run"
echo "whole run, 8 snapshots:    $snapshots us per run"
echo "per snapshot (PNG and text): $(( (snapshots - plain) / 8 )) us"
