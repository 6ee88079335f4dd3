/*
 * Provides the ad services on a machine without an ad network: ads that do not load, settings read
 * from files, and an event log. Answers that callers expect later are queued and delivered by
 * pump(), so the owner must pump once a frame or no callback arrives. Fetched settings go through
 * three stages: the source file is read into a pending set, activation moves that set into force
 * and writes it to a second file, and lookups read the set in force before the defaults.
 */
#include "game/ads/LocalAdServices.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

namespace {

// The offline network's ad objects: a load reports a failure a frame later.
class OfflineBanner : public BannerAd {
public:
    explicit OfflineBanner(OfflineAdNetwork& net) : net_(net) {}
    void load() override {
        // The event holds a raw pointer to this banner; the token goes when the banner does, and
        // pump() then drops the event.
        net_.post(alive_, [this] {
            if (onFailedToLoad) onFailedToLoad();
        });
    }
    void show() override {}
    void hide() override {}
    // Replacing the token expires the one that pending events watch, so a failure already queued
    // is not reported after destroy().
    void destroy() override { alive_ = std::make_shared<int>(); }

private:
    OfflineAdNetwork& net_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class OfflineInterstitial : public InterstitialAd {
public:
    // Interstitials have no failure event to raise; callers learn from isLoaded() that there is
    // nothing to show.
    void load() override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void destroy() override {}
};

class OfflineRewardedVideo : public RewardedVideoAd {
public:
    explicit OfflineRewardedVideo(OfflineAdNetwork& net) : net_(net) {}
    void load(const std::string&) override {
        net_.post(alive_, [this] {
            if (onFailedToLoad) onFailedToLoad();
        });
    }
    bool isLoaded() const override { return false; }
    void show() override {}

private:
    OfflineAdNetwork& net_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

} // namespace

OfflineAdNetwork::OfflineAdNetwork() : video_(std::make_unique<OfflineRewardedVideo>(*this)) {}
OfflineAdNetwork::~OfflineAdNetwork() = default;

void OfflineAdNetwork::initialize(const std::string& appId) {
    initialized_ = true;
    eng::logInfo("ads: no advertising network is reachable here; app \"" + appId + "\" gets no adverts");
}

std::unique_ptr<BannerAd> OfflineAdNetwork::createBanner(const std::string&, BannerSize, AdPosition) {
    return std::make_unique<OfflineBanner>(*this);
}

std::unique_ptr<InterstitialAd> OfflineAdNetwork::createInterstitial(const std::string&) {
    return std::make_unique<OfflineInterstitial>();
}

RewardedVideoAd& OfflineAdNetwork::rewardedVideo() { return *video_; }

void OfflineAdNetwork::post(std::weak_ptr<void> alive, std::function<void()> event) {
    posted_.push_back({std::move(alive), std::move(event)});
}

void OfflineAdNetwork::pump() {
    // Events posted while these run wait for the next frame.
    std::vector<Posted> now;
    now.swap(posted_);
    // The token is checked just before each call, so an event that destroys a banner also silences
    // that banner's later events in the same batch.
    for (auto& p : now)
        if (!p.alive.expired()) p.event();
}

// ---------------------------------------------------------------- remote settings

std::string FileRemoteSettings::getString(const std::string& key, const std::string& defaultValue) {
    if (!read_) {
        // Set whether or not the file was found: a missing file is not looked for again, and later
        // edits go unseen by this object.
        read_ = true;
        values_ = readAdSettingsFile(path_);
    }
    if (!values_) return defaultValue;
    auto it = values_->find(key);
    return it == values_->end() ? defaultValue : it->second;
}

// ---------------------------------------------------------------- remote config

FileRemoteConfig::FileRemoteConfig(std::string sourcePath, std::string activePath)
    : source_(std::move(sourcePath)), active_(std::move(activePath)) {}

void FileRemoteConfig::checkDependencies(std::function<void(bool)> done) {
    // `done` is called without a test, here and in fetch(), so it must hold a function.
    due_.push_back([done = std::move(done)] { done(true); });
}

void FileRemoteConfig::setDefault(const std::string& key, const std::string& value) { defaults_[key] = value; }

void FileRemoteConfig::fetch(double, std::function<void(FetchStatus)> done) {
    // The file is always read afresh: nothing is cached between fetches.
    due_.push_back([this, done = std::move(done)] {
        // A failed read also discards an earlier fetch that was not activated yet. The status is
        // stored before the callback, so lastFetchStatus() agrees inside it.
        fetched_ = readAdSettingsFile(source_);
        status_ = fetched_ ? FetchStatus::Success : FetchStatus::Failure;
        done(status_);
    });
}

bool FileRemoteConfig::activateFetched() {
    if (!fetched_) return false;
    std::string error;
    // A failed write costs only the copy for the next launch; the values still come into force
    // now.
    if (!eng::Files::writeAtomic(active_, writeAdSettings(*fetched_), &error))
        eng::logWarning("ads: cannot keep the fetched ad settings in " + active_ + ": " + error);
    activated_ = std::move(fetched_);
    // Keeps a later getString() from reading the file over the values just activated.
    activatedRead_ = true;
    // A moved-from optional still counts as holding a value; without the reset a second call would
    // activate emptied settings.
    fetched_.reset();
    return true;
}

std::string FileRemoteConfig::getString(const std::string& key) const {
    if (!activatedRead_) {
        activatedRead_ = true;
        activated_ = readAdSettingsFile(active_);
    }
    if (activated_)
        if (auto it = activated_->find(key); it != activated_->end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

void FileRemoteConfig::pump() {
    std::vector<std::function<void()>> now;
    // A fetch requested from inside one of these callbacks is answered on the next pump.
    now.swap(due_);
    for (auto& f : now) f();
}

// ---------------------------------------------------------------- analytics

void EventLog::logEvent(const std::string& name) {
    eng::logInfo("analytics: " + name);
    ++counts_[name];
    events_.push_back(name);
}

int EventLog::count(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

} // namespace game
