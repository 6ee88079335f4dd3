/*
 * Moves objects, fades colours and steps plain numbers over time. The Tween factories fill a
 * pooled Data record through the scene's TweenSystem and return a handle that names it by slot and
 * generation. Each update walks the active list, and a tween reads its start value only when its
 * delay has run out, then writes eased values until its last play ends. Killing a tween only marks
 * its record and raises the generation, and the sweep at the end of update makes the slot
 * reusable. Callbacks can stop tweens or create new ones in the middle of a step, so records are
 * looked up again after such calls.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

// ---------------------------------------------------------------- easing

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal curvature, each shifted so that its lowest point is one bounce. For t =
// 0.5 the second branch applies: t becomes 0.5 - 0.5454 = -0.0454, and 7.5625 * t * t + 0.75 gives
// about 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1, which evaluateEase ensures. Some curves miss their ends
// slightly: InExpo at 0 would give 2^-10, about 0.001, rather than 0.
float raw(Ease e, float t) {
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        // The clamp keeps rounding from handing sqrt a negative number, which would give NaN.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.f, 1 - std::pow(-2 * t + 2, 2.f))) + 1) / 2;
        // The Back and Elastic curves leave the 0..1 range on purpose: InBack at 0.5 is about
        // -0.088. Code that uses an eased value must cope with results below 0 and above 1.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        // The In form is the Out form mirrored in both time and value, so one bounce function
        // serves all three cases.
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value that matches no case, which then behaves as linear.
    return t;
}

// Indexed by the numeric value of Ease, and easeFromName casts the index straight back, so the
// order here must match the enumerators.
constexpr std::string_view kEaseNames[kEaseCount] = {
    "linear",
    "inQuad", "outQuad", "inOutQuad",
    "inCubic", "outCubic", "inOutCubic",
    "inQuart", "outQuart", "inOutQuart",
    "inQuint", "outQuint", "inOutQuint",
    "inSine", "outSine", "inOutSine",
    "inExpo", "outExpo", "inOutExpo",
    "inCirc", "outCirc", "inOutCirc",
    "inBack", "outBack", "inOutBack",
    "inElastic", "outElastic", "inOutElastic",
    "inBounce", "outBounce", "inOutBounce",
};
} // namespace

// Pins both ends to exactly 0 and 1 before any curve is evaluated. The negated test is what
// catches NaN, since every comparison with NaN is false.
float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return raw(ease, t);
}

// The range check covers integers cast to Ease; those outside the table give an empty name.
std::string_view easeName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kEaseNames[i] : std::string_view{};
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        const std::string_view n = kEaseNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k) {
            const char a = n[k], b = name[k];
            // Setting bit 0x20 turns an upper case ASCII letter into its lower case: 'Q' is 0x51
            // and becomes 0x71, 'q'. The table holds letters only, so nothing but the two cases of
            // a letter can match.
            same = (a | 0x20) == (b | 0x20);  // letters only: case does not matter
        }
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- tween data

struct TweenSystem::Data {
    // Raised each time the tween in this slot is killed and kept when the slot is reused, so
    // handles and active entries for an earlier tween no longer match.
    uint32_t generation = 0;
    bool live = false;
    // Set once the delay is over and the start value is about to be read. From then on the handle
    // ignores changes to the delay, the space and onStart.
    bool started = false;
    bool local = false;
    bool ignoreTimeScale = false;
    bool alphaOnly = false;
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    LoopMode loopMode = LoopMode::Restart;
    uint8_t axes = 0;  // Move and Path: bit 0 x, bit 1 y, bit 2 z
    int loopsLeft = 1; // plays left including the current one; -1 forever
    // Null for a value tween that belongs to a scene rather than to an object.
    GameObject* target = nullptr;
    // A tween is not stepped in the frame that created it, so its first step uses the time of a
    // whole later frame.
    int64_t createdFrame = 0;
    float duration = 0;
    // Summed in double and ended within Time::kSlack, so a tween of a whole
    // number of frames ends on its last frame rather than one later.
    double delayLeft = 0, elapsed = 0;
    Vec3 from{}, to{};
    Color fromColor{}, toColor{};
    float fromValue = 0, toValue = 0;
    std::vector<Vec3> path;     // Path: the start point, then the given points
    std::vector<float> lengths; // Path: distance from the start to each point
    // Where the last path lookup ended; only a starting point for the next search, so a stale
    // value costs time but not correctness.
    size_t pathSegment = 0;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::function<void(float)> onStep;
    std::function<void()> onStart, onComplete;

    // Drops the callbacks and keeps the buffers for the next tween.
    void clear() {
        getColor = nullptr;
        setColor = nullptr;
        onStep = nullptr;
        onStart = nullptr;
        onComplete = nullptr;
        path.clear();
        lengths.clear();
        target = nullptr;
    }
};

// How many live tweens each object has: open addressing on the object's
// address, so counting never allocates once the table has grown.
struct TweenSystem::ObjectCounts {
    // A null key marks a free place, which is also what ends a probe.
    struct Entry {
        const GameObject* key = nullptr;
        uint32_t count = 0;
    };
    // The size must stay a power of two, because positions wrap by masking with size - 1. It
    // starts at 64 and doubles.
    std::vector<Entry> table = std::vector<Entry>(64);
    size_t used = 0;

    // Object addresses are aligned, so their low bits hardly differ. The multiplication spreads
    // the differences upward, and the index is taken from bit 20 on rather than from the bottom.
    size_t home(const GameObject* k) const {
        auto h = reinterpret_cast<uintptr_t>(k);
        h ^= h >> 17;
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 20) & (table.size() - 1);
    }
    // The loop has no bound of its own: it ends because add keeps at least half of the table free,
    // so a probe meets either the key or a gap.
    uint32_t get(const GameObject* k) const {
        for (size_t i = home(k);; i = (i + 1) & (table.size() - 1)) {
            if (table[i].key == k) return table[i].count;
            if (!table[i].key) return 0;
        }
    }
    void add(const GameObject* k) {
        // Keeps the table at most half full. With 64 places, an add while 32 objects are held
        // grows it to 128.
        if ((used + 1) * 2 > table.size()) grow();
        size_t i = home(k);
        while (table[i].key && table[i].key != k) i = (i + 1) & (table.size() - 1);
        if (!table[i].key) {
            table[i].key = k;
            ++used;
        }
        ++table[i].count;
    }
    // Takes one tween off the object's count and drops the entry when the count reaches zero. An
    // unknown object is ignored.
    void remove(const GameObject* k) {
        const size_t mask = table.size() - 1;
        size_t i = home(k);
        while (table[i].key != k) {
            if (!table[i].key) return;
            i = (i + 1) & mask;
        }
        if (--table[i].count > 0) return;
        // Backward-shift deletion keeps every probe chain unbroken.
        table[i] = {};
        --used;
        // Walks the run of filled places behind the gap up to the next free one, since only those
        // entries can have probed past the freed place.
        for (size_t j = (i + 1) & mask; table[j].key; j = (j + 1) & mask) {
            const size_t h = home(table[j].key);
            // An entry at j may fill the gap at i unless its home lies after i and up to j, going
            // round the end. With i = 5 and j = 7, home 5 may move but home 6 may not, as a probe
            // from 6 would never see place 5. With i = 62 and j = 1 in a table of 64, home 62 may
            // move, while 63 and 0 may not.
            const bool movable = i <= j ? (h <= i || h > j) : (h <= i && h > j);
            if (movable) {
                table[i] = table[j];
                table[j] = {};
                i = j;
            }
        }
    }
    // Every entry must be placed anew, because its home depends on the table size. Keys are
    // already distinct, so looking for a free place is enough, and the counts move along
    // unchanged.
    void grow() {
        std::vector<Entry> old = std::move(table);
        table.assign(old.size() * 2, Entry{});
        for (const Entry& e : old)
            if (e.key) {
                size_t i = home(e.key);
                while (table[i].key) i = (i + 1) & (table.size() - 1);
                table[i] = e;
            }
    }
};

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::ease(Ease e) {
    // system() must run before get: it may rewrite slot_ and generation_ when the tween has moved
    // to another scene. The other setters rely on the same order. The ease may change while the
    // tween runs and takes effect at the next step.
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_)) t->ease = e;
    return *this;
}

// Has no effect once the tween has started. Zero, negative and NaN values all mean no delay.
TweenHandle& TweenHandle::delay(float seconds) {
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_); t && !t->started) t->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::onStart(std::function<void()> fn) {
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_); t && !t->started) t->onStart = std::move(fn);
    return *this;
}

// May be set until the tween ends. It runs only when the last play finishes, not when the tween is
// stopped.
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_)) t->onComplete = std::move(fn);
    return *this;
}

// Fixed once started, because the start position was read in one space and must not be blended
// with a target in the other.
TweenHandle& TweenHandle::local(bool local) {
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_); t && !t->started) t->local = local;
    return *this;
}

TweenHandle& TweenHandle::ignoreTimeScale(bool ignore) {
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_)) t->ignoreTimeScale = ignore;
    return *this;
}

// Any negative count means forever and 0 is raised to 1. On a running tween the count replaces the
// plays left, the current one included.
TweenHandle& TweenHandle::loops(int count, LoopMode mode) {
    if (TweenSystem* sys = system())
        if (auto* t = sys->get(slot_, generation_)) {
            t->loopsLeft = count < 0 ? -1 : std::max(count, 1);
            t->loopMode = mode;
        }
    return *this;
}

// Leaves the target at the value last written; neither the end value nor onComplete follows.
void TweenHandle::stop() {
    TweenSystem* sys = system();
    if (sys && sys->get(slot_, generation_)) sys->kill(slot_);
}

// Also true while the tween is still waiting out its delay.
bool TweenHandle::isActive() const {
    const TweenSystem* sys = system();
    return sys && sys->get(slot_, generation_) != nullptr;
}

// ---------------------------------------------------------------- factory

namespace {
TweenSystem& systemOf(GameObject& obj) { return obj.scene().system<TweenSystem>(); }
} // namespace

TweenHandle Tween::moveTo(GameObject& obj, Vec3 target, float duration) {
    TweenSystem& s = systemOf(obj);
    TweenHandle h = s.create(TweenSystem::Kind::Move, &obj, duration);
    auto* t = s.get(h.slot_, h.generation_);
    t->to = target;
    t->axes = 7;
    return h;
}

// Builds the three-axis move and then narrows it to x and y, so the z of 0 is never written and
// the object keeps its own depth.
TweenHandle Tween::moveTo(GameObject& obj, Vec2 target, float duration) {
    TweenHandle h = moveTo(obj, Vec3(target, 0), duration);
    h.system_->get(h.slot_, h.generation_)->axes = 3;
    return h;
}

// With no points the path holds just the start point, and the object stays where it was when the
// tween started.
TweenHandle Tween::movePath(GameObject& obj, const std::vector<Vec3>& points, float duration) {
    TweenSystem& s = systemOf(obj);
    TweenHandle h = s.create(TweenSystem::Kind::Path, &obj, duration);
    auto* t = s.get(h.slot_, h.generation_);
    t->path.push_back({});  // the start point, read when the tween starts
    t->path.insert(t->path.end(), points.begin(), points.end());
    t->axes = 7;
    return h;
}

TweenHandle Tween::movePath(GameObject& obj, const std::vector<Vec2>& points, float duration) {
    TweenSystem& s = systemOf(obj);
    TweenHandle h = s.create(TweenSystem::Kind::Path, &obj, duration);
    auto* t = s.get(h.slot_, h.generation_);
    t->path.push_back({});
    for (Vec2 p : points) t->path.push_back(Vec3(p, 0));
    t->axes = 3;
    return h;
}

// Only the x bit is set, and the other axes are read afresh at each write, so a moveY on the same
// object can run alongside.
TweenHandle Tween::moveX(GameObject& obj, float x, float duration) {
    TweenHandle h = moveTo(obj, Vec3{x, 0, 0}, duration);
    h.system_->get(h.slot_, h.generation_)->axes = 1;
    return h;
}

TweenHandle Tween::moveY(GameObject& obj, float y, float duration) {
    TweenHandle h = moveTo(obj, Vec3{0, y, 0}, duration);
    h.system_->get(h.slot_, h.generation_)->axes = 2;
    return h;
}

TweenHandle Tween::moveZ(GameObject& obj, float z, float duration) {
    TweenHandle h = moveTo(obj, Vec3{0, 0, z}, duration);
    h.system_->get(h.slot_, h.generation_)->axes = 4;
    return h;
}

TweenHandle Tween::alpha(GameObject& obj, ColorGetter get, ColorSetter set, float to, float duration) {
    TweenHandle h = color(obj, std::move(get), std::move(set), Color{0, 0, 0, to}, duration);
    // color returns an empty handle when a callback is missing, hence the test. The black in the
    // target colour is not used, since only alpha is blended.
    if (auto* t = h.system_ ? h.system_->get(h.slot_, h.generation_) : nullptr) t->alphaOnly = true;
    return h;
}

TweenHandle Tween::color(GameObject& obj, ColorGetter get, ColorSetter set, Color to, float duration) {
    // Both are called later without a check, so a tween lacking either is refused here and the
    // caller gets an inactive handle.
    if (!get || !set) {
        logError("tween: a colour tween on \"" + obj.name() + "\" needs both a getter and a setter");
        return {};
    }
    TweenSystem& s = systemOf(obj);
    TweenHandle h = s.create(TweenSystem::Kind::Color, &obj, duration);
    auto* t = s.get(h.slot_, h.generation_);
    t->getColor = std::move(get);
    t->setColor = std::move(set);
    t->toColor = to;
    return h;
}

TweenHandle Tween::value(GameObject& obj, float from, float to, float duration, std::function<void(float)> onStep) {
    TweenSystem& s = systemOf(obj);
    TweenHandle h = s.create(TweenSystem::Kind::Value, &obj, duration);
    auto* t = s.get(h.slot_, h.generation_);
    t->fromValue = from;
    t->toValue = to;
    t->onStep = std::move(onStep);
    return h;
}

// With no target object the tween is not counted for any object, so stopAll and isTweening do not
// see it and it does not move between scenes with objects.
TweenHandle Tween::value(Scene& scene, float from, float to, float duration, std::function<void(float)> onStep) {
    TweenSystem& s = scene.system<TweenSystem>();
    TweenHandle h = s.create(TweenSystem::Kind::Value, nullptr, duration);
    auto* t = s.get(h.slot_, h.generation_);
    t->fromValue = from;
    t->toValue = to;
    t->onStep = std::move(onStep);
    return h;
}

void Tween::stopAll(GameObject& obj) {
    if (auto* s = obj.scene().findSystem<TweenSystem>()) s->stopAll(obj);
}

bool Tween::isTweening(const GameObject& obj) {
    auto* s = obj.scene().findSystem<TweenSystem>();
    return s && s->isTweening(obj);
}

// ---------------------------------------------------------------- system

namespace {
// Every tween system alive, by its number. Main thread only, as the scenes are.
std::unordered_map<uint64_t, TweenSystem*>& liveSystems() {
    static std::unordered_map<uint64_t, TweenSystem*> systems;
    return systems;
}
// Numbers are never reused, so a handle can tell its own system from a later one that happens to
// sit at the same address.
uint64_t nextSystemSerial = 1;

// Where tweens that moved with a kept object went: (system, slot, generation)
// before the move, and after it.
struct TweenAddress {
    uint64_t serial;
    uint32_t slot, generation;
    bool operator==(const TweenAddress&) const = default;
};
struct TweenAddressHash {
    size_t operator()(const TweenAddress& a) const {
        return std::hash<uint64_t>{}(a.serial * 0x9E3779B97F4A7C15ull ^ (uint64_t(a.slot) << 32 | a.generation));
    }
};
// Each entry leads from an old address to the next one, so a tween that moved twice is found by
// following two entries. objectsMoving prunes the map.
std::unordered_map<TweenAddress, TweenAddress, TweenAddressHash>& movedTweens() {
    static std::unordered_map<TweenAddress, TweenAddress, TweenAddressHash> moved;
    return moved;
}
TweenSystem* liveSystem(uint64_t serial) {
    auto it = liveSystems().find(serial);
    return it != liveSystems().end() ? it->second : nullptr;
}
} // namespace

// Finds the system that holds the tween now, following recorded moves and storing the new address
// in the handle, so the next call is direct. The result can be a system in which the tween has
// already ended, so callers still have to check get.
TweenSystem* TweenHandle::system() const {
    if (!system_) return nullptr;
    TweenSystem* sys = liveSystem(serial_);
    // system_ may point to a destroyed system, so it is only compared here and not followed until
    // the serial has proved it alive.
    if (sys != system_) sys = nullptr;
    // A tween that is no longer here may have moved on with its object.
    while (!(sys && sys->get(slot_, generation_)) && !movedTweens().empty()) {
        auto it = movedTweens().find({serial_, slot_, generation_});
        if (it == movedTweens().end()) break;
        serial_ = it->second.serial;
        slot_ = it->second.slot;
        generation_ = it->second.generation;
        system_ = liveSystem(serial_);
        sys = system_;
        if (!system_) return nullptr;
    }
    return sys;
}

TweenSystem::TweenSystem() : counts_(new ObjectCounts), serial_(nextSystemSerial++) { liveSystems()[serial_] = this; }

TweenSystem::~TweenSystem() {
    // Unregistered first, so a handle used from the destructor of a captured object below finds no
    // system instead of a half-destroyed one.
    liveSystems().erase(serial_);
    for (Data* d : pool_) delete d;
    delete counts_;
}

// The one gate to a record: a slot that is out of range, dead or reused by a newer tween gives
// null.
TweenSystem::Data* TweenSystem::get(uint32_t slot, uint32_t generation) {
    if (slot >= pool_.size()) return nullptr;
    Data* d = pool_[slot];
    return d->live && d->generation == generation ? d : nullptr;
}

const TweenSystem::Data* TweenSystem::get(uint32_t slot, uint32_t generation) const {
    return const_cast<TweenSystem*>(this)->get(slot, generation);
}

TweenHandle TweenSystem::create(Kind kind, GameObject* target, float duration) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(pool_.size());
        // Records are allocated one by one, so a Data pointer held during a callback stays valid
        // when the pool grows.
        pool_.push_back(new Data);
    }
    Data& t = *pool_[slot];
    const uint32_t generation = t.generation;
    // Resetting the record would throw away the vectors' memory, so the emptied buffers are set
    // aside and put back for the next path.
    std::vector<Vec3> path = std::move(t.path);
    std::vector<float> lengths = std::move(t.lengths);
    t = Data{};
    t.generation = generation;
    t.path = std::move(path);
    t.lengths = std::move(lengths);
    t.live = true;
    t.kind = kind;
    t.target = target;
    // Negative, infinite and NaN durations become 0, which makes a tween reach its end on its
    // first step after any delay.
    t.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    t.createdFrame = Time::frameCount();
    active_.push_back({slot, generation});
    if (target) counts_->add(target);
    ++liveCount_;
    return TweenHandle(this, serial_, slot, generation);
}

// Registers a fresh slot here, then moves the whole running state over it: progress, captured
// start, loops and callbacks. The move also overwrites the generation, which must be put back or
// the new handle would not match.
TweenHandle TweenSystem::adopt(Data& from) {
    TweenHandle h = create(from.kind, from.target, from.duration);
    Data& t = *pool_[h.slot_];
    t = std::move(from);
    t.generation = h.generation_;
    t.live = true;
    return h;
}

void TweenSystem::objectsMoving(const std::vector<GameObject*>& objects, Scene& next) {
    std::unordered_set<const GameObject*> moving(objects.begin(), objects.end());
    TweenSystem* to = nullptr;
    auto& moved = movedTweens();
    for (size_t i = 0; i < active_.size(); ++i) {
        const Ref r = active_[i];
        Data* t = get(r.slot, r.generation);
        if (!t || !t->target || !moving.count(t->target)) continue;
        // The destination's tween system is only asked for once there is a tween to move.
        if (!to) to = &next.system<TweenSystem>();
        const TweenHandle h = to->adopt(*t);
        moved[{serial_, r.slot, r.generation}] = {h.serial_, h.slot_, h.generation_};
        // Ends the old record after its contents were moved. Its target pointer is still set, as
        // moving a raw pointer copies it, so the object's count here drops correctly.
        kill(r.slot);
    }
    // Forget the moves whose tween has ended since: a handle to one does nothing either way.
    for (auto it = moved.begin(); it != moved.end();) {
        TweenSystem* there = liveSystem(it->second.serial);
        const bool ended = !there || !there->get(it->second.slot, it->second.generation);
        // A finished link stays while another entry continues from it. After moves A to B and B to
        // C, B is dead but still needed to lead A to C; once C ends, B's entry goes and then A's,
        // perhaps in a later pass.
        if (ended && !moved.count(it->second)) it = moved.erase(it);
        else ++it;
    }
}

// Repeated calls do nothing, so the object's count and the live total go down once per tween. The
// slot is not freed here.
void TweenSystem::kill(uint32_t slot) {
    Data& t = *pool_[slot];
    if (!t.live) return;
    t.live = false;
    ++t.generation;
    if (t.target) counts_->remove(t.target);
    --liveCount_;
    // The callbacks may be running right now, and stale entries are harmless:
    // the next update sweeps them.
    dirty_ = true;
}

// Slots return to the free list only together with their active entry, so a slot never has two
// entries. Callbacks are released here too, after the steps of the frame, rather than while one
// may be running.
void TweenSystem::compact() {
    dirty_ = false;
    std::erase_if(active_, [this](const Ref& r) {
        Data& t = *pool_[r.slot];
        if (t.live && t.generation == r.generation) return false;
        t.clear();
        freeSlots_.push_back(r.slot);
        return true;
    });
}

void TweenSystem::stopAll(const GameObject& obj) {
    // Objects without tweens are common, and the count spares them the walk through the whole
    // list.
    if (counts_->get(&obj) == 0) return;
    for (size_t i = 0; i < active_.size(); ++i) {
        const Ref r = active_[i];
        if (Data* t = get(r.slot, r.generation); t && t->target == &obj) kill(r.slot);
    }
}

bool TweenSystem::isTweening(const GameObject& obj) const { return counts_->get(&obj) != 0; }

void TweenSystem::objectDestroyed(GameObject& obj) {
    // A closing scene takes every tween with it; no need to look them up.
    if (scene_ && scene_->closing()) return;
    stopAll(obj);
}

void TweenSystem::update() {
    const float dt = Time::deltaTime();
    const float unscaledDt = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    // Tweens created by callbacks are appended and wait for the next frame.
    const size_t n = active_.size();
    // Goes by index and passes slot and generation by value, because a callback that creates a
    // tween may reallocate the list.
    for (size_t i = 0; i < n; ++i) step(active_[i].slot, active_[i].generation, dt, unscaledDt, frame);
    if (dirty_) compact();
}

// Runs once, after the delay, so a delayed tween starts from where its object is then and not from
// where it was at creation.
void TweenSystem::capture(Data& t) {
    switch (t.kind) {
        case Kind::Move: {
            const Transform& tr = t.target->transform();
            t.from = t.local ? tr.localPosition() : tr.position();
            break;
        }
        case Kind::Path: {
            const Transform& tr = t.target->transform();
            t.path[0] = t.local ? tr.localPosition() : tr.position();
            t.lengths.resize(t.path.size());
            float total = 0;
            t.lengths[0] = 0;
            for (size_t i = 1; i < t.path.size(); ++i) {
                Vec3 d = t.path[i] - t.path[0 + i - 1];
                // For a path given in two dimensions the points carry z = 0, and the object's own
                // z would lengthen the first segment. From (0,0,5) through (3,4) and (3,10) the
                // lengths are 0, 5 and 11; with z counted the first would be about 7.07.
                if (!(t.axes & 4)) d.z = 0;
                total += d.length();
                t.lengths[i] = total;
            }
            t.pathSegment = 0;
            break;
        }
        case Kind::Color: t.fromColor = t.getColor(); break;
        case Kind::Value: break;
    }
}

namespace {
Vec3 withAxes(Vec3 current, Vec3 value, uint8_t axes) {
    if (axes & 1) current.x = value.x;
    if (axes & 2) current.y = value.y;
    if (axes & 4) current.z = value.z;
    return current;
}
// Axes outside the mask are read back from the object just before writing, so changes made to them
// by other code survive. With all three set the read is skipped.
void writePosition(GameObject& obj, bool local, Vec3 value, uint8_t axes) {
    Transform& tr = obj.transform();
    if (local || !obj.parent()) {  // a root's world position is its local one
        tr.setLocalPosition(axes == 7 ? value : withAxes(tr.localPosition(), value, axes));
    } else {
        tr.setPosition(axes == 7 ? value : withAxes(tr.position(), value, axes));
    }
}
} // namespace

// Writes the state for eased progress e, which may lie outside 0..1. Moves, colours and values
// pass it on to lerp, while a path holds at its first or last point.
void TweenSystem::apply(Data& t, float e) {
    switch (t.kind) {
        case Kind::Move: writePosition(*t.target, t.local, lerp(t.from, t.to, e), t.axes); break;
        case Kind::Path: {
            const float total = t.lengths.back();
            Vec3 p = t.path.back();
            // No given points, or all points in one place: there is no distance to travel along.
            if (t.path.size() == 1 || total <= 0) {
                p = t.path.back();
            } else if (e <= 0) {
                p = t.path.front();
            } else if (e < 1) {
                // Progress is measured along the length, so speed does not depend on how the
                // points are spaced. With lengths 0, 5 and 11 and e = 0.5, s is 5.5; the search
                // settles on k = 1 and the point lies 0.5 / 6 of the way along the second segment.
                const float s = e * total;
                // Mostly forward: start from the last segment, search either way.
                size_t k = std::min(t.pathSegment, t.path.size() - 2);
                while (k > 0 && t.lengths[k] > s) --k;
                while (k + 2 < t.path.size() && t.lengths[k + 1] < s) ++k;
                t.pathSegment = k;
                const float seg = t.lengths[k + 1] - t.lengths[k];
                // Repeated points make a segment of length zero, which must not be divided by.
                p = seg > 0 ? lerp(t.path[k], t.path[k + 1], (s - t.lengths[k]) / seg) : t.path[k + 1];
            }
            writePosition(*t.target, t.local, p, t.axes);
            break;
        }
        case Kind::Color: {
            if (t.alphaOnly) {
                // Reads the current colour at each step and replaces only alpha, so other code may
                // change red, green and blue meanwhile.
                Color c = t.getColor();
                c.a = lerp(t.fromColor.a, t.toColor.a, e);
                t.setColor(c);
            } else {
                t.setColor(lerp(t.fromColor, t.toColor, e));
            }
            break;
        }
        case Kind::Value:
            if (t.onStep) t.onStep(lerp(t.fromValue, t.toValue, e));
            break;
    }
}

// Writes the stored end value itself rather than a lerp result, so the tween lands on it without
// rounding error.
void TweenSystem::applyFinal(Data& t) {
    switch (t.kind) {
        case Kind::Move: writePosition(*t.target, t.local, t.to, t.axes); break;
        case Kind::Path: writePosition(*t.target, t.local, t.path.back(), t.axes); break;
        case Kind::Color:
            if (t.alphaOnly) {
                Color c = t.getColor();
                c.a = t.toColor.a;
                t.setColor(c);
            } else {
                t.setColor(t.toColor);
            }
            break;
        case Kind::Value:
            if (t.onStep) t.onStep(t.toValue);
            break;
    }
}

// Advances one tween by one frame: delay, start, then as many plays as the elapsed time covers.
// User callbacks may stop the tween, so t is fetched again after those that are followed by more
// work on it.
void TweenSystem::step(uint32_t slot, uint32_t generation, float dt, float unscaledDt, int64_t frame) {
    Data* t = get(slot, generation);
    if (!t || t->createdFrame == frame) return;
    if (t->target && t->target->isDestroyed()) {
        kill(slot);
        return;
    }
    double d = t->ignoreTimeScale ? unscaledDt : dt;
    if (t->delayLeft > 0) {
        t->delayLeft -= d;
        if (t->delayLeft > Time::kSlack) return;
        // A delay of 0.010 s left in a frame of 0.016 s hands 0.006 s to the tween, so chained
        // timings do not drift by part of a frame. The maximum covers a delay that ended slightly
        // early within the slack.
        d = std::max(0.0, -t->delayLeft);  // the rest of the frame counts
        t->delayLeft = 0;
    }
    if (!t->started) {
        t->started = true;
        capture(*t);
        if (t->onStart) {
            t->onStart();
            // onStart may have stopped this tween or destroyed its object, so both are checked
            // before anything is written.
            if (!(t = get(slot, generation))) return;
            if (t->target && t->target->isDestroyed()) {
                kill(slot);
                return;
            }
        }
    }
    // With a duration of 0.1 and 0.25 elapsed, a looping tween finishes two plays below and then
    // shows the third at 0.05, half way. Should the guard run out, the remaining time is kept for
    // the next frame.
    t->elapsed += d;
    // Whole plays finished this frame (several only when a frame is long).
    for (int guard = 0; guard < 1000; ++guard) {
        if (t->duration > 0 && t->elapsed < t->duration - Time::kSlack) {
            apply(*t, evaluateEase(t->ease, static_cast<float>(t->elapsed / t->duration)));
            return;
        }
        if (t->loopsLeft == 1) {
            applyFinal(*t);
            if (!(t = get(slot, generation))) return;  // a setter stopped it
            // The callback is taken out and the tween killed before it runs, so inside it the
            // tween already counts as ended and a new one can be started on the same object.
            std::function<void()> done = std::move(t->onComplete);
            t->onComplete = nullptr;
            kill(slot);
            if (done) done();
            return;
        }
        // An endless tween holds -1, which is left alone here and never reaches the final branch.
        if (t->loopsLeft > 1) --t->loopsLeft;
        // The turning point is written out, then start and end trade places for the way back. In
        // Restart mode the end is not shown between plays; the next play simply begins.
        if (t->loopMode == LoopMode::PingPong) {
            applyFinal(*t);
            if (!(t = get(slot, generation))) return;
            std::swap(t->from, t->to);
            std::swap(t->fromColor, t->toColor);
            std::swap(t->fromValue, t->toValue);
            if (t->kind == Kind::Path) {
                std::reverse(t->path.begin(), t->path.end());
                float total = t->lengths.back();
                std::reverse(t->lengths.begin(), t->lengths.end());
                // Turns distances from the old start into distances from the new one: 0, 5, 11
                // reversed is 11, 5, 0, and taken from 11 becomes 0, 6, 11.
                for (float& l : t->lengths) l = total - l;
                t->pathSegment = 0;
            }
        }
        if (t->duration <= 0) return;  // a zero-length loop plays once per frame
        // A play may end up to the slack early, when elapsed is slightly below the duration, so
        // the remainder is held at zero.
        t->elapsed = std::max(0.0, t->elapsed - t->duration);
    }
}

} // namespace eng
