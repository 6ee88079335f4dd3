#!/bin/sh
# Plays the every-enemy fixture (tests/fixtures/levels/every_enemy.tmx) headless
# under every_enemy_run.txt with the bullet egg and writes screenshots to OUT_DIR
# (default build/every-enemy-shots), each run with fresh saved progress.
#   run_300   the snail, the turtle and the worm walking
#   run_330   the stomped snail squashed (its die frame)
#   run_470   the stomped turtle stopped as a shell (its die frame)
#   run_535   the kicked shell sliding right; the worm knocked off, upside down
#   run_770   the crab walking at the pit's far side (behind the B button)
#   run_790   the crab shot, upside down
#   run_850   the hedgehog walking, the vbird (right edge), the shot crab in the air
#   run_880   the hedgehog shot, upside down in the air; the crab; the vbird
#   run_1000  the vbird flying, the snowman at the right edge
#   run_1165  the snowman in its shot frame (right edge), the vbird
#   run_1300  the snowman shot, upside down in the air (right); the vbird; the small
#             player blinking after the cannon ball hit it
#   run_1360  the stomped vbird squashed (its die frame) under the bouncing player;
#             the snowman upside down at the right
#   run_1500  the frog walking (right), a bullet on its way
#   run_1600  the bee; the frog shot, upside down in the air
#   run_1710  the stomped bee squashed (its die frame); the spider on its thread (right edge)
#   run_1850  the cactus shot, upside down (behind the B button); the spider high up
#   run_2070  the spider stomped off its thread and again: its die frame, falling; the chains
#   run_2250  the chains, the saw, the falling block waiting (top right)
#   run_2310  the fireball high in its leap, the falling block dropping, the bird; the saw
#             behind the d-pad
#   run_2428  the bird in its shot frame; the fallen block, the player on it
#   run_2445  the bird walking, its stone falling
#   run_2490  the stomped bird squashed (its die frame) under the jumping player
#   run_2600  the sea bomb, the star block, the sea fish (behind the A button)
#   run_2645  the sea bomb shot, in its die frames (exploding); the sea fish
#   run_2760  the sea fish shot, upside down, over the star block
#   run_2900  the octopus jumping out of the last pit (right)
#   run_3030  the octopus shot, upside down
#   run_3290  the flying fish shot in its leap, upside down; the ghost sweeping in
#             (behind the B button)
#   run_3305  the flying fish shot, upside down in the air over its hole
#   run_3345  the ghost dead, upside down, after touching the star-protected player;
#             the shot flying fish upside down above it
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/every-enemy-shots}
levels=$root/tests/fixtures/levels
mkdir -p "$out"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for f in 300 330 470 535 770 790 850 880 1000 1165 1300 1360 1500 1600 1710 1850 2070 2250 2310 2428 \
         2445 2490 2600 2645 2760 2900 3030 3290 3305 3345; do
    dir=$user/run-$f
    mkdir -p "$dir"
    echo '{"BulletEgg": 1, "IdPlayer": 1}' > "$dir/prefs.json"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/leaplands" --headless \
        --map "$levels/every_enemy.tmx" --inputs "$levels/every_enemy_run.txt" --assets "$root/assets" \
        --user-data "$dir" --frames "$f" --size 960x540 \
        --screenshot "$out/run_$f.png" > /dev/null
done
echo "screenshots in $out"
