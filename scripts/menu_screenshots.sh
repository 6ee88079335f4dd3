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

shot() {  # name size userdata frames inputs
    printf '%b' "$5" >"$tmp/in.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/leaplands --headless --scene MenuScene --size "$2" \
        --user-data "$3" --inputs "$tmp/in.txt" --frames "$4" --draw-every-frame --screenshot "$out/$1_$2.png" 2>&1 | grep -v "^ads: " || true
}

for size in 1280x720 1560x720 960x720; do
    rm -rf "$tmp/p" "$tmp/all" "$tmp/fresh"
    progress "$tmp/p"
    everything "$tmp/all"
    mkdir -p "$tmp/fresh"
    enter='10 down Return\n11 up Return\n'
    shot main "$size" "$tmp/p" 60 ''
    shot select "$size" "$tmp/p" 40 "$enter"
    # Keyboard to the previous arrow: from 27 left to 26, then left onto the arrow.
    shot select_page1 "$size" "$tmp/p" 90 "${enter}20 down Left\n21 up Left\n24 down Left\n25 up Left\n28 down Left\n29 up Left\n32 down Return\n33 up Return\n"
    shot highlight "$size" "$tmp/p" 40 "${enter}20 down Down\n21 up Down\n24 down Right\n25 up Right\n"
    shot loading "$size" "$tmp/p" 20 "${enter}20 down Return\n21 up Return\n"
    shot select_last "$size" "$tmp/all" 40 "$enter"
    shot fresh "$size" "$tmp/fresh" 40 "$enter"
done
ls "$out"
