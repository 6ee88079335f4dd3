#pragma once
// The ad services as they exist on this machine: no advertising network is
// reachable, the remote ad settings are a local file in the user-data folder,
// and analytics is the game's own event log.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/APIInfo.h"
#include "game/ads/AdNetworks.h"

namespace game {

// A primary network with nothing to show: it initialises, and every banner or
// rewarded-video load reports a failure on the next frame; nothing is ever
// loaded, so nothing is ever shown.
class OfflineAdNetwork : public PrimaryAdNetwork {
public:
    OfflineAdNetwork();
    ~OfflineAdNetwork() override;
    void initialize(const std::string& appId) override;
    std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    RewardedVideoAd& rewardedVideo() override;
    void pump() override;

    // Runs `event` on the next pump unless `alive` has gone by then.
    void post(std::weak_ptr<void> alive, std::function<void()> event);
    bool initialized() const { return initialized_; }

private:
    struct Posted {
        std::weak_ptr<void> alive;
        std::function<void()> event;
    };
    std::vector<Posted> posted_;
    std::unique_ptr<RewardedVideoAd> video_;
    bool initialized_ = false;
};

// The string of a key in ad_settings.json, read when first asked for.
class FileRemoteSettings : public RemoteSettings {
public:
    explicit FileRemoteSettings(std::string path) : path_(std::move(path)) {}
    std::string getString(const std::string& key, const std::string& defaultValue) override;

private:
    std::string path_;
    std::optional<AdSettingsValues> values_;
    bool read_ = false;
};

// Remote configuration from ad_settings.json: a fetch reads the file (on the
// next frame), activation puts what was read in force and keeps it in a second
// file, so what one launch fetched is what the next launch reads at start.
class FileRemoteConfig : public RemoteConfig {
public:
    FileRemoteConfig(std::string sourcePath, std::string activePath);
    void checkDependencies(std::function<void(bool available)> done) override;
    void setDefault(const std::string& key, const std::string& value) override;
    void fetch(double cacheSeconds, std::function<void(FetchStatus)> done) override;
    FetchStatus lastFetchStatus() const override { return status_; }
    bool activateFetched() override;
    std::string getString(const std::string& key) const override;
    void pump() override;

private:
    std::string source_, active_;
    AdSettingsValues defaults_;
    std::optional<AdSettingsValues> fetched_;
    mutable std::optional<AdSettingsValues> activated_;
    mutable bool activatedRead_ = false;
    FetchStatus status_ = FetchStatus::None;
    std::vector<std::function<void()>> due_;
};

// Analytics on this machine: one log line per event and a count per name.
class EventLog : public Analytics {
public:
    void logEvent(const std::string& name) override;
    int count(const std::string& name) const;
    const std::vector<std::string>& events() const { return events_; }

private:
    std::map<std::string, int, std::less<>> counts_;
    std::vector<std::string> events_;
};

} // namespace game
