#!/usr/bin/env bash
# Writes the in-level screens as a player sees them, to build/screens/:
#   end_screen_died.png  the end-of-life screen after a death, with its video-for-coins button
#   revive_offer.png     the revive offer after a checkpoint, counting down from 5
#   bonus_wheel.png      the bonus-coin wheel stopped, with its claim buttons
#   level_complete.png   the level-complete screen after the count-up (two stars, a new best)
#   game_finished.png    the level-complete screen of the last boss (no next level)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
mkdir -p build/screens
LEAPLANDS_SCREENS_DIR="$PWD/build/screens" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/tests/tests_game_ui --gtest_filter='ScreensTest.*' >/dev/null
ls build/screens
