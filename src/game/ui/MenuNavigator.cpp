#include "game/ui/MenuNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <limits>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiEvents.h"
#include "engine/UiImage.h"
#include "game/ads/HouseAdNetwork.h"

namespace game {

namespace {

void collectButtons(eng::GameObject& o, std::vector<eng::UiButton*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* b = o.getComponent<eng::UiButton>()) out.push_back(b);
    for (eng::GameObject* c : o.children()) collectButtons(*c, out);
}

// The frame whose key or pad press a navigator of this scene already used.
struct KeyTurn : eng::SceneSystem {
    int64_t usedFrame = -1;
};

eng::Rect screenRectOf(const eng::GameObject& o) {
    auto* rt = o.getComponent<eng::RectTransform>();
    return rt ? rt->screenRect() : eng::Rect{};
}

} // namespace

void MenuNavigator::describe(eng::Fields<MenuNavigator>& f) {
    f.field("highlight", &MenuNavigator::highlight)
        .field("defaults", &MenuNavigator::defaults)
        .field("backButtons", &MenuNavigator::backButtons)
        .field("highlightMargin", &MenuNavigator::highlightMargin)
        .field("focusOnOpen", &MenuNavigator::focusOnOpen);
}

bool MenuNavigator::keyTaken(const eng::Scene& scene) {
    const KeyTurn* turn = scene.findSystem<KeyTurn>();
    return turn && turn->usedFrame == eng::Time::frameCount();
}

void MenuNavigator::takeKey(eng::Scene& scene) { scene.system<KeyTurn>().usedFrame = eng::Time::frameCount(); }

void MenuNavigator::onEnable() {
    // A stick still pushed from play moves nothing until it has been let go.
    stickArmed_ = false;
    if (!focusOnOpen) return;
    // Every opening starts afresh on the defaults.
    focusId_ = 0;
    hadFocus_ = false;
    openPending_ = true;
}

void MenuNavigator::prefer(eng::GameObject* button) {
    if (button) preferred_.push_back(button->id());
}

eng::Vec2 MenuNavigator::centre(const eng::GameObject& o) {
    const eng::Rect r = screenRectOf(o);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool MenuNavigator::canPress(const eng::GameObject& o) const {
    if (!o.activeInHierarchy()) return false;
    auto* b = o.getComponent<eng::UiButton>();
    if (!b || !b->isActiveAndEnabled() || !b->interactable()) return false;
    auto* rt = o.getComponent<eng::RectTransform>();
    eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return false;
    const eng::Vec2 screen = canvas->size() * canvas->scaleFactor();
    const eng::Vec2 c = centre(o);
    if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y) return false;
    // What a finger on its middle would press: covered buttons are out.
    return eng::UiInput::target(scene(), c) == &o;
}

std::vector<eng::UiButton*> MenuNavigator::pressable() const {
    std::vector<eng::UiButton*> all, out;
    collectButtons(gameObject(), all);
    for (eng::UiButton* b : all)
        if (canPress(b->gameObject())) out.push_back(b);
    return out;
}

eng::GameObject* MenuNavigator::focused() const {
    eng::GameObject* o = focusId_ ? scene().findById(focusId_) : nullptr;
    return o && canPress(*o) ? o : nullptr;
}

eng::GameObject* MenuNavigator::pickDefault() const {
    for (uint64_t id : preferred_)
        if (eng::GameObject* o = scene().findById(id); o && canPress(*o)) return o;
    for (eng::GameObject* o : defaults)
        if (o && canPress(*o)) return o;
    const auto all = pressable();
    if (all.empty()) return nullptr;
    // Near where the highlight was (the arrow just pressed on a page that slid
    // away), else the top-left one.
    eng::UiButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (eng::UiButton* b : all) {
        const eng::Vec2 c = centre(b->gameObject());
        const float score = hadFocus_ ? (c - lastCentre_).length() : c.y * 4 + c.x;
        if (score < bestScore) bestScore = score, best = b;
    }
    return &best->gameObject();
}

void MenuNavigator::focus(eng::GameObject* o) {
    focusId_ = o ? o->id() : 0;
    if (o) {
        lastCentre_ = centre(*o);
        hadFocus_ = true;
    }
    pulse_ = 0;
}

bool MenuNavigator::move(Move m) {
    eng::GameObject* from = focused();
    if (!from) {
        // Nothing to go to (a screen over this one): the place is kept for when it closes.
        eng::GameObject* first = pickDefault();
        if (first) focus(first);
        return first != nullptr;
    }
    // Screen pixels have y down.
    const eng::Vec2 dir = m == Move::Up ? eng::Vec2{0, -1} : m == Move::Down ? eng::Vec2{0, 1}
                        : m == Move::Left ? eng::Vec2{-1, 0} : eng::Vec2{1, 0};
    const eng::Vec2 c = centre(*from);
    // Rank every button by where it lies, then hit-test them best first: the
    // first one a pointer could press wins (usually the first one tried).
    struct Ranked {
        eng::GameObject* o;
        bool inCone;
        float score;
    };
    std::vector<eng::UiButton*> all;
    collectButtons(gameObject(), all);
    std::vector<Ranked> ranked;
    for (eng::UiButton* b : all) {
        eng::GameObject* o = &b->gameObject();
        if (o == from) continue;
        const eng::Vec2 d = centre(*o) - c;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along < 1) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead first (a button in the same row or column), then the
        // nearest one off to the side.
        ranked.push_back({o, across <= along * 2, along + 2 * across});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.inCone != b.inCone ? a.inCone : a.score < b.score;
    });
    for (const Ranked& r : ranked)
        if (canPress(*r.o)) {
            focus(r.o);
            return true;
        }
    return true;  // at the edge: the highlight stays where it is
}

bool MenuNavigator::press() {
    eng::GameObject* o = focused();
    if (!o) {
        o = pickDefault();
        if (!o) return false;
        focus(o);
    }
    if (auto* b = o->getComponent<eng::UiButton>()) b->click();
    return true;
}

bool MenuNavigator::back() {
    for (eng::GameObject* o : backButtons)
        if (o && canPress(*o)) {
            focus(nullptr);
            if (auto* b = o->getComponent<eng::UiButton>()) b->click();
            return true;
        }
    return false;
}

void MenuNavigator::update() {
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    pulse_ += eng::Time::unscaledDeltaTime();
    // A pointer player puts the highlight away.
    if (in.getMouseButtonDown(SDL_BUTTON_LEFT)) focusId_ = 0;
    for (const eng::Touch& t : in.touches())
        if (t.phase == eng::TouchPhase::Began) focusId_ = 0;

    auto key = [&](SDL_Scancode k) { return in.getKeyDown(k); };
    auto pad = [&](SDL_GameControllerButton b) { return in.getButtonDown(b); };
    // The stick moves one step per push: it re-arms once it is back near the middle.
    const eng::Vec2 stick = in.leftStick();
    std::optional<Move> stickMove;
    if (stickArmed_ && stick.length() > 0.6f) {
        stickArmed_ = false;
        if (std::fabs(stick.x) > std::fabs(stick.y))
            stickMove = stick.x < 0 ? Move::Left : Move::Right;
        else
            stickMove = stick.y > 0 ? Move::Up : Move::Down;
    } else if (stick.length() < 0.3f) {
        stickArmed_ = true;
    }
    // Nothing to press (the screen covered, or a layer with no dialog up): the
    // next button that comes is an opening too.
    if (focusOnOpen && !openPending_ && !focused() && pressable().empty()) openPending_ = true;
    if (openPending_) {
        // The buttons may wait a while (the level-complete screen's count-up).
        if (in.pointerUsedLast() || focused()) {
            openPending_ = false;
        } else if (eng::GameObject* first = pickDefault()) {
            focus(first);
            openPending_ = false;
        }
    }
    if (keyTaken(scene())) return;              // another navigator took this press
    if (RewardClip::covering(scene())) return;  // the clip over every screen takes the keys
    bool used = false;
    if (key(SDL_SCANCODE_UP) || pad(SDL_CONTROLLER_BUTTON_DPAD_UP) || stickMove == Move::Up) used |= move(Move::Up);
    if (key(SDL_SCANCODE_DOWN) || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stickMove == Move::Down)
        used |= move(Move::Down);
    if (key(SDL_SCANCODE_LEFT) || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stickMove == Move::Left)
        used |= move(Move::Left);
    if (key(SDL_SCANCODE_RIGHT) || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stickMove == Move::Right)
        used |= move(Move::Right);
    // Alt+Enter belongs to the full-screen switch.
    const bool alt = in.getKey(SDL_SCANCODE_LALT) || in.getKey(SDL_SCANCODE_RALT);
    if ((key(SDL_SCANCODE_RETURN) && !alt) || key(SDL_SCANCODE_KP_ENTER) || key(SDL_SCANCODE_SPACE) ||
        pad(SDL_CONTROLLER_BUTTON_A))
        used |= press();
    else if (key(SDL_SCANCODE_ESCAPE) || key(SDL_SCANCODE_BACKSPACE) || pad(SDL_CONTROLLER_BUTTON_B))
        used |= back();
    if (used) takeKey(scene());
}

void MenuNavigator::lateUpdate() {
    if (!highlight) return;
    eng::GameObject* o = focused();
    if (!o) {
        if (highlight->activeSelf()) highlight->setActive(false);
        return;
    }
    auto* rt = highlight->getComponent<eng::RectTransform>();
    eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    // The button's place on screen, in the canvas's reference units from its bottom-left.
    const float s = canvas->scaleFactor();
    const float screenH = canvas->size().y * s;
    const eng::Rect r = screenRectOf(*o);
    const float m = highlightMargin;
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({r.x / s - m, (screenH - r.y - r.h) / s - m});
    rt->setSizeDelta({r.w / s + 2 * m, r.h / s + 2 * m});
    if (auto* img = highlight->getComponent<eng::UiImage>())
        img->setAlpha(static_cast<float>(0.75 + 0.25 * std::cos(2 * std::numbers::pi * pulse_ / 1.2)));
    if (!highlight->activeSelf()) highlight->setActive(true);
}

} // namespace game
