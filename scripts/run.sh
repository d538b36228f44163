#!/usr/bin/env bash
# Installs what Kestrel needs, builds it and starts it on the survey given (scripts/run.sh FILE.avg), or
# on the bundled example survey when none is given.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the program: the tests and benchmarks are built by scripts/test.sh.
scripts/build.sh release --target kestrel
program=$(pwd)/build/release/src/shell/kestrel
example=$(pwd)/examples/example.avg
# The program runs in the folder the command was typed in: the survey is named from there, and the
# run log and error file are written there.
cd "$here"
[ $# -gt 0 ] && exec "$program" "$@"
exec "$program" "$example"
