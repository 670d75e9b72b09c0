#!/usr/bin/env bash
# The terminal display's costs, measured in a real 80x30 terminal (tmux) with 24-bit colour, each
# printed next to the most it may be: the bytes of the first frame and of the scroll after the
# confirmation, the bytes per typed character and per Backspace, the CPU time per typed key
# (against `dialog --inputbox` in the same run, the figure to stay under), and the writes for a
# pasted mebibyte. Then the bytes of every edit of a line, at 16 colours and in 24-bit colour, and
# the first frame at 16 colours against its floor (build/bench/edit_bytes).
# Usage: bench/terminal_figures.sh [typed keys, default 2000]
set -euo pipefail
cd "$(dirname "$0")/.."
keys=${1:-2000}
binary=$PWD/build/molvekan
[ -x "$binary" ] || { echo "build the program first (make test)" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed (apt-get install tmux)" >&2; exit 1; }

work=$(mktemp -d)
server="molvekan-bench-$$"
tmx() { env -u TMUX tmux -L "$server" -f /dev/null "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# Starts a command in a fresh 80x30 pane whose output is recorded; its pid goes to $work/pid.
start() {
    tmx kill-server 2>/dev/null || true
    rm -f "$work/output" "$work/pid"
    tmx new-session -d -x 80 -y 30 "sh -c 'while [ ! -e $work/recording ]; do sleep 0.01; done; echo \$\$ > $work/pid; exec $*'"
    tmx pipe-pane -O "cat > $work/output"
    touch "$work/recording"
    while [ ! -s "$work/pid" ]; do sleep 0.01; done
    pid=$(cat "$work/pid")
}
# Waits until the pane's cursor is visible at column,row (0-based, as tmux counts).
wait_cursor() {
    for _ in $(seq 1000); do
        [ "$(tmx display -p '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 $1 $2" ] && return 0
        sleep 0.01
    done
    echo "the cursor did not reach $1,$2" >&2; exit 1
}
recorded() { wc -c < "$work/output"; }
cpu_ns() { awk '{print $1}' "/proc/$pid/schedstat"; }
writes() { awk '/^syscw/ {print $2}' "/proc/$pid/io"; }
# Types the keys one at a time, a character and a Backspace by turns, and prints the CPU time
# the process spent on each key, in microseconds.
cpu_per_key() {
    local before after
    before=$(cpu_ns)
    for ((i = 0; i < keys / 2; i++)); do
        tmx send-keys -l x
        tmx send-keys BSpace
    done
    sleep 0.5
    after=$(cpu_ns)
    echo $(( (after - before) / keys / 1000 ))
}

start env MOLVEKAN_DISPLAY=terminal COLORTERM=truecolor "$binary"
wait_cursor 45 22
first=$(recorded)
# The scroll after the confirmation, with the marks and the closing prompt that come with it.
for entry in 54 0 10 0 0 1; do tmx send-keys -l "$entry"; tmx send-keys Enter; sleep 0.1; done
wait_cursor 51 29
tmx send-keys -l j
wait_cursor 52 29
sleep 0.2
before=$(recorded)
tmx send-keys Enter
wait_cursor 76 29
sleep 0.2
scroll=$(( $(recorded) - before ))

start env MOLVEKAN_DISPLAY=terminal COLORTERM=truecolor "$binary"
wait_cursor 45 22
# A character typed and taken back, as the terminal received them.
before=$(recorded)
tmx send-keys -l x
wait_cursor 46 22
sleep 0.1
typed=$(( $(recorded) - before ))
tmx send-keys BSpace
wait_cursor 45 22
sleep 0.1
backspace=$(( $(recorded) - before - typed ))
molvekan_cpu=$(cpu_per_key)

# A pasted mebibyte at the first prompt: the line takes 255 characters, the rest rings the bell.
before=$(writes)
head -c 1048576 /dev/zero | tr '\0' 'a' > "$work/paste"
tmx load-buffer "$work/paste"
tmx paste-buffer -d
for _ in $(seq 600); do
    [ "$(tmx display -p '#{cursor_x} #{cursor_y}')" = "60 25" ] && break  # 255 characters on from 23,46
    sleep 0.05
done
sleep 1
paste_writes=$(( $(writes) - before ))

dialog_cpu="(dialog is not installed: apt-get install dialog)"
if command -v dialog >/dev/null; then
    start dialog --inputbox Name 10 60
    sleep 1
    dialog_cpu="$(cpu_per_key) us"
fi

printf '%-44s %10s   %s\n' "figure" "measured" "at most"
printf '%-44s %10s   %s\n' "first frame, start to first prompt (bytes)" "$first" "2600"
printf '%-44s %10s   %s\n' "scroll after the confirmation (bytes)" "$scroll" "600"
printf '%-44s %10s   %s\n' "typed character at the end of a line (bytes)" "$typed" "1"
printf '%-44s %10s   %s\n' "Backspace at the end of a line (bytes)" "$backspace" "5"
printf '%-44s %10s   %s\n' "CPU per typed key (us)" "$molvekan_cpu us" "$dialog_cpu (dialog --inputbox, this run)"
printf '%-44s %10s   %s\n' "writes for a pasted MiB with its bells" "$paste_writes" "one per frame; each bell goes with a frame"
echo
build/bench/edit_bytes
