#!/usr/bin/env bash
# Runs libFuzzer targets for a given number of seconds each and prints, per target, how many inputs
# it ran and how many of them crashed, ran out of memory or timed out; fails when any did.
# A folder stands for every executable *_fuzz in it, so a new target needs no listing here.
# Fuzzing goes on after a crash (libFuzzer's fork mode), so a long run counts them all; each
# crashing input is kept as an artifact to reproduce it with: TARGET ARTIFACT.
#
#   scripts/run-fuzzers.sh SECONDS (FOLDER | TARGET)...
#
# Each target starts from the seeds kept in fuzz/seeds/TARGET (read, never written) and the corpus
# it has grown. FUZZ_CORPUS_DIR: where each target's corpus is kept between runs (default: a
# temporary folder, removed at the end). FUZZ_ARTIFACT_DIR: where crashing inputs go (default:
# "crashes" beside each target).
set -euo pipefail

if [ $# -lt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
  echo "usage: $0 SECONDS (FOLDER | TARGET)..." >&2
  exit 2
fi
seconds=$1
shift

targets=()
for place in "$@"; do
  if [ -d "$place" ]; then
    for target in "$place"/*_fuzz; do
      [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
    done
  elif [ -x "$place" ]; then
    targets+=("$place")
  else
    echo "run-fuzzers: no fuzz target at $place (build them with make fuzz)" >&2
    exit 1
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzzers: no *_fuzz targets in $*" >&2
  exit 1
fi

seeds_dir=$(cd "$(dirname "$0")/../fuzz/seeds" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The last status line of fork mode: "#EXECS: cov: ... oom/timeout/crash: O/T/C time: ...".
summary() {
  sed -n 's/^#\([0-9]*\): .* oom\/timeout\/crash: \([0-9]*\)\/\([0-9]*\)\/\([0-9]*\) .*/\1 \2 \3 \4/p' "$1" | tail -n 1
}

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=${FUZZ_CORPUS_DIR:-$scratch/corpus}/$name
  artifacts=${FUZZ_ARTIFACT_DIR:-$(dirname "$target")/crashes}
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  [ -d "$seeds_dir/$name" ] && seeds=("$seeds_dir/$name")
  log=$scratch/$name.log
  stamp=$scratch/$name.start
  touch "$stamp"
  status=0
  "$target" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -max_total_time="$seconds" \
    -artifact_prefix="$artifacts/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  read -r executions ooms timeouts crashes <<<"$(summary "$log")" || true
  if [ -z "${executions:-}" ]; then
    echo "$name: did not run (exit status $status); its output ends:"
    tail -n 20 "$log"
    failed=1
    continue
  fi
  echo "$name: $executions executions, $crashes crashes, $ooms out of memory, $timeouts timeouts"
  if [ "$crashes" -ne 0 ] || [ "$ooms" -ne 0 ] || [ "$timeouts" -ne 0 ]; then
    failed=1
    first=$(find "$artifacts" -maxdepth 1 -type f -name "$name-*" -newer "$stamp" | sort | head -n 1)
    [ -n "$first" ] || continue
    echo "  the failing inputs are in $artifacts/; the report of one ($target $first):"
    "$target" "$first" 2>&1 | grep -E -A 15 '^==[0-9]+== ?ERROR' | head -n 16 | sed 's/^/    /' || true
  fi
done
exit $failed
