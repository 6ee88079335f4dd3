#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang and runs each for
# a while over its seed corpus: scripts/fuzz.sh [seconds per target, default 60].
# A crash, a leak or an unbounded allocation fails the run and leaves the input
# that caused it in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f build-fuzz/CMakeCache.txt ] && gen=()
CXX=clang++ cmake -S . -B build-fuzz "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEAPLANDS_FUZZ=ON \
  -DLEAPLANDS_BUILD_TESTS=OFF -DLEAPLANDS_BUILD_BENCH=OFF >/dev/null
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build build-fuzz --parallel "$(nproc)" --target $targets
mkdir -p build-fuzz/findings
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for t in $targets; do
  name=${t#fuzz_}
  work="build-fuzz/corpus/$name"
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  [ "$name" = prefs ] || [ "$name" = templates ] && [ -f fuzz/json.dict ] && dict=(-dict=fuzz/json.dict)
  echo "== $t for ${seconds}s =="
  "build-fuzz/fuzz/$t" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 "$work" "fuzz/corpus/$name" 2>&1 | tail -n 4
done
echo "fuzzing: no failures"
