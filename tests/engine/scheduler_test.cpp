// Delayed and repeating calls keyed by name.
#include <cmath>

#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::Host;
using enginetest::Recorder;

namespace {

// Every host() call makes a new object with its own Host, so two calls give two separate
// components even when the name is the same.
struct SchedulerTest : EngineTest {
    Host& host(const char* name = "host") { return scene().createObject(name).addComponent<Host>(); }
};

TEST_F(SchedulerTest, CallsFireInDueOrderOnTheFirstFrameAtOrPastTheirTime) {
    struct Case {
        const char* name;
        float delay;
    };
    // Listed out of due order on purpose. "a" and "a2" tie at 0.1, and "neg" counts as due at
    // once, so it ties with "now" and follows it only because it was scheduled later.
    const Case cases[] = {{"c", 0.5f}, {"a", 0.1f}, {"b", 0.3f}, {"a2", 0.1f}, {"now", 0.f}, {"neg", -1.f}};
    Host& h = host();
    std::vector<std::string> order;
    std::vector<double> firedAt;
    for (const Case& c : cases)
        h.invoke(c.name, c.delay, [&, c] {
            order.push_back(c.name);
            firedAt.push_back(Time::time());
        });
    EXPECT_EQ(scene().scheduler().pendingCallCount(), 6u);
    runFor(1.0);
    // Equal due times keep the order they were scheduled in.
    EXPECT_EQ(order, (std::vector<std::string>{"now", "neg", "a", "a2", "b", "c"}));
    const double due[] = {0, 0, 0.1, 0.1, 0.3, 0.5};
    for (size_t i = 0; i < firedAt.size(); ++i) {
        // A call may be up to one frame late but never early. The 1e-9 slack keeps rounding from
        // failing a call that lands exactly on either bound.
        EXPECT_GE(firedAt[i], due[i] - 1e-9) << order[i];
        EXPECT_LT(firedAt[i], due[i] + 1.0 / 60 + 1e-9) << order[i];
    }
    EXPECT_FALSE(h.isInvoking());
}

TEST_F(SchedulerTest, CancelByNameHitsEveryCallOfThatNameOnThatComponentOnly) {
    Host& a = host("a");
    Host& b = host("b");
    std::vector<std::string> fired;
    // The label is copied into the returned closure because the parameter s is gone by the time
    // the call fires. Only the fired list is held by reference.
    auto rec = [&](std::string s) { return [&fired, s] { fired.push_back(s); }; };
    a.invoke("spawn", 0.2f, rec("a.spawn1"));
    a.invoke("spawn", 0.4f, rec("a.spawn2"));
    a.invokeRepeating("spawn", 0.1f, 0.1f, rec("a.spawnRepeat"));
    a.invoke("spawner", 0.2f, rec("a.spawner"));  // a longer name, not the same one
    a.invoke("jump", 0.3f, rec("a.jump"));
    b.invoke("spawn", 0.2f, rec("b.spawn"));
    a.cancelInvoke("spawn");
    EXPECT_FALSE(a.isInvoking("spawn"));
    EXPECT_TRUE(a.isInvoking("jump"));
    EXPECT_TRUE(b.isInvoking("spawn"));
    // Six calls were scheduled and the cancel removed three, two single and one repeating.
    // "a.spawner" and "b.spawn" are both due at 0.2 and fire in scheduling order, even across
    // components.
    EXPECT_EQ(scene().scheduler().pendingCallCount(), 3u);
    runFor(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a.spawner", "b.spawn", "a.jump"}));
}

TEST_F(SchedulerTest, CancelAllResetsTheComponentAndLeavesOthers) {
    Host& a = host("a");
    Host& b = host("b");
    int aFired = 0, bFired = 0;
    a.invoke("x", 0.1f, [&] { ++aFired; });
    a.invokeRepeating("y", 0.f, 0.05f, [&] { ++aFired; });
    b.invokeRepeating("y", 0.f, 0.5f, [&] { ++bFired; });
    a.cancelInvoke();
    EXPECT_FALSE(a.isInvoking());
    EXPECT_TRUE(b.isInvoking());
    // Adds 10 instead of 1, so a total of exactly 10 proves that neither cancelled call ran.
    a.invoke("x", 0.2f, [&] { aFired += 10; });  // usable again afterwards
    runFor(0.75);
    EXPECT_EQ(aFired, 10);
    EXPECT_EQ(bFired, 2);  // at 0 and 0.5
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirScheduleAndMayCancelThemselves) {
    Host& h = host();
    std::vector<double> ticks;
    h.invokeRepeating("tick", 0.1f, 0.2f, [&] { ticks.push_back(Time::time()); });
    int selfCancelled = 0;
    h.invokeRepeating("three", 0.f, 0.1f, [&] {
        // Cancels from inside the running call, so the third run must also be the last.
        if (++selfCancelled == 3) h.cancelInvoke("three");
    });
    runFor(1.0 + 1e-6);
    ASSERT_EQ(ticks.size(), 5u);  // 0.1 0.3 0.5 0.7 0.9
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Due times count from the first one, not from the previous firing, so lateness must not
        // build up: the fifth tick is due at 0.1 + 4 * 0.2 = 0.9 and may come at most one frame
        // after that.
        const double due = 0.1 + 0.2 * static_cast<double>(i);
        EXPECT_GE(ticks[i], due - 1e-6);
        EXPECT_LE(ticks[i], due + 1.0 / 60 + 1e-6);
    }
    EXPECT_EQ(selfCancelled, 3);
    EXPECT_FALSE(h.isInvoking("three"));
    EXPECT_TRUE(h.isInvoking("tick"));
}

TEST_F(SchedulerTest, CallsThatScheduleThemselvesAgainWaitForTheNextFrame) {
    Host& h = host();
    int oneShot = 0, repeatZero = 0;
    // The function captures itself by reference, so it must outlive the frames run below. The cap
    // of 1000 makes a scheduler that reran it within the same frame fail the count instead of
    // looping forever.
    std::function<void()> again = [&] {
        if (++oneShot < 1000) h.invoke("again", 0.f, again);
    };
    h.invoke("again", 0.f, again);
    // A zero interval means once per frame. Catching up on it as on a normal interval would never
    // finish.
    h.invokeRepeating("everyFrame", 0.f, 0.f, [&] { ++repeatZero; });
    frames(1);
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(repeatZero, 1);
    frames(4);
    EXPECT_EQ(oneShot, 5);
    EXPECT_EQ(repeatZero, 5);
    EXPECT_TRUE(h.isInvoking("again"));

    // Replacing a repeating call from inside itself: the old schedule is gone.
    int fast = 0, slow = 0;
    h.invokeRepeating("beat", 0.f, 0.1f, [&] {
        ++fast;
        // The cancel has to come before the new invokeRepeating, since it removes by name and
        // would otherwise take the replacement too.
        h.cancelInvoke("beat");
        h.invokeRepeating("beat", 0.5f, 0.5f, [&] { ++slow; });
    });
    // Even if the first beat comes one frame in, the slow ones are due near 0.517 and 1.017, both
    // inside 1.05.
    runFor(1.05);
    EXPECT_EQ(fast, 1);
    EXPECT_EQ(slow, 2);
}

TEST_F(SchedulerTest, FastRepeatingCallCatchesUpWithinAFrame) {
    Host& h = host();
    int n = 0;
    h.invokeRepeating("fast", 0.f, 0.005f, [&] { ++n; });
    runFor(0.1 - 1e-6);
    // due at 0, 0.005, ..., up to the last frame's time
    const int expected = static_cast<int>(std::floor(Time::time() / 0.005 + 1e-6)) + 1;
    // A last frame at 0.1 gives 0.1 / 0.005 = 20 intervals, plus the call at 0, so 21. The 1e-6
    // stops a quotient just under 20 from being floored to 19.
    EXPECT_EQ(n, expected);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesCallsPhysicsAndFrameHooks) {
    GameObject& o = scene().createObject("o");
    auto& r = o.addComponent<Recorder>(log, "r");
    auto& menu = o.addComponent<Recorder>(log, "menu");
    menu.setRunsWhilePaused(true);
    // Starts at -1 so that an update that never ran can't pass for a delta of 0.
    float menuDelta = -1, menuReal = -1;
    menu.updateFn = [&](Recorder&) {
        menuDelta = Time::deltaTime();
        menuReal = Time::unscaledDeltaTime();
    };
    int fired = 0;
    r.invoke("later", 0.2f, [&] { ++fired; });
    // Uses up about 0.05 of the 0.2 delay, so the pause catches the call partway through its wait.
    frames(3);
    Time::setTimeScale(0);
    log.clear();
    frames(120);  // two real seconds
    EXPECT_EQ(fired, 0);
    for (const char* hook : {"r:fixed", "r:update", "r:late", "menu:fixed"})
        EXPECT_EQ(enginetest::countOf(log, hook), 0u) << hook;
    EXPECT_EQ(enginetest::countOf(log, "menu:update"), 120u) << "a pause screen keeps running";
    EXPECT_EQ(enginetest::countOf(log, "menu:late"), 120u);
    EXPECT_EQ(menuDelta, 0.f);
    EXPECT_FLOAT_EQ(menuReal, 1.f / 60);
    // Added while paused: created, enabled and started, but no frame hooks yet.
    auto& added = scene().createObject("added").addComponent<Recorder>(log, "added");
    frames(2);
    EXPECT_EQ(enginetest::countOf(log, "added:start"), 1u);
    EXPECT_EQ(enginetest::countOf(log, "added:update"), 0u);
    Time::setTimeScale(1);
    // About 0.15 of the delay is left, because paused frames don't count towards it.
    runFor(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(enginetest::countOf(log, "r:update"), 0u);
    EXPECT_GT(enginetest::countOf(log, "added:update"), 0u);
    (void)added;
}

TEST_F(SchedulerTest, HalfTimeScaleDoublesTheRealWait) {
    Host& h = host();
    Time::setTimeScale(0.5f);
    bool fired = false;
    h.invoke("x", 0.5f, [&] { fired = true; });
    // 59 frames at half scale make 59 / 120 = 0.49 scaled seconds, just short of 0.5. The next 62
    // bring it to about 1.01.
    for (int i = 0; i < 59; ++i) engine.frame();
    EXPECT_FALSE(fired);
    for (int i = 0; i < 62; ++i) engine.frame();
    EXPECT_TRUE(fired);
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentAreDropped) {
    GameObject& o = scene().createObject("o");
    auto& h = o.addComponent<Host>();
    auto& keep = o.addComponent<Host>();
    int fired = 0, kept = 0;
    h.invokeRepeating("r", 0.f, 0.05f, [&] { ++fired; });
    keep.invoke("k", 0.3f, [&] { ++kept; });
    frames(1);
    o.destroyComponent(h);
    frames(1);
    // Sampled one frame after the destroy, so the test doesn't settle whether a last call may
    // still run during that frame.
    const int afterDestroy = fired;
    runFor(0.5);
    EXPECT_EQ(fired, afterDestroy);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(scene().scheduler().pendingCallCount(), 0u);
}

TEST_F(SchedulerTest, ManyScheduleAndCancelCyclesStayCorrect) {
    Host& h = host();
    int fired = 0;
    for (int i = 0; i < 20000; ++i) {
        h.invoke("far", 100.f, [&] { ++fired; });
        h.cancelInvoke("far");
    }
    h.invoke("near", 0.05f, [&] { ++fired; });
    // "far" could not fire within this test anyway, so this count is what would reveal a cancelled
    // call left behind.
    EXPECT_EQ(scene().scheduler().pendingCallCount(), 1u);
    runFor(0.1);
    EXPECT_EQ(fired, 1);
}

} // namespace
