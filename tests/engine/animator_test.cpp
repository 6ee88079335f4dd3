// Frame-by-frame animation states.
#include "engine/Animator.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"
#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

// Drives sprite animators through counted engine frames and checks which picture shows when, which
// callbacks fire, and that state lists stay separate between instances. The first fixture builds
// an animator with three states, and its two listeners log events as name@engine frame, so tests
// can compare whole timelines as strings. Later fixtures create animators from templates or run
// the engine with half-second frames. A test calls play() and then frames(n) to move the clock;
// speed, pause and time scale change how many engine frames a picture lasts.
struct AnimatorTest : EngineTest {
    AnimatorTest() {
        anim = &scene().createObject("hero").addComponent<SpriteAnimator>();
        anim->addState("run", {"run_0", "run_1", "run_2", "run_3"}, 10);           // 6 engine frames each
        anim->addState("jump", {"jump_0", "jump_1", "jump_2", "jump_3"}, 10, false);
        // At 5 fps an idle picture lasts 12 engine frames, twice as long as one of run or jump.
        anim->addState("idle", {"idle_0", "idle_1"}, 5);
        anim->onFrameChanged([this](const std::string& f, int i) {
            shown.push_back(f + "@" + std::to_string(Time::frameCount()));
            // The animator must already have moved to the new frame when it calls its listeners,
            // so that a callback can query it.
            EXPECT_EQ(anim->frameIndex(), i);
            EXPECT_EQ(anim->currentFrame(), f);
        });
        anim->onAnimationEnd([this](const std::string& s) { ends.push_back(s + "@" + std::to_string(Time::frameCount())); });
    }
    SpriteAnimator* anim;
    std::vector<std::string> shown, ends;
};

TEST_F(AnimatorTest, NonLoopingStateShowsEachFrameForItsLengthAndEndsOnce) {
    EXPECT_EQ(anim->currentState(), "");
    EXPECT_EQ(anim->currentFrame(), "");
    ASSERT_TRUE(anim->play("jump"));
    EXPECT_EQ(shown, (std::vector<std::string>{"jump_0@0"})) << "the first frame shows at once";
    frames(40);
    // Six engine frames per picture give changes at 6, 12 and 18. The last picture also gets its
    // full six, so the end comes at 24, and the remaining 16 frames add nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"jump_0@0", "jump_1@6", "jump_2@12", "jump_3@18"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"jump@24"}));
    EXPECT_TRUE(anim->isFinished());
    EXPECT_EQ(anim->currentFrame(), "jump_3");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.f);
}

TEST_F(AnimatorTest, LoopingStateWrapsAndReportsEveryRound) {
    anim->play("run");
    frames(50);
    EXPECT_EQ(ends, (std::vector<std::string>{"run@24", "run@48"}));
    EXPECT_EQ(shown[4], "run_0@24");
    EXPECT_EQ(shown[8], "run_0@48");
    EXPECT_EQ(shown.size(), 9u);
    EXPECT_FALSE(anim->isFinished());
    // The value counts whole rounds as well: 50 frames of a 24-frame round give about 2.083, not
    // 0.083.
    EXPECT_NEAR(anim->normalizedTime(), 50.f / 24, 1e-4f);
}

TEST_F(AnimatorTest, PlayKeepsOrRestartsTheCurrentState) {
    anim->play("run");
    frames(8);
    EXPECT_EQ(anim->frameIndex(), 1);
    shown.clear();
    anim->play("run");
    EXPECT_TRUE(shown.empty()) << "playing the state already playing keeps its place";
    // Eight frames were played before the repeated play(), so four more reach the change at 12; a
    // restart would have shown run_1 at 14 instead.
    frames(4);
    EXPECT_EQ(shown, (std::vector<std::string>{"run_2@12"}));
    anim->play("run", true);
    EXPECT_EQ(shown.back(), "run_0@12");
    frames(6);
    EXPECT_EQ(shown.back(), "run_1@18");

    // A finished one-shot stays finished when asked again, and replays on restart.
    anim->play("jump");
    frames(30);
    ends.clear();
    anim->play("jump");
    frames(30);
    EXPECT_TRUE(ends.empty());
    anim->play("jump", true);
    EXPECT_FALSE(anim->isFinished());
    frames(30);
    EXPECT_EQ(ends.size(), 1u);

    enginetest::LogCapture logs;
    EXPECT_FALSE(anim->play("fly"));
    EXPECT_TRUE(logs.contains("fly"));
    EXPECT_EQ(anim->currentState(), "jump");
}

TEST_F(AnimatorTest, GameTimeSpeedAndPause) {
    anim->play("run");
    // Three of run_0's six frames pass before the freeze and three after it. The 100 frozen ones
    // still raise the frame count, hence the change at 106.
    frames(3);
    Time::setTimeScale(0);
    frames(100);
    EXPECT_EQ(shown.size(), 1u) << "frozen while the time scale is 0";
    Time::setTimeScale(1);
    frames(3);
    EXPECT_EQ(shown.back(), "run_1@106");
    // Double speed halves six frames to three, giving 106 + 3 = 109.
    anim->setSpeed(2);
    frames(3);
    EXPECT_EQ(shown.back(), "run_2@109");
    anim->setPaused(true);
    frames(30);
    EXPECT_EQ(shown.back(), "run_2@109");
    // The pause keeps the position: its 30 frames raise the frame count but do not advance the
    // animation, so run_3 appears at 109 + 30 + 3 = 142.
    anim->setPaused(false);
    frames(3);
    EXPECT_EQ(shown.back(), "run_3@142");
}

TEST_F(AnimatorTest, CallbacksMayPlayOtherStatesAndEditListeners) {
    // When the jump ends, land in idle; the jump reports nothing more.
    anim->onAnimationEnd([this](const std::string& s) {
        if (s == "jump") anim->play("idle");
    });
    int once = 0;
    // The id is known only after registration returns, so the lambda captures the variable by
    // reference and reads it when called.
    int selfId = 0;
    selfId = anim->onFrameChanged([&](const std::string&, int) {
        ++once;
        anim->removeCallback(selfId);
        anim->onFrameChanged([&](const std::string&, int) {});  // added while dispatching
    });
    anim->play("jump");
    frames(30);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(ends, (std::vector<std::string>{"jump@24"}));
    EXPECT_EQ(shown.back(), "idle_0@24");
    // Idle began at 24 and its first picture lasts 12 frames, so the change falls at 36, within
    // the 42 frames run in total.
    frames(12);
    EXPECT_EQ(shown.back(), "idle_1@36");
}

TEST_F(AnimatorTest, StartedInsideAFrameTheFirstFrameStillGetsItsWholeLength) {
    struct Trigger : Component {
        SpriteAnimator* anim = nullptr;
        void update() override {
            if (Time::frameCount() == 5) anim->play("run");
        }
    };
    // The trigger runs before the animator in the frame loop.
    GameObject& o = scene().createObject("trigger");
    auto& t = o.addComponent<Trigger>();
    auto& late = o.addComponent<SpriteAnimator>();
    late.addState("run", {"a", "b"}, 10);
    std::vector<int64_t> changes;
    late.onFrameChanged([&](const std::string&, int) { changes.push_back(Time::frameCount()); });
    t.anim = &late;
    frames(20);
    // play() is called at frame 5 and the animator updates later in that same frame. That update
    // must not use up time of the first picture, or the changes would come at 10 and 16 instead of
    // 11 and 17.
    EXPECT_EQ(changes, (std::vector<int64_t>{5, 11, 17}));
}

TEST_F(AnimatorTest, ReplacingThePlayingStateRestartsIt) {
    anim->play("run");
    frames(8);
    // At 20 fps a picture lasts three engine frames. The new state starts at its first picture
    // although the old one was at index 1, so the second shows three frames later.
    anim->addState("run", {"sprint_0", "sprint_1"}, 20);
    EXPECT_EQ(anim->currentFrame(), "sprint_0");
    frames(3);
    EXPECT_EQ(anim->currentFrame(), "sprint_1");
    EXPECT_EQ(anim->states().size(), 3u);
}

// What a state list looks like, for comparing two animators' lists.
std::vector<std::string> describe(const SpriteAnimator& a) {
    std::vector<std::string> out;
    for (const AnimationState& s : a.states()) {
        // std::to_string writes six decimals, so 10 fps appears as 10.000000 in the expected
        // texts.
        std::string line = s.name + " " + std::to_string(s.fps) + (s.loop ? " loop:" : " once:");
        for (auto& f : s.frames) line += " " + f;
        out.push_back(line);
    }
    return out;
}

struct SharedStatesTest : EngineTest {
    // Registration comes before any parse, so that a template can name SpriteAnimator as a
    // component type.
    SharedStatesTest() { registerEngineComponents(); }
    SpriteAnimator& make(const ObjectTemplate& t) {
        GameObject* o = t.instantiate(scene());
        EXPECT_NE(o, nullptr);
        return *o->getComponent<SpriteAnimator>();
    }
};

TEST_F(SharedStatesTest, ChangingOneInstancesStatesLeavesTheOthersAndTheTemplateAlone) {
    std::string err;
    auto t = Templates::parse(R"({"name": "Flag", "components": [{"type": "SpriteAnimator", "drivesSprite": false,
        "states": [{"name": "wave", "frames": ["w0", "w1"], "fps": 10},
                   {"name": "fold", "frames": ["f0"], "fps": 5, "loop": false}]}]})",
                              "flag.json", err);
    ASSERT_TRUE(t) << err;
    // The template gives wave no loop value, and it is read as looping; fold turns looping off.
    const std::vector<std::string> original{"wave 10.000000 loop: w0 w1", "fold 5.000000 once: f0"};
    SpriteAnimator& a = make(*t);
    SpriteAnimator& b = make(*t);
    SpriteAnimator& c = make(*t);
    ASSERT_TRUE(b.play("wave"));
    a.addState("wave", {"x0"}, 20);      // replaces a state in place
    a.addState("rest", {"r0"}, 4);       // and adds one
    c.addState("fold", {"g0", "g1"}, 8, true);
    EXPECT_EQ(describe(a), (std::vector<std::string>{"wave 20.000000 loop: x0", "fold 5.000000 once: f0",
                                                     "rest 4.000000 loop: r0"}));
    EXPECT_EQ(describe(b), original);
    EXPECT_EQ(describe(c), (std::vector<std::string>{"wave 10.000000 loop: w0 w1", "fold 8.000000 loop: g0 g1"}));
    EXPECT_EQ(describe(make(*t)), original) << "a later instance gets the template's states as they were";
    // The playing instance runs on its own list still.
    EXPECT_EQ(b.currentFrame(), "w0");
    frames(7);
    EXPECT_EQ(b.currentFrame(), "w1");
    // A changed list is the instance's own from then on: changing it again touches no one else.
    b.addState("wave", {"y0"}, 30);
    EXPECT_EQ(b.currentFrame(), "y0") << "replacing the playing state restarts it";
    t.reset();  // the template goes; its instances keep their states
    c.addState("wave", {"z0"}, 12);
    EXPECT_EQ(describe(a)[0], "wave 20.000000 loop: x0");
    EXPECT_EQ(describe(b)[0], "wave 30.000000 loop: y0");
    EXPECT_EQ(describe(c)[0], "wave 12.000000 loop: z0");
}

TEST_F(SharedStatesTest, AddingAListIsAddingItsStatesOneByOne) {
    using List = std::vector<AnimationState>;
    // Each case is run through addStates and through repeated addState calls. The second result is
    // the yardstick, so no expected list is written out.
    struct Case {
        const char* what;
        List before;  // states the animator has already
        List added;
    };
    const Case cases[] = {
        {"plain list on an empty animator", {}, {{"a", {"a0"}, 10, true}, {"b", {"b0", "b1"}, 5, false}}},
        {"a name twice: the later one replaces the earlier", {},
         {{"a", {"a0"}, 10, true}, {"b", {"b0"}, 5, true}, {"a", {"a1", "a2"}, 7, false}}},
        {"a state without a frame rate", {}, {{"a", {"a0"}, -1, true}, {"b", {"b0"}, 5, true}}},
        {"onto states already there", {{"b", {"old"}, 3, true}, {"c", {"c0"}, 2, true}},
         {{"a", {"a0"}, 10, true}, {"b", {"b0"}, 5, false}}},
        {"an empty list", {{"c", {"c0"}, 2, true}}, {}},
    };
    for (const Case& c : cases) {
        GameObject& o = scene().createObject(c.what);
        auto& byList = o.addComponent<SpriteAnimator>();
        auto& oneByOne = o.addComponent<SpriteAnimator>();
        for (auto* a : {&byList, &oneByOne})
            for (auto& s : c.before) a->addState(s.name, s.frames, s.fps, s.loop);
        // The animator gets a separate copy of the list, which leaves c.added untouched for the
        // comparison at the end.
        auto shared = std::make_shared<const List>(c.added);
        byList.addStates(shared);
        for (auto& s : c.added) oneByOne.addState(s.name, s.frames, s.fps, s.loop);
        EXPECT_EQ(describe(byList), describe(oneByOne)) << c.what;
        // The list handed in is never changed, even when the animator changes its states later.
        byList.addState("a", {"changed"}, 9);
        for (size_t i = 0; i < c.added.size(); ++i) EXPECT_EQ((*shared)[i].frames, c.added[i].frames) << c.what;
    }
}

struct LongFrames : EngineTest {
    LongFrames() : EngineTest(0.5) {}
};

TEST_F(LongFrames, ALongFrameReportsEveryRoundItSkipped) {
    auto& anim = scene().createObject("a").addComponent<SpriteAnimator>();
    anim.addState("spin", {"s0", "s1", "s2"}, 10);  // 0.3 s a round
    int rounds = 0, changes = 0;
    anim.onAnimationEnd([&](const std::string&) { ++rounds; });
    anim.onFrameChanged([&](const std::string&, int) { ++changes; });
    anim.play("spin");
    frames(2);  // 0.5 s: 5 frames passed, 1 round; then 1.0 s: 10 frames, 3 rounds
    // Ten animation frames over three pictures: 10 / 3 gives three finished rounds, and the
    // remainder 1 gives s1.
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(anim.currentFrame(), "s1");
    // Skipped pictures are not reported one by one: the changes are s0 on play(), s2 after the
    // first engine frame (5 mod 3 = 2) and s1 after the second.
    EXPECT_EQ(changes, 3);
}

} // namespace
