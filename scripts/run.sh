#!/usr/bin/env bash
# Installs what Kestrel needs, builds it and starts it on the survey given (scripts/run.sh FILE.avg), or
# on the bundled example survey when none is given.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
program=$(pwd)/build/release/src/shell/kestrel
if [ $# -gt 0 ]; then
  # The survey is named from where the command was typed.
  file=$1
  shift
  case "$file" in /*) ;; *) file=$here/$file ;; esac
  exec "$program" "$file" "$@"
fi
exec "$program" examples/example.avg
