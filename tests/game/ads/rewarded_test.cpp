// Rewarded videos: the callback says whether the video was watched to the
// end, runs at most once and never inside the network's event; a failed load
// is retried once; the fallback network fills in when the primary has none.
#include <gtest/gtest.h>

#include "fake_ad_networks.h"

using adstest::Launch;
using game::ShowResult;

namespace {

struct RewardedTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands_ads"};
    std::unique_ptr<Launch> app;
    std::vector<bool> results;

    void launch(std::function<void(game::API&)> settings = {}) {
        app = std::make_unique<Launch>(Launch::Options{.userDir = dir.str(), .settings = std::move(settings)});
    }
    std::function<void(bool)> recorder() {
        return [this](bool complete) { results.push_back(complete); };
    }
};

TEST_F(RewardedTest, PrimaryEventsDecideTheResult) {
    // Each step is a primary event fired between frames ("frame" runs one).
    struct Case {
        const char* name;
        std::vector<std::string> events;
        std::vector<bool> expected;
    } cases[] = {
        {"closed early", {"opening", "frame", "closed"}, {false}},
        {"watched, closed in the same frame", {"opening", "rewarded", "closed"}, {true}},
        {"watched, closed a frame later", {"opening", "rewarded", "frame", "closed"}, {true}},
        {"closed twice", {"opening", "closed", "frame", "closed"}, {false}},
        {"rewarded twice", {"opening", "rewarded", "frame", "rewarded", "closed"}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir user{"leaplands_ads"};
        Launch a({.userDir = user.str()});
        a.primary->video.loaded = true;
        std::vector<bool> got;
        a.api->ShowRewardedVideo([&](bool complete) { got.push_back(complete); });
        EXPECT_EQ(a.primary->video.shows, 1);
        EXPECT_TRUE(a.fallback->shows.empty());
        for (const std::string& e : c.events) {
            const size_t before = got.size();
            if (e == "frame") {
                a.frames(1);
                continue;
            }
            if (e == "opening") a.primary->video.onOpening();
            if (e == "rewarded") a.primary->video.onRewarded();
            if (e == "closed") a.primary->video.onClosed();
            EXPECT_EQ(got.size(), before) << "the callback ran inside " << e;
        }
        a.frames(5);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(a.events->count("video_open"), 1);
    }
}

TEST_F(RewardedTest, TheCallbackNeverRunsInsideTheEvent) {
    launch();
    app->primary->video.loaded = true;
    app->api->ShowRewardedVideo(recorder());
    app->primary->video.onOpening();
    app->primary->video.onRewarded();
    EXPECT_TRUE(results.empty());
    eng::Time::setTimeScale(0);  // a paused game still hears its reward
    app->frames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(RewardedTest, FallbackResults) {
    struct Case {
        ShowResult result;
        std::vector<bool> expected;
    } cases[] = {
        {ShowResult::Finished, {true}},
        {ShowResult::Skipped, {false}},
        {ShowResult::Failed, {}},  // no call at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        testsupport::TempDir user{"leaplands_ads"};
        Launch a({.userDir = user.str()});
        std::vector<bool> got;
        const size_t loadsBefore = a.primary->video.loads.size();
        // Nothing loaded on the primary: the fallback is asked, ready or not.
        a.api->ShowRewardedVideo([&](bool complete) { got.push_back(complete); });
        ASSERT_EQ(a.fallback->shows, std::vector<std::string>{"rewardedVideo"});
        a.frames(2);
        EXPECT_TRUE(got.empty());
        a.fallback->end("rewardedVideo", c.result);
        EXPECT_TRUE(got.empty());
        a.frames(3);
        EXPECT_EQ(got, c.expected);
        // Finished and skipped ask the primary for its next video.
        EXPECT_EQ(a.primary->video.loads.size(), loadsBefore + (c.result == ShowResult::Failed ? 0 : 1));
    }
}

TEST_F(RewardedTest, AFailedLoadIsRetriedOnceUntilTheNextSuccess) {
    launch([](game::API& api) { api.apiAndroidInfo.ID_REWARD = "reward-unit"; });
    auto& v = app->primary->video;
    ASSERT_EQ(v.loads, std::vector<std::string>{"reward-unit"});
    v.onFailedToLoad();
    EXPECT_EQ(v.loads.size(), 2u) << "one retry at once";
    v.onFailedToLoad();
    EXPECT_EQ(v.loads.size(), 2u) << "no second retry";
    // A later success gives the next failure its retry back.
    v.onLoaded();
    v.onFailedToLoad();
    EXPECT_EQ(v.loads.size(), 3u);
    v.onFailedToLoad();
    EXPECT_EQ(v.loads.size(), 3u);
    EXPECT_EQ(v.loads.back(), "reward-unit");
}

TEST_F(RewardedTest, AvailabilityAsksBothNetworks) {
    struct Case {
        bool primaryLoaded, fallbackReady, available;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    launch();
    for (const Case& c : cases) {
        app->primary->video.loaded = c.primaryLoaded;
        app->fallback->ready["rewardedVideo"] = c.fallbackReady;
        EXPECT_EQ(app->api->IsRewardVideoAvailable(), c.available) << c.primaryLoaded << c.fallbackReady;
    }
    // The forced-video placement does not count.
    app->primary->video.loaded = false;
    app->fallback->ready = {{"video", true}};
    EXPECT_FALSE(app->api->IsRewardVideoAvailable());
}

TEST_F(RewardedTest, VideoClicksAreCappedForTheDay) {
    launch([](game::API& api) { api.apiAndroidInfo.maxClickVideo = 1; });
    auto& v = app->primary->video;
    v.loaded = true;
    app->api->ShowRewardedVideo(recorder());
    v.onOpening();
    v.onLeavingApplication();
    const size_t loads = v.loads.size();
    v.onClosed();
    app->frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(eng::Prefs::getInt(game::API::kClickVideo), 1);
    EXPECT_EQ(app->events->count("video_click"), 1);
    // Over the cap nothing new is loaded; a failure is not retried either.
    EXPECT_EQ(v.loads.size(), loads);
    v.onFailedToLoad();
    EXPECT_EQ(v.loads.size(), loads);
}

TEST_F(RewardedTest, OnlyLeavingFromAnOpenVideoIsAClick) {
    launch();
    auto& v = app->primary->video;
    v.loaded = true;
    app->api->ShowRewardedVideo(recorder());
    v.onLeavingApplication();  // before it opened
    v.onOpening();
    v.onRewarded();
    v.onLeavingApplication();  // the reward closed the open mark
    v.onClosed();
    EXPECT_EQ(eng::Prefs::getInt(game::API::kClickVideo), 0);
    EXPECT_EQ(app->events->count("video_click"), 0);
}

TEST_F(RewardedTest, ANewRequestReplacesThePendingCallback) {
    launch();
    std::vector<int> who;
    app->api->ShowRewardedVideo([&](bool) { who.push_back(1); });
    app->api->ShowRewardedVideo([&](bool) { who.push_back(2); });
    app->fallback->end("rewardedVideo", ShowResult::Finished);
    app->frames(2);
    EXPECT_EQ(who, std::vector<int>{2});
}

} // namespace
