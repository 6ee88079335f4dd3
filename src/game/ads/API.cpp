/*
 * Carries an advert from the game's request to the game's continuation. Start fills the empty
 * services, picks the ad settings and ends in InitAds, either at once or, with the remote
 * configuration, from a later beginFrame. Requests and network events never call the game
 * directly: they queue a Due entry, and beginFrame, which also pumps the services, turns due
 * entries into calls. The click counters in the saved preferences gate each new load. The event
 * handlers capture this, and an ad may be replaced from inside its own event, so replaced ads are
 * parked for a frame before they are freed.
 */
#include "game/ads/API.h"

#include <ctime>
#include <type_traits>

#include "engine/Files.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/LocalAdServices.h"

namespace game {

namespace {

constexpr const char* kSettingsFile = "ad_settings.json";
constexpr const char* kActiveSettingsFile = "ad_settings_active.json";
// Default for a missing reset date. It equals no date that localShortDate gives, so the first
// InitAds takes the reset branch.
constexpr const char* kNeverReset = "aaa";

// Keeps letters, digits and "-_.~" and writes each other byte as a percent sign and two hex
// digits: ':' is 0x3A, so it becomes "%3A". ShareApp needs this because a raw '&' or '?' in the
// message would be read as part of the mailto address.
std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a signed 0xC3 would be negative, and c >> 4 would
    // then index before the start of hex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- the platform

std::string AdPlatform::localShortDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // The form of %x follows the C locale; InitAds compares the text just for equality, so any
    // form will do. strftime returns 0 when the buffer is too small, which gives an empty string.
    const size_t n = std::strftime(text, sizeof text, "%x", &local);
    return std::string(text, n);
}

AdPlatform AdPlatform::local(const std::string& userDataDir) {
    AdPlatform p;
    p.primary = std::make_unique<OfflineAdNetwork>();
    p.fallback = std::make_unique<HouseAdNetwork>();
    p.remoteSettings = std::make_unique<FileRemoteSettings>(eng::Files::join(userDataDir, kSettingsFile));
    p.remoteConfig = std::make_unique<FileRemoteConfig>(eng::Files::join(userDataDir, kSettingsFile),
                                                        eng::Files::join(userDataDir, kActiveSettingsFile));
    p.analytics = std::make_unique<EventLog>();
    p.today = &AdPlatform::localShortDate;
    return p;
}

// ---------------------------------------------------------------- creation

API::API() = default;

// The rewarded video is not destroyed here: rewardBasedVideo is a borrowed pointer to an object of
// the primary network. platform_ is declared before the ad objects, so the networks outlive them
// during member destruction.
API::~API() {
    // Off the screen and out of the network before the objects are freed.
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
}

// Also nullptr when the engine runs but no facade was installed, so callers must test the result.
API* API::Ins() { return eng::Engine::exists() ? eng::Engine::instance().findService<API>() : nullptr; }

API& API::install(eng::Engine& engine, AdPlatform platform) {
    if (API* existing = engine.findService<API>()) {
        eng::logWarning("ads: the ad facade exists already; the first one stays");
        return *existing;
    }
    API& api = engine.service<API>();
    api.platform_ = std::move(platform);
    return api;
}

API& API::createForGame(eng::Engine& engine) {
    // Must be asked before install, after which a facade exists in either case. Without it a
    // second call would change the settings of a facade that is already running.
    const bool fresh = engine.findService<API>() == nullptr;
    API& api = install(engine);
    if (fresh) {
        // Makers put their unit identifiers in ad_settings.json; they apply from the next start.
        api.isUsingRemoteSettings = true;
        api.Start();
    }
    return api;
}

void API::Start() {
    if (started_) return;
    // Set before any work, so a repeated call returns at once even while the remote configuration
    // is still awaited.
    started_ = true;
    // Whatever was not given is this machine's.
    const std::string folder = eng::Engine::instance().service<eng::PrefsService>().folder();
    // Builds the full local set, then moves over just the services that were not given; the rest
    // are freed with this object when Start returns.
    AdPlatform local = AdPlatform::local(folder);
    if (!platform_.primary) platform_.primary = std::move(local.primary);
    if (!platform_.fallback) platform_.fallback = std::move(local.fallback);
    if (!platform_.remoteSettings) platform_.remoteSettings = std::move(local.remoteSettings);
    if (!platform_.remoteConfig) platform_.remoteConfig = std::move(local.remoteConfig);
    if (!platform_.analytics) platform_.analytics = std::move(local.analytics);
    if (!platform_.today) platform_.today = std::move(local.today);

    if (isUsingRemoteSettings) {
        // Carriage returns go, as from the remote configuration: one pasted into
        // an identifier would otherwise make the whole record unreadable.
        const std::string json = MyAPIExtention::CheckCorrect(platform_.remoteSettings->getString(KeyAndroid, ""));
        // Set first so that an empty answer leaves the built-in settings in force.
        apiInfoCurrent = apiAndroidInfo;
        if (!json.empty()) useSettings(json, "remote settings");
        InitAds();
    } else if (isUsingRemoteConfig) {
        waitingForConfig_ = true;
        // The callback only raises a flag; beginFrame reads the settings and calls InitAds, so the
        // networks start from the frame step whenever the answer arrives.
        platform_.remoteConfig->checkDependencies([this](bool available) {
            if (available) {
                platform_.remoteConfig->setDefault(KeyAndroid, apiAndroidInfo.toJson());
                platform_.remoteConfig->fetch(0, [this](FetchStatus status) {
                    if (status == FetchStatus::Success) platform_.remoteConfig->activateFetched();
                });
            }
            // Raised without waiting for the fetch to succeed, and also when the dependencies are
            // not available, so the ads start in both cases.
            configReady_ = true;
        });
    } else {
        apiInfoCurrent = apiAndroidInfo;
        InitAds();
    }
}

// A record that decodes replaces the settings as a whole: keys it lacks take the defaults of
// APIInfo, not the values in apiAndroidInfo. A record that fails leaves no trace but the warning.
void API::useSettings(const std::string& json, const char* source) {
    std::string error;
    if (auto info = APIInfo::fromJson(json, &error)) {
        apiInfoCurrent = *info;
        return;
    }
    apiInfoCurrent = apiAndroidInfo;
    eng::logWarning(std::string("ads: the ") + source + " under \"" + KeyAndroid + "\" are not ad settings (" + error +
                    "); the built-in ad settings stay");
}

void API::InitAds() {
    initialised_ = true;
    const std::string today = platform_.today();
    // Any difference resets the counters, including a clock set back. The test is made only here,
    // so a run that passes midnight keeps its counts until the next start.
    if (eng::Prefs::getString(kResetDate, kNeverReset) != today) {
        eng::Prefs::setInt(kClickBanner, 0);
        eng::Prefs::setInt(kClickInterstitial, 0);
        eng::Prefs::setInt(kClickVideo, 0);
        eng::Prefs::setString(kResetDate, today);
    }
    // Back-dates the last showing so that the first interstitial need not wait: at 2 s with an
    // interval of 30 this is -28, and 2 - (-28) already reaches 30.
    lastTimeShowInterstitial = eng::Time::time() - apiInfoCurrent.timeInterstitial;
    const std::string appId = MyAPIExtention::CheckCorrect(apiInfoCurrent.ID_APP);
    if (!appId.empty()) platform_.primary->initialize(appId);
    rewardBasedVideo = &platform_.primary->rewardedVideo();
    // The handlers must be in place before the first load, or an early loaded or failed event
    // would be lost.
    subscribeRewardedVideo();
    RequestRewardBasedVideo();
    if (isStartBanner) ShowBanner();
    if (isAutoLoadInterstitial && apiInfoCurrent.CanShowFull) RequestInterstitial();
    if (platform_.fallback->isSupported()) platform_.fallback->initialize(ID_VIDEO_ADS);
}

// ---------------------------------------------------------------- the frame

void API::beginFrame() {
    // Freed before the pumps: an ad retired inside an event of the last frame is no longer running
    // its handler, and one retired by the pumps below lives until the next frame.
    retiredBanners_.clear();
    retiredInterstitials_.clear();
    // The services are empty until Start, while an installed facade may already be stepped, hence
    // the null tests.
    if (platform_.primary) platform_.primary->pump();
    if (platform_.fallback) platform_.fallback->pump();
    if (platform_.remoteConfig) platform_.remoteConfig->pump();

    if (waitingForConfig_ && configReady_) {
        // What was activated by an earlier start (or the built-in default); a
        // fetch started now is in force from the next start.
        waitingForConfig_ = false;
        const std::string json = MyAPIExtention::CheckCorrect(platform_.remoteConfig->getString(KeyAndroid));
        apiInfoCurrent = apiAndroidInfo;
        if (!json.empty()) useSettings(json, "remote configuration");
        InitAds();
    }

    if (due_.empty()) return;
    const int64_t now = eng::Time::frameCount();
    running_.clear();
    // An advert closed by the pump in frame 100 queues an entry for 101, which stays here now and
    // moves to running_ one frame later. The separate list is needed because a callback may push
    // to due_, which would invalidate a loop over it.
    std::erase_if(due_, [&](const Due& d) {
        if (d.frame > now) return false;
        running_.push_back(d);
        return true;
    });
    // Whatever these start waits for a frame of its own.
    for (const Due& d : running_) {
        if (d.reward) {
            // The slot is emptied before the call because the callback may ask for another video
            // and store a new callback there; clearing it afterwards would wipe that one.
            auto callback = std::move(OnCompleteMethod);
            OnCompleteMethod = nullptr;
            if (callback) callback(d.complete);
        } else {
            // Same order as for the reward: the continuation may itself call ShowInterstitial and
            // fill the slot again.
            auto continuation = std::move(OnInterstitialClosed);
            OnInterstitialClosed = nullptr;
            if (continuation) continuation();
        }
    }
}

void API::sceneEnding(eng::Scene&) {
    if (OnCompleteMethod || OnInterstitialClosed)
        eng::logInfo("ads: the scene ended before its advert did; what it waited for is dropped");
    OnCompleteMethod = nullptr;
    OnInterstitialClosed = nullptr;
    // Cleared with the slots, so that an entry queued for the old scene cannot fire a continuation
    // that the next scene has set.
    due_.clear();
}

void API::continueInterstitial() { due_.push_back({eng::Time::frameCount() + 1, false, false}); }

// The entry holds just the kind and the result. The function stays in its single slot until the
// entry is due, so a newer request before then replaces it.
void API::completeReward(bool complete) { due_.push_back({eng::Time::frameCount() + 1, true, complete}); }

// Destroys the ad at once but keeps the object until the next beginFrame, leaving the caller's
// pointer null. A null pointer is accepted, so callers need not test for a first request.
template <class T>
void API::retire(std::unique_ptr<T>& ad) {
    if (!ad) return;
    ad->destroy();
    // Decided at compile time, since each list accepts only its own ad type and the other
    // push_back would not compile.
    if constexpr (std::is_same_v<T, BannerAd>)
        retiredBanners_.push_back(std::move(ad));
    else
        retiredInterstitials_.push_back(std::move(ad));
    ad.reset();
}

// ---------------------------------------------------------------- click caps

bool API::CanRequestBanner() const {
    // The cap is exclusive: with a cap of 3, counts 0 to 2 allow a request and 3 stops it. A cap
    // of 0 stops requests altogether.
    return eng::Prefs::getInt(kClickBanner, 0) < apiInfoCurrent.maxClickBanner;
}
bool API::CanRequestInterstitial() const {
    return eng::Prefs::getInt(kClickInterstitial, 0) < apiInfoCurrent.maxClickFull;
}
bool API::CanRequestVideo() const { return eng::Prefs::getInt(kClickVideo, 0) < apiInfoCurrent.maxClickVideo; }

// The count is stored before anything else happens, because the banner's handler tests the cap
// right after this call.
void API::countClick(const char* key, const char* event) {
    eng::Prefs::setInt(key, eng::Prefs::getInt(key, 0) + 1);
    LogEvent(event);
}

// ---------------------------------------------------------------- interstitials

bool API::CanShowAds() const { return apiInfoCurrent.CanShowFull; }

// Tests only the cool-down, in game seconds; the setting of the same name is read by CanShowAds.
// Subtracting kSlack lets an interval through that falls a rounding error short.
bool API::CanShowFull() const {
    return eng::Time::time() - lastTimeShowInterstitial >= apiInfoCurrent.timeInterstitial - eng::Time::kSlack;
}

bool API::fallbackReady(const char* placement) const {
    return platform_.fallback && platform_.fallback->isReady(placement);
}

// The continuation is queued on every path: by the closed event, by the fallback's result, or
// below when nothing is shown. A loaded interstitial still in its cool-down shows nothing, and the
// fallback is not tried then either.
void API::ShowInterstitial(std::function<void()> continuation) {
    OnInterstitialClosed = std::move(continuation);
    if (CanShowAds()) {
        if (interstitial && interstitial->isLoaded()) {
            if (CanShowFull()) {
                // The cool-down runs from the showing, not from the closing. The fallback video
                // neither tests nor restarts it.
                lastTimeShowInterstitial = eng::Time::time();
                interstitial->show();
                return;  // the continuation waits for the closed event
            }
        } else if (fallbackReady(HouseAdNetwork::kVideo)) {
            platform_.fallback->show(HouseAdNetwork::kVideo, [this](ShowResult r) { onFallbackVideo(r); });
            return;
        }
    }
    continueInterstitial();
}

// The result does not matter, as the game must go on even after a skipped or failed video. The
// fallback ran because no interstitial was loaded, so a new one is requested.
void API::onFallbackVideo(ShowResult) {
    RequestInterstitial();
    continueInterstitial();
}

void API::RequestInterstitial() {
    if (!CanRequestInterstitial() || !platform_.primary) return;
    if (interstitial && interstitial->isLoaded()) return;
    // Reached when the current ad is not loaded. It may be the one whose onClosed is calling right
    // now, so it is parked and not freed.
    retire(interstitial);
    interstitial = platform_.primary->createInterstitial(MyAPIExtention::CheckCorrect(apiInfoCurrent.ID_FULL));
    interstitial->onOpening = [this] {
        isAdFullOpening = true;
        LogEvent("full_open");
    };
    interstitial->onClosed = [this] {
        isAdFullOpening = false;
        // This can retire the ad that owns this very handler; the captured this stays readable for
        // the next line only because the object is kept until the next frame.
        if (isAutoLoadInterstitial) RequestInterstitial();
        continueInterstitial();
    };
    interstitial->onLeavingApplication = [this] {
        if (isAdFullOpening) countClick(kClickInterstitial, "full_click");
    };
    // Comes last, once every handler is set, so no event of the load can be missed.
    interstitial->load();
}

// ---------------------------------------------------------------- rewarded videos

bool API::IsRewardVideoAvailable() const {
    return (rewardBasedVideo && rewardBasedVideo->isLoaded()) || fallbackReady(HouseAdNetwork::kRewardedVideo);
}

void API::ShowRewardedVideo(std::function<void(bool complete)> callback) {
    OnCompleteMethod = std::move(callback);
    // Says that the closed event still owes the game an answer. Watched to the end, onRewarded
    // clears it and queues true, and onClosed then adds nothing; closed early, onClosed finds it
    // set and queues false.
    triggerCompleteMethod = true;
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
    } else if (platform_.fallback) {
        platform_.fallback->show(HouseAdNetwork::kRewardedVideo, [this](ShowResult r) { onFallbackReward(r); });
    }
}

void API::onFallbackReward(ShowResult result) {
    if (result == ShowResult::Failed) return;
    RequestRewardBasedVideo();
    completeReward(result == ShowResult::Finished);
}

// Needs rewardBasedVideo to be set. The same object serves each load, so one subscription lasts
// for the whole run.
void API::subscribeRewardedVideo() {
    RewardedVideoAd& v = *rewardBasedVideo;
    v.onLoaded = [this] { currentRetryRewardedVideo = 0; };
    v.onFailedToLoad = [this] {
        // With maxRetryCount at 1, the first failure raises the counter to 1 and loads again, and
        // the second stops. A successful load sets the counter back to 0.
        if (currentRetryRewardedVideo < maxRetryCount) {
            ++currentRetryRewardedVideo;
            RequestRewardBasedVideo();
        }
    };
    v.onOpening = [this] {
        isOpeningVideo = true;
        LogEvent("video_open");
    };
    v.onRewarded = [this] {
        triggerCompleteMethod = false;
        isOpeningVideo = false;
        RequestRewardBasedVideo();
        completeReward(true);
    };
    v.onClosed = [this] {
        isOpeningVideo = false;
        RequestRewardBasedVideo();
        if (triggerCompleteMethod) completeReward(false);
    };
    v.onLeavingApplication = [this] {
        if (isOpeningVideo) countClick(kClickVideo, "video_click");
    };
}

void API::RequestRewardBasedVideo() {
    if (!CanRequestVideo()) return;
    // Null until InitAds has run. A loaded video is kept, which makes the second request, from
    // onClosed after onRewarded, harmless.
    if (!rewardBasedVideo || rewardBasedVideo->isLoaded()) return;
    rewardBasedVideo->load(MyAPIExtention::CheckCorrect(apiInfoCurrent.ID_REWARD));
}

// ---------------------------------------------------------------- banner

void API::ShowBanner() {
    // CanShowAds reads the CanShowFull setting, so turning that off stops new banners as well as
    // interstitials.
    if (!CanShowAds() || !CanRequestBanner()) return;
    if (bannerView) {
        bannerLoaded_ = true;
        IsBannerShowing = true;
        bannerView->show();
    } else {
        RequestBanner();
    }
}

void API::RequestBanner() {
    if (!CanRequestBanner() || !platform_.primary) return;
    retire(bannerView);
    const BannerSize size =
        apiInfoCurrent.bannerType == BannerType::SmartBanner ? BannerSize::FullWidth : BannerSize::Standard;
    bannerView =
        platform_.primary->createBanner(MyAPIExtention::CheckCorrect(apiInfoCurrent.ID_BANNER), size, AdPosition::Bottom);
    bannerView->onLoaded = [this] { bannerLoaded_ = true; };
    bannerView->onFailedToLoad = [this] { bannerLoaded_ = false; };
    bannerView->onOpening = [this] {
        isOpeningBanner = true;
        LogEvent("banner_open");
    };
    bannerView->onClosed = [this] { isOpeningBanner = false; };
    bannerView->onLeavingApplication = [this] {
        if (!isOpeningBanner) return;
        countClick(kClickBanner, "banner_click");
        // The click that reaches the cap takes the banner down: with a cap of 3 the third click
        // makes the count 3, and 3 < 3 fails.
        if (!CanRequestBanner()) HideBanner();
    };
    bannerView->load();
}

void API::HideBanner() {
    if (!bannerView) return;
    IsBannerShowing = false;
    if (bannerLoaded_) {
        bannerView->hide();
    } else {
        // Still loading: forget it, so the next ShowBanner asks for a new one.
        retire(bannerView);
    }
}

// ---------------------------------------------------------------- the rest

void API::LogEvent(const std::string& name) {
    // Before Start there may be no analytics service; the event is then dropped.
    if (platform_.analytics) platform_.analytics->logEvent(name);
}

void API::RateApp() { eng::Engine::instance().openURL(URL_STORE_APP + PackageIdentifier); }

void API::MoreGame() { eng::Engine::instance().openURL(URL_MORE_ANDROID); }

// The message is the address of this app's store page.
void API::ShareApp() { eng::Engine::instance().openURL(URL_SHARE + urlEncode(URL_STORE_APP + PackageIdentifier)); }

bool API::IsPortrail() {
    if (!eng::Engine::exists()) return false;
    eng::Engine& e = eng::Engine::instance();
    // A width of 0 means there is no usable screen size yet, so the configured size decides. Equal
    // sides do not count as portrait.
    if (auto* g = e.findService<eng::Graphics>(); g && g->width() > 0) return g->height() > g->width();
    return e.config().height > e.config().width;
}

} // namespace game
