#pragma once
// The game's own fallback video network. It never shows forced adverts (its
// "video" placement is never ready); its "rewardedVideo" placement is always
// ready and shows a short reward clip of our own over the current scene:
// a dimmed screen, a panel with "Bonus reward", a bobbing coin and "Your
// reward arrives in 5" counting down each real second. Reaching 0 finishes the
// clip; the close button skips it; a scene change under it skips it too.
// While it shows, game time stands still (time scale 0) and the clip runs on
// real time; the previous time scale comes back when it ends. It covers every
// screen: Escape, Backspace or a pad's east button skip it as the close button
// does, and the game's own keys (pause and resume) wait until it has gone.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/ads/AdNetworks.h"

namespace eng {
class Scene;
class UiButton;
class UiText;
class RectTransform;
} // namespace eng

namespace game {

class RewardClip : public eng::Component {
public:
    static constexpr int kSeconds = 5;
    static constexpr const char* kObjectName = "AdRewardClip";

    const char* typeName() const override { return "RewardClip"; }

    // Builds the clip's screen in `scene`; `onEnd` hears how it ended, once.
    static RewardClip& open(eng::Scene& scene, std::function<void(ShowResult)> onEnd);

    // What the countdown reads: 5 during the first real second, down to 1.
    int secondsLeft() const;
    eng::UiText* countdownText() const { return countdown_; }
    eng::UiButton* closeButton() const { return close_; }
    // Skips the clip, as the close button does.
    void skip() { end(ShowResult::Skipped); }
    bool ended() const { return ended_; }
    // A clip is on screen in `scene`, or went this very frame (its key is not the game's too).
    static bool covering(const eng::Scene& scene);
    // Whoever listened goes away: the clip ends without telling anyone.
    void forgetListener() { onEnd_ = nullptr; }

    void update() override;
    void onDestroy() override;

private:
    void end(ShowResult result);
    void refresh();

    std::function<void(ShowResult)> onEnd_;
    double startedAt_ = 0;   // real seconds
    float previousScale_ = 1;
    bool ended_ = false;
    eng::UiText* countdown_ = nullptr;
    eng::UiButton* close_ = nullptr;
    eng::RectTransform* coin_ = nullptr;
};

class HouseAdNetwork : public FallbackAdNetwork {
public:
    static constexpr const char* kVideo = "video";
    static constexpr const char* kRewardedVideo = "rewardedVideo";

    HouseAdNetwork() = default;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;
    ~HouseAdNetwork() override;

    bool isSupported() const override { return true; }
    void initialize(const std::string& gameId) override;
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(ShowResult)> onResult) override;
    void pump() override;

    bool initialized() const { return initialized_; }
    // The clip on screen, or nullptr.
    RewardClip* clip() const { return clip_; }

private:
    bool initialized_ = false;
    RewardClip* clip_ = nullptr;
    std::vector<std::function<void()>> due_;
};

} // namespace game
