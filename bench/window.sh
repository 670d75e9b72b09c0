#!/usr/bin/env bash
# Figures for the window display on a private X server (Xvfb, 1600x1200, 24-bit): the time from
# the start of the program to its window and to the first frame shown in it, and the CPU time the
# program spends per key typed in the window. Usage: bench/window.sh [runs] [keys]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
keys=${2:-400}
binary=build/molvekan
probe=build/bench/window_probe
[ -x "$binary" ] && [ -x "$probe" ] || { echo "build the program and its benchmarks first (make test)" >&2; exit 1; }
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "$tool is missing (make test installs it)" >&2; exit 1; }; done

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
program=""
trap 'kill $program $server 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
xset r off

echo "start to window, start to first frame (ms), $runs runs:"
for _ in $(seq "$runs"); do "$probe" "$binary"; done

# CPU time of all the program's threads, in nanoseconds, summed in the shell's 64-bit arithmetic
# (awk's printf "%d" stops at 2^31 in mawk, a little over two seconds).
cpu_ns() {
  local total=0 ns rest stat
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ns rest < "$stat" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}

# Waits until the program has spent no CPU time for 0.3 s: it has done all it was given.
settled_cpu_ns() {
  local before now
  before=$(cpu_ns "$1")
  for _ in $(seq 100); do
    sleep 0.3
    now=$(cpu_ns "$1")
    [ "$now" -eq "$before" ] && break
    before=$now
  done
  echo "$now"
}

MOLVEKAN_DISPLAY=window MOLVEKAN_SNAPSHOT="$work/s" "$binary" </dev/null >/dev/null 2>&1 &
program=$!
window=$(xdotool search --sync --onlyvisible --name '^molvekan$' | head -n1)
xdotool windowfocus --sync "$window"
before=$(settled_cpu_ns "$program")
# A digit and Backspace in turn: the line stays short, every key redraws the line and the cursor.
for _ in $(seq $((keys / 2))); do printf '1 BackSpace '; done | xargs xdotool key --delay 2
after=$(settled_cpu_ns "$program")
# The Enter after them takes the line: proof that the keys went to the window.
xdotool key Return
for _ in $(seq 100); do [ -e "$work/s0002.txt" ] && break; sleep 0.1; done
[ -e "$work/s0002.txt" ] || { echo "the keys did not reach the window" >&2; exit 1; }
echo "CPU per typed key: $(( (after - before) / keys / 1000 )) us ($keys keys)"
