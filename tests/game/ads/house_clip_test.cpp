// The house video network on this machine: its reward clip over the game
// scene counts down five real seconds while game time stands still, its close
// button skips, a scene change takes it away, and it blocks what lies below.
// Set LEAPLANDS_SHOTS to a folder to keep the clip's picture there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Graphics.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiEvents.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/ads/API.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ui/GameMenusController.h"
#include "game/player/player_world.h"
#include "support/test_support.h"

using game::API;
using game::HouseAdNetwork;
using game::RewardClip;

namespace {

// The tests run the facade on its default networks inside a real game session, and drive the clip
// with mouse and key events and whole frames. ShowRewardedVideo puts up a clip that the house
// network hands out through clip(), which turns null as soon as the clip ends. The result arrives
// separately, through the recorder, on the next frame. The time scale is shared with the level
// below, so the tests check again and again that the clip puts back the value it found.
struct HouseClipTest : ::testing::Test {
    testsupport::GameSession session{"leaplands_clip", player_test::tmxFor({})};
    eng::Engine& engine = session.engine();
    API* api = nullptr;
    HouseAdNetwork* house = nullptr;
    std::vector<bool> results;

    void SetUp() override {
        engine.service<eng::UiInput>();
        api = &API::install(engine);
        api->Start();
        // The cast gives null if the fallback is some other network; the assertion then fails in
        // SetUp and the test body is not run.
        house = dynamic_cast<HouseAdNetwork*>(api->fallbackNetwork());
        ASSERT_NE(house, nullptr);
        engine.frame();
    }
    // The time scale is set through a static call, so it is put back to 1 here for a test that
    // ends with another value.
    void TearDown() override { eng::Time::setTimeScale(1); }

    std::function<void(bool)> recorder() {
        return [this](bool complete) { results.push_back(complete); };
    }
    void mouse(Uint32 type, eng::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        engine.dispatchEvent(e);
    }
    // A mouse click at a screen point, in the frame's input phase.
    void click(eng::Vec2 at) {
        // Both events are dispatched before the frame runs. Tests that must look at the state
        // between the release and the next frame call mouse() directly instead.
        mouse(SDL_MOUSEBUTTONDOWN, at);
        mouse(SDL_MOUSEBUTTONUP, at);
        engine.frame();
    }
    static eng::Vec2 centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

TEST_F(HouseClipTest, FinishesAfterFiveRealSecondsWhileGameTimeStandsStill) {
    // Running, already paused and slowed: the clip has to restore each of these, so simply setting
    // the scale to 1 at the end would fail two of the three.
    for (float scale : {1.f, 0.f, 0.5f}) {
        SCOPED_TRACE(scale);
        results.clear();
        eng::Time::setTimeScale(scale);
        ASSERT_TRUE(api->IsRewardVideoAvailable());
        api->ShowRewardedVideo(recorder());
        RewardClip* clip = house->clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(eng::Time::timeScale(), 0.f);
        EXPECT_FALSE(api->IsRewardVideoAvailable()) << "one clip at a time";

        const double gameTime = eng::Time::time();
        const double realStart = eng::Time::unscaledTime();
        std::vector<std::string> seen{clip->countdownText()->text()};
        // The clip is asked for afresh on every turn, because the pointer taken above is no good
        // once the clip has ended inside a frame.
        while (house->clip()) {
            engine.frame();
            if (house->clip() && house->clip()->countdownText()->text() != seen.back())
                seen.push_back(house->clip()->countdownText()->text());
            // Ends the test if the clip never closes, which would otherwise keep this loop going
            // for ever.
            ASSERT_LT(eng::Time::unscaledTime() - realStart, 6.0);
        }
        const double realSeconds = eng::Time::unscaledTime() - realStart;
        // The tolerance is one and a half frames at 60 a second, 0.025 seconds, since the clip can
        // only end on a frame.
        EXPECT_NEAR(realSeconds, 5.0, 1.5 / 60);
        EXPECT_EQ(seen, (std::vector<std::string>{"Your reward arrives in 5", "Your reward arrives in 4",
                                                  "Your reward arrives in 3", "Your reward arrives in 2",
                                                  "Your reward arrives in 1"}));
        EXPECT_EQ(eng::Time::time(), gameTime) << "game time stood still";
        EXPECT_EQ(eng::Time::timeScale(), scale) << "the previous time scale is back";
        EXPECT_TRUE(results.empty()) << "the reward comes a frame after the clip";
        engine.frame();
        EXPECT_EQ(results, std::vector<bool>{true});
        engine.frame();
        EXPECT_EQ(engine.scene().find(RewardClip::kObjectName), nullptr);
        EXPECT_TRUE(api->IsRewardVideoAvailable());
    }
}

TEST_F(HouseClipTest, TheCloseButtonSkipsAndNothingBelowHearsThePointer) {
    // A button below the clip covering the whole screen.
    auto& canvas = engine.scene().createObject("BelowCanvas");
    canvas.addComponent<eng::Canvas>().setSortingOrder(10);
    auto& below = engine.scene().createObject("Below", &canvas);
    below.addComponent<eng::RectTransform>().stretch();
    below.addComponent<eng::UiImage>();
    int belowClicks = 0;
    below.addComponent<eng::UiButton>().onClick().add([&] { ++belowClicks; });
    engine.frame();
    // Proves that the button hears a click at this point while uncovered; without it, an unchanged
    // count under the clip would mean nothing.
    click({40, 40});
    ASSERT_EQ(belowClicks, 1);

    eng::Time::setTimeScale(0.75f);
    api->ShowRewardedVideo(recorder());
    engine.frame();
    ASSERT_NE(house->clip(), nullptr);
    click({40, 40});  // on the dimmed screen
    click({640, 360});  // on the panel
    EXPECT_EQ(belowClicks, 1);
    ASSERT_NE(house->clip(), nullptr);

    // The rectangle is taken while the button exists, as closing the clip leaves no button to ask.
    const eng::Rect closeRect = house->clip()->closeButton()->gameObject().getComponent<eng::RectTransform>()->screenRect();
    EXPECT_GT(closeRect.w, 40);
    mouse(SDL_MOUSEBUTTONDOWN, centre(closeRect));
    mouse(SDL_MOUSEBUTTONUP, centre(closeRect));
    // No frame has run since the release: the clip closes and the time scale returns within the
    // mouse event, while the result still waits for the next frame.
    EXPECT_EQ(house->clip(), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 0.75f);
    EXPECT_TRUE(results.empty());
    engine.frame();
    EXPECT_EQ(results, std::vector<bool>{false});
    engine.frame();
    click({40, 40});
    EXPECT_EQ(belowClicks, 2) << "the screen below takes pointers again";
}

TEST_F(HouseClipTest, ASceneChangeTakesTheClipAway) {
    eng::Time::setTimeScale(1);
    api->ShowRewardedVideo(recorder());
    engine.frame();
    ASSERT_NE(house->clip(), nullptr);
    engine.loadSceneNow(game::kGameScene);
    EXPECT_EQ(house->clip(), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    // At 60 frames a second this is about 6.7 seconds, longer than the clip's five, so a countdown
    // or callback that survived the scene change would show up.
    for (int i = 0; i < 400; ++i) engine.frame();
    EXPECT_TRUE(results.empty()) << "the scene that asked is gone";
    EXPECT_TRUE(api->IsRewardVideoAvailable());
}

TEST_F(HouseClipTest, NoForcedAdverts) {
    EXPECT_FALSE(house->isReady(HouseAdNetwork::kVideo));
    EXPECT_FALSE(house->isReady("anything else"));
    int ran = 0;
    // The house network has no advert to force on the player, so the continuation runs on the next
    // frame without a clip.
    api->ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(house->clip(), nullptr);
    engine.frame();
    EXPECT_EQ(ran, 1);
    // Asked for anyway, a placement that is not ready fails, on the next frame.
    std::vector<game::ShowResult> got;
    house->show(HouseAdNetwork::kVideo, [&](game::ShowResult r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());
    engine.frame();
    EXPECT_EQ(got, std::vector<game::ShowResult>{game::ShowResult::Failed});
}

TEST_F(HouseClipTest, TheClipDimsTheWholeScreenBehindItsPanel) {
    auto& g = engine.service<eng::Graphics>();
    // Corners and edges of the screen, clear of the panel.
    const int points[][2] = {{30, 690}, {1250, 30}, {200, 300}, {1100, 400}, {640, 700}};
    const int middle[2] = {470, 300};
    engine.frame();
    std::vector<eng::Rgba8> before;
    for (auto& p : points) before.push_back(g.pixel(p[0], p[1]));
    const eng::Rgba8 middleBefore = g.pixel(middle[0], middle[1]);
    api->ShowRewardedVideo(recorder());
    // About half a second, so the five-second clip is still up when the pixels are read.
    for (int i = 0; i < 30; ++i) engine.frame();
    // The game stands still, so what changed is the dim layer laid over it:
    // navy at 200/255 over the picture that was there.
    const float a = 200.f / 255.f;
    // For example, a red value of 100 becomes 100 * 55/255 + 27 * 200/255, about 42.7, and
    // anything from 40 to 45 passes.
    const int navy[3] = {0x1b, 0x1f, 0x3b};
    for (size_t i = 0; i < before.size(); ++i) {
        const eng::Rgba8 now = g.pixel(points[i][0], points[i][1]);
        const int was[3] = {before[i].r, before[i].g, before[i].b}, is[3] = {now.r, now.g, now.b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(is[c], was[c] * (1 - a) + navy[c] * a, 3) << "point " << i << " channel " << c;
    }
    const eng::Rgba8 m = g.pixel(middle[0], middle[1]);
    EXPECT_NE(m, middleBefore);
    // Under the dim layer even pure white would add up to only about 257, so a sum above 600 means
    // the panel is drawn over that layer.
    EXPECT_GT(m.r + m.g + m.b, 600) << "the cream panel, undimmed";
    testsupport::TempDir dir{"leaplands_clip_shot"};
    const char* keep = std::getenv("LEAPLANDS_SHOTS");
    const std::string path = keep ? std::string(keep) + "/reward_clip.png" : dir / "reward_clip.png";
    ASSERT_TRUE(g.screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace

// The clip covers the paused level: Escape skips it rather than resuming the
// level under it, the pause key does nothing, and afterwards the keys are the
// level's again.
TEST_F(HouseClipTest, KeysGoToTheClipNotToTheLevelBelow) {
    auto* menus = engine.scene().findComponent<game::GameMenusController>();
    ASSERT_NE(menus, nullptr);
    // Press and release each get a frame of their own, so one tap advances the engine by two
    // frames.
    auto tap = [&](SDL_Scancode k) {
        engine.dispatchEvent(eng::InputEvents::key(k, true));
        engine.frame();
        engine.dispatchEvent(eng::InputEvents::key(k, false));
        engine.frame();
    };
    tap(SDL_SCANCODE_ESCAPE);
    engine.frame();
    ASSERT_TRUE(menus->isPaused());
    ASSERT_EQ(eng::Time::timeScale(), 0.f);

    api->ShowRewardedVideo(recorder());
    engine.frame();
    ASSERT_NE(house->clip(), nullptr);
    tap(SDL_SCANCODE_P);
    EXPECT_NE(house->clip(), nullptr);
    EXPECT_TRUE(menus->isPaused());

    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(house->clip(), nullptr);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(menus->isPaused());
    EXPECT_EQ(menus->screenShown(), "pause");
    // The clip found the scale at 0 and puts back that 0. Restoring 1 would set the level moving
    // under the open pause screen.
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "still paused under where the clip was";

    // The same key now reaches the menus and resumes the level, which shows that the clip no
    // longer holds the keys.
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(menus->isPaused());
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}
