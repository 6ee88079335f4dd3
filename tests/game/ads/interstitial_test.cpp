// Interstitials: the cool-down between two primary adverts, the fallback
// video when the primary has none, and the continuation that runs exactly
// once, a frame after the advert (or at once a frame later without one).
#include <gtest/gtest.h>

#include "fake_ad_networks.h"

using adstest::Launch;
using game::ShowResult;

namespace {

struct InterstitialTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands_ads"};
    std::unique_ptr<Launch> app;
    int ran = 0;

    void launch(std::function<void(game::API&)> settings = {}) {
        app = std::make_unique<Launch>(Launch::Options{.userDir = dir.str(), .settings = std::move(settings)});
    }
    std::function<void()> counter() {
        return [this] { ++ran; };
    }
};

TEST_F(InterstitialTest, TheFirstStartLoadsOneInterstitialWithTheSettingsUnit) {
    launch([](game::API& api) { api.apiAndroidInfo.ID_FULL = "full-unit"; });
    ASSERT_EQ(app->primary->interstitials.size(), 1u);
    EXPECT_EQ(app->primary->interstitial()->unitId, "full-unit");
    EXPECT_EQ(app->primary->interstitial()->loads, 1);
    // The cool-down starts elapsed: the first advert may show at once.
    EXPECT_TRUE(app->api->CanShowFull());
}

TEST_F(InterstitialTest, TwoRequestsWithinTheCoolDown) {
    struct Case {
        const char* name;
        bool nextLoaded;      // the primary has loaded its next interstitial
        bool fallbackReady;   // the fallback's "video" placement is ready
        bool fallbackShown;   // the second request shows the fallback video
    } cases[] = {
        {"next primary loaded: no advert, continue", true, true, false},
        {"none loaded, fallback ready: fallback video", false, true, true},
        {"none loaded, no fallback: continue", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir user{"leaplands_ads"};
        Launch a({.userDir = user.str()});
        a.fallback->ready["video"] = c.fallbackReady;
        a.primary->interstitial()->loaded = true;

        int first = 0, second = 0;
        a.api->ShowInterstitial([&] { ++first; });
        adstest::FakeInterstitial* shown = a.primary->interstitial();
        EXPECT_EQ(shown->shows, 1);
        a.frames(3);
        EXPECT_EQ(first, 0) << "the continuation waits for the advert to close";
        shown->onOpening();
        shown->onClosed();
        EXPECT_EQ(first, 0) << "never inside the network's event";
        // Closing asks for the next one at once.
        ASSERT_EQ(a.primary->interstitials.size(), 2u);
        adstest::FakeInterstitial* next = a.primary->interstitial();
        EXPECT_EQ(next->loads, 1);
        a.frames(1);
        EXPECT_EQ(first, 1);

        a.gameSeconds(5);
        next->loaded = c.nextLoaded;
        a.api->ShowInterstitial([&] { ++second; });
        EXPECT_EQ(next->shows, 0) << "the cool-down holds the primary back";
        EXPECT_EQ(a.fallback->shows.size(), c.fallbackShown ? 1u : 0u);
        if (c.fallbackShown) {
            EXPECT_EQ(a.fallback->shows[0], "video");
            a.frames(2);
            EXPECT_EQ(second, 0) << "the continuation waits for the fallback's result";
            a.fallback->end("video", ShowResult::Skipped);
            // The result asks the primary for a new interstitial.
            EXPECT_EQ(a.primary->interstitials.size(), 3u);
        }
        EXPECT_EQ(second, 0);
        a.frames(1);
        EXPECT_EQ(second, 1);
        a.frames(3);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(a.events->count("full_open"), 1);
    }
}

TEST_F(InterstitialTest, AfterTheCoolDownThePrimaryShowsAgain) {
    launch([](game::API& api) { api.apiAndroidInfo.timeInterstitial = 8; });
    app->primary->interstitial()->loaded = true;
    app->api->ShowInterstitial(counter());
    app->primary->interstitial()->onClosed();
    app->primary->interstitial()->loaded = true;
    app->gameSeconds(7.9);
    EXPECT_FALSE(app->api->CanShowFull());
    app->gameSeconds(0.2);
    EXPECT_TRUE(app->api->CanShowFull());
    app->api->ShowInterstitial(counter());
    EXPECT_EQ(app->primary->interstitial()->shows, 1);
}

TEST_F(InterstitialTest, WithoutAnAdvertTheContinuationRunsOnceOneFrameLater) {
    struct Case {
        const char* name;
        float timeScale;
        bool adsOff;  // CanShowFull switched off in the settings
    } cases[] = {
        {"nothing loaded", 1, false},
        {"game paused", 0, false},
        {"adverts switched off, fallback ready", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir user{"leaplands_ads"};
        Launch a({.userDir = user.str(), .settings = [&](game::API& api) { api.apiAndroidInfo.CanShowFull = !c.adsOff; }});
        // Switched off, no interstitial is even asked for at start, and the
        // fallback's video stays unused though it is ready.
        EXPECT_EQ(a.primary->interstitials.empty(), c.adsOff);
        a.fallback->ready["video"] = c.adsOff;
        eng::Time::setTimeScale(c.timeScale);
        int ran = 0;
        int64_t ranOnFrame = -1;
        const int64_t asked = eng::Time::frameCount();
        a.api->ShowInterstitial([&] {
            ++ran;
            ranOnFrame = eng::Time::frameCount();
        });
        EXPECT_EQ(ran, 0) << "not inside the request";
        a.frames(5);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(ranOnFrame, asked + 1);
        EXPECT_TRUE(a.fallback->shows.empty());
    }
}

TEST_F(InterstitialTest, ANewRequestReplacesThePendingContinuation) {
    launch();
    int a = 0, b = 0;
    app->api->ShowInterstitial([&] { ++a; });
    app->api->ShowInterstitial([&] { ++b; });
    app->frames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(InterstitialTest, AContinuationMayAskForTheNextAdvert) {
    launch();
    int inner = 0;
    app->api->ShowInterstitial([&] { app->api->ShowInterstitial([&] { ++inner; }); });
    app->frames(1);
    EXPECT_EQ(inner, 0) << "the second waits a frame of its own";
    app->frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(InterstitialTest, LeavingTheAppFromAnOpenInterstitialCountsAClickUpToTheCap) {
    launch([](game::API& api) { api.apiAndroidInfo.maxClickFull = 2; });
    for (int i = 0; i < 2; ++i) {
        adstest::FakeInterstitial* ad = app->primary->interstitial();
        ad->loaded = true;
        app->api->ShowInterstitial(counter());
        ad->onLeavingApplication();  // not open yet: no click
        ad->onOpening();
        ad->onLeavingApplication();
        ad->onClosed();
        app->gameSeconds(21);
    }
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(eng::Prefs::getInt(game::API::kClickInterstitial), 2);
    EXPECT_EQ(app->events->count("full_click"), 2);
    // At the cap the closed event asks for nothing more.
    EXPECT_EQ(app->primary->interstitials.size(), 2u);
    EXPECT_FALSE(app->api->CanRequestInterstitial());
}

TEST_F(InterstitialTest, ASceneThatEndsTakesItsContinuationWithIt) {
    launch();
    app->engine->registerScene("Other", [](eng::Scene&) {});
    app->api->ShowInterstitial(counter());
    app->engine->loadSceneNow("Other");
    app->frames(3);
    EXPECT_EQ(ran, 0);
    // The new scene's own requests go on as before.
    app->api->ShowInterstitial(counter());
    app->frames(1);
    EXPECT_EQ(ran, 1);
}

} // namespace
