// Tweens: easing, landing, timing, callbacks, lifetime, pooling.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Tween.h"
#include "engine_fixture.h"

// Counts heap allocations made through operator new while `g_counting` is set.
// Not under AddressSanitizer, which brings its own operator new.
#if defined(__SANITIZE_ADDRESS__)
#define LEAPLANDS_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested #if keeps __has_feature(...) away from compilers that lack it, where it would not
// parse. A clang build without AddressSanitizer passes through here with the macro still undefined
// and picks up the default below.
#define LEAPLANDS_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef LEAPLANDS_COUNT_ALLOCATIONS
// After this the macro is defined as 0 or 1 on every path, so it works both in #if and in the
// plain if of the pooling test.
#define LEAPLANDS_COUNT_ALLOCATIONS 1
#endif

namespace {
// Atomic because the replaced operator new serves the whole program, whichever thread allocates.
// Both start from constants, so allocations made by other static initialisers find them ready.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace
#if LEAPLANDS_COUNT_ALLOCATIONS
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Replaces the global operator new for the whole test program. A request for 0 bytes becomes 1,
// since malloc(0) may return null and that would be mistaken for running out of memory.
void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted once, there.
void* operator new[](std::size_t n) { return operator new(n); }
// Every form of delete has to end in free, because the memory above comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms are what a compiler may call when it knows the object's size; free needs no
// size, so it is ignored.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace eng;
using enginetest::EngineTest;

namespace {

// One frame at 60 frames a second, so frames(30) covers 0.5 s in the counts below.
constexpr float kFrame = 1.f / 60;

// Something with a colour, as a sprite or an image has.
struct Tinted : Component {
    Color c = Color::white();
    // The lambdas hold a bare pointer to this component and are usable only while it lives. A
    // tween that uses them must therefore stop when the owning object is destroyed.
    Tween::ColorGetter getter() {
        return [this] { return c; };
    }
    Tween::ColorSetter setter() {
        return [this](Color v) { c = v; };
    }
};

struct TweenTest : EngineTest {
    // Sets the world position after parenting, so `at` is in world units even for a child. Every
    // object is called "o": tests tell them apart by reference, not by name.
    GameObject& object(Vec3 at = {}, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject("o", parent);
        o.transform().setPosition(at);
        return o;
    }
    Vec3 pos(GameObject& o) { return o.transform().position(); }
};

// ------------------------------------------------------------------ easing

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, which needs the curves to be numbered from 0 without gaps; a curve
    // added within kEaseCount is then covered without touching this test.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        // Compared exactly, not nearly: a tween that ends on its target needs a curve that ends on
        // 1. Times outside the range are clamped, so -0.5 gives 0 and 2 gives 1.
        EXPECT_EQ(evaluateEase(e, 0.f), 0.f);
        EXPECT_EQ(evaluateEase(e, 1.f), 1.f);
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.f);
        EXPECT_EQ(evaluateEase(e, 2.f), 1.f);
        // Continuous: no jumps between neighbouring samples (bounce and elastic move fastest).
        float prev = 0;
        // Samples are 0.001 apart, so the 0.05 limit allows a slope of up to 50 and still catches
        // a break between two pieces of a curve.
        for (int k = 1; k <= 1000; ++k) {
            const float v = evaluateEase(e, k / 1000.f);
            EXPECT_LT(std::abs(v - prev), 0.05f) << "at " << k / 1000.f;
            prev = v;
        }
        // Names must survive the round trip through text. Lookup ignores case but needs the whole
        // name, and an unknown one gives nullopt instead of a default curve.
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_EQ(easeFromName("OUTCUBIC"), Ease::OutCubic);
    EXPECT_EQ(easeFromName("outCubicX"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);
}

TEST(Easing, KnownValuesAndShapes) {
    struct Case {
        Ease e;
        float t, expected;
    };
    // Expected values come from the formulas by hand. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625,
    // and at 0.75 it mirrors to 1 - 0.0625 = 0.9375. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    // OutBounce first touches 1 at 1 / 2.75. InBack dips below zero at the middle.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},  {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)}, {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 1.f / 32},    {Ease::OutExpo, 0.5f, 1 - 1.f / 32}, {Ease::InOutExpo, 0.25f, 1.f / 64},
        {Ease::InOutExpo, 0.75f, 1 - 1.f / 64}, {Ease::InCirc, 0.6f, 0.2f}, {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 1 / 2.75f, 1.f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluateEase(c.e, c.t), c.expected, 1e-5f) << easeName(c.e) << " at " << c.t;
    // Symmetric in-outs pass the middle.
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-5f) << easeName(e);
    // Back and elastic overshoot; the plain curves never leave 0..1 and never go back.
    float maxOutBack = 0, minInElastic = 0;
    // Keeps the extremes over 101 samples; an overshoot must pass 5% of the range to count.
    for (int k = 0; k <= 100; ++k) {
        maxOutBack = std::max(maxOutBack, evaluateEase(Ease::OutBack, k / 100.f));
        minInElastic = std::min(minInElastic, evaluateEase(Ease::InElastic, k / 100.f));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_LT(minInElastic, -0.05f);
    for (Ease e : {Ease::InQuad, Ease::OutCubic, Ease::InOutQuart, Ease::OutQuint, Ease::InOutSine, Ease::InOutExpo,
                   Ease::OutCirc}) {
        // Starting prev at 0 makes the first comparison reject negative values too. GE rather than
        // GT, since flat stretches may round two neighbouring samples to the same float.
        float prev = 0;
        for (int k = 1; k <= 200; ++k) {
            const float v = evaluateEase(e, k / 200.f);
            EXPECT_GE(v, prev) << easeName(e);
            EXPECT_LE(v, 1.f);
            prev = v;
        }
    }
}

// ------------------------------------------------------------------ moving

TEST_F(TweenTest, MoveToFollowsTheCurveAndLandsExactlyOnceAtTheEnd) {
    // Uneven numbers on purpose: with floats, start + (target - start) can miss the target by a
    // rounding error, and the exact comparisons below would show it.
    GameObject& o = object({1.1f, -2.3f, 0.7f});
    const Vec3 target{7.77f, 3.141f, -0.3f};
    int completed = 0, started = 0;
    double startedAt = -1, completedAt = -1;
    Tween::moveTo(o, target, 0.5f)
        .ease(Ease::OutCubic)
        .onStart([&] {
            ++started;
            startedAt = Time::time();
        })
        .onComplete([&] {
            ++completed;
            completedAt = Time::time();
            EXPECT_EQ(pos(o), target) << "the final value is set before the callback";
        });
    // The tween counts from the moment it is made, before any frame has run.
    EXPECT_TRUE(Tween::isTweening(o));
    frames(15);  // half way in time
    EXPECT_EQ(started, 1);
    // OutCubic at 0.5 is 0.875, so x should be 1.1 + 6.67 * 0.875, about 6.936, well past the
    // middle of the way.
    const float k = evaluateEase(Ease::OutCubic, 0.5f);
    EXPECT_NEAR(pos(o).x, 1.1f + (7.77f - 1.1f) * k, 1e-3f);
    EXPECT_NEAR(pos(o).y, -2.3f + (3.141f + 2.3f) * k, 1e-3f);
    // 15 + 14 = 29 frames, one short of the 30 that make 0.5 s: nothing may have landed or
    // completed yet.
    frames(14);
    EXPECT_EQ(completed, 0);
    EXPECT_NE(pos(o), target);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(pos(o), target);
    // The start callback runs in the first frame that steps the tween and completion in the 30th,
    // so they are 29 frames apart: 0.5 s less one frame.
    EXPECT_NEAR(completedAt - startedAt, 0.5 - kFrame, 1e-4);
    EXPECT_FALSE(Tween::isTweening(o));
    frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(pos(o), target);
}

TEST_F(TweenTest, LocalAndWorldTargets) {
    GameObject& parent = object({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& world = object({}, &parent);
    // object() placed the child at the world origin; this moves it to the parent's origin, world x
    // 10.
    world.transform().setLocalPosition({});
    GameObject& local = object({}, &parent);
    local.transform().setLocalPosition({});
    Tween::moveTo(world, Vec3{12, 4, 0}, 0.1f);
    // Same numbers, other space. World 12 under a parent at 10 with scale 2 is local (12 - 10) / 2
    // = 1, while local 12 is world 10 + 2 * 12 = 34.
    Tween::moveTo(local, Vec3{12, 4, 0}, 0.1f).local();
    frames(10);
    EXPECT_NEAR(world.transform().position().x, 12, 1e-5f);
    EXPECT_NEAR(world.transform().position().y, 4, 1e-5f);
    EXPECT_NEAR(world.transform().localPosition().x, 1, 1e-5f);
    EXPECT_EQ(local.transform().localPosition(), (Vec3{12, 4, 0}));
    EXPECT_NEAR(local.transform().position().x, 34, 1e-4f);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesFree) {
    GameObject& o = object({0, 0, 5});
    // Writes y in every frame while the tweens run. A tween that wrote back the whole position
    // from its own start would undo these moves, and y would not reach -20 after 20 frames.
    struct Faller : Component {
        void update() override { transform().translate({0, -1, 0}); }
    };
    o.addComponent<Faller>();
    Tween::moveX(o, 3, 0.25f);
    Tween::moveZ(o, -2, 0.25f).ease(Ease::InOutSine);
    Tween::moveTo(o, Vec2{100, 100}, 10.f).stop();  // stopped at once: touches nothing
    // 20 frames go past the 15 that 0.25 s takes, so x and z are also checked to stay put after
    // landing.
    frames(20);
    EXPECT_EQ(o.transform().position().x, 3.f);
    EXPECT_EQ(o.transform().position().z, -2.f);
    EXPECT_EQ(o.transform().position().y, -20.f) << "y is the faller's";

    GameObject& p = object({1, 1, 9});
    // A Vec2 target says nothing about z, so the object keeps its 9.
    Tween::moveTo(p, Vec2{4, 5}, 0.1f);
    frames(10);
    EXPECT_EQ(p.transform().position(), (Vec3{4, 5, 9}));
}

TEST_F(TweenTest, MovePathRunsAtAnEvenSpeedThroughEveryPoint) {
    GameObject& o = object({0, 0, 0});
    // 3 units along x, then 4 along y: 7 units in 0.7 s, 10 units a second.
    Tween::movePath(o, std::vector<Vec3>{{3, 0, 0}, {3, 4, 0}}, 0.7f);
    // 0.3 s at 10 units a second is 3 units, exactly the corner. Time is shared out by length, not
    // by point: equal shares per point would reach the corner only at 0.35 s.
    frames(18);  // 0.3 s
    EXPECT_NEAR(pos(o).x, 3, 1e-3f);
    EXPECT_NEAR(pos(o).y, 0, 1e-3f);
    // 0.5 s is 5 units: 3 along x, then 2 of the 4 along y.
    frames(12);  // 0.5 s
    EXPECT_NEAR(pos(o).x, 3, 1e-3f);
    EXPECT_NEAR(pos(o).y, 2, 1e-3f);
    frames(12);
    EXPECT_EQ(pos(o), (Vec3{3, 4, 0}));

    GameObject& q = object({0, 0, 3});
    int done = 0;
    // The path starts where the object stands. The repeated {1, 1} makes a segment of zero length,
    // which must not lead to a division by zero.
    Tween::movePath(q, std::vector<Vec2>{{1, 1}, {1, 1}, {-2, 5}}, 0.2f).onComplete([&] { ++done; });
    frames(12);
    EXPECT_EQ(pos(q), (Vec3{-2, 5, 3})) << "a repeated point is harmless and z is kept";
    EXPECT_EQ(done, 1);
    GameObject& r = object({2, 2, 0});
    // With nowhere to go the tween still completes, so whatever waits on onComplete goes ahead.
    Tween::movePath(r, std::vector<Vec3>{}, 0.2f).onComplete([&] { ++done; });
    frames(12);
    EXPECT_EQ(pos(r), (Vec3{2, 2, 0})) << "an empty path stays put";
    EXPECT_EQ(done, 2);
}

// ------------------------------------------------------------------ colours and numbers

TEST_F(TweenTest, AlphaAndColorGoThroughTheGetterAndSetter) {
    GameObject& o = object();
    auto& s = o.addComponent<Tinted>();
    s.c = {1, 0.5f, 0.25f, 1};
    Tween::alpha(o, s.getter(), s.setter(), 0.f, 0.2f);
    frames(6);
    EXPECT_NEAR(s.c.a, 0.5f, 1e-4f);
    // The final red of 0.1 shows that each step reads the colour afresh and changes only alpha.
    // Writing back a colour remembered from the start would restore red to 1.
    s.c.r = 0.1f;  // someone else changes the tint mid-fade
    frames(6);
    EXPECT_EQ(s.c, (Color{0.1f, 0.5f, 0.25f, 0.f}));

    const Color gold = Color::rgba8(0xf7, 0xb3, 0x2b);
    Tween::color(o, s.getter(), s.setter(), gold, 0.1f).ease(Ease::InOutExpo);
    frames(6);
    EXPECT_EQ(s.c, gold);
    enginetest::LogCapture logs;
    // A missing getter is refused when the tween is made: the handle is inactive and the log names
    // what was missing.
    EXPECT_FALSE(Tween::color(o, nullptr, s.setter(), gold, 0.1f).isActive());
    EXPECT_TRUE(logs.contains("getter"));
}

TEST_F(TweenTest, ValueStepsEveryFrameAndEndsOnTheTarget) {
    GameObject& o = object();
    std::vector<float> steps;
    // 0.1 s is 6 steps. The first one is already a frame in, 10 + 10 / 6 = 11.67, so the start
    // value itself is not reported; the last is exactly 20, and the four spare frames add no step.
    Tween::value(o, 10.f, 20.f, 0.1f, [&](float v) { steps.push_back(v); });
    frames(10);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_NEAR(steps[0], 10 + 10.f / 6, 1e-4f);
    EXPECT_EQ(steps.back(), 20.f);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));

    std::vector<float> sceneSteps;
    // Owned by the scene instead of an object.
    Tween::value(scene(), 1.f, 0.f, 0.f, [&](float v) { sceneSteps.push_back(v); });
    frames(2);
    EXPECT_EQ(sceneSteps, (std::vector<float>{0.f})) << "zero duration: one step, on the target";
}

// ------------------------------------------------------------------ timing

TEST_F(TweenTest, ATweenMadeDuringAFrameEndsExactlyItsDurationLater) {
    // Makes its tween from inside update, unlike the tests that make theirs between frames. The
    // callback stores into this component, so the component must outlive the tween.
    struct Starter : Component {
        double madeAt = -1, doneAt = -1;
        bool made = false;
        void update() override {
            if (made || Time::frameCount() < 3) return;
            made = true;
            madeAt = Time::time();
            // With no step callback the tween serves as a plain timer.
            Tween::value(gameObject(), 0, 1, 0.5f, nullptr).onComplete([this] { doneAt = Time::time(); });
        }
    };
    auto& s = object().addComponent<Starter>();
    frames(60);
    // The frame in which the tween is made must not count towards its duration, or it would end a
    // frame early, after 29 frames instead of 30.
    EXPECT_NEAR(s.doneAt - s.madeAt, 0.5, 1e-6);
}

// Float seconds summed frame by frame drift: without care a one-second tween
// would end on frame 61 at 60 frames a second, and a 0.1 s delay hold one frame long.
TEST_F(TweenTest, WholeFramesOfDurationAndDelayEndOnTheirFrame) {
    // frames is (delay + duration) * 60: a delay of 0.1 s and a duration of 0.5 s make 36.
    struct Case {
        float delay, duration;
        int frames;  // from the frame it is made in to the one it completes in
    };
    for (const Case& c : {Case{0, 0.1f, 6}, Case{0, 0.8f, 48}, Case{0, 1, 60}, Case{0, 3, 180}, Case{0.1f, 0.5f, 36},
                          Case{1, 1, 120}}) {
        SCOPED_TRACE(testing::Message() << c.delay << " + " << c.duration);
        GameObject& o = object();
        const int64_t made = Time::frameCount();
        int64_t done = -1;
        Tween::value(o, 0, 1, c.duration, nullptr).delay(c.delay).onComplete([&] { done = Time::frameCount(); });
        // Two frames to spare, so a tween that ends late reports by how much instead of leaving
        // done at -1.
        frames(c.frames + 2);
        EXPECT_EQ(done - made, c.frames);
    }
}

TEST_F(TweenTest, DelaysAndTimeScale) {
    GameObject& game = object();
    GameObject& real = object();
    GameObject& delayed = object();
    int startedDelayed = 0;
    Tween::moveX(game, 1, 0.5f);
    Tween::moveX(real, 1, 0.5f).ignoreTimeScale();
    Tween::moveX(delayed, 1, 0.1f).delay(0.5f).ignoreTimeScale().onStart([&] { ++startedDelayed; });
    // 0.1 s passes for all three before game time stops.
    frames(6);
    Time::setTimeScale(0);
    const float frozenAt = pos(game).x;
    // Real time reaches 36 frames, 0.6 s. That is past the 0.5 s of `real` and past the 0.5 s
    // delay of `delayed`, so both run on while `game` stands still.
    frames(30);
    EXPECT_EQ(pos(game).x, frozenAt) << "game-time tweens freeze while paused";
    EXPECT_EQ(pos(real).x, 1.f);
    EXPECT_EQ(startedDelayed, 1);
    EXPECT_TRUE(Tween::isTweening(game));
    frames(6);
    EXPECT_EQ(pos(delayed).x, 1.f);
    // `game` has 0.4 s left; at double speed each frame is worth 1/30 s, so 12 frames finish it.
    Time::setTimeScale(2);
    frames(12);  // 0.4 s of game time
    EXPECT_EQ(pos(game).x, 1.f);

    // A delay on game time holds the start value and the start callback back.
    Time::setTimeScale(1);
    GameObject& later = object({5, 0, 0});
    bool began = false;
    Tween::moveX(later, 0, 0.1f).delay(0.3f).onStart([&] { began = true; });
    EXPECT_TRUE(Tween::isTweening(later)) << "waiting counts as tweening";
    // One frame short of the 18 that a 0.3 s delay takes.
    frames(17);
    EXPECT_FALSE(began);
    later.transform().setX(8);  // moved before the start: the tween starts from here
    // 19 frames: the tween is one frame into its six. From 8 that gives 8 * 5/6, about 6.67; had
    // the start been taken when the tween was made, x would be no more than 5.
    frames(2);
    EXPECT_TRUE(began);
    EXPECT_GT(pos(later).x, 6.f);
    frames(6);
    EXPECT_EQ(pos(later).x, 0.f);
}

TEST_F(TweenTest, LoopsRestartOrPingPongAndCompleteOnce) {
    GameObject& a = object();
    GameObject& b = object();
    GameObject& c = object();
    int aDone = 0, bDone = 0, cDone = 0;
    std::vector<float> aSeen;
    // Three rounds of 6 frames give 18 steps. The ends of the first two rounds, frames 6 and 12,
    // do not report 1; only the last round lands on the target.
    Tween::value(a, 0, 1, 0.1f, [&](float v) { aSeen.push_back(v); }).loops(3).onComplete([&] { ++aDone; });
    Tween::moveX(b, 2, 0.1f).loops(2, LoopMode::PingPong).onComplete([&] { ++bDone; });
    // -1 loops without end, so completion must not come even after 618 frames.
    Tween::moveX(c, 2, 0.1f).loops(-1, LoopMode::PingPong).onComplete([&] { ++cDone; });
    frames(12);
    EXPECT_EQ(pos(b).x, 0.f) << "there and back";
    EXPECT_EQ(bDone, 1);
    frames(6);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(aSeen.back(), 1.f);
    EXPECT_EQ(aSeen.size(), 18u);
    EXPECT_EQ(std::count(aSeen.begin(), aSeen.end(), 1.f), 1) << "the target only at the very end";
    frames(600);
    EXPECT_EQ(cDone, 0);
    EXPECT_TRUE(Tween::isTweening(c));
    EXPECT_GE(pos(c).x, 0.f);
    EXPECT_LE(pos(c).x, 2.f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
}

// ------------------------------------------------------------------ stopping and lifetime

TEST_F(TweenTest, StopAllStopsWithoutCompletingAndLeavesOthers) {
    GameObject& o = object();
    GameObject& other = object();
    int done = 0, otherDone = 0;
    auto h = Tween::moveX(o, 5, 0.2f).onComplete([&] { ++done; });
    // Still waiting out its delay when stopAll comes: a tween that has not started must be stopped
    // as well.
    Tween::value(o, 0, 1, 0.2f, nullptr).delay(1).onComplete([&] { ++done; });
    Tween::moveX(other, 5, 0.2f).onComplete([&] { ++otherDone; });
    frames(3);
    Tween::stopAll(o);
    EXPECT_FALSE(Tween::isTweening(o));
    EXPECT_FALSE(h.isActive());
    const float stoppedAt = pos(o).x;
    // 1.5 s, longer than the 1.2 s the delayed tween would have needed, so a completion that
    // slipped through would show up.
    frames(90);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(pos(o).x, stoppedAt);
    EXPECT_EQ(otherDone, 1);
    // A handle does not keep its tween alive. Once the tween has ended, stop and the chained
    // setters do nothing.
    h.stop();  // stale: harmless
    h.ease(Ease::OutBack).delay(3);
    // A new tween reuses the slot; the stale handle must not reach it.
    auto fresh = Tween::moveX(o, 1, 0.2f);
    h.stop();
    EXPECT_TRUE(fresh.isActive());
    // A handle made without a tween answers too, as inactive.
    EXPECT_FALSE(TweenHandle{}.isActive());
}

TEST_F(TweenTest, TweensOfDestroyedObjectsAreDroppedSilently) {
    GameObject& o = object();
    // The child goes when its parent is destroyed. Its tweens call into `tint`, so a step after
    // the deletion would touch freed memory.
    GameObject& child = object({}, &o);
    auto& tint = child.addComponent<Tinted>();
    int done = 0, steps = 0;
    Tween::moveX(o, 5, 0.2f).onComplete([&] { ++done; });
    Tween::alpha(child, tint.getter(), tint.setter(), 0, 0.2f).onComplete([&] { ++done; });
    Tween::value(child, 0, 1, 0.2f, [&](float) { ++steps; });
    frames(3);
    // Taken before destroy, because steps must cease while the object is only marked, not just
    // once it is deleted.
    const int stepsBefore = steps;
    o.destroy();  // marked now, deleted at the end of the next frame
    frames(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(steps, stepsBefore) << "no step once the object is destroyed";
    // Dropped tweens must also give up their places in the system, not merely go quiet.
    EXPECT_EQ(scene().system<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartStopAndDestroy) {
    GameObject& a = object();
    GameObject& b = object();
    GameObject& c = object();
    std::vector<std::string> events;
    // a: chains a second tween from its completion.
    Tween::moveX(a, 1, 0.1f).onComplete([&] {
        events.push_back("a1");
        Tween::moveX(a, 2, 0.1f).onComplete([&] { events.push_back("a2"); });
    });
    // b: its completion stops c's tweens (later in the list) and destroys c.
    Tween::moveX(b, 1, 0.1f).onComplete([&] {
        events.push_back("b");
        // c's tween is due in this same frame. Tweens complete in the order they were made, so b
        // gets there first and "c" must not appear among the events.
        Tween::stopAll(c);
        c.destroy();
    });
    Tween::moveX(c, 1, 0.1f).onComplete([&] { events.push_back("c"); });
    // A step callback that stops its own tween and makes a crowd of new ones.
    GameObject& d = object();
    int dSteps = 0;
    // The callback needs the handle that value() has yet to return. Sharing it through a pointer
    // lets the lambda be built first; the handle is filled in before any frame runs the step.
    auto selfStopper = std::make_shared<TweenHandle>();
    *selfStopper = Tween::value(d, 0, 1, 1.f, [&, selfStopper](float) {
        ++dSteps;
        selfStopper->stop();
        // A crowd of 200 may force the tween storage to grow while a callback from it is still
        // running. They last 3 frames each, so none is left at the end.
        for (int i = 0; i < 200; ++i) Tween::value(d, 0, 1, 0.05f, nullptr);
    });
    // A step callback that destroys its own object.
    GameObject& e = object();
    int eSteps = 0;
    // Destroying the owner in mid-step ends the tween there: one step, and no "e" event.
    Tween::value(e, 0, 1, 1.f, [&](float) {
        ++eSteps;
        e.destroy();
    }).onComplete([&] { events.push_back("e"); });
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"a1", "b", "a2"}));
    EXPECT_EQ(pos(a).x, 2.f);
    EXPECT_EQ(dSteps, 1);
    EXPECT_EQ(eSteps, 1);
    // Of the five objects c and e are gone; a, b and d remain.
    EXPECT_EQ(scene().objectCount(), 3u);
    EXPECT_EQ(scene().system<TweenSystem>().activeCount(), 0u);
}

// ------------------------------------------------------------------ pooling

TEST_F(TweenTest, SteadyStateTweeningDoesNotAllocate) {
    if (!LEAPLANDS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under the sanitizer";
    std::vector<GameObject*> objs;
    for (int i = 0; i < 300; ++i) objs.push_back(&object({static_cast<float>(i), 0, 0}));
    float sink = 0;
    // One wave makes 300 * 2 + 50 = 650 tweens. The last 50 loop without end and have to be
    // stopped by hand.
    auto wave = [&] {
        for (GameObject* o : objs) {
            Tween::moveTo(*o, Vec3{1, 2, 3}, 0.05f).ease(Ease::OutCubic);
            Tween::value(*o, 0, 1, 0.05f, [&sink](float v) { sink += v; }).delay(0.01f);
        }
        for (int i = 0; i < 50; ++i) Tween::moveY(*objs[static_cast<size_t>(i)], 5, 0.2f).loops(-1, LoopMode::PingPong);
    };
    wave();
    frames(10);  // the first wave finishes; the pool now holds its peak
    // Without this the 50 endless tweens would still hold their places, and the second wave would
    // peak at 700 instead of 650, making the pool grow during the count.
    for (int i = 0; i < 50; ++i) Tween::stopAll(*objs[static_cast<size_t>(i)]);
    frames(1);
    g_allocations = 0;
    g_counting = true;
    {
        // Copies a range of known length, which takes a single allocation. A count of 0 later
        // means something only if this one is seen.
        std::vector<GameObject*> probe(objs.begin(), objs.end());  // one real allocation
        sink += static_cast<float>(probe.size());
    }
    // exchange reads the probe's count and clears it in one go, so the wave below starts from 0.
    ASSERT_EQ(g_allocations.exchange(0), 1) << "the counter itself works";
    wave();
    frames(10);
    // Switched off before the checks, so that nothing the test framework allocates is counted.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "tweens come from the pool once it has grown";
    // Shows that the step callbacks did run: a wave that did nothing would pass the allocation
    // check too.
    EXPECT_GT(sink, 0.f);
}

} // namespace
