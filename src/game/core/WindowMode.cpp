/*
 * Restores the saved full-screen choice at start, then compares the current mode with the
 * remembered one at the end of a frame and saves a difference.
 */
#include "game/core/WindowMode.h"

#include "engine/Graphics.h"
#include "engine/Prefs.h"
#include "game/core/StaticStrings.h"

namespace game {

void WindowModeKeeper::start(bool takeSaved) {
    auto& g = eng::Engine::instance().service<eng::Graphics>();
    if (g.headless()) return;
    if (takeSaved && eng::Prefs::getInt(StaticStrings::PrefsFullscreen, 0) == 1) g.setFullscreen(true);
    // Read after the switch above, so the mode the game starts in is not itself saved as a change.
    last_ = g.fullscreen();
    following_ = true;
}

void WindowModeKeeper::endFrame(eng::Scene&) {
    if (!following_) return;
    const bool now = eng::Engine::instance().service<eng::Graphics>().fullscreen();
    if (now == last_) return;
    last_ = now;
    eng::Prefs::setInt(StaticStrings::PrefsFullscreen, now ? 1 : 0);
}

} // namespace game
