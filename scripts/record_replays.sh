#!/usr/bin/env bash
# Lets the level bot play each given level and keeps its run as the level's replay
# (tests/fixtures/replays/levelNNN.txt), then plays the replay back and checks that
# it reaches the finish alive; the replay ends with a comment naming that frame.
# Where the bot does not get through with the game's random source on seed 1 (a
# chain turning the other way, a fireball leaping later), it tries the next seeds;
# the replay names the seed it was made with, and playing it back uses that one.
# Build first (ninja -C build, ninja -C build levels).
#   scripts/record_replays.sh 2 3 4
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p tests/fixtures/replays
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
seeds=${RECORD_SEEDS:-16}
for n in "$@"; do
  name=$(printf "level%03d" "$n")
  replay=tests/fixtures/replays/$name.txt
  recorded=
  for seed in $(seq 1 "$seeds"); do
    rm -rf "$tmp/user"  # a fresh install each time, as the level tests play it back
    built=
    out=$(build/leaplands --headless --level "$n" --bot --seed "$seed" --user-data "$tmp/user" --record "$tmp/$name.txt" 2>&1) ||
      built=$?
    line=$(grep '^bot: ' <<<"$out" || true)
    if [ -z "$line" ]; then
      # No run to keep: the game's own error says why (a level it cannot build, say).
      echo "$name: $(grep '^error: ' <<<"$out" | tail -n 1 || true)${built:+ (exit status $built)}"
      [ "$built" = 2 ] && break  # the level cannot be built: another seed will not help
      continue
    fi
    echo "$name (seed $seed): $line"
    frames=$(sed -n 's/^bot: reached the finish at frame \([0-9]*\).*/\1/p' <<<"$line")
    [ -n "$frames" ] || continue
    rm -rf "$tmp/user2"
    build/leaplands --headless --level "$n" --replay "$tmp/$name.txt" --frames "$frames" --user-data "$tmp/user2" \
      --dump "$tmp/$name.json" >/dev/null 2>&1
    # At the bot's last frame the level is won, the player alive: on an ordinary level the
    # finish has begun and holds the player just before the pole; a boss level has no pole.
    if python3 - "$tmp/$name.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
pole = [o["position"][0] for o in d["level"]["objects"] if o["template"] == "level_finish"]
p = d["player"]
sys.exit(0 if not p["isDead"] and p.get("levelFinished")
         and (not pole or abs(p["position"][0] - (pole[0] - 0.875)) <= 0.2) else 1)
PY
    then
      # The frame goes with the run: the level tests play it back to there.
      { cat "$tmp/$name.txt"; echo "# reaches the finish at frame $frames"; } >"$replay"
      recorded=1
      break
    fi
    echo "$name: the replay does not reach the finish"
  done
  [ -n "$recorded" ] || status=1
done
exit $status
