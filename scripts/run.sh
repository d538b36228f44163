#!/usr/bin/env bash
# Installs what Kestrel needs, builds it and starts it on the bundled example survey.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
example=examples/example.avg
if [ -f "$example" ]; then
  exec build/release/src/shell/kestrel "$example" "$@"
else
  exec build/release/src/shell/kestrel "$@"
fi
