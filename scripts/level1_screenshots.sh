#!/bin/sh
# Plays level 1 headless from tests/fixtures/levels/level001_pipe_run.txt and writes
# screenshots of its moments to OUT_DIR (default build/level1-shots): the get-ready
# intro (60), running and jumping with the HUD and controls (300), waiting on the
# stone steps (400), standing on the pipe (686), sliding into it (700), the cellar
# with its coin blocks bumped (900), standing on the far pipe (1030), rising out of
# the pipe back into the level (1212) and standing on it (1264).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/level1-shots}
mkdir -p "$out"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
for f in 60 300 400 686 700 900 1030 1212 1264; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/leaplands" --headless --level 1 \
        --inputs "$root/tests/fixtures/levels/level001_pipe_run.txt" --assets "$root/assets" \
        --user-data "$user/$f" --frames "$f" --size 960x540 --screenshot "$out/level1_$f.png" > /dev/null
done
echo "screenshots in $out"
