#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on every core: scripts/fuzz.sh TARGET SECONDS
# (targets: avg mde metadata_line stn text stc ars wcc roundtrip). New inputs go to
# build/fuzz/corpus/TARGET beside the committed seeds; findings to build/fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2; exit 2; }
target=$1
seconds=$2
source scripts/fuzz-targets.sh
dict=$(fuzz_dict "$target")
[ -x "build/fuzz/fuzz/fuzz_$target" ] || scripts/build.sh fuzz
work="build/fuzz/corpus/$target"
findings="build/fuzz/findings/$target"
mkdir -p "$work" "$findings"
"build/fuzz/fuzz/fuzz_$target" "$work" "fuzz/corpus/$target" -dict="fuzz/dict/$dict" \
  -fork="$(nproc)" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1
