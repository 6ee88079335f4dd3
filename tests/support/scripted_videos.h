#pragma once
// A video network a test scripts, to stand behind the ad facade: its rewarded
// placement is ready while `*ready` says so (always, without a flag), and a
// video it shows waits in `*pending` until the test ends it with a result.
#include <functional>
#include <string>

#include "game/ads/AdNetworks.h"

namespace testsupport {

struct ScriptedVideos : game::FallbackAdNetwork {
    std::function<void(game::ShowResult)>* pending;
    const bool* ready;
    explicit ScriptedVideos(std::function<void(game::ShowResult)>* p, const bool* r = nullptr) : pending(p), ready(r) {}
    bool isSupported() const override { return true; }
    void initialize(const std::string&) override {}
    bool isReady(const std::string& placement) const override {
        return placement == "rewardedVideo" && (!ready || *ready);
    }
    void show(const std::string&, std::function<void(game::ShowResult)> onResult) override {
        *pending = std::move(onResult);
    }
};

} // namespace testsupport
