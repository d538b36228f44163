#!/usr/bin/env bash
# Configures and builds Kestrel into build/<kind> (kind: release; sanitize, built
# with clang; or fuzz, the libFuzzer targets built with clang): every target, or only the one
# named with --target (scripts/build.sh release --target kestrel). Further
# arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
shift || true
target=()
if [ "${1:-}" = --target ]; then
  target=(--target "$2")
  shift 2
fi
case "$kind" in
  # -O3 with debug symbols: the SVD behind D+ runs a quarter faster than at -O2, every
  # pinned result the same (bench/bench_dplus).
  release)  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O3 -g -DNDEBUG") ;;
  # With clang: the test command then builds every test with both compilers (the release with
  # gcc), and clang's UndefinedBehaviorSanitizer also checks pointer offsets and float-to-int casts.
  sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_SANITIZE=ON
                   -DKESTREL_BUILD_BENCH=OFF) ;;
  fuzz)     flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_FUZZ=ON
                   -DKESTREL_BUILD_TESTS=OFF -DKESTREL_BUILD_BENCH=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" -G Ninja "${flags[@]}" "$@" >/dev/null
[ "$kind" = fuzz ] && [ ${#target[@]} -eq 0 ] && target=(--target fuzz_all)
cmake --build "build/$kind" --parallel "$(nproc)" "${target[@]}"
