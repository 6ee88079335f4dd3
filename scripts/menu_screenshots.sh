#!/usr/bin/env bash
# Writes the menu scene as a player sees it, to build/menu/, on 16:9 (1280x720),
# 19.5:9 (1560x720) and 4:3 (960x720) screens:
#   main_<size>.png           the main menu of a player with some progress (coins, twinkles)
#   select_<size>.png         the level select on the page of the highest unlocked level (27):
#                             stars, open and locked levels, both arrows
#   select_page1_<size>.png   the first page after the previous arrow: castles on 10 and 20
#   select_last_<size>.png    the last page: levels 141-145, no next arrow (every level open)
#   highlight_<size>.png      the keyboard highlight moved from level 27 to level 28
#   loading_<size>.png        the loading screen of level 27 (the desert world)
#   fresh_<size>.png          the level select of a fresh install: only level 1 open
#   wheel_spin_<size>.png     the reward wheel greeting a returning player, while it spins
#   wheel_<size>.png          the wheel stopped, with its claim and no buttons
#   store_<size>.png          the store opened from the main menu (items dimmed, the video sells)
#   player_<size>.png         the character choice (character 2 chosen on a fresh install)
#   coins_<size>.png          free coins for a video
# A returning player's menu opens under the reward wheel; the shots behind it let the wheel
# stop and decline it with Escape first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
out=build/menu
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Progress: levels 1-27 open, stars on 1-26 (one to three), 1234 coins.
progress() {
    mkdir -p "$1"
    {
        echo '{"MAX_UNLOCKED_LVL": 27, "COINS": 1234'
        for l in $(seq 2 27); do echo ", \"UNLOCKED_LEVELS$l\": 1"; done
        for l in $(seq 1 26); do echo ", \"STARS$l\": $((1 + l % 3))"; done
        echo '}'
    } >"$1/prefs.json"
}
everything() {
    mkdir -p "$1"
    {
        echo '{"MAX_UNLOCKED_LVL": 145'
        for l in $(seq 2 145); do echo ", \"UNLOCKED_LEVELS$l\": 1"; done
        echo '}'
    } >"$1/prefs.json"
}

# The wheel has stopped well before frame 900; Escape declines it and the rest comes later.
wheel_off=910
declined() {  # frames inputs -> shifts the inputs behind the declined wheel
    printf '900 down Escape\n901 up Escape\n'
    printf '%b' "$2" | awk -v off=$wheel_off '{ $1 += off; print }'
}
coins_only() {
    mkdir -p "$1"
    echo '{"COINS": 1234}' >"$1/prefs.json"
}

shot() {  # name size userdata frames inputs
    printf '%b' "$5" >"$tmp/in.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/leaplands --headless --scene MenuScene --size "$2" \
        --user-data "$3" --inputs "$tmp/in.txt" --frames "$4" --draw-every-frame --screenshot "$out/$1_$2.png" 2>&1 | grep -v "^ads: " || true
}

for size in 1280x720 1560x720 960x720; do
    rm -rf "$tmp/p" "$tmp/all" "$tmp/fresh"
    progress "$tmp/p"
    everything "$tmp/all"
    rm -rf "$tmp/c"
    coins_only "$tmp/c"
    mkdir -p "$tmp/fresh"
    enter='10 down Return\n11 up Return\n'
    shot wheel_spin "$size" "$tmp/p" 60 ''
    shot wheel "$size" "$tmp/p" 640 ''
    shot main "$size" "$tmp/p" $((wheel_off + 60)) "$(declined 60 '')"
    shot select "$size" "$tmp/p" $((wheel_off + 40)) "$(declined 40 "$enter")"
    # Keyboard to the previous arrow: from 27 left to 26, then left onto the arrow.
    shot select_page1 "$size" "$tmp/p" $((wheel_off + 90)) "$(declined 90 "${enter}20 down Left\n21 up Left\n24 down Left\n25 up Left\n28 down Left\n29 up Left\n32 down Return\n33 up Return\n")"
    shot highlight "$size" "$tmp/p" $((wheel_off + 40)) "$(declined 40 "${enter}20 down Down\n21 up Down\n24 down Right\n25 up Right\n")"
    shot loading "$size" "$tmp/p" $((wheel_off + 20)) "$(declined 20 "${enter}20 down Return\n21 up Return\n")"
    # The keyboard from Play: down to rate, then along the bottom row.
    row='10 down Down\n11 up Down\n14 down Down\n15 up Down\n'
    shot store "$size" "$tmp/c" 40 "${row}18 down Right\n19 up Right\n22 down Right\n23 up Right\n26 down Return\n27 up Return\n"
    shot coins "$size" "$tmp/c" 40 "${row}18 down Right\n19 up Right\n22 down Right\n23 up Right\n26 down Right\n27 up Right\n30 down Return\n31 up Return\n"
    shot player "$size" "$tmp/c" 40 "${row}18 down Left\n19 up Left\n22 down Left\n23 up Left\n26 down Return\n27 up Return\n"
    shot select_last "$size" "$tmp/all" $((wheel_off + 40)) "$(declined 40 "$enter")"
    shot fresh "$size" "$tmp/fresh" 40 "$enter"
done
ls "$out"
