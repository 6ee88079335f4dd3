#pragma once
// Scripted stand-ins for the services behind the ad facade. A test decides
// what is loaded and ready and fires the networks' events itself, between
// frames, as a network delivers them on the main thread; the fakes record
// every call the facade makes.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "game/ads/API.h"
#include "game/ads/LocalAdServices.h"
#include "support/test_support.h"

namespace adstest {

struct FakeBanner : game::BannerAd {
    std::string unitId;
    game::BannerSize size{};
    int loads = 0;
    bool shown = false, destroyed = false;
    bool* alive;  // cleared when the facade lets go of it
    explicit FakeBanner(bool* aliveFlag) : alive(aliveFlag) { *alive = true; }
    ~FakeBanner() override { *alive = false; }
    void load() override { ++loads; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void destroy() override {
        destroyed = true;
        shown = false;
    }
    // The user taps the banner and the store opens.
    void click() {
        onOpening();
        onLeavingApplication();
        onClosed();
    }
};

struct FakeInterstitial : game::InterstitialAd {
    std::string unitId;
    bool loaded = false, destroyed = false;
    int loads = 0, shows = 0;
    void load() override { ++loads; }
    bool isLoaded() const override { return loaded; }
    void show() override {
        ++shows;
        loaded = false;
    }
    void destroy() override { destroyed = true; }
};

struct FakeRewardedVideo : game::RewardedVideoAd {
    std::vector<std::string> loads;  // unit identifiers asked for
    bool loaded = false;
    int shows = 0;
    void load(const std::string& unitId) override { loads.push_back(unitId); }
    bool isLoaded() const override { return loaded; }
    void show() override {
        ++shows;
        loaded = false;
    }
};

struct FakePrimary : game::PrimaryAdNetwork {
    std::vector<std::string> initialized;  // app identifiers
    std::vector<FakeBanner*> banners;      // every banner made, in order (owned by the facade)
    std::vector<std::unique_ptr<bool>> bannerAlive;
    std::vector<FakeInterstitial*> interstitials;
    FakeRewardedVideo video;

    void initialize(const std::string& appId) override { initialized.push_back(appId); }
    std::unique_ptr<game::BannerAd> createBanner(const std::string& unitId, game::BannerSize size,
                                                 game::AdPosition) override {
        bannerAlive.push_back(std::make_unique<bool>(false));
        auto b = std::make_unique<FakeBanner>(bannerAlive.back().get());
        b->unitId = unitId;
        b->size = size;
        banners.push_back(b.get());
        return b;
    }
    std::unique_ptr<game::InterstitialAd> createInterstitial(const std::string& unitId) override {
        auto i = std::make_unique<FakeInterstitial>();
        i->unitId = unitId;
        interstitials.push_back(i.get());
        return i;
    }
    game::RewardedVideoAd& rewardedVideo() override { return video; }

    // The newest ad objects (the ones the facade holds).
    FakeBanner* banner() const { return banners.empty() ? nullptr : banners.back(); }
    FakeInterstitial* interstitial() const { return interstitials.empty() ? nullptr : interstitials.back(); }
};

struct FakeFallback : game::FallbackAdNetwork {
    bool supported = true;
    std::optional<std::string> gameId;  // set by initialize
    std::map<std::string, bool> ready;
    std::vector<std::string> shows;
    std::map<std::string, std::function<void(game::ShowResult)>> pending;

    bool isSupported() const override { return supported; }
    void initialize(const std::string& id) override { gameId = id; }
    bool isReady(const std::string& placement) const override {
        auto it = ready.find(placement);
        return gameId && it != ready.end() && it->second;
    }
    void show(const std::string& placement, std::function<void(game::ShowResult)> onResult) override {
        shows.push_back(placement);
        pending[placement] = std::move(onResult);
    }
    // The network reports how the video of `placement` ended.
    void end(const std::string& placement, game::ShowResult result) {
        auto cb = std::move(pending.at(placement));
        pending.erase(placement);
        cb(result);
    }
};

struct FakeRemoteSettings : game::RemoteSettings {
    std::map<std::string, std::string> values;
    std::string getString(const std::string& key, const std::string& defaultValue) override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
};

// One launch of the app: a headless engine on a user-data folder that outlives
// it, the facade on scripted networks, and a date the test chooses.
struct Launch {
    std::unique_ptr<eng::Engine> engine;
    FakePrimary* primary = nullptr;
    FakeFallback* fallback = nullptr;
    game::EventLog* events = nullptr;
    game::API* api = nullptr;

    struct Options {
        std::string userDir;
        std::string today = "01/02/25";
        std::function<void(game::API&)> settings;   // before Start
        std::unique_ptr<game::RemoteSettings> remoteSettings;  // empty: the ad_settings.json reader
        bool start = true;
    };

    explicit Launch(Options o) {
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{.headless = true, .userDataDir = o.userDir});
        eng::Time::setTimeScale(1);
        game::AdPlatform p = game::AdPlatform::local(o.userDir);
        auto prim = std::make_unique<FakePrimary>();
        auto fb = std::make_unique<FakeFallback>();
        primary = prim.get();
        fallback = fb.get();
        events = static_cast<game::EventLog*>(p.analytics.get());
        p.primary = std::move(prim);
        p.fallback = std::move(fb);
        if (o.remoteSettings) p.remoteSettings = std::move(o.remoteSettings);
        p.today = [d = o.today] { return d; };
        api = &game::API::install(*engine, std::move(p));
        if (o.settings) o.settings(*api);
        if (o.start) api->Start();
    }
    ~Launch() {
        if (engine) eng::Prefs::save();
        engine.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    // Runs frames until `seconds` of game time have passed.
    void gameSeconds(double seconds) {
        const double until = eng::Time::time() + seconds - 1e-9;
        for (int guard = 0; eng::Time::time() < until && guard < 100000; ++guard) engine->frame();
    }
};

} // namespace adstest
