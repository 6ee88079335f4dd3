#pragma once
// What the ad facade (API.h) needs from the outside services behind it: the
// primary advertising network, the fallback video network, the remote
// configuration service, the remote settings store and analytics. Each is a
// small interface so the facade can run against whatever this machine has
// (LocalAdServices.h, HouseAdNetwork.h) or against scripted fakes in tests.
//
// Every event of these services reaches the facade on the main thread, from
// the game's frame (the service's pump(), a component's update, or a test
// between frames), never from inside the call that asked for the ad.
#include <functional>
#include <memory>
#include <string>

namespace game {

// ---------------------------------------------------------------- primary network

enum class BannerSize { Standard, FullWidth };
enum class AdPosition { Bottom };

// A banner: created with a unit identifier, loaded, then shown or hidden.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes the banner off the screen for good; no event follows.
    virtual void destroy() = 0;

    // Set by whoever listens; the network calls them.
    std::function<void()> onLoaded, onFailedToLoad, onOpening, onClosed, onLeavingApplication;
};

// A full-screen advert shown between screens.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    std::function<void()> onOpening, onClosed, onLeavingApplication;
};

// The network's one rewarded-video object, shared by every request.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void load(const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    std::function<void()> onLoaded, onFailedToLoad, onOpening, onRewarded, onClosed, onLeavingApplication;
};

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual RewardedVideoAd& rewardedVideo() = 0;
    // Once a frame, at its start: delivers what happened since.
    virtual void pump() {}
};

// ---------------------------------------------------------------- fallback network

enum class ShowResult { Finished, Skipped, Failed };

// Full-screen videos by placement name ("video", "rewardedVideo").
class FallbackAdNetwork {
public:
    virtual ~FallbackAdNetwork() = default;
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // Shows the placement; `onResult` is called once, later, with how it ended.
    virtual void show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
    virtual void pump() {}
};

// ---------------------------------------------------------------- settings sources

// Key/value strings the maker publishes; read synchronously.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
};

enum class FetchStatus { None, Success, Failure };

// Values fetched in the background and put in force by activate(); what was
// activated stays in force across launches until the next activation.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    // Whether the service can run on this device; the answer comes later.
    virtual void checkDependencies(std::function<void(bool available)> done) = 0;
    virtual void setDefault(const std::string& key, const std::string& value) = 0;
    // Fetches values newer than cacheSeconds; the answer comes later.
    virtual void fetch(double cacheSeconds, std::function<void(FetchStatus)> done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // Puts the fetched values in force; false when nothing was fetched.
    virtual bool activateFetched() = 0;
    // The activated value, else the default, else "".
    virtual std::string getString(const std::string& key) const = 0;
    virtual void pump() {}
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name) = 0;
};

} // namespace game
