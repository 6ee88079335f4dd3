#pragma once
// The window or the full screen, as the player last chose it (F11 or
// Alt+Enter): kept in the saved preferences and taken up again at the next
// start. A start with --fullscreen uses the full screen without changing the
// choice; a headless run has no window and leaves it alone.
#include "engine/Engine.h"

namespace game {

class WindowModeKeeper : public eng::EngineService {
public:
    // Switches to the saved choice (unless `takeSaved` is false: the command
    // line chose), then keeps every switch the player makes.
    void start(bool takeSaved = true);
    void endFrame(eng::Scene&) override;

private:
    bool following_ = false;
    bool last_ = false;
};

} // namespace game
