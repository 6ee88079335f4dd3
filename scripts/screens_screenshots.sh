#!/usr/bin/env bash
# Writes the in-level screens as a player sees them, to build/screens/:
#   end_screen_died.png  the end-of-life screen after a death, with its video-for-coins button
#   end_screen_video_paid.png  the end-of-life screen just after its video paid, with the toast saying how much
#   revive_offer.png     the revive offer after a checkpoint, counting down from 5
#   bonus_wheel.png      the bonus-coin wheel stopped, with its claim buttons
#   level_complete.png   the level-complete screen after the count-up (two stars, a new best)
#   game_finished.png    the level-complete screen of the last boss (no next level)
#   pause_menu.png       the pause menu with its store button
#   store.png            the coin store opened from the pause menu (215 coins)
#   store_purchase.png   the store after buying the growth egg, with its toast
#   store_refused.png    the store refusing an item the purse cannot pay
#   store_4x3.png        the store on a 4:3 screen
#   end_screen_shop.png  the end-of-life screen with its shop button
#   store_over_end_screen.png  the store opened from the end-of-life screen
#   rate_dialog.png      the rate dialog over the level-complete screen (16:9 and
#   rate_dialog_4x3.png  4:3)
#   rate_dialog_from_menu.png  the same dialog on the dialog layer that came along from the
#                        menu (a level started from the level select)
#   store_toast_replaced.png  a refusal's toast in place of the purchase's still showing
#   keys_*_1280x720.png, keys_*_2340x1080.png  each screen as it opens for a keyboard or pad
#                        player, with the highlight on its first button (pause, store over
#                        pause, end screen, store over end screen, revive offer, bonus wheel,
#                        level complete, game finished, rate dialog), on 16:9 and 19.5:9
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
mkdir -p build/screens
LEAPLANDS_SCREENS_DIR="$PWD/build/screens" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/tests/tests_game_ui --gtest_filter='ScreensTest.*:StoreTest.*:ScreenKeysTest.*' >/dev/null
LEAPLANDS_SCREENS_DIR="$PWD/build/screens" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/tests/tests_game_menu --gtest_filter='DialogLayerTest.*' >/dev/null
ls build/screens
