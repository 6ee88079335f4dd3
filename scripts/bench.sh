#!/usr/bin/env bash
# Builds an optimised tree and prints every benchmark's figures (one program
# per bench/bench_*.cpp). Pass a filter regex to run only some benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f build-release/CMakeCache.txt ] && gen=()
cmake -S . -B build-release "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DLEAPLANDS_BUILD_TESTS=OFF >/dev/null
cmake --build build-release --parallel "$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
filter="${1:-.}"
for b in build-release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b") =="
  "$b" --benchmark_filter="$filter"
done
