// What a gamepad player feels of their own character: a stomp, a hit that
// shrinks it, the hit that costs the life. Keyboard players' pads stay still.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Input.h"
#include "game/core/PadRumble.h"
#include "game/player/PlayerController.h"
#include "support/first_level.h"

using namespace game;
using padRumble::Moment;

namespace {
struct PadRumbleTest : testsupport::FirstLevelTest {
    static constexpr eng::Input::PadId kPad = 5;
    const eng::Input::Rumble& felt() { return engine.service<eng::Input>().lastRumble(); }
    void use(const SDL_Event& e) {
        engine.dispatchEvent(e);
        engine.frame();
    }
};
} // namespace

TEST_F(PadRumbleTest, TheCharactersMomentsShakeThePadInUse) {
    use(eng::InputEvents::padButton(kPad, SDL_CONTROLLER_BUTTON_X, true));
    use(eng::InputEvents::padButton(kPad, SDL_CONTROLLER_BUTTON_X, false));
    const struct {
        const char* what;
        void (*act)(PlayerController&);
        Moment felt;
    } moments[] = {
        {"a stomp", [](PlayerController& p) { p.JumpEnemy(); }, Moment::Stomp},
        {"a hit while grown", [](PlayerController& p) { p.IncreaseLifeTo(2), p.DecreaseLife(); }, Moment::Hurt},
        {"a hit while small", [](PlayerController& p) { p.DecreaseLife(); }, Moment::Death},
    };
    for (const auto& m : moments) {
        // Far enough apart that the shrink's blinking protection is over.
        for (int i = 0; i < 150; ++i) engine.frame();
        m.act(*pc);
        const padRumble::Shake want = padRumble::shakeOf(m.felt);
        EXPECT_EQ(felt().frame, engine.service<eng::Input>().frame()) << m.what;
        EXPECT_EQ(felt().low, want.low) << m.what;
        EXPECT_EQ(felt().high, want.high) << m.what;
        EXPECT_EQ(felt().seconds, want.seconds) << m.what;
        EXPECT_EQ(felt().pads, std::vector<eng::Input::PadId>{kPad}) << m.what;
    }
    EXPECT_TRUE(pc->GetDead());
}

TEST_F(PadRumbleTest, AKeyboardPlayersPadStaysStill) {
    use(eng::InputEvents::padButton(kPad, SDL_CONTROLLER_BUTTON_X, true));  // a pad lying about
    use(eng::InputEvents::key(SDL_SCANCODE_RIGHT, true));
    pc->JumpEnemy();
    EXPECT_EQ(felt().frame, engine.service<eng::Input>().frame());  // the moment was there
    EXPECT_TRUE(felt().pads.empty());                                 // but no pad shook
}
