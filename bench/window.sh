#!/usr/bin/env bash
# Figures for the window display on a private X server (Xvfb, 1600x1200, 24-bit): the time from
# the start of the program to its window and to the first frame shown in it, and the CPU time per
# key typed in the window, side by side with a minimal SDL2 program (bench/minimal_window.cpp)
# that updates a 640x480 streaming texture and presents it in a 1280x960 window for every key.
# The program's window opens at 1280x960 on this screen too. The two take the same keys in turn,
# round after round. Usage: bench/window.sh [runs] [keys] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
keys=${2:-400}
rounds=${3:-3}
binary=build/molvekan
probe=build/bench/window_probe
minimal=build/bench/minimal_window
[ -x "$binary" ] || { echo "build the program first (make bench)" >&2; exit 1; }
[ -e build/molvekan-window.so ] || { echo "window figures: none (the build has no window without SDL2)"; exit 0; }
[ -x "$probe" ] && [ -x "$minimal" ] || {
  echo "build the program and its benchmarks first (make bench)" >&2
  exit 1
}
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

# CPU time of all the process's threads, in nanoseconds, summed in the shell's 64-bit arithmetic
# (awk's printf "%d" stops at 2^31 in mawk, a little over two seconds).
cpu_ns() {
  local total=0 ns rest stat
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ns rest < "$stat" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}

# Waits until the process has spent no CPU time for 0.3 s: it has done all it was given.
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

# Types the keys into the window of that name, which the process $program shows, and writes the
# process's CPU time per key in microseconds to the file $2. A digit and Backspace in turn: the program's line
# stays short, and every key redraws the line and the cursor.
cpu_per_key() {
  local window before after
  window=$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n1)
  xdotool windowfocus --sync "$window"
  before=$(settled_cpu_ns "$program")
  for _ in $(seq $((keys / 2))); do printf '1 BackSpace '; done | xargs xdotool key --delay 2
  after=$(settled_cpu_ns "$program")
  echo $(((after - before) / keys / 1000)) >"$2"
}

program_round() {
  rm -f "$work"/s*
  MOLVEKAN_DISPLAY=window MOLVEKAN_SNAPSHOT="$work/s" "$binary" </dev/null >/dev/null 2>&1 &
  program=$!
  cpu_per_key molvekan "$work/ours"
  # The Enter after the keys takes the line: proof that they went to the window.
  xdotool key Return
  for _ in $(seq 100); do [ -e "$work/s0002.txt" ] && break; sleep 0.1; done
  [ -e "$work/s0002.txt" ] || { echo "the keys did not reach the program's window" >&2; exit 1; }
  kill "$program"
  wait "$program" 2>/dev/null || true
}

minimal_round() {
  "$minimal" >"$work/minimal" 2>&1 &
  program=$!
  cpu_per_key minimal "$work/theirs"
  kill "$program"
  wait "$program" 2>/dev/null || true
  # It counts the keys it drew for: proof that they went to its window.
  [ "$(cat "$work/minimal")" = "$keys keys" ] || { echo "minimal_window: $(cat "$work/minimal")" >&2; exit 1; }
}

echo "CPU per typed key (us), $keys keys a round, 1280x960 windows:"
printf '%-8s %10s %24s %8s\n' round molvekan "minimal SDL2 program" ratio
for round in $(seq "$rounds"); do
  program_round
  minimal_round
  ours=$(cat "$work/ours")
  theirs=$(cat "$work/theirs")
  printf '%-8s %10s %24s %8s\n' "$round" "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2fx", a / b }')"
done
