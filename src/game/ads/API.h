#pragma once
// The one facade the game uses for advertising and video rewards. The rest of
// the game knows five things: show an interstitial and then continue, show a
// rewarded video and learn whether it was watched to the end, ask whether a
// rewarded video is available, show or hide the banner, open the app's store
// page. Behind them the facade drives a primary network (banners,
// interstitials, rewarded videos) and a fallback video network used when the
// primary has nothing loaded, chooses its ad settings, keeps a cool-down
// between interstitials and a daily cap on ad clicks, and reports ad events to
// analytics.
//
// One facade lives for the whole run of the app, as an engine service:
//     if (auto* api = game::API::Ins()) api->ShowInterstitial([this] { ShowPause(); });
// Continuations and callbacks run from the facade's step at the start of a
// frame, one frame after the request (or after the ad's own event) at the
// earliest, never inside the request or a network event, and whatever the
// time scale. A scene that ends takes the continuation and callback it was
// waiting for with it: they would reach objects that are gone.
//
// Saved preferences: "APIcountClickBanner", "APIcountClickInterstitial",
// "APIcountClickVideo" (clicks today) and "ResetClickAds" (the date of the
// last daily reset, "aaa" before the first).
// Analytics events: "banner_open", "banner_click", "full_open", "full_click",
// "video_open", "video_click".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/ads/APIInfo.h"
#include "game/ads/AdNetworks.h"

namespace game {

// The services behind the facade. Whatever is left empty is filled with what
// this machine has (see local()).
struct AdPlatform {
    std::unique_ptr<PrimaryAdNetwork> primary;
    std::unique_ptr<FallbackAdNetwork> fallback;
    std::unique_ptr<RemoteSettings> remoteSettings;
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<Analytics> analytics;
    // Today's date in the device's short date format (the daily click reset).
    std::function<std::string()> today;

    // This machine: no advertising network reachable (OfflineAdNetwork), the
    // house video network, ad_settings.json in `userDataDir` as the remote
    // settings and remote configuration (the activated copy kept beside it in
    // ad_settings_active.json), the game's event log, the local clock.
    static AdPlatform local(const std::string& userDataDir);
    static std::string localShortDate();
};

class API : public eng::EngineService {
public:
    // ---- settings (before Start) -----------------------------------------
    bool isStartBanner = false;           // show the banner as soon as the networks are up
    bool isAutoLoadInterstitial = true;   // load an interstitial at start and after each one closes
    std::string URL_MORE_ANDROID = "market://search?q=pub:Leaplands";  // the maker's page in the store
    std::string URL_MORE_IOS = "market://search?q=pub:Leaplands";
    std::string PackageIdentifier = "com.leaplands.game";            // this app in the store
    std::string URL_STORE_APP = "market://details?id=";  // + PackageIdentifier: this app's store page
    std::string URL_SHARE = "mailto:?subject=&body=";    // the share chooser (no title), + the message
    APIInfo apiAndroidInfo;               // built-in ad settings (the Android set is the one used)
    APIInfo apiIOSInfo;
    std::string ID_VIDEO_ADS;             // the fallback network's game identifier
    bool isUsingRemoteSettings = false;   // ad settings from the remote settings...
    bool isUsingRemoteConfig = false;     // ...or from the remote configuration
    std::string KeyAndroid = "APIInfo_android";  // where the remote sources keep the settings
    std::string KeyIOS = "APIInfo_ios";

    bool IsBannerShowing = false;

    API();
    ~API() override;

    // The facade of the running engine, or nullptr when there is none.
    static API* Ins();
    // Creates the facade of `engine` on these services (empty ones are this
    // machine's). There is one facade per engine: a second call logs a warning
    // and returns the first, its services untouched. Set the settings, then Start().
    static API& install(eng::Engine& engine, AdPlatform platform = {});
    // The game's facade, made once at start-up: this machine's services, the
    // ad settings read from ad_settings.json, started.
    static API& createForGame(eng::Engine& engine);

    // Chooses the ad settings and initialises the networks (with the remote
    // configuration, a few frames later). Only the first call acts.
    void Start();

    // ---- what the game asks for ------------------------------------------
    void ShowInterstitial(std::function<void()> continuation);
    void ShowRewardedVideo(std::function<void(bool complete)> callback);
    bool IsRewardVideoAvailable() const;
    void ShowBanner();
    void HideBanner();
    void RateApp();
    void MoreGame();
    void ShareApp();
    bool CanShowAds() const;
    bool CanShowFull() const;
    void LogEvent(const std::string& name);
    static bool IsPortrail();
    bool IsAndroid() const { return true; }
    bool IsIOS() const { return false; }

    bool CanRequestBanner() const;
    bool CanRequestInterstitial() const;
    bool CanRequestVideo() const;

    // ---- state, for the game's tools and tests -----------------------------
    const APIInfo& currentInfo() const { return apiInfoCurrent; }
    bool started() const { return started_; }
    bool networksInitialised() const { return initialised_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool hasBanner() const { return bannerView != nullptr; }
    PrimaryAdNetwork* primaryNetwork() const { return platform_.primary.get(); }
    FallbackAdNetwork* fallbackNetwork() const { return platform_.fallback.get(); }
    Analytics* analytics() const { return platform_.analytics.get(); }

    // Saved preference keys.
    static constexpr const char* kClickBanner = "APIcountClickBanner";
    static constexpr const char* kClickInterstitial = "APIcountClickInterstitial";
    static constexpr const char* kClickVideo = "APIcountClickVideo";
    static constexpr const char* kResetDate = "ResetClickAds";

    // EngineService
    void beginFrame() override;
    void sceneEnding(eng::Scene&) override;

private:
    void useSettings(const std::string& json, const char* source);
    void InitAds();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestBanner();
    void subscribeRewardedVideo();
    void countClick(const char* key, const char* event);
    void onFallbackVideo(ShowResult result);
    void onFallbackReward(ShowResult result);
    bool fallbackReady(const char* placement) const;
    // Runs a pending continuation or callback at the next frame.
    void continueInterstitial();
    void completeReward(bool complete);
    // An ad object goes; it is freed at the next frame, as its own event may be running.
    template <class T>
    void retire(std::unique_ptr<T>& ad);

    AdPlatform platform_;
    APIInfo apiInfoCurrent;
    std::unique_ptr<BannerAd> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    RewardedVideoAd* rewardBasedVideo = nullptr;
    std::function<void(bool)> OnCompleteMethod;
    std::function<void()> OnInterstitialClosed;
    bool triggerCompleteMethod = false;
    double lastTimeShowInterstitial = 0;  // game seconds
    bool bannerLoaded_ = false;
    bool isOpeningBanner = false;
    bool isAdFullOpening = false;
    bool isOpeningVideo = false;
    int maxRetryCount = 1;
    int currentRetryRewardedVideo = 0;

    struct Due {
        int64_t frame;
        bool reward;     // the rewarded callback, else the interstitial continuation
        bool complete;
    };
    std::vector<Due> due_;
    std::vector<Due> running_;
    std::vector<std::unique_ptr<BannerAd>> retiredBanners_;
    std::vector<std::unique_ptr<InterstitialAd>> retiredInterstitials_;
    bool started_ = false;
    bool initialised_ = false;
    bool waitingForConfig_ = false;
    bool configReady_ = false;
};

} // namespace game
