#!/bin/sh
# Plays the block fixture (every block kind) headless from its input script and
# writes screenshots of its moments to OUT_DIR (default build/blocks-shots):
# fresh blocks, the small player's bump, the coin, the mushroom, star, diamond and
# hidden block, the brick breaking, the flower brick, the coin brick, the balloon
# and the crumbling blocks.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/blocks-shots}
mkdir -p "$out"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for f in 154 184 226 354 414 486 532 576 619 674 739 834 914 994; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/leaplands" --headless \
        --map "$root/tests/fixtures/levels/blocks.tmx" --inputs "$root/tests/fixtures/levels/blocks_run.txt" \
        --assets "$root/assets" --user-data "$user/$f" --frames "$f" --size 960x540 \
        --screenshot "$out/blocks_$f.png" > /dev/null
done
echo "screenshots in $out"
