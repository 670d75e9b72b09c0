#!/usr/bin/env bash
# Outside stops and continues, then `fg` in an interactive shell in tmux: each run sends PAIRS
# `kill -TSTP` / `kill -CONT` pairs to a run waiting at its first entry (the last signal a
# continue) and then lets the shell bring it back with `fg`; a run counts as whole when the
# picture comes back with the entry as it was and the run then ends as it should. Prints how many
# runs were whole and how many hung or failed. Usage: bench/stop_continue.sh [runs, 50] [pairs, 300]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
pairs=${2:-300}
test_binary=build/tests/terminal_signals_tmux_test
[ -x "$test_binary" ] || { echo "build the tests first (make test)" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed (apt-get install tmux)" >&2; exit 1; }

whole=0
for ((run = 0; run < runs; run++)); do
    if MOLVEKAN_CONTINUE_RUNS=1 MOLVEKAN_CONTINUE_PAIRS=$pairs "$test_binary" \
        --gtest_filter='StopTest.StopsAndContinuesFromOutsideThenFgInAnInteractiveShell*' >/dev/null 2>&1; then
        whole=$((whole + 1))
    fi
done
printf '%-44s %10s   %s\n' "figure" "measured" "wanted"
printf '%-44s %10s   %s\n' "runs of $pairs outside stops and continues, fg" "$whole whole" "$runs of $runs"
printf '%-44s %10s   %s\n' "runs that hung or failed" "$((runs - whole))" "0"
