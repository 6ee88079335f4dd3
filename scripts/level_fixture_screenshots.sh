#!/bin/sh
# Plays the level with every block kind and every platform kind
# (tests/fixtures/levels/blocks_and_platforms.tmx) headless from its input script
# and writes screenshots of its moments to OUT_DIR (default build/level-fixture-shots):
#   level_0153  the player on the trampoline as play begins
#   level_0160  flung up by the trampoline
#   level_0400  riding the horizontal platform
#   level_0556  standing on the falling platform at the top of the dip, still
#   level_0572  riding the falling platform down into the dip
#   level_0875  on the vertical platform at the top of its shaft
#   level_1500  on the zig-zag platform near the top of its band
#   level_1910  riding a platform of the stacked column down
#   level_2175  on the motor platform over the top of its turn
#   level_2650  on a platform of the wheel at the top of its turn
#   level_3169  the block course, every block fresh; the player sets off
#   level_3200  the small player bumps the first brick (it stays)
#   level_3248  the coin block spent, its coin popping
#   level_3306  the mushroom rising out of its block
#   level_3440  the player catching up with the mushroom
#   level_3480  the player grown, walking on
#   level_3506  the star out of its block
#   level_3550  the diamond rising out of its block
#   level_3592  the hidden block revealed, its coin popping
#   level_3640  the grown player breaks the brick into pieces
#   level_3686  the flower out of the mushroom brick
#   level_3774  the coin brick's third coin
#   level_3834  the balloon out of its block
#   level_3960  the player standing on the crumbling blocks
#   level_3990  one crumbling block gone, the other going
#   level_4008  both gone, the player in the dip below them
#   level_4100  out of the dip, short of the finish, every block spent
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/level-fixture-shots}
mkdir -p "$out"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for f in 0153 0160 0400 0556 0572 0875 1500 1910 2175 2650 3169 3200 3248 3306 3440 3480 3506 3550 \
         3592 3640 3686 3774 3834 3960 3990 4008 4100; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/leaplands" --headless \
        --map "$root/tests/fixtures/levels/blocks_and_platforms.tmx" \
        --inputs "$root/tests/fixtures/levels/blocks_and_platforms_run.txt" \
        --assets "$root/assets" --user-data "$user/$f" --frames "${f#0}" --size 960x540 \
        --screenshot "$out/level_$f.png" > /dev/null 2>&1
done
echo "screenshots in $out"
