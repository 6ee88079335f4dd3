#!/bin/sh
# Plays the every-enemy fixture (tests/fixtures/levels/every_enemy.tmx) headless
# under every_enemy_run.txt with the bullet egg and writes screenshots to OUT_DIR
# (default build/every-enemy-shots), each run with fresh saved progress.
#   run_300   the snail, the turtle and the worm walking
#   run_330   the stomped snail squashed (its die frame)
#   run_470   the stomped turtle stopped as a shell (its die frame)
#   run_535   the kicked shell sliding right; the worm knocked off, upside down
#   run_770   the crab walking at the pit's far side
#   run_790   the crab shot, upside down
#   run_850   the hedgehog and the vbird
#   run_880   the hedgehog shot, upside down
#   run_1000  the snowman and the frog
#   run_1100  the snowman and the frog shot, upside down (falling, centre and right);
#             the vbird flying at the left edge
#   run_1300  the bee, the cactus, the spider on its thread, the chains
#   run_1420  the chains, the saw and the fireball, the player about to be lost
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/every-enemy-shots}
levels=$root/tests/fixtures/levels
mkdir -p "$out"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for f in 300 330 470 535 770 790 850 880 1000 1100 1300 1420; do
    dir=$user/run-$f
    mkdir -p "$dir"
    echo '{"BulletEgg": 1, "IdPlayer": 1}' > "$dir/prefs.json"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/leaplands" --headless \
        --map "$levels/every_enemy.tmx" --inputs "$levels/every_enemy_run.txt" --assets "$root/assets" \
        --user-data "$dir" --frames "$f" --size 960x540 \
        --screenshot "$out/run_$f.png" > /dev/null
done
echo "screenshots in $out"
