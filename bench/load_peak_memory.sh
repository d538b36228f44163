#!/bin/sh
# Peak memory of the whole load of a synthetic survey of 10^6 data rows (one
# line of 6250 stations, 40 frequencies, two transmitters and two Z types),
# beside the size of the file. Needs /usr/bin/time (Debian package "time").
# Usage: bench/load_peak_memory.sh [BUILD_DIR]   (default build/release)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/synth_survey.py" --lines 1 --stations 6250 --freqs 40 --out "$work/survey.avg"
KESTREL_LOAD_FILE="$work/survey.avg" /usr/bin/time -v -o "$work/time.txt" \
    "$build/bench/bench_load_stations" --benchmark_filter='^BM_LoadFile' >"$work/bench.txt"
# The same program with no load, for what the process holds without a survey.
/usr/bin/time -v -o "$work/base.txt" "$build/bench/bench_load_stations" --benchmark_list_tests >/dev/null
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
base=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/base.txt")
file=$(($(wc -c <"$work/survey.avg") / 1024))
grep BM_LoadFile "$work/bench.txt"
echo "file ${file} KiB, peak ${peak} KiB, without a survey ${base} KiB"
awk -v p="$peak" -v b="$base" -v f="$file" 'BEGIN { printf "peak / file = %.2f, (peak - without) / file = %.2f\n", p / f, (p - b) / f }'
