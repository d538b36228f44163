#!/usr/bin/env bash
# Regenerates the synthetic sounding files of these tests and the example
# survey from the layered-earth generator (Python standard library only).
set -euo pipefail
cd "$(dirname "$0")/../../.."
gen=tools/synth_survey.py
python3 "$gen" --out tests/avgfile/data/synthetic.avg --stations 4 --freqs 6 --seed 7
python3 "$gen" --out tests/avgfile/data/halfspace.avg --rho 100 --thick "" --noise 0 --static 0 --skipped 0 \
    --stations 3 --freqs 5 --lines 2
python3 "$gen" --out examples/example.avg
