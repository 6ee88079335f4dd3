// Scene objects: hook order, activation, lookup, deferred destruction, scene loading.
#include <algorithm>

#include "engine/Scene.h"
#include "engine_fixture.h"

using namespace eng;
using enginetest::countOf;
using enginetest::EngineTest;
using enginetest::Host;
using enginetest::Recorder;

namespace {

// Keeps the order of the log. Prefixes are passed with their colon, so "v:" does not pick up
// entries of "vc:".
std::vector<std::string> only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Shorter lists come back whole, because end() - 2 would point before their beginning.
std::vector<std::string> lastTwo(const std::vector<std::string>& v) {
    return v.size() < 2 ? v : std::vector<std::string>(v.end() - 2, v.end());
}

// The last enable/disable hook a component heard matches whether it runs.
void expectBalanced(const std::vector<std::string>& log, const std::string& id, bool shouldBeEnabled) {
    // 0 means off and 1 means on; any other value is two hooks of the same kind in a row. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    int state = 0;
    for (auto& l : log) {
        if (l == id + ":enable") ++state;
        if (l == id + ":disable") --state;
        ASSERT_GE(state, 0) << id << " heard onDisable without onEnable";
        ASSERT_LE(state, 1) << id << " heard onEnable twice";
    }
    EXPECT_EQ(state == 1, shouldBeEnabled) << id;
}

using SceneTest = EngineTest;

// ------------------------------------------------------------------ hook order

TEST_F(SceneTest, HooksRunInLifecycleOrderAndStopAfterDestroy) {
    GameObject& o = scene().createObject("o");
    o.addComponent<Recorder>(log, "a");
    // Created and enabled at once, started before the first frame hook.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
    frames(2);  // frame 1: no physics step yet (1/60 < 0.02); frame 2: one step
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:late", "a:fixed",
                                             "a:update", "a:late"}));
    log.clear();
    o.destroy();
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    frames(1);
    // Neither update nor late update appears: an object destroyed between frames gets nothing from
    // the next frame but its two closing hooks.
    EXPECT_EQ(only(log, "a:"), (std::vector<std::string>{"a:disable", "a:destroy"}));
    log.clear();
    frames(3);
    EXPECT_TRUE(log.empty());
}

// A frame of 0.05 s holds 2.5 physics steps of 0.02 s on average, so the first frame already has a
// second step.
struct StepFixture : EngineTest {
    StepFixture() : EngineTest(0.05) {}  // two or three physics steps per frame
};

TEST_F(StepFixture, ComponentsAddedMidFrameStartBeforeTheirFirstHook) {
    GameObject& o = scene().createObject("o");
    auto& a = o.addComponent<Recorder>(log, "a");
    // Keeps a's own frame hooks out of the log; its callbacks still run.
    a.logFrames = false;
    bool addedFromFixed = false, addedFromUpdate = false;
    // The hook runs on every step, so without the flag each step would add another recorder.
    a.fixedUpdateFn = [&](Recorder& r) {
        if (addedFromFixed) return;
        addedFromFixed = true;
        r.gameObject().addComponent<Recorder>(log, "f");
    };
    a.updateFn = [&](Recorder& r) {
        if (addedFromUpdate) return;
        addedFromUpdate = true;
        r.gameObject().addComponent<Recorder>(log, "u");
    };
    frames(2);
    // Added in the first physics step: started before the second step of the same frame.
    auto f = only(log, "f:");
    // ASSERT, because begin() + 4 would run past the end of a shorter list.
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(f.begin(), f.begin() + 4)),
              (std::vector<std::string>{"f:create", "f:enable", "f:start", "f:fixed"}));
    // Added in update: no update or late update in that frame; started at the next one.
    auto u = only(log, "u:");
    ASSERT_GE(u.size(), 4u);
    // The start is followed by a physics step, not by update or late, so the component really sat
    // out the rest of the frame it was added in.
    EXPECT_EQ((std::vector<std::string>(u.begin(), u.begin() + 4)),
              (std::vector<std::string>{"u:create", "u:enable", "u:start", "u:fixed"}));
}

TEST_F(SceneTest, DisabledComponentWaitsForStartUntilEnabled) {
    GameObject& o = scene().createObject("o");
    auto& a = o.addComponent<Recorder>(log, "a");
    a.logFrames = false;
    a.setEnabled(false);
    frames(3);
    // Switched off before its first frame, so three frames pass without a start.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:disable"}));
    a.setEnabled(true);
    frames(1);
    // The start was only put off: it comes once, on the first frame after the component is enabled
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:disable", "a:enable", "a:start"}));
}

// The frame loop only visits the phases a type overrides; make sure nobody is missed.
struct BaseMover : Component {
    // Null until the test sets it, and update does not check it, so it must be set before the
    // first frame.
    int* n = nullptr;
    void update() override { ++*n; }
};
struct DerivedMover : BaseMover {};  // inherits its update
struct LateOnly : Component {
    int* n = nullptr;
    void lateUpdate() override { ++*n; }
};
// An overload beside the override makes the name update ambiguous for code that takes its address,
// so a check for "does this type override update" has to cope with it.
struct Overloaded : Component {
    int* n = nullptr;
    void update() override { ++*n; }
    void update(int times) { *n += times; }
};

TEST_F(SceneTest, EveryOverriddenFrameHookIsCalledHoweverTheComponentWasAdded) {
    int derived = 0, late = 0, byPointer = 0, overloaded = 0;
    GameObject& o = scene().createObject("o");
    o.addComponent<DerivedMover>().n = &derived;
    o.addComponent<LateOnly>().n = &late;
    auto raw = std::make_unique<LateOnly>();
    // Set before the move, because afterwards raw is null.
    raw->n = &byPointer;
    o.addComponent(std::move(raw));  // as templates add them: the type is not known
    o.addComponent<Overloaded>().n = &overloaded;
    frames(3);
    // Three frames must give exactly 3 in every counter: less means a hook was missed, more means
    // one was registered twice.
    EXPECT_EQ(derived, 3);
    EXPECT_EQ(late, 3);
    EXPECT_EQ(byPointer, 3);
    EXPECT_EQ(overloaded, 3);
}

// ------------------------------------------------------------------ activation

TEST_F(SceneTest, ActivationFollowsTheHierarchy) {
    GameObject& root = scene().createObject("root");
    GameObject& mid = scene().createObject("mid", &root);
    GameObject& leaf = scene().createObject("leaf", &mid);
    GameObject& off = scene().createObject("off", &mid);
    // Switched off before the recorders are added, so off's recorder joins an object that is
    // already inactive.
    off.setActive(false);
    for (auto* o : {&root, &mid, &leaf, &off}) o->addComponent<Recorder>(log, o->name()).logFrames = false;
    EXPECT_EQ(countOf(log, "off:create"), 0u) << "a component on an inactive object is not created yet";

    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    // Switching root off reaches leaf two levels down, while leaf's own flag stays set; that flag
    // is what brings it back later.
    EXPECT_EQ(only(log, "leaf:").back(), "leaf:disable");
    frames(2);
    // No frame has run while leaf was active, so its start is still owed and comes after root is
    // switched on again.
    EXPECT_EQ(countOf(log, "leaf:start"), 0u);

    root.setActive(true);
    frames(1);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy()) << "its own flag keeps it off";
    EXPECT_EQ(countOf(log, "leaf:start"), 1u);
    EXPECT_EQ(countOf(log, "off:create"), 0u);

    // Moving under an inactive parent deactivates; moving out reactivates.
    off.setActive(true);
    // The first activation delivers the delayed create together with enable, at once and without a
    // frame.
    EXPECT_EQ(only(log, "off:"), (std::vector<std::string>{"off:create", "off:enable"}));
    // From here the answer follows the parent: leaf wakes under root, off wakes as a root object,
    // and leaf sleeps again on its return to mid.
    mid.setActive(false);
    leaf.setParent(&root);
    EXPECT_TRUE(leaf.activeInHierarchy());
    off.setParent(nullptr);
    EXPECT_TRUE(off.activeInHierarchy());
    leaf.setParent(&mid);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // At this point root and off are active, mid and leaf are not, and each log must agree with
    // its object.
    for (auto* o : {&root, &mid, &leaf, &off}) expectBalanced(log, o->name(), o->activeInHierarchy());
    // However often an object is switched or moved, its components are created once.
    EXPECT_EQ(countOf(log, "leaf:create"), 1u);
}

TEST_F(SceneTest, HookThatFlipsActivationKeepsEnableAndDisableBalanced) {
    GameObject& o = scene().createObject("o");
    auto& a = o.addComponent<Recorder>(log, "a");
    o.addComponent<Recorder>(log, "b");
    // The child checks that a change of mind in the middle of the walk also reaches objects
    // further down.
    GameObject& child = scene().createObject("child", &o);
    child.addComponent<Recorder>(log, "c");
    bool bounce = true;
    a.onDisableFn = [&](Recorder& r) {
        if (!bounce) return;
        // Cleared before the nested call and left cleared, so the plain switch-off in the second
        // half is not undone by this hook.
        bounce = false;
        r.gameObject().setActive(true);  // changes its mind while being switched off
    };
    // setActive(true) arrives from a's hook while this call is still working. The later call wins,
    // and every recorder must end up enabled, with no hook heard twice in a row.
    o.setActive(false);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_TRUE(child.activeInHierarchy());
    for (const char* id : {"a", "b", "c"}) expectBalanced(log, id, true);

    // And the other way round: switched off again while being switched on.
    bool once = true;
    a.onEnableFn = [&](Recorder& r) {
        if (!once) return;
        once = false;
        r.gameObject().setActive(false);
    };
    o.setActive(false);
    // The same nesting in the other direction: a's enable hook switches the object off, so it has
    // to end inactive.
    o.setActive(true);
    EXPECT_FALSE(o.activeInHierarchy());
    for (const char* id : {"a", "b", "c"}) expectBalanced(log, id, false);
}

// ------------------------------------------------------------------ lookup

TEST_F(SceneTest, FindByNameAndPathSkipsInactiveAndDestroyed) {
    GameObject& ui = scene().createObject("UI");
    // Created before its namesake, so a lookup by creation order alone would return this one.
    GameObject& hidden = scene().createObject("Panel", &ui);
    GameObject& panel = scene().createObject("Panel", &ui);
    GameObject& button = scene().createObject("Button", &panel);
    GameObject& label = scene().createObject("Label", &button);
    hidden.setActive(false);
    GameObject& stray = scene().createObject("Label");

    EXPECT_EQ(scene().find("UI/Panel/Button/Label"), &label);
    EXPECT_EQ(scene().find("UI/Panel"), &panel) << "an inactive namesake must not hide the active one";
    EXPECT_EQ(scene().find("Panel"), &panel);
    EXPECT_EQ(scene().find("Label"), &label) << "creation order";
    EXPECT_EQ(scene().find("UI/Missing"), nullptr);
    EXPECT_EQ(scene().find("Panel/Button"), nullptr) << "a path starts at a root";
    EXPECT_EQ(scene().findIncludingInactive("Panel"), &hidden);
    // The path is relative to ui here, so it names no root.
    EXPECT_EQ(ui.findChild("Panel/Button"), &button);

    label.destroy();
    EXPECT_EQ(scene().find("UI/Panel/Button/Label"), nullptr) << "gone for lookups at once";
    // With the first Label destroyed, the next one in creation order answers, before any frame has
    // run.
    EXPECT_EQ(scene().find("Label"), &stray);
    panel.setActive(false);
    EXPECT_EQ(scene().find("UI/Panel"), nullptr);
    // Button's own flag is still on, but its inactive parent hides it.
    EXPECT_EQ(scene().find("Button"), nullptr);
    frames(1);
    EXPECT_EQ(scene().find("Label"), &stray);
    // Six objects were created and only label was destroyed; inactive ones still count.
    EXPECT_EQ(scene().objectCount(), 5u);
}

TEST_F(SceneTest, FindByTagFollowsRetagsActivityAndDestruction) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b");
    GameObject& c = scene().createObject("c");
    a.setTag("Enemy");
    b.setTag("Enemy");
    c.setTag("Coin");
    EXPECT_EQ(scene().findWithTag("Enemy"), &a);
    EXPECT_EQ(scene().findAllWithTag("Enemy"), (std::vector<GameObject*>{&a, &b}));
    a.setActive(false);
    EXPECT_EQ(scene().findWithTag("Enemy"), &b);
    b.destroy();
    // a is inactive and b is destroyed but not yet removed: neither may be returned.
    EXPECT_EQ(scene().findWithTag("Enemy"), nullptr);
    c.setTag("Enemy");
    EXPECT_EQ(scene().findAllWithTag("Enemy"), (std::vector<GameObject*>{&c}));
    // Retagging has to take the object off its old list as well as put it on the new one.
    EXPECT_TRUE(scene().findAllWithTag("Coin").empty());
    frames(1);
    a.setActive(true);
    // a kept its tag while inactive, so it is back beside c.
    EXPECT_EQ(scene().findAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(scene().findWithTag("Untagged"), nullptr);
}

TEST_F(SceneTest, FindComponentSkipsInactiveObjects) {
    GameObject& a = scene().createObject("a");
    auto& ha = a.addComponent<Host>();
    GameObject& b = scene().createObject("b");
    auto& hb = b.addComponent<Host>();
    EXPECT_EQ(scene().findComponent<Host>(), &ha);
    a.setActive(false);
    EXPECT_EQ(scene().findComponent<Host>(), &hb);
    EXPECT_EQ(scene().findComponents<Host>().size(), 1u);
    // The search starts with the object itself, and the argument true lets it include inactive
    // ones.
    EXPECT_EQ(a.getComponentInChildren<Host>(true), &ha);
    EXPECT_EQ(a.getComponentInChildren<Host>(), nullptr);
}

namespace {
// A family of component types for lookups by type: a shared base, and an
// interface that is not a component and sits behind other data, so finding
// it means moving the pointer.
struct Shape : Component {
    // Holds the N of the concrete type, so a test can tell which kind it has been given through a
    // Shape pointer.
    int sides = 0;
};
// Not derived from Component, so reaching it from a component pointer needs a cast across the
// object, not just down to a subclass.
struct Tagged {
    virtual ~Tagged() = default;
    virtual int label() const = 0;
};
template <int N>
struct Kind : Shape {
    Kind() { sides = N; }
};
template <int N>
struct Labelled : Kind<N>, Tagged {
    double padding[3] = {};
    int label() const override { return 1000 + N; }
};

// Adds one component of each of 40 kinds, every other one labelled.
template <int... N>
void addKinds(GameObject& o, std::integer_sequence<int, N...>) {
    ((N % 2 ? (void)o.addComponent<Labelled<N>>() : (void)o.addComponent<Kind<N>>()), ...);
}
} // namespace

TEST_F(SceneTest, LookupByTypeFindsBasesAndInterfacesOfManyKinds) {
    // Many objects of many kinds, asked in turn, so answers worked out for one
    // kind are reused, and crowded out, while other kinds are asked about.
    std::vector<GameObject*> objects;
    for (int round = 0; round < 3; ++round) {
        GameObject& o = scene().createObject("o" + std::to_string(round));
        addKinds(o, std::make_integer_sequence<int, 40>{});
        objects.push_back(&o);
    }
    GameObject& plain = scene().createObject("plain");
    plain.addComponent<Host>();
    // The second pass repeats the questions after all kinds have been asked about, so remembered
    // answers must be as right as fresh ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (GameObject* o : objects) {
            std::vector<Tagged*> tagged = o->getComponents<Tagged>();
            std::vector<Shape*> shapes = o->getComponents<Shape>();
            ASSERT_EQ(shapes.size(), 40u);
            // Only the odd numbers are labelled, which is half of 40.
            ASSERT_EQ(tagged.size(), 20u);
            size_t t = 0;
            for (size_t i = 0; i < shapes.size(); ++i) {
                EXPECT_EQ(shapes[i]->sides, static_cast<int>(i));
                Component* c = o->components()[i].get();
                // The language's own dynamic_cast is the reference, for the even kinds as well,
                // where the answer is null.
                EXPECT_EQ(componentCast<Tagged>(c), dynamic_cast<Tagged*>(c)) << i;
                if (i % 2) {
                    ASSERT_LT(t, tagged.size());
                    // t moves on once per odd i, so both lists are walked in step: i = 1 pairs
                    // with t = 0 and label 1001, i = 3 with t = 1 and label 1003.
                    EXPECT_EQ(tagged[t]->label(), 1000 + static_cast<int>(i));
                    EXPECT_EQ(tagged[t], dynamic_cast<Tagged*>(c));
                    ++t;
                }
            }
            // Component 7 is a Labelled<7>, so it is found here through its base class.
            EXPECT_EQ(o->getComponent<Kind<7>>(), dynamic_cast<Kind<7>*>(o->components()[7].get()));
            EXPECT_EQ(o->getComponent<Host>(), nullptr);
        }
        EXPECT_EQ(plain.getComponent<Shape>(), nullptr);
        EXPECT_EQ(plain.getComponent<Tagged>(), nullptr);
        EXPECT_NE(plain.getComponent<Host>(), nullptr);
        EXPECT_EQ(componentCast<Tagged>(nullptr), nullptr);
        // 39 is odd, so each of the three objects holds exactly one.
        EXPECT_EQ(scene().findComponents<Labelled<39>>().size(), 3u);
    }
}

// ------------------------------------------------------------------ deferred destruction

TEST_F(SceneTest, DestroyedObjectGetsNoMoreHooksThatFrame) {
    GameObject& killer = scene().createObject("killer");
    GameObject& victim = scene().createObject("victim");
    GameObject& victimChild = scene().createObject("victimChild", &victim);
    auto& k = killer.addComponent<Recorder>(log, "k");
    victim.addComponent<Recorder>(log, "v");
    victimChild.addComponent<Recorder>(log, "vc");
    // This frame has no physics step yet, so it only gets the starts out of the way; the next one
    // has a single step.
    frames(1);
    log.clear();
    // Destroyed in the physics step, before anyone's update: no hook at all until the end.
    k.fixedUpdateFn = [&](Recorder&) {
        // destroy() sets the flag at once, although removal waits, so the check keeps later steps
        // from destroying the object again.
        if (!victim.isDestroyed()) victim.destroy();
    };
    frames(1);
    // Proves that the step took place; without it the expectations below would say nothing about
    // the order.
    ASSERT_EQ(countOf(log, "k:fixed"), 1u);
    EXPECT_EQ(only(log, "v:"), (std::vector<std::string>{"v:disable", "v:destroy"}));
    // The child gets the same two hooks and no others, although only its parent was destroyed by
    // name.
    EXPECT_EQ(only(log, "vc:"), (std::vector<std::string>{"vc:disable", "vc:destroy"}));
    EXPECT_EQ(scene().objectCount(), 1u);
    EXPECT_EQ(scene().roots(), (ObjectList{&killer}));
}

TEST_F(SceneTest, DestroyingOthersFromOnDestroyIsSafe) {
    // A dying boss takes its health bar and its minion's sword with it.
    GameObject& boss = scene().createObject("boss");
    GameObject& bar = scene().createObject("bar");
    GameObject& minion = scene().createObject("minion");
    auto& bossRec = boss.addComponent<Recorder>(log, "boss");
    bar.addComponent<Recorder>(log, "bar");
    auto& minionBody = minion.addComponent<Recorder>(log, "body");
    auto& sword = minion.addComponent<Recorder>(log, "sword");
    bool sparkDoomed = false;
    // Runs while the scene is already clearing away destroyed objects, so the requests made here
    // arrive in the middle of that work.
    bossRec.onDestroyFn = [&](Recorder&) {
        bar.destroy();
        minion.destroyComponent(sword);
        // A child created under a dying object goes with it.
        GameObject& spark = scene().createObject("spark", &boss);
        spark.addComponent<Recorder>(log, "spark");
        // Copied out now, because spark will be gone by the time the test can look.
        sparkDoomed = spark.isDestroyed();
    };
    frames(1);
    log.clear();
    boss.destroy();
    // One frame is enough: what the dying boss asked for is carried out in the same clean-up, not
    // in the next frame's.
    frames(1);
    // They lived through the frame, then heard both hooks once.
    EXPECT_EQ(lastTwo(only(log, "bar:")), (std::vector<std::string>{"bar:disable", "bar:destroy"}));
    EXPECT_EQ(lastTwo(only(log, "sword:")), (std::vector<std::string>{"sword:disable", "sword:destroy"}));
    EXPECT_EQ(countOf(log, "bar:destroy"), 1u);
    EXPECT_TRUE(sparkDoomed);
    EXPECT_TRUE(only(log, "spark:").empty()) << "components added to a dying object never start";
    // boss, bar and spark are gone, and minion has lost only its sword.
    EXPECT_EQ(scene().objectCount(), 1u);
    EXPECT_EQ(scene().find("minion"), &minion);
    EXPECT_EQ(minion.getComponent<Recorder>(), &minionBody);
    EXPECT_EQ(minion.components().size(), 1u);
    log.clear();
    frames(2);
    // minion's other component still gets one update in each of the two frames.
    EXPECT_EQ(countOf(log, "body:update"), 2u);
    EXPECT_TRUE(only(log, "sword:").empty());
    EXPECT_TRUE(only(log, "bar:").empty());
}

TEST_F(SceneTest, ComponentDestroyedAlongsideItsObjectOrTwice) {
    GameObject& o = scene().createObject("o");
    auto& a = o.addComponent<Recorder>(log, "a");
    auto& b = o.addComponent<Recorder>(log, "b");
    a.logFrames = b.logFrames = false;
    // a's onDestroy removes b, which is going anyway.
    a.onDestroyFn = [&](Recorder& r) { r.gameObject().destroyComponent(b); };
    // Asking twice must count once. Only a is named here; b is added to the removals by a's own
    // onDestroy.
    o.destroyComponent(a);
    o.destroyComponent(a);
    frames(1);
    EXPECT_EQ(countOf(log, "a:destroy"), 1u);
    EXPECT_EQ(countOf(log, "b:destroy"), 1u);
    EXPECT_TRUE(o.components().empty());

    // The same entanglement with the whole object going: d is named by c's hook and is also
    // leaving with p, and must still hear onDestroy once.
    GameObject& p = scene().createObject("p");
    auto& c = p.addComponent<Recorder>(log, "c");
    auto& d = p.addComponent<Recorder>(log, "d");
    c.onDestroyFn = [&](Recorder& r) { r.gameObject().destroyComponent(d); };
    p.destroy();
    frames(1);
    EXPECT_EQ(countOf(log, "c:destroy"), 1u);
    EXPECT_EQ(countOf(log, "d:destroy"), 1u);
    // What remains is o, which stays alive without any components.
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(SceneTest, DestroyInsideDelayedCallIsSafe) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b");
    auto& ha = a.addComponent<Host>();
    auto& hb = b.addComponent<Host>();
    int bFired = 0;
    // Both calls have the same delay and this one is registered first, so it runs while b's call
    // is due on that very frame.
    ha.invoke("kill", 0.1f, [&] {
        // Destruction is deferred, so the lambda and the component that owns the call still exist
        // when the next line runs.
        a.destroy();  // itself
        b.destroy();  // and another with a call due in the same frame
    });
    hb.invoke("late", 0.1f, [&] { ++bFired; });
    runFor(0.5);
    EXPECT_EQ(bFired, 0) << "a call on a destroyed object must not fire";
    EXPECT_EQ(scene().objectCount(), 0u);
    // b's call must be dropped from the list as well, not just skipped.
    EXPECT_EQ(scene().scheduler().pendingCallCount(), 0u);
}

// ------------------------------------------------------------------ scene systems

std::vector<std::string>* g_systemTrace = nullptr;
struct EarlySystem : SceneSystem {
    // The lower order runs first, so once both systems exist this one comes before LateSystem's
    // 50.
    int order() const override { return -50; }
    void update() override { g_systemTrace->push_back("early"); }
};
struct LateSystem : SceneSystem {
    int order() const override { return 50; }
    void update() override {
        g_systemTrace->push_back("late");
        // Asked for in each update, but created only the first time: the trace shows one "early"
        // per frame.
        scene_->system<EarlySystem>();  // created while the systems are being run
    }
};

TEST_F(SceneTest, SystemCreatedDuringAPhaseRunsOnceAndInOrderAfterwards) {
    std::vector<std::string> trace;
    g_systemTrace = &trace;
    scene().system<LateSystem>();
    frames(2);
    // In frame 1 "early" is born during the phase and runs after "late"; from frame 2 on it takes
    // its place in front.
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "early", "early", "late"}));
    // The trace is a local of this test, so the global must not keep pointing at it.
    g_systemTrace = nullptr;
}

// ------------------------------------------------------------------ scene loading

struct Marker : Component {
    explicit Marker(int* destroyed = nullptr) : destroyed(destroyed) {}
    // May be null, in which case nothing is counted. The target has to outlive the scene, because
    // it is written during destruction.
    int* destroyed;
    void onDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    int oldDestroyed = 0;
    engine.registerScene("level", [](Scene& s) { s.createObject("levelRoot"); });
    engine.registerScene("start", [&](Scene& s) { s.createObject("startRoot").addComponent<Marker>(&oldDestroyed); });
    engine.loadScene("start");  // before the first frame: at once
    EXPECT_EQ(scene().name(), "start");

    auto& rec = scene().createObject("switcher").addComponent<Recorder>(log, "s");
    // This component belongs to the scene being left, so rec must not be used once the frame has
    // ended.
    rec.updateFn = [&](Recorder&) { engine.loadScene("level"); };
    frames(1);
    EXPECT_EQ(countOf(log, "s:late"), 1u) << "the rest of the frame runs on the old scene";
    // The old scene's objects hear onDestroy as part of the switch, within the same frame.
    EXPECT_EQ(oldDestroyed, 1);
    // scene() is called afresh here, since a reference taken before the frame would mean the old
    // scene.
    EXPECT_NE(scene().find("levelRoot"), nullptr);
    EXPECT_EQ(scene().name(), "level");
}

TEST_F(SceneTest, LoadSceneNowInsideAHookIsDeferred) {
    engine.registerScene("next", [](Scene& s) { s.createObject("nextRoot"); });
    auto& rec = scene().createObject("x").addComponent<Recorder>(log, "x");
    // Switching on the spot would destroy the component whose update is still running, so inside a
    // hook the call behaves like loadScene.
    rec.updateFn = [&](Recorder&) { engine.loadSceneNow("next"); };
    frames(1);
    EXPECT_EQ(countOf(log, "x:late"), 1u);
    EXPECT_EQ(countOf(log, "x:destroy"), 1u);
    EXPECT_NE(scene().find("nextRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    int built = 0;
    engine.registerScene(
        "big", [&](Scene& s) { ++built; s.createObject("bigRoot"); },
        [](int step) { return (step + 1) / 4.f; });  // four frames of work
    scene().createObject("oldRoot");
    auto load = engine.loadSceneAsync("big");
    // Set before the first frame, so finished work alone cannot trigger the switch.
    load->allowActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seen.push_back(load->progress());
    }
    // Work counts for nine tenths of the progress. The steps report 0.25, 0.5, 0.75 and 1, which
    // show as 0.225, 0.45, 0.675 and 0.9.
    EXPECT_FLOAT_EQ(seen[0], 0.225f);
    EXPECT_FLOAT_EQ(seen[1], 0.45f);
    EXPECT_FLOAT_EQ(seen[3], 0.9f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    frames(20);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    // The build function belongs to activation, not to loading, so it has not run after 24 frames.
    EXPECT_EQ(built, 0);
    EXPECT_NE(scene().find("oldRoot"), nullptr);

    load->allowActivation = true;
    // The first frame after permission builds the new scene, switches to it and marks the load
    // done.
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene().name(), "big");
    EXPECT_EQ(scene().find("oldRoot"), nullptr);
    frames(3);
    // The finished load must not be carried out again on later frames.
    EXPECT_EQ(built, 1);
}

TEST_F(SceneTest, AsyncLoadOfUnknownSceneIsDoneAndLogged) {
    enginetest::LogCapture logs;
    auto load = engine.loadSceneAsync("nowhere");
    // The handle is usable and already done, so code that waits for it does not wait for ever.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(logs.contains("nowhere"));
    frames(2);
    // A failed load leaves the current scene in place.
    EXPECT_EQ(scene().name(), "Empty");
}

} // namespace

TEST_F(SceneTest, IdsFindLiveObjectsThroughManyDeletions) {
    // Enough objects die that the id list is swept; the rest are still found by id.
    std::vector<uint64_t> ids;
    // Only ids are kept, because pointers to the destroyed objects would dangle after the frame.
    for (int i = 0; i < 50; ++i) ids.push_back(scene().createObject("o" + std::to_string(i)).id());
    // Every fifth object stays: 10 live and 40 die, spread through the list so that survivors have
    // gaps on both sides.
    for (int i = 0; i < 50; ++i)
        if (i % 5 != 0) scene().findById(ids[i])->destroy();
    EXPECT_EQ(scene().findById(ids[1]), nullptr) << "gone for lookups at once";
    frames(1);
    // Created after the sweep, to show that the shortened list still takes new entries.
    const uint64_t later = scene().createObject("later").id();
    for (int i = 0; i < 50; ++i) {
        GameObject* o = scene().findById(ids[i]);
        if (i % 5 == 0) {
            // ASSERT, because the next line reads through the pointer.
            ASSERT_NE(o, nullptr) << i;
            EXPECT_EQ(o->name(), "o" + std::to_string(i));
        } else {
            EXPECT_EQ(o, nullptr) << i;
        }
    }
    ASSERT_NE(scene().findById(later), nullptr);
    EXPECT_EQ(scene().findById(later)->name(), "later");
    EXPECT_EQ(scene().findById(later + 1), nullptr);
    EXPECT_EQ(scene().findById(0), nullptr);
}

TEST_F(SceneTest, TagListsBelongToTheirScene) {
    // Built directly, without the engine, so two scenes are alive at once and use the same tag
    // text.
    Scene other("Other");
    GameObject& here = scene().createObject("here");
    GameObject& there = other.createObject("there");
    here.setTag("Shared");
    there.setTag("Shared");
    EXPECT_EQ(scene().findAllWithTag("Shared"), (std::vector<GameObject*>{&here}));
    EXPECT_EQ(other.findAllWithTag("Shared"), (std::vector<GameObject*>{&there}));
    EXPECT_EQ(other.findWithTag("NeverUsedAnywhere"), nullptr);
    // Uses a tag that only one scene has seen; asking the other for it gives null, just as for a
    // tag nobody has used.
    there.setTag("OnlyThere");
    EXPECT_EQ(scene().findWithTag("OnlyThere"), nullptr);
    EXPECT_EQ(other.findWithTag("OnlyThere"), &there);
    EXPECT_TRUE(other.findAllWithTag("Shared").empty());
    EXPECT_TRUE(there.compareTag("OnlyThere"));
    EXPECT_EQ(here.tag(), "Shared");
}

namespace {
// 64 is more than plain new guarantees on common platforms, so the component storage has to honour
// alignas itself.
struct alignas(64) Aligned : Component {
    char bytes[40] = {};
};
struct Large : Component {
    char bytes[5000] = {};
};
} // namespace

TEST_F(SceneTest, ComponentsOfEverySizeAndAlignmentGetTheirOwnMemory) {
    GameObject& o = scene().createObject("o");
    std::vector<Aligned*> aligned;
    std::vector<Large*> large;
    // Adding small and large in turn puts different sizes next to each other. The pointers are
    // kept while more are added, so existing components may not move.
    for (int i = 0; i < 8; ++i) {
        aligned.push_back(&o.addComponent<Aligned>());
        large.push_back(&o.addComponent<Large>());
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned[i]) % 64, 0u) << i;
        // Each component gets its own value, 0 to 7 for the small ones and 100 to 107 for the
        // large, so an overlap would also show whose bytes were overwritten.
        std::fill(std::begin(aligned[i]->bytes), std::end(aligned[i]->bytes), static_cast<char>(i));
        std::fill(std::begin(large[i]->bytes), std::end(large[i]->bytes), static_cast<char>(100 + i));
    }
    // A separate loop after all the writing: checked right after its own fill, a block could not
    // yet show damage done by a later one.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(std::all_of(std::begin(aligned[i]->bytes), std::end(aligned[i]->bytes),
                                [i](char c) { return c == static_cast<char>(i); }));
        EXPECT_TRUE(std::all_of(std::begin(large[i]->bytes), std::end(large[i]->bytes),
                                [i](char c) { return c == static_cast<char>(100 + i); }));
    }
}
