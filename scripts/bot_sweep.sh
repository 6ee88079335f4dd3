#!/usr/bin/env bash
# Lets the level bot play levels on several seeds of the game's random source and
# says where it does not get through. A platform's speed, a chain's turn or a
# fireball's first leap change with the seed, so a level that the bot finishes on
# every seed is one whose timing a player can read, whatever the draws.
#
#   scripts/bot_sweep.sh                    every shipped level, seeds 1..8
#   scripts/bot_sweep.sh 5 27 140           these levels
#   scripts/bot_sweep.sh my_level.tmx       a map of your own, by a path from where you are
#                                           (tilesets beside it, then from assets/maps)
#   SEEDS="1 2 3" scripts/bot_sweep.sh 5    other seeds
#
# Prints a line for every run the bot did not finish (level, seed and the bot's
# reason, with the frame and x where it stopped; or the game's own error when the
# level could not be built), then a count per seed; exits 1 when any run stopped.
# Build first (scripts/build.sh); LEAPLANDS=path picks another binary.
set -euo pipefail
# Map paths are the caller's: make them absolute before moving to the repository.
args=()
for a in "$@"; do
  if [[ $a == *.tmx && $a != /* ]]; then a="$PWD/$a"; fi
  args+=("$a")
done
set -- "${args[@]+"${args[@]}"}"
cd "$(dirname "$0")/.."
bin=${LEAPLANDS:-build/leaplands}
[ -x "$bin" ] || { echo "no $bin: build first (scripts/build.sh)" >&2; exit 2; }
seeds=${SEEDS:-1 2 3 4 5 6 7 8}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in assets/maps/level[0-9][0-9][0-9].tmx; do
    n=${f#assets/maps/level}
    targets+=("$((10#${n%.tmx}))")
  done
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# One run: "TARGET SEED" in, "TARGET SEED bot: ..." out, or the game's last error
# line when it gave no report (a level that cannot be built, say).
run_one() {
  local target=$1 seed=$2 what out line
  if [[ $target == *.tmx ]]; then what=(--map "$target"); else what=(--level "$target"); fi
  out=$("$bin" --headless "${what[@]}" --bot --seed "$seed" --frames 30000 \
          --user-data "$tmp/user-$$-$RANDOM" 2>&1 || true)
  line=$(grep '^bot: ' <<<"$out" || true)
  [ -n "$line" ] || line=$(grep '^error: ' <<<"$out" | tail -n 1 || true)
  [ -n "$line" ] || line="no report; the game said: $(tail -n 1 <<<"$out")"
  echo "$target $seed $line"
}
export -f run_one
export bin tmp

for t in "${targets[@]}"; do for s in $seeds; do echo "$t $s"; done; done |
  xargs -P "$(nproc)" -n 2 bash -c 'run_one "$0" "$1"' > "$tmp/results"

status=0
if grep -v ' bot: reached the finish' "$tmp/results" | sort -k1,1n -k2,2n > "$tmp/stopped"; [ -s "$tmp/stopped" ]; then
  cat "$tmp/stopped"
  status=1
fi
for s in $seeds; do
  runs=$(awk -v s="$s" '$2 == s' "$tmp/results" | wc -l)
  left=$(awk -v s="$s" '$2 == s' "$tmp/stopped" | wc -l)
  echo "seed $s: $((runs - left)) of $runs finished"
done
exit $status
