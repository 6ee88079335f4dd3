// The store links, the share message and what the facade says about the device.
#include <gtest/gtest.h>

#include "fake_ad_networks.h"

namespace {

// These tests call the facade's link and device methods and compare the addresses the engine
// recorded, the answers about the screen, and which facade is installed. The package identifier
// and the store address are set before Start, and the share link carries the rating address
// percent-encoded in its mail body.
TEST(AdLinks, EachOpensItsAddress) {
    testsupport::TempDir dir{"leaplands_ads"};
    adstest::Launch a({.userDir = dir.str(), .settings = [](game::API& api) {
                           api.PackageIdentifier = "com.maker.jump";
                           api.URL_MORE_ANDROID = "market://search?q=pub:Maker";
                       }});
    struct Case {
        void (game::API::*open)();
        const char* url;
    } cases[] = {
        {&game::API::RateApp, "market://details?id=com.maker.jump"},
        {&game::API::MoreGame, "market://search?q=pub:Maker"},
        {&game::API::ShareApp, "mailto:?subject=&body=market%3A%2F%2Fdetails%3Fid%3Dcom.maker.jump"},
    };
    for (const Case& c : cases) {
        (a.api->*c.open)();
        ASSERT_FALSE(a.engine->openedURLs().empty());
        EXPECT_EQ(a.engine->openedURLs().back(), c.url);
    }
    // One address for each call, so no method opened a second one that the check on the last entry
    // would miss.
    EXPECT_EQ(a.engine->openedURLs().size(), 3u);
}

TEST(AdLinks, TheDeviceIsAnAndroidPhoneHeldAsTheScreenIs) {
    EXPECT_FALSE(game::API::IsPortrail()) << "no engine, no screen";
    struct Case {
        int w, h;
        // The 800x800 case fixes the boundary: a square screen does not count as portrait.
        bool portrait;
    } cases[] = {{1280, 720, false}, {720, 1280, true}, {800, 800, false}};
    for (const Case& c : cases) {
        // Each turn has its own engine, and the facade goes away with it; otherwise Ins() would
        // not be null at the start of the next turn.
        eng::Engine engine(eng::EngineConfig{.headless = true, .width = c.w, .height = c.h});
        EXPECT_EQ(game::API::IsPortrail(), c.portrait) << c.w << "x" << c.h;
        EXPECT_EQ(game::API::Ins(), nullptr) << "no facade until one is made";
        game::API& api = game::API::install(engine);
        EXPECT_EQ(game::API::Ins(), &api);
        EXPECT_TRUE(api.IsAndroid());
        EXPECT_FALSE(api.IsIOS());
    }
    EXPECT_EQ(game::API::Ins(), nullptr);
}

TEST(AdLinks, ASecondFacadeIsRefusedAndTheFirstKeepsItsNetworks) {
    testsupport::TempDir dir{"leaplands_ads"};
    adstest::Launch a({.userDir = dir.str()});
    testsupport::LogCapture log;
    game::AdPlatform other;
    other.primary = std::make_unique<adstest::FakePrimary>();
    // The refused install still returns a facade, the existing one, so callers get a usable
    // reference either way.
    EXPECT_EQ(&game::API::install(*a.engine, std::move(other)), a.api);
    EXPECT_EQ(a.api->primaryNetwork(), a.primary);
    EXPECT_TRUE(log.contains("the first one stays"));
}

} // namespace
