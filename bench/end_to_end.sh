#!/usr/bin/env bash
# Times whole headless runs of the built program (the first worked example, with and without
# snapshots) and prints, per run and per snapshot, the wall-clock time and apart from it the CPU
# time the program itself spent (user and system): what a snapshot costs to encode and write, and
# what it waits for the file system beyond that. The snapshots go to a folder in the build tree, on
# the file system the program is built on. The parts of a snapshot one by one, each on its own:
# build/bench/snapshot_bench. Usage: bench/end_to_end.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}
binary=build/molvekan
[ -x "$binary" ] || { echo "build the program first (make test)" >&2; exit 1; }
keys=$'54\n0\n10\n0\n0\n1\nj\n\n'
snapshots_per_run=8
out=$(mktemp -d build/end-to-end-XXXXXX)
trap 'rm -rf "$out"' EXIT

# The CPU time of this shell's finished children so far, user and system, in microseconds, in
# $cpu_us. `times` must run in this shell itself: a subshell has children of its own.
children_cpu() {
    times > "$out/times"
    local user system
    read -r user system < <(tail -n 1 "$out/times")
    cpu_us=$(( $(microseconds "$user") + $(microseconds "$system") ))
}
# "0m0.123s" in microseconds.
microseconds() {
    local minutes=${1%%m*} seconds=${1#*m}
    seconds=${seconds%s}
    echo $(( minutes * 60000000 + 10#${seconds%.*} * 1000000 + 10#${seconds#*.} * 1000 ))
}

# The wall-clock and the CPU time of one run, in microseconds, averaged over the runs: in $wall
# and $cpu (bash gives its children's CPU time to the millisecond, summed over all runs).
time_runs() {
    local start end before
    children_cpu
    before=$cpu_us
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do "$binary" < "$out/keys" > /dev/null; done
    end=$(date +%s%N)
    children_cpu
    wall=$(( (end - start) / runs / 1000 ))
    cpu=$(( (cpu_us - before) / runs ))
}

# Straight from this shell, no pipe or other process beside each run.
printf '%s' "$keys" > "$out/keys"
export MOLVEKAN_DISPLAY=headless
time_runs
plain_wall=$wall plain_cpu=$cpu
export MOLVEKAN_SNAPSHOT="$out/s"
time_runs
shots_wall=$wall shots_cpu=$cpu
per_wall=$(( (shots_wall - plain_wall) / snapshots_per_run ))
per_cpu=$(( (shots_cpu - plain_cpu) / snapshots_per_run ))
printf '%-52s %8s %8s\n' "headless run of the first worked example ($runs runs)" "wall" "CPU"
printf '%-52s %5d us %5d us\n' "whole run, no snapshots" "$plain_wall" "$plain_cpu"
printf '%-52s %5d us %5d us\n' "whole run, $snapshots_per_run snapshots" "$shots_wall" "$shots_cpu"
printf '%-52s %5d us %5d us   (%d us beyond the CPU: the file system)\n' \
    "per snapshot (PNG and text, the PNG writer's loading)" "$per_wall" "$per_cpu" $(( per_wall - per_cpu ))
