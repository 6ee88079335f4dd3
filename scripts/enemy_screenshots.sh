#!/bin/sh
# Plays the enemy fixtures headless from their input scripts and writes
# screenshots of every enemy kind walking, shooting and dying to OUT_DIR
# (default build/enemy-shots), each run with fresh saved progress.
#
# Walker field (tests/fixtures/levels/enemies.tmx):
#   fight_360   the snail, the turtle and the vbird walking
#   fight_372   the stomped snail squashed (its die frame) before it fades
#   fight_395   the turtle knocked off by the bought shot, upside down; the worm walking
#   shell_515   the stomped turtle stopped as a shell
#   shell_545   the kicked shell sliding right
#   shell_585   the worm knocked off by the shell, upside down
#   shell_830   the shell back from the wall, stomped to a stop under the bouncing player
#   tour_425    (bullet egg) the worm and the crab walking
#   tour_470    the worm and the crab shot, upside down
#   tour_500    the hedgehog shot, upside down; the snowman standing
#   tour_666    the snowman's shot frame
#   tour_700    its cannon ball flying at the player
#   tour_770    the snowman shot, upside down
# Enemy-kinds row (tests/fixtures/levels/enemy_kinds.tmx, bullet egg):
#   kinds_175   the frog and the bee
#   kinds_205   the frog shot, upside down
#   kinds_255   the cactus, the spider on its thread, the bee
#   kinds_275   the stomped bee falling with its die frame
#   kinds_420   the chains, the saw and the fireball
#   kinds_545   the falling block over the way, the bird
#   kinds_600   the falling block landed
#   kinds_662   the bird's shot frame
#   kinds_674   its stone falling (at the left edge)
#   kinds_730   the sea bomb, the sea fish, the octopus and the snowman
#   kinds_760   the stomped sea fish falling with its die frame
#   kinds_830   the octopus, and the ghost coming down at the right edge
#   kshots_575  the kinds row's snowman shot, upside down
#   kshots_672  the sea bomb bursting (its die frames) as it ends the player; the shot snowman falling
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/enemy-shots}
levels=$root/tests/fixtures/levels
mkdir -p "$out"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT

# shot NAME MAP INPUTS EGG FRAME...: one run per frame; EGG 1 starts with the bullet egg.
shot() {
    name=$1 map=$2 inputs=$3 egg=$4
    shift 4
    for f in "$@"; do
        dir=$user/$name-$f
        mkdir -p "$dir"
        [ "$egg" = 1 ] && echo '{"BulletEgg": 1, "IdPlayer": 1}' > "$dir/prefs.json"
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/leaplands" --headless \
            --map "$levels/$map" --inputs "$levels/$inputs" --assets "$root/assets" \
            --user-data "$dir" --frames "$f" --size 960x540 \
            --screenshot "$out/${name}_$f.png" > /dev/null
    done
}

shot fight enemies.tmx enemies_fight.txt 0 360 372 395
shot shell enemies.tmx enemies_shell.txt 0 515 545 585 830
shot tour enemies.tmx enemies_tour.txt 1 425 470 500 666 700 770
shot kinds enemy_kinds.tmx enemy_kinds_inputs.txt 1 175 205 255 275 420 545 600 662 674 730 760 830
shot kshots enemy_kinds.tmx enemy_kinds_shots.txt 1 575 672
echo "screenshots in $out"
