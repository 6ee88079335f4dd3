// Timed routines on coroutines.
#include <stdexcept>

#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

// A component whose routines write what they do into a trace.
struct Actor : Component {
    std::vector<std::string> trace;
    // Filled in by the test from what startRoutine returns, so it is not yet set while the
    // routine's first segment runs.
    RoutineId selfId = 0;

    // Entries read "text@frame", for example "g.begin@1", so one list checks both order and
    // timing.
    void mark(const std::string& s) { trace.push_back(s + "@" + std::to_string(Time::frameCount())); }

    // The tag is taken by value because the coroutine outlives the call; a reference to the
    // caller's temporary string would dangle after the first wait.
    Routine waitGame(float s, std::string tag) {
        mark(tag + ".begin");
        co_await WaitForSeconds{s};
        mark(tag + ".end");
    }
    Routine waitReal(float s, std::string tag) {
        mark(tag + ".begin");
        co_await WaitForRealSeconds{s};
        mark(tag + ".end");
    }
    // n waits give n + 1 marks: frames(2, "f") started on frame 1 writes f0@1, f1@2 and f.end@3.
    Routine frames(int n, std::string tag) {
        for (int i = 0; i < n; ++i) {
            mark(tag + std::to_string(i));
            co_await NextFrame{};
        }
        mark(tag + ".end");
    }
    Routine zeroWaits(int n) {
        for (int i = 0; i < n; ++i) {
            mark("z");
            co_await WaitForSeconds{0};
        }
    }
    // The co_return makes this a coroutine although it does not wait, which covers a child that is
    // finished as soon as it starts.
    Routine instant(std::string tag) {
        mark(tag);
        co_return;
    }
    // Awaiting a Routine runs it as a child and goes on when it ends. The three children are one
    // that waits, one that ends at once, and one that has a child of its own.
    Routine parent() {
        mark("p.begin");
        co_await waitGame(0.09f, "child");
        mark("p.middle");
        co_await instant("quick");
        mark("p.afterQuick");
        co_await grandparentOf();
        mark("p.end");
    }
    Routine grandparentOf() {
        co_await frames(2, "g");
        mark("g.done");
    }
    Routine stopsItself() {
        mark("s.begin");
        co_await NextFrame{};
        mark("s.stop");
        // Stopping does not cut the running segment short; the routine ends at the next co_await.
        stopRoutine(selfId);
        co_await NextFrame{};
        mark("s.never");
    }
    Routine stopsAllFromFirstSegment() {
        mark("a.begin");
        // Runs inside startRoutine, before the caller has an id to hold.
        stopAllRoutines();
        co_await NextFrame{};
        mark("a.never");
    }
    Routine destroysOwner() {
        co_await NextFrame{};
        mark("d.destroy");
        // The object is only marked here and removed at the end of the frame, so this coroutine
        // can still reach its next wait.
        gameObject().destroy();
        co_await NextFrame{};
        mark("d.never");
    }
    Routine forever(std::string tag) {
        for (;;) {
            mark(tag);
            co_await NextFrame{};
        }
    }
    // The wait comes first so that the exception is thrown while the scheduler resumes the
    // routine, not inside startRoutine.
    Routine throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

// Counts its beats outside itself, so the count survives the component.
struct Counter : Component {
    // Points at a variable of the test, which has to outlive the component.
    int* n;
    explicit Counter(int* n) : n(n) {}
    // Beats once on starting and once per frame after that: two frames give 3.
    Routine count() {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    }
};

struct RoutineTest : EngineTest {
    Actor& actor(const char* name = "actor") { return scene().createObject(name).addComponent<Actor>(); }
    static bool has(const Actor& a, const std::string& s) {
        for (auto& t : a.trace)
            if (t == s) return true;
        return false;
    }
    // For entries whose frame number is unknown or does not matter.
    static bool hasPrefix(const Actor& a, const std::string& s) {
        for (auto& t : a.trace)
            if (t.rfind(s, 0) == 0) return true;
        return false;
    }
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
    Actor& a = actor();
    frames(1);  // frame 1
    // The three start in the order g, f, z, and entries made on the same frame keep that order in
    // the trace.
    a.startRoutine(a.waitGame(0.49f, "g"));
    a.startRoutine(a.frames(2, "f"));
    a.startRoutine(a.zeroWaits(3));
    frames(40);
    // First segments run at once; NextFrame and a zero wait resume one frame later.
    // 0.49 s after frame 1 (t = 1/60) is passed at frame 31.
    EXPECT_EQ(a.trace, (std::vector<std::string>{"g.begin@1", "f0@1", "z@1", "f1@2", "z@2", "f.end@3", "z@3",
                                                 "g.end@31"}));
    // Finished routines must leave the scheduler, not merely stop running.
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheEndBeforeTheParentGoesOn) {
    Actor& a = actor();
    frames(1);
    // 0.09 s is 5.4 frames at 60 a second, so the child's wait takes 6 and ends on frame 7. At the
    // end, g.end, g.done and p.end share frame 9: two levels return without an extra frame.
    a.startRoutine(a.parent());
    frames(20);
    // The child ends at frame 7 (0.09 s after frame 1); the parent goes on in the same frame,
    // straight through a child that finishes at once.
    EXPECT_EQ(a.trace, (std::vector<std::string>{"p.begin@1", "child.begin@1", "child.end@7", "p.middle@7", "quick@7",
                                                 "p.afterQuick@7", "g0@7", "g1@8", "g.end@9", "g.done@9",
                                                 "p.end@9"}));
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsItsChildren) {
    Actor& a = actor();
    RoutineId id = a.startRoutine(a.parent());
    ASSERT_NE(id, 0u);
    frames(2);
    a.stopRoutine(id);
    // The count drops at once, without a frame in between, and covers the waiting child too.
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
    // Left alone, the child would wake by frame 6, so 20 more frames are ample for a missed stop
    // to show.
    frames(20);
    EXPECT_FALSE(hasPrefix(a, "child.end"));
    EXPECT_FALSE(hasPrefix(a, "p.middle"));
}

TEST_F(RoutineTest, StoppingFromInsideItselfEndsAtItsNextWait) {
    Actor& a = actor("a");
    Actor& b = actor("b");
    // The first segment runs during startRoutine and selfId is set afterwards; the routine reads
    // it only on frame 1.
    a.selfId = a.startRoutine(a.stopsItself());
    // The routine stopped itself before startRoutine returned, so there is no live routine to name
    // and the id is 0.
    EXPECT_EQ(b.startRoutine(b.stopsAllFromFirstSegment()), 0u);
    frames(5);
    EXPECT_EQ(a.trace, (std::vector<std::string>{"s.begin@0", "s.stop@1"}));
    EXPECT_EQ(b.trace, (std::vector<std::string>{"a.begin@0"}));
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    // The two flags say which references the loop may still use after the action; one to a
    // destroyed object must not be touched.
    struct Case {
        const char* what;
        std::function<void(GameObject&, Counter&)> act;
        bool objectSurvives, parentSurvives;
    };
    const Case cases[] = {
        {"object destroyed", [](GameObject& o, Counter&) { o.destroy(); }, false, true},
        {"parent destroyed", [](GameObject& o, Counter&) { o.parent()->destroy(); }, false, false},
        {"object deactivated", [](GameObject& o, Counter&) { o.setActive(false); }, true, true},
        {"parent deactivated", [](GameObject& o, Counter&) { o.parent()->setActive(false); }, true, true},
        {"component removed", [](GameObject& o, Counter& c) { o.destroyComponent(c); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = scene().createObject("parent");
        GameObject& o = scene().createObject("o", &parent);
        int beats = 0;
        auto& counter = o.addComponent<Counter>(&beats);
        counter.startRoutine(counter.count());
        frames(2);
        EXPECT_EQ(beats, 3);
        c.act(o, counter);
        frames(3);
        // The action falls between frames, and no further beat comes even on the first frame after
        // it.
        EXPECT_EQ(beats, 3);
        EXPECT_EQ(scene().scheduler().routineCount(), 0u);
        if (c.objectSurvives) {
            // Coming back does not bring the routine back.
            parent.setActive(true);
            o.setActive(true);
            frames(2);
            EXPECT_EQ(beats, 3);
        }
        // Takes the child along. Where the parent was itself destroyed, the reference is already
        // dead and the call is skipped.
        if (c.parentSurvives) parent.destroy();
        frames(1);
        // The scene must be empty again, because the next case runs in the same one.
        EXPECT_EQ(scene().objectCount(), 0u);
    }
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    Actor& a = actor();
    a.startRoutine(a.destroysOwner());
    frames(5);
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    GameObject& o = scene().createObject("o");
    Actor& a = o.addComponent<Actor>();
    o.setActive(false);
    // Calling forever only makes the Routine. With the start refused, not even its first segment
    // runs, so the trace stays empty.
    EXPECT_EQ(a.startRoutine(a.forever("x")), 0u);
    EXPECT_TRUE(a.trace.empty());
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    Actor& a = actor();
    frames(1);
    Time::setTimeScale(0);
    // 0.24 s is 14.4 frames, so a wait takes 15. The real one ends on frame 16, while the game one
    // makes no progress as long as the scale is 0.
    a.startRoutine(a.waitGame(0.24f, "game"));
    a.startRoutine(a.waitReal(0.24f, "real"));
    a.startRoutine(a.frames(1, "frame"));
    frames(60);
    EXPECT_TRUE(has(a, "real.end@16"));  // 0.24 real seconds after frame 1
    EXPECT_TRUE(has(a, "frame.end@2"));
    EXPECT_FALSE(hasPrefix(a, "game.end"));
    Time::setTimeScale(1);
    // Game time stood still up to frame 61, so the full 15 frames still lie ahead: 61 + 15 = 76.
    frames(16);
    EXPECT_TRUE(has(a, "game.end@76"));
}

TEST_F(RoutineTest, ExceptionStopsTheRoutineWithALogLine) {
    enginetest::LogCapture logs;
    Actor& a = actor();
    a.startRoutine(a.throws());
    // A second routine on the same component shows that the exception ends only the one that threw
    // it.
    a.startRoutine(a.frames(3, "ok"));
    frames(5);
    EXPECT_TRUE(logs.contains("boom"));
    EXPECT_TRUE(hasPrefix(a, "ok.end"));
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAlongside) {
    struct Spawner : Component {
        std::vector<int64_t> childFrames;
        Routine child() {
            for (int i = 0; i < 3; ++i) {
                childFrames.push_back(Time::frameCount());
                co_await NextFrame{};
            }
        }
        Routine spawner() {
            co_await NextFrame{};
            // Not awaited, so the spawner goes straight on. The child's first segment runs at
            // once, which is why its list begins with frame 1.
            startRoutine(child());
            // Keeps the spawner waiting past frame 5, so the one routine counted at the end is the
            // spawner itself.
            co_await WaitForSeconds{1};
        }
    };
    auto& s = scene().createObject("s").addComponent<Spawner>();
    s.startRoutine(s.spawner());
    frames(5);
    EXPECT_EQ(s.childFrames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(scene().scheduler().routineCount(), 1u);
}

} // namespace

// A wait of a whole number of frames ends on that frame, not one later: the
// float seconds a caller passes (0.1 is 0.10000000149) and the clock's sum of
// frames may not drift a wait past its frame. Delayed calls likewise.
TEST_F(RoutineTest, WaitsOfWholeFramesEndOnTheirFrame) {
    // Records the starting frame and then one entry per wait, so 4 waits give 5 entries.
    struct Chain : Component {
        std::vector<int64_t> at;
        Routine run(float seconds, int times) {
            at.push_back(Time::frameCount());
            for (int i = 0; i < times; ++i) {
                co_await WaitForSeconds{seconds};
                at.push_back(Time::frameCount());
            }
        }
    };
    struct Case {
        float seconds;
        int frames;  // at 60 frames a second
    };
    // All cases run on one clock that is not reset, so later ones begin at a larger time sum,
    // where rounding would differ.
    for (const Case& c : {Case{0.1f, 6}, Case{0.05f, 3}, Case{0.2f, 12}, Case{0.4f, 24}, Case{1.f, 60}}) {
        SCOPED_TRACE(c.seconds);
        auto& chain = scene().createObject("chain").addComponent<Chain>();
        frames(1);
        const int64_t start = Time::frameCount();
        chain.startRoutine(chain.run(c.seconds, 4));
        int64_t calledAt = -1;
        // The lambda writes to a local by reference, so the call has to come due before this loop
        // pass ends; the frames below cover that.
        chain.invoke("call", c.seconds, [&] { calledAt = Time::frameCount(); });
        // Four waits plus two spare frames, so a slightly late wake-up shows up as a wrong frame
        // number.
        frames(4 * c.frames + 2);
        ASSERT_EQ(chain.at.size(), 5u);
        // For 0.1 s the entries must be start, +6, +12, +18 and +24. Each wait begins where the
        // last one ended, so a single late frame would shift all that follow.
        for (size_t i = 0; i < chain.at.size(); ++i) EXPECT_EQ(chain.at[i], start + static_cast<int64_t>(i) * c.frames);
        EXPECT_EQ(calledAt, start + c.frames);
        chain.gameObject().destroy();
    }
}
