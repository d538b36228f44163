#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a short while (FUZZ_SECONDS, 20 by
# default), all at once, on the committed seeds; fails when any finds a crash,
# a leak of time (a unit over 10 s) or of memory.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
source scripts/fuzz-targets.sh
scripts/build.sh fuzz
out=$(mktemp -d)
pids=()
for t in "${fuzz_targets[@]}"; do
  mkdir -p "$out/$t/new" "$out/$t/findings"
  "build/fuzz/fuzz/fuzz_$t" "$out/$t/new" "fuzz/corpus/$t" -dict="fuzz/dict/$(fuzz_dict "$t")" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/$t/findings/" > "$out/$t/log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!fuzz_targets[@]}"; do
  t=${fuzz_targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$t/log" || tail -1 "$out/$t/log")"
  else
    echo "fuzz_$t FAILED:"
    tail -40 "$out/$t/log"
    ls "$out/$t/findings"
    failed=1
  fi
done
# The run's inputs are kept only when there are findings to look at.
if [ $failed -eq 0 ]; then rm -rf "$out"; else echo "fuzz inputs and findings: $out"; fi
exit $failed
