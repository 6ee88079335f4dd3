// The banner: shown and hidden by the rules for loaded and unloaded banners,
// and the daily cap on banner clicks, reset on the first start of a new day.
#include <gtest/gtest.h>

#include "fake_ad_networks.h"

using adstest::Launch;

namespace {

// Each test starts the app with Launch, calls the facade, and fires the fake banner's events by
// hand to see how the facade answers. Launch saves the preferences when it goes out of scope, so a
// later Launch on the same folder finds the stored click count and reset date. That is why
// successive launches sit in blocks of their own: one must end before the next begins.
struct BannerTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands_ads"};

    Launch::Options on(const std::string& day) {
        return {.userDir = dir.str(), .today = day, .settings = [](game::API& api) {
                    api.isStartBanner = true;
                    api.apiAndroidInfo.ID_BANNER = "banner-unit";
                }};
    }
};

TEST_F(BannerTest, TheThirdClickOfADayHidesTheBannerUntilTheNextDay) {
    {
        Launch a(on("03/14/25"));
        // Start made this banner by itself: isStartBanner was set before it ran, and nothing has
        // called ShowBanner yet.
        ASSERT_EQ(a.primary->banners.size(), 1u);
        adstest::FakeBanner* b = a.primary->banner();
        EXPECT_EQ(b->unitId, "banner-unit");
        EXPECT_EQ(b->loads, 1);
        b->onLoaded();
        a.api->ShowBanner();
        EXPECT_TRUE(b->shown);
        EXPECT_TRUE(a.api->IsBannerShowing);
        for (int click = 1; click <= 3; ++click) {
            SCOPED_TRACE(click);
            b->click();
            EXPECT_EQ(eng::Prefs::getInt(game::API::kClickBanner), click);
            // The cap is reached by the third click, not passed by a fourth: after clicks 1 and 2
            // the banner stays up, and at click 3 it is hidden before click() returns.
            EXPECT_EQ(b->shown, click < 3);
            EXPECT_EQ(a.api->IsBannerShowing, click < 3);
        }
        EXPECT_EQ(a.events->count("banner_open"), 3);
        EXPECT_EQ(a.events->count("banner_click"), 3);
        // Over the cap the banner stays away whatever the game asks.
        a.api->ShowBanner();
        EXPECT_FALSE(b->shown);
        EXPECT_EQ(a.primary->banners.size(), 1u);
        a.frames(2);
    }
    {
        Launch a(on("03/14/25"));  // later the same day
        // The stored count of 3 came back with the preferences and the date still matches, so
        // neither Start nor the ShowBanner below makes a banner.
        EXPECT_TRUE(a.primary->banners.empty());
        a.api->ShowBanner();
        EXPECT_TRUE(a.primary->banners.empty());
        EXPECT_EQ(eng::Prefs::getString(game::API::kResetDate), "03/14/25");
    }
    {
        Launch a(on("03/15/25"));  // the next day
        ASSERT_EQ(a.primary->banners.size(), 1u);
        EXPECT_EQ(eng::Prefs::getInt(game::API::kClickBanner), 0);
        EXPECT_EQ(eng::Prefs::getString(game::API::kResetDate), "03/15/25");
    }
}

TEST_F(BannerTest, TheFirstStartEverResetsTheCounters) {
    {
        // With start off, the test can look at the preferences and plant a value in them before
        // Start does the daily reset.
        Launch a({.userDir = dir.str(), .start = false});
        // "aaa" is just the default handed in here; getting it back shows that no date is stored
        // yet.
        EXPECT_EQ(eng::Prefs::getString(game::API::kResetDate, "aaa"), "aaa");
        eng::Prefs::setInt(game::API::kClickVideo, 5);  // left over from an old install
        a.api->Start();
        EXPECT_EQ(eng::Prefs::getInt(game::API::kClickVideo), 0);
        EXPECT_EQ(eng::Prefs::getString(game::API::kResetDate), "01/02/25");
    }
}

TEST_F(BannerTest, HidingDependsOnWhetherTheBannerHadLoaded) {
    struct Case {
        bool loadedBeforeHide;
        // Counts the banners ever made, so 1 means the hidden one was reused and 2 means a new one
        // replaced it.
        size_t bannersAfterShowingAgain;
    } cases[] = {{true, 1}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedBeforeHide);
        testsupport::TempDir user{"leaplands_ads"};
        Launch a({.userDir = user.str()});
        a.api->ShowBanner();
        ASSERT_EQ(a.primary->banners.size(), 1u);
        adstest::FakeBanner* first = a.primary->banner();
        if (c.loadedBeforeHide) first->onLoaded();
        a.api->HideBanner();
        EXPECT_FALSE(a.api->IsBannerShowing);
        // first is read after HideBanner, so a dropped banner has to outlive that call; freeing it
        // inside would leave this pointer dangling.
        EXPECT_EQ(first->destroyed, !c.loadedBeforeHide) << "a banner still loading is dropped, not hidden";
        EXPECT_EQ(a.api->hasBanner(), c.loadedBeforeHide);
        a.frames(1);
        a.api->ShowBanner();
        EXPECT_EQ(a.primary->banners.size(), c.bannersAfterShowingAgain);
        if (c.loadedBeforeHide) {
            EXPECT_TRUE(first->shown);
            EXPECT_TRUE(a.api->IsBannerShowing);
        } else {
            // The flag belongs to FakePrimary rather than to the banner, so it can still be read
            // here, when first may no longer be followed.
            EXPECT_FALSE(*a.primary->bannerAlive[0]) << "the dropped banner is freed";
            EXPECT_EQ(a.primary->banner()->loads, 1);
        }
    }
}

TEST_F(BannerTest, SizeAndSwitchFollowTheSettings) {
    struct Case {
        game::BannerType type;
        bool canShowFull;
        size_t banners;
        game::BannerSize size;
    } cases[] = {
        {game::BannerType::Banner, true, 1, game::BannerSize::Standard},
        {game::BannerType::SmartBanner, true, 1, game::BannerSize::FullWidth},
        {game::BannerType::Banner, false, 0, game::BannerSize::Standard},
    };
    for (const Case& c : cases) {
        testsupport::TempDir user{"leaplands_ads"};
        Launch a({.userDir = user.str(), .settings = [&](game::API& api) {
                      api.apiAndroidInfo.bannerType = c.type;
                      // CanShowFull governs banners too: with it off, ShowBanner makes none and
                      // the size in that case is not compared.
                      api.apiAndroidInfo.CanShowFull = c.canShowFull;
                  }});
        a.api->ShowBanner();
        ASSERT_EQ(a.primary->banners.size(), c.banners);
        if (c.banners) {
            EXPECT_EQ(a.primary->banner()->size, c.size);
        }
    }
}

TEST_F(BannerTest, AFailedLoadLeavesTheBannerUnloaded) {
    Launch a({.userDir = dir.str()});
    a.api->ShowBanner();
    adstest::FakeBanner* b = a.primary->banner();
    b->onLoaded();
    EXPECT_TRUE(a.api->bannerLoaded());
    // A failure after a successful load clears the loaded state, which puts HideBanner on the same
    // path as for a banner still loading.
    b->onFailedToLoad();
    EXPECT_FALSE(a.api->bannerLoaded());
    // Hiding it now drops it.
    a.api->HideBanner();
    EXPECT_TRUE(b->destroyed);
}

} // namespace
