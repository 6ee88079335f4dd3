#pragma once
// Tweens: move an object to a point, along a path or on one axis, fade or tint
// anything with a colour getter/setter, or run a plain number with a per-step
// callback. A tween belongs to an object (or, for plain numbers, to the scene)
// and dies silently with it: no step and no completion after a destroy.
//
//   Tween::moveTo(coin, {3, 2, 0}, 0.4f).ease(Ease::OutCubic).onComplete([&] { ... });
//   Tween::alpha(panel, [&] { return image.color(); }, [&](Color c) { image.setColor(c); }, 0.f, 0.25f)
//       .ignoreTimeScale();
//
// Tweens run on game time (frozen while the time scale is 0) unless told to
// ignore the time scale. A tween created during a frame starts counting on the
// next one, so a 1 s tween ends exactly 1 s of game time after it was made.
// The start value is read when the tween starts (after its delay).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased value of t in [0, 1]; 0 and 1 map exactly to 0 and 1. Back and
// elastic curves leave 0..1 on the way.
float evaluateEase(Ease ease, float t);
// "linear", "outCubic", "inOutExpo", ... (as designers write them in templates).
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

enum class LoopMode : uint8_t {
    Restart,   // every play runs from the start value to the target
    PingPong,  // every other play runs back
};

class TweenSystem;

// Refers to one tween. Stays safe to use after the tween ended and after its
// scene is gone (then it does nothing). A tween of an object kept across scene
// loads moves into the next scene with it, and its handles follow it there.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& ease(Ease e);
    // Seconds to wait before starting (game or real time, as the tween runs).
    TweenHandle& delay(float seconds);
    // When the tween starts, after its delay.
    TweenHandle& onStart(std::function<void()> fn);
    // Once, after the final value was set. Never for a stopped tween.
    TweenHandle& onComplete(std::function<void()> fn);
    // Moves in the parent's space instead of world space.
    TweenHandle& local(bool local = true);
    // Runs on real time, also while the game is paused.
    TweenHandle& ignoreTimeScale(bool ignore = true);
    // Plays `count` times (-1: forever; then it never completes).
    TweenHandle& loops(int count, LoopMode mode = LoopMode::Restart);

    // Stops where it is; no completion callback.
    void stop();
    bool isActive() const;
    explicit operator bool() const { return isActive(); }

private:
    friend class TweenSystem;
    friend class Tween;
    TweenHandle(TweenSystem* system, uint64_t serial, uint32_t slot, uint32_t generation)
        : system_(system), serial_(serial), slot_(slot), generation_(generation) {}
    // The system, while it still exists; for a tween that moved to another
    // scene's system, that one (the handle then refers to it from now on).
    TweenSystem* system() const;
    mutable TweenSystem* system_ = nullptr;
    mutable uint64_t serial_ = 0;  // the system's own number: its address may be reused
    mutable uint32_t slot_ = 0;
    mutable uint32_t generation_ = 0;
};

// The tween factory. Every function works on the object's own scene.
class Tween {
public:
    using ColorGetter = std::function<Color()>;
    using ColorSetter = std::function<void(Color)>;

    static TweenHandle moveTo(GameObject& obj, Vec3 target, float duration);
    // Keeps z.
    static TweenHandle moveTo(GameObject& obj, Vec2 target, float duration);
    // From the current position through every point in turn, at an even speed.
    static TweenHandle movePath(GameObject& obj, const std::vector<Vec3>& points, float duration);
    // The same in x and y only; z is kept.
    static TweenHandle movePath(GameObject& obj, const std::vector<Vec2>& points, float duration);
    // One coordinate; the others stay free for other tweens or code.
    static TweenHandle moveX(GameObject& obj, float x, float duration);
    static TweenHandle moveY(GameObject& obj, float y, float duration);
    static TweenHandle moveZ(GameObject& obj, float z, float duration);
    // Fades the alpha of whatever the getter/setter reach (sprite, image, text...).
    static TweenHandle alpha(GameObject& obj, ColorGetter get, ColorSetter set, float to, float duration);
    static TweenHandle color(GameObject& obj, ColorGetter get, ColorSetter set, Color to, float duration);
    // A plain number: onStep gets every eased value, the last one exactly `to`.
    static TweenHandle value(GameObject& obj, float from, float to, float duration, std::function<void(float)> onStep);
    // The same, owned by the scene rather than an object.
    static TweenHandle value(Scene& scene, float from, float to, float duration, std::function<void(float)> onStep);

    // Stops every tween of the object; none of them completes.
    static void stopAll(GameObject& obj);
    // Whether the object has a tween running or waiting for its delay.
    static bool isTweening(const GameObject& obj);
};

// Runs the scene's tweens after the components' update. Tweens are pooled: once
// the pool has grown to the peak number of tweens, neither running nor starting
// them allocates (callbacks aside).
class TweenSystem : public SceneSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    int order() const override { return -100; }
    void update() override;
    void objectDestroyed(GameObject& obj) override;
    // The tweens of kept objects go along into the next scene's system.
    void objectsMoving(const std::vector<GameObject*>& objects, Scene& next) override;

    size_t activeCount() const { return liveCount_; }
    void stopAll(const GameObject& obj);
    bool isTweening(const GameObject& obj) const;

private:
    friend class Tween;
    friend class TweenHandle;
    enum class Kind : uint8_t { Move, Path, Color, Value };
    struct Data;
    struct ObjectCounts;

    TweenHandle create(Kind kind, GameObject* target, float duration);
    // Takes over a tween of another system as it stands (the source is left emptied).
    TweenHandle adopt(Data& from);
    Data* get(uint32_t slot, uint32_t generation);
    const Data* get(uint32_t slot, uint32_t generation) const;
    void kill(uint32_t slot);
    void compact();
    void step(uint32_t slot, uint32_t generation, float dt, float unscaledDt, int64_t frame);
    void capture(Data& t);
    void apply(Data& t, float eased);
    void applyFinal(Data& t);

    struct Ref {
        uint32_t slot;
        uint32_t generation;
    };
    std::vector<Data*> pool_;        // stable addresses: callbacks may grow the pool
    std::vector<uint32_t> freeSlots_;
    std::vector<Ref> active_;        // creation order
    ObjectCounts* counts_;
    size_t liveCount_ = 0;
    bool dirty_ = false;  // active_ holds ended tweens; swept after the next update
    uint64_t serial_;     // this system's number among all made, for its handles
};

} // namespace eng
