#!/usr/bin/env bash
# Installs what Kestrel needs, checks the code's format, builds it with warnings as errors and runs
# every test, the layer check and the install check among them: first the release build, then
# (unless KESTREL_NO_SANITIZE is set) the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then (unless KESTREL_NO_FUZZ is set) every fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc)
scripts/build.sh release -DKESTREL_WERROR=ON
ctest --test-dir build/release --output-on-failure --parallel "$jobs" --timeout 300
if [ -z "${KESTREL_NO_SANITIZE:-}" ]; then
  scripts/build.sh sanitize -DKESTREL_WERROR=ON
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs" --timeout 600
fi
if [ -z "${KESTREL_NO_FUZZ:-}" ]; then
  scripts/fuzz-ci.sh
fi
