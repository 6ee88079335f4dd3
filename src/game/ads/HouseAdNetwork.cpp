/*
 * Runs the reward clip the game draws itself and answers video requests with it. A request opens
 * the clip in the current scene or, when the placement is not ready, queues a failure for the next
 * pump. The clip freezes game time, counts on unscaled time and ends through one function, whether
 * it ran out, was skipped or was destroyed. That function restores the time scale, then tells the
 * network, which drops its pointer to the clip before passing the result on.
 */
#include "game/ads/HouseAdNetwork.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace game {

namespace {

constexpr eng::Color kOutline = eng::Color::rgba8(0x1b, 0x1f, 0x3b);
constexpr eng::Color kCream = eng::Color::rgba8(0xff, 0xf4, 0xd6);
constexpr eng::Color kInk = eng::Color::rgba8(0x3d, 0x2c, 0x4f);
constexpr eng::Color kDim = eng::Color::rgba8(0x1b, 0x1f, 0x3b, 200);
// Above every screen of the game's own canvases.
constexpr int kSortingOrder = 1000;
constexpr float kBobHeight = 10;     // reference pixels
constexpr float kBobPerSecond = 1.5f;

eng::RectTransform& element(eng::Scene& scene, const char* name, eng::GameObject& parent) {
    auto& o = scene.createObject(name, &parent);
    return o.addComponent<eng::RectTransform>();
}

eng::UiText& label(eng::Scene& scene, const char* name, eng::GameObject& parent, std::string text, float size,
                   eng::Vec2 position, eng::Vec2 box) {
    auto& rt = element(scene, name, parent);
    rt.set({0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto& t = rt.gameObject().addComponent<eng::UiText>(std::move(text));
    t.setFontSize(size);
    t.setColor(kCream);
    t.setOutline(size >= 36 ? 3.f : 2.f, kOutline);
    t.setAlignment(eng::TextAlign::Center, eng::TextVAlign::Middle);
    return t;
}

} // namespace

// ---------------------------------------------------------------- the clip

namespace {
// Until which frame a clip covers the scene: the frame the last one went, or for ever while one shows.
struct ClipCover : eng::SceneSystem {
    // -1 lies below frame 0, so a new record covers nothing.
    int64_t untilFrame = -1;
};
} // namespace

// The closing frame still counts: a clip that ended in frame 100 covers frame 100 but not 101.
bool RewardClip::covering(const eng::Scene& scene) {
    const ClipCover* cover = scene.findSystem<ClipCover>();
    return cover && eng::Time::frameCount() <= cover->untilFrame;
}

RewardClip& RewardClip::open(eng::Scene& scene, std::function<void(ShowResult)> onEnd) {
    auto& g = eng::Engine::instance().service<eng::Graphics>();
    auto& root = scene.createObject(kObjectName);
    auto& canvas = root.addComponent<eng::Canvas>();
    // The positions and sizes below are in units of this 1280x720 reference, not in screen pixels.
    canvas.setReferenceResolution({1280, 720});
    canvas.setMatchWidthOrHeight(0.5f);
    canvas.setSortingOrder(kSortingOrder);
    root.addComponent<eng::RectTransform>().stretch();

    // Covers the whole screen and takes every pointer, so nothing below reacts.
    auto& dim = element(scene, "Dim", root);
    dim.stretch();
    dim.gameObject().addComponent<eng::UiImage>().setColor(kDim);

    auto& panel = element(scene, "Panel", root);
    panel.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {552, 408});
    panel.gameObject().addComponent<eng::UiImage>(g.sprite("ui_panels/panel_get_coins"));

    label(scene, "Title", panel.gameObject(), "Bonus reward", 44, {0, 138}, {440, 70});

    auto& coin = element(scene, "Coin", panel.gameObject());
    coin.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {104, 104});
    auto& coinImage = coin.gameObject().addComponent<eng::UiImage>(g.sprite("ui_icons/coin"));
    coinImage.setPreserveAspect(true);
    coinImage.setRaycastTarget(false);

    auto& countdown = label(scene, "Countdown", panel.gameObject(), "", 30, {0, -110}, {480, 56});
    countdown.setColor(kInk);
    countdown.setOutline(0, kOutline);

    auto& close = element(scene, "Close", panel.gameObject());
    // Hangs on the panel's (1, 1) corner, 18 units inward on both axes: on the 552x408 panel the
    // button's centre lies at (258, 186) from the panel's middle.
    close.set({1, 1}, {0.5f, 0.5f}, {-18, -18}, {92, 92});
    close.gameObject().addComponent<eng::UiImage>(g.sprite("ui_buttons/btn_close"));
    auto& button = close.gameObject().addComponent<eng::UiButton>();
    button.setPressedSprite(g.sprite("ui_buttons/btn_close_pressed"));

    auto& clip = root.addComponent<RewardClip>();
    clip.setRunsWhilePaused(true);
    clip.onEnd_ = std::move(onEnd);
    clip.startedAt_ = eng::Time::unscaledTime();
    // Must be read before the scale is set to 0 below; otherwise end() would restore 0 and the
    // game would stay frozen.
    clip.previousScale_ = eng::Time::timeScale();
    clip.countdown_ = &countdown;
    clip.close_ = &button;
    clip.coin_ = &coin;
    // Holding the clip by reference works because the button sits under the clip's own root object
    // and goes with it.
    button.onClick().add([&clip] { clip.skip(); });
    eng::Time::setTimeScale(0);
    scene.system<ClipCover>().untilFrame = std::numeric_limits<int64_t>::max();
    // The countdown label was created empty; this fills it before the first update.
    clip.refresh();
    return clip;
}

// Whole seconds gone are taken from kSeconds: 0.4 s in gives 5 - 0 = 5, 4.2 s gives 5 - 4 = 1, and
// from 5 s on the result stays at 0.
int RewardClip::secondsLeft() const {
    const double elapsed = eng::Time::unscaledTime() - startedAt_ + eng::Time::kSlack;
    const int left = kSeconds - static_cast<int>(std::floor(elapsed));
    return left < 0 ? 0 : left;
}

void RewardClip::refresh() {
    const int left = secondsLeft();
    const std::string text = "Your reward arrives in " + std::to_string(left < 1 ? 1 : left);
    if (countdown_->text() != text) countdown_->setText(text);
    const double t = eng::Time::unscaledTime() - startedAt_;
    // Swings 10 units either way, 1.5 times a second, around the 14 that open() gave the coin: at
    // t = 1/6 s the sine is 1 and the coin stands at 24. Change both 14s together.
    const float bob = kBobHeight * static_cast<float>(std::sin(t * kBobPerSecond * 2 * 3.14159265358979));
    coin_->setAnchoredPosition({0, 14 + bob});
}

void RewardClip::update() {
    if (ended_) return;
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    // Keys are tested before the countdown, so a press in the very frame the time runs out counts
    // as a skip.
    if (in.getKeyDown(SDL_SCANCODE_ESCAPE) || in.getKeyDown(SDL_SCANCODE_BACKSPACE) ||
        in.getButtonDown(SDL_CONTROLLER_BUTTON_B)) {
        skip();
        return;
    }
    if (secondsLeft() <= 0) {
        end(ShowResult::Finished);
        return;
    }
    refresh();
}

void RewardClip::end(ShowResult result) {
    // Destroying the object leads to onDestroy(), which calls end() again; the flag makes that
    // second call do nothing, so the first result stands.
    if (ended_) return;
    ended_ = true;
    if (ClipCover* cover = scene().findSystem<ClipCover>()) cover->untilFrame = eng::Time::frameCount();
    eng::Time::setTimeScale(previousScale_);
    if (!isBeingDestroyed()) gameObject().destroy();
    // The listener is moved out and called last, when the time scale is back and this clip holds
    // no callback any more.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd(result);
}

// The clip survives nothing: whatever takes it away skips it.
void RewardClip::onDestroy() { end(ShowResult::Skipped); }

// ---------------------------------------------------------------- the network

HouseAdNetwork::~HouseAdNetwork() {
    // The clip belongs to the scene and may outlive the network; its listener would then write to
    // a clip_ that no longer exists.
    if (clip_) clip_->forgetListener();
}

void HouseAdNetwork::initialize(const std::string& gameId) {
    initialized_ = true;
    eng::logInfo("ads: the house video network is ready" + (gameId.empty() ? std::string() : " (game " + gameId + ")"));
}

bool HouseAdNetwork::isReady(const std::string& placement) const {
    // A clip on screen makes the placement unready, so this network shows one at a time. The
    // engine must exist because show() opens the clip in its scene.
    return initialized_ && placement == kRewardedVideo && !clip_ && eng::Engine::exists();
}

void HouseAdNetwork::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    if (!isReady(placement)) {
        // Answered on the next frame, as a network answers, never inside the request.
        due_.push_back([onResult = std::move(onResult)] {
            if (onResult) onResult(ShowResult::Failed);
        });
        return;
    }
    clip_ = &RewardClip::open(eng::Engine::instance().scene(), [this, onResult = std::move(onResult)](ShowResult r) {
        // Cleared before the result goes out, so a listener that asks at once finds the placement
        // ready again.
        clip_ = nullptr;
        if (onResult) onResult(r);
    });
}

void HouseAdNetwork::pump() {
    std::vector<std::function<void()>> now;
    // Requests refused while these answers run land in the emptied due_ and wait for the next
    // pump, and the list being walked does not change.
    now.swap(due_);
    for (auto& f : now) f();
}

} // namespace game
