// Physics layer: bodies, colliders, contact delivery, layers and queries,
// driven through a headless engine one fixed step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Time.h"

using namespace eng;

namespace {

// One callback as it was heard. The other object's name is copied, so a record can still be read
// after that object has been destroyed.
struct Event {
    std::string kind;   // "enter", "stay", "exit", "tenter", "tstay", "texit"
    std::string other;  // the other object's name
    // The world's step count at the moment of the call; comparing these shows which callbacks came
    // in the same step. Records built by hand outside the log carry 0 here.
    int64_t step;
};

// Writes down every contact callback its object hears; optional hooks act inside them.
class ContactLog : public Component {
public:
    // Solid and trigger callbacks share this list in the order they arrived, so front() is the
    // first thing heard and back() the last.
    std::vector<Event> events;
    // Filled by the solid callbacks alone, exits included, so an index here does not match one in
    // events once a trigger has been heard. The copies still hold pointers to the other side,
    // which must be alive when a test reads through them.
    std::vector<Collision2D> collisions;
    // Called after the record is written, so a hook that looks at the log finds its own event
    // there. An unset hook is skipped, since calling an empty std::function throws.
    std::function<void(const std::string& kind, GameObject& other)> onEvent;

    // Each comparison adds 0 or 1, so this counts one kind over all partners; the overload with a
    // name narrows it to one partner. Objects that share a name, such as tiled ground pieces, are
    // counted together.
    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }
    int count(const std::string& kind, const std::string& other) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind && e.other == other;
        return n;
    }
    void onCollisionEnter(const Collision2D& c) override { note("enter", c); }
    void onCollisionStay(const Collision2D& c) override { note("stay", c); }
    void onCollisionExit(const Collision2D& c) override { note("exit", c); }
    void onTriggerEnter(Collider2D& o) override { noteTrigger("tenter", o); }
    void onTriggerStay(Collider2D& o) override { noteTrigger("tstay", o); }
    void onTriggerExit(Collider2D& o) override { noteTrigger("texit", o); }

private:
    int64_t stepNow() const { return scene().system<PhysicsWorld>().stepCount(); }
    // The order matters: name and step are stored before the hook runs, because hooks in these
    // tests destroy objects, change shapes and switch colliders off.
    void note(const char* kind, const Collision2D& c) {
        events.push_back({kind, c.gameObject->name(), stepNow()});
        collisions.push_back(c);
        if (onEvent) onEvent(kind, *c.gameObject);
    }
    // The name comes from the collider's own object, so a sensor on a child is logged as the child
    // ("Feet") and not as the parent whose body carries it.
    void noteTrigger(const char* kind, Collider2D& o) {
        events.push_back({kind, o.gameObject().name(), stepNow()});
        if (onEvent) onEvent(kind, o.gameObject());
    }
};

// Sets the x velocity every physics step, like a walking enemy.
class Walker : public Component {
public:
    // Units per second along x; a negative speed walks left.
    float speed = 3;
    // The speed is written again in each fixed step, so a velocity of zero read after a frame is
    // the solver's answer to an obstacle, not a walker that has stopped trying. An object with no
    // body is left alone.
    void fixedUpdate() override {
        if (auto* rb = gameObject().getComponent<Rigidbody2D>()) rb->setVelocityX(speed);
    }
};

// GoogleTest builds a new fixture for each test, so every test starts with its own engine. Tests
// with several cases load an empty scene between them to get the same fresh start.
class PhysicsTest : public ::testing::Test {
protected:
    // makeConfig is static because it runs while the engine member is still being built, before
    // the fixture itself is complete.
    PhysicsTest() : engine(makeConfig()) {}
    static EngineConfig makeConfig() {
        EngineConfig c;
        c.headless = true;
        c.virtualFrameSeconds = Time::kFixedDeltaTime;  // one physics step per frame
        return c;
    }

    // Looked up on each call, as is the world below, because loading a scene replaces what it
    // refers to. A reference kept across loadSceneNow would point at the old scene.
    Scene& scene() { return engine.scene(); }
    PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }
    // One frame is one step of 0.02 s, so 50 steps make a second. The distances and speeds
    // expected below are worked out from that: 1 unit per second for 10 steps is 0.2 units.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }

    // Without a Rigidbody2D the collider gets a static body of its own, which the body counts
    // below include. The position is the centre and the size is the full extent: a box at y 0 with
    // height 1 has its top at 0.5.
    GameObject& staticBox(const std::string& name, Vec2 pos, Vec2 size) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider2D>(size);
        return o;
    }
    // The body is added before the collider, so the collider belongs to it from the start. With
    // rotation fixed the box stays upright, and a unit box resting on a top at 0.5 has its centre
    // at 1.0.
    GameObject& dynamicBox(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(pos);
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setFixedRotation(true);
        o.addComponent<BoxCollider2D>(size);
        return o;
    }
    Engine engine;
};

// ------------------------------------------------------------ delivery order

TEST_F(PhysicsTest, EnterStayExitArriveOnceInOrderOnBothSides) {
    GameObject& ground = staticBox("Ground", {0, 0}, {10, 1});
    // The bottom starts at 1.5 - 0.5 = 1.0 and the ground's top is at 0.5. That fall takes about
    // 0.32 s, or 16 steps, and the rest of the 60 are spent lying still.
    GameObject& box = dynamicBox("Box", {0, 1.5f});
    auto& boxLog = box.addComponent<ContactLog>();
    auto& groundLog = ground.addComponent<ContactLog>();

    steps(60);  // falls 0.5 and rests
    ASSERT_EQ(boxLog.count("enter"), 1);
    ASSERT_EQ(groundLog.count("enter"), 1);
    const int64_t enterStep = boxLog.events.front().step;
    EXPECT_EQ(boxLog.events.front().kind, "enter");
    EXPECT_EQ(boxLog.events.front().other, "Ground");
    EXPECT_EQ(groundLog.events.front().other, "Box");

    // Seen from the box: the ground pushes up; seen from the ground, down.
    const Collision2D& c = boxLog.collisions.front();
    EXPECT_NEAR(c.normal.x, 0, 1e-5);
    EXPECT_NEAR(c.normal.y, 1, 1e-5);
    // The ground has a collider but no Rigidbody2D, so there is no body component to report on the
    // other side.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.ownRigidbody, box.getComponent<Rigidbody2D>());
    EXPECT_EQ(c.collider, ground.getComponent<BoxCollider2D>());
    // A flat face lying on a flat face touches at two points, one at each end of the overlap.
    EXPECT_EQ(c.contactCount, 2);
    EXPECT_GT(c.relativeVelocity.y, 0);  // the ground "comes up" at the falling box
    EXPECT_NEAR(groundLog.collisions.front().normal.y, -1, 1e-5);
    EXPECT_EQ(groundLog.collisions.front().rigidbody, box.getComponent<Rigidbody2D>());

    // Lift it clear: exactly one exit, after a stay for every step in between.
    box.transform().setPosition(Vec2{0, 5});
    steps(3);
    for (ContactLog* log : {&boxLog, &groundLog}) {
        ASSERT_EQ(log->count("exit"), 1);
        EXPECT_EQ(log->events.back().kind, "exit");
        const int64_t exitStep = log->events.back().step;
        // Enter and exit take a step each and every step between them brings one stay: an enter at
        // step 17 and an exit at step 61 would leave 43 stays, for steps 18 to 60.
        EXPECT_EQ(log->count("stay"), exitStep - enterStep - 1);
        // Skips the enter at the front and the exit at the back. Event i must carry step enterStep
        // + i, so a missed step or a doubled stay shows up as a shift.
        for (size_t i = 1; i + 1 < log->events.size(); ++i) {
            EXPECT_EQ(log->events[i].kind, "stay");
            EXPECT_EQ(log->events[i].step, enterStep + static_cast<int64_t>(i));
        }
    }
    EXPECT_EQ(world().touchingPairCount(), 0);
}

TEST_F(PhysicsTest, TriggersAndSolidsUseTheirOwnHooks) {
    struct Case {
        bool moverTrigger, zoneTrigger;
        bool passesThrough;
    };
    // All four combinations of the two flags: the pair is solid only when neither side is a
    // trigger, and one trigger is enough to let the mover through.
    for (const Case& k : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "mover trigger " << k.moverTrigger << ", zone trigger " << k.zoneTrigger);
        engine.registerScene("case", [](Scene&) {});
        // Loading the empty scene drops the objects of the case before, so names, body counts and
        // contacts start from nothing. References taken in an earlier round must not be used after
        // this.
        engine.loadSceneNow("case");
        GameObject& zone = staticBox("Zone", {0, 0}, {4, 1});
        zone.getComponent<BoxCollider2D>()->setTrigger(k.zoneTrigger);
        GameObject& mover = dynamicBox("Mover", {0, 2});
        mover.getComponent<BoxCollider2D>()->setTrigger(k.moverTrigger);
        auto& log = mover.addComponent<ContactLog>();
        auto& zoneLog = zone.addComponent<ContactLog>();
        // 80 steps are 1.6 s. A mover that passes through falls more than 12 units in that time,
        // well below the -3 checked next, while a solid one has long come to rest.
        steps(80);
        if (k.passesThrough) {
            EXPECT_LT(mover.transform().position().y, -3);
            for (ContactLog* l : {&log, &zoneLog}) {
                EXPECT_EQ(l->count("tenter"), 1);
                EXPECT_EQ(l->count("texit"), 1);
                EXPECT_GT(l->count("tstay"), 0);
                EXPECT_EQ(l->count("enter") + l->count("stay") + l->count("exit"), 0);
            }
            EXPECT_EQ(log.events.front().kind, "tenter");
            EXPECT_EQ(log.events.back().kind, "texit");
        } else {
            EXPECT_NEAR(mover.transform().position().y, 1, 0.02);
            EXPECT_EQ(log.count("enter"), 1);
            EXPECT_EQ(log.count("tenter"), 0);
            EXPECT_EQ(zoneLog.count("enter"), 1);
        }
    }
}

// ------------------------------------------------------------ changes in callbacks

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideEnterIsSafeAndEndsItsCallbacks) {
    GameObject& ground = staticBox("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.addComponent<ContactLog>();
    // Two coins land at once; the ground eats whatever touches it and spawns a
    // new falling box in its place, all inside the callback.
    std::vector<GameObject*> coins;
    // The coins start at x -1 and 1 with their bottoms 0.05 above the ground, a drop of about five
    // steps, so both land within the ten steps run below.
    for (int i = 0; i < 2; ++i) {
        GameObject& coin = dynamicBox("Coin" + std::to_string(i), {static_cast<float>(i) * 2 - 1, 1.05f});
        coin.addComponent<ContactLog>();
        coins.push_back(&coin);
    }
    int spawned = 0;
    groundLog.onEvent = [&](const std::string& kind, GameObject& other) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // Without it the ground would also eat the boxes it spawns, and each landing would spawn
        // another.
        if (kind != "enter" || other.name().rfind("Coin", 0) != 0) return;
        other.destroy();
        // The position is read after destroy(), so the test relies on the object staying readable
        // until the callback is over. The number in the name follows delivery order, so Spawn0 may
        // stand in for either coin.
        GameObject& fresh = dynamicBox("Spawn" + std::to_string(spawned++), {other.transform().position().x, 3});
        fresh.addComponent<ContactLog>();
    };
    steps(10);
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(scene().find("Coin0"), nullptr);
    EXPECT_EQ(groundLog.count("exit", "Coin0"), 1);
    EXPECT_EQ(groundLog.count("exit", "Coin1"), 1);
    // The pair went from enter straight to exit; a stay here would mean that the destroyed coin
    // was still being treated as touching.
    EXPECT_EQ(groundLog.count("stay", "Coin0"), 0);
    // The spawned boxes fall from 3 to 1, which takes about 32 steps, so 60 more leave them at
    // rest.
    steps(60);
    // The spawned boxes landed and stay (they are not coins).
    EXPECT_EQ(groundLog.count("enter", "Spawn0"), 1);
    EXPECT_EQ(groundLog.count("enter", "Spawn1"), 1);
    EXPECT_EQ(groundLog.count("exit", "Spawn0"), 0);
    EXPECT_NEAR(scene().find("Spawn0")->transform().position().y, 1, 0.02);
}

TEST_F(PhysicsTest, ObjectDestroyedDuringDeliveryHearsNothingMoreAndPartnersGetExits) {
    // A box lands across two grounds at once; its first enter destroys it.
    GameObject& left = staticBox("Left", {-1, 0}, {2, 1});
    // The two grounds meet at x 0 and the box, 2 wide and centred there, covers one unit of each,
    // so both pairs begin in the same step.
    GameObject& right = staticBox("Right", {1, 0}, {2, 1});
    auto& leftLog = left.addComponent<ContactLog>();
    auto& rightLog = right.addComponent<ContactLog>();
    GameObject& box = dynamicBox("Box", {0, 1.05f}, {2, 1});
    // The box's logs die with it, so what they hear is copied out.
    std::vector<std::string> firstHeard, secondHeard;
    auto& boxLog = box.addComponent<ContactLog>();
    auto& second = box.addComponent<ContactLog>();  // a later component on the same object
    // The box is destroyed from the first component's hook. The second component, whose turn would
    // come next on the same object, must then hear nothing.
    boxLog.onEvent = [&](const std::string& kind, GameObject& other) {
        firstHeard.push_back(kind + ":" + other.name());
        box.destroy();
    };
    second.onEvent = [&](const std::string& kind, GameObject&) { secondHeard.push_back(kind); };
    steps(10);
    ASSERT_EQ(firstHeard.size(), 1u);
    EXPECT_TRUE(secondHeard.empty());
    // The ground the box heard about saw it arrive and leave; the other one's
    // pair was never announced, so it ends silently.
    ContactLog& heard = firstHeard.front() == "enter:Left" ? leftLog : rightLog;
    // Which ground is delivered first is not fixed by the test, so the roles are read from what
    // the box heard. If it heard "enter:Left", the left ground must have a full record and the
    // right one an empty record.
    ContactLog& unheard = &heard == &leftLog ? rightLog : leftLog;
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0].kind, "enter");
    EXPECT_EQ(heard.events[1].kind, "exit");
    // The partner's exit comes in the same step as the enter that destroyed the box, not a step
    // later.
    EXPECT_EQ(heard.events[0].step, heard.events[1].step);
    EXPECT_TRUE(unheard.events.empty());
    EXPECT_EQ(world().touchingPairCount(), 0);
    steps(2);
    EXPECT_EQ(scene().find("Box"), nullptr);
}

TEST_F(PhysicsTest, ObjectDestroyedByAnotherPairsCallbackEndsItsOtherPairsThatStep) {
    // A box rests on the ground; a coin lands on the box and destroys it. The
    // ground-box pair may be delivered before or after the coin's, so both
    // orders are run (by creating the coin first or last).
    for (bool coinFirst : {false, true}) {
        SCOPED_TRACE(coinFirst ? "coin created first" : "coin created last");
        engine.registerScene("case", [](Scene&) {});
        engine.loadSceneNow("case");
        // With a null pointer here the coin is created after the box further down, which swaps the
        // order of creation between the two rounds.
        GameObject* coin = coinFirst ? &dynamicBox("Coin", {0, 6}, {0.5f, 0.5f}) : nullptr;
        GameObject& ground = staticBox("Ground", {0, 0}, {10, 1});
        auto& groundLog = ground.addComponent<ContactLog>();
        dynamicBox("Box", {0, 1.05f});
        if (!coin) coin = &dynamicBox("Coin", {0, 6}, {0.5f, 0.5f});
        auto& coinLog = coin->addComponent<ContactLog>();
        // -1 stands for "the coin never met the box". The assertion after the steps stops the test
        // in that case, before the comparisons could pass or fail for the wrong reason.
        int64_t destroyedAt = -1;
        coinLog.onEvent = [&](const std::string& kind, GameObject& other) {
            if (kind == "enter" && other.name() == "Box") {
                other.destroy();
                destroyedAt = world().stepCount();
            }
        };
        // The coin's bottom falls from 5.75 to the box's top at 1.5 in about 47 steps. With the
        // box gone it has one more unit to fall to the ground, about 23 steps, so 80 are enough
        // for both landings.
        steps(80);
        ASSERT_GE(destroyedAt, 0);
        ASSERT_EQ(groundLog.count("exit", "Box"), 1);
        // The ground heard the box leave in the very step it was destroyed, and nothing after.
        int64_t lastBoxStep = -1, exitStep = -1;
        // Keeps the step of the last event of any kind about the box, and the step of its exit.
        // When both equal destroyedAt, the ground heard nothing about the box in a later step.
        for (const Event& e : groundLog.events) {
            if (e.other != "Box") continue;
            lastBoxStep = e.step;
            if (e.kind == "exit") exitStep = e.step;
        }
        EXPECT_EQ(exitStep, destroyedAt);
        EXPECT_EQ(lastBoxStep, destroyedAt);
        EXPECT_EQ(coinLog.count("exit", "Box"), 1);
        EXPECT_EQ(scene().find("Box"), nullptr);
        // With the box gone the coin fell on to the ground.
        EXPECT_EQ(coinLog.count("enter", "Ground"), 1);
    }
}

TEST_F(PhysicsTest, ChangingBodiesAndCollidersInsideCallbacksIsSafe) {
    // A pad that, when stepped on, switches itself off, freezes the visitor,
    // puts a new falling crate into the world and gives itself a body.
    GameObject& ground = staticBox("Ground", {0, -2}, {20, 1});
    GameObject& pad = staticBox("Pad", {0, 0}, {2, 1});
    auto* padBox = pad.getComponent<BoxCollider2D>();
    // A trigger, so the visitor sinks into the pad and is not held up by it. Its bottom starts at
    // 0.55, just above the pad's top at 0.5.
    padBox->setTrigger(true);
    auto& padLog = pad.addComponent<ContactLog>();
    GameObject& visitor = dynamicBox("Visitor", {0, 1.05f});
    auto& visitorLog = visitor.addComponent<ContactLog>();
    padLog.onEvent = [&](const std::string& kind, GameObject& other) {
        // The changes below end the contact and so bring a "texit" to this same hook. Answering
        // only the first kind keeps them from running twice and adding a second crate.
        if (kind != "tenter") return;
        // Ends the very contact whose callback is running, and the counts below still expect one
        // exit on each side.
        padBox->setEnabled(false);
        other.getComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
        // At x 3 the crate is clear of the pad, which spans -1 to 1. It falls to the lower ground,
        // whose top is at -1.5, and so rests with its centre at -1.
        GameObject& crate = dynamicBox("Crate", {3, 0});
        crate.addComponent<ContactLog>();
        // The pad gains a body while its one collider is switched off. The last check of the test
        // is that this does not bring the collider back into the simulation.
        pad.addComponent<Rigidbody2D>(BodyType::Kinematic);
        other.getComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    };
    steps(30);
    EXPECT_EQ(padLog.count("tenter"), 1);
    EXPECT_EQ(padLog.count("texit"), 1);
    EXPECT_EQ(visitorLog.count("tenter"), 1);
    EXPECT_EQ(visitorLog.count("texit"), 1);
    EXPECT_EQ(visitor.getComponent<Rigidbody2D>()->bodyType(), BodyType::Static);
    // Compared without a tolerance after 60 more steps: a static body must not drift at all.
    const float frozenY = visitor.transform().position().y;
    GameObject* crate = scene().find("Crate");
    ASSERT_NE(crate, nullptr);
    steps(60);
    EXPECT_EQ(visitor.transform().position().y, frozenY);
    EXPECT_NEAR(crate->transform().position().y, -1, 0.02);  // landed on the ground
    EXPECT_EQ(crate->getComponent<ContactLog>()->count("enter", ground.name()), 1);
    EXPECT_NE(pad.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_FALSE(padBox->inSimulation());
}

TEST_F(PhysicsTest, DeactivatingOrDestroyingABodyEndsAllItsContacts) {
    GameObject& ground = staticBox("Ground", {0, 0}, {20, 1});
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& player = dynamicBox("Player", {0, 1.05f});
    GameObject& feet = scene().createObject("Feet", &player);
    // The sensor straddles the player's lower edge. With the player resting at 1.0 it spans y 0.4
    // to 0.6, across the ground's top at 0.5, so it touches whenever the player stands.
    feet.transform().setLocalPosition({0, -0.5f, 0});
    auto& feetBox = feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f});
    feetBox.setTrigger(true);
    steps(20);
    ASSERT_EQ(groundLog.count("enter", "Player"), 1);
    ASSERT_EQ(groundLog.count("tenter", "Feet"), 1);
    // One body for the ground and one for the player. The sensor rides on the player's body, so
    // switching the player off later takes the count to 1 and ends both contacts together.
    EXPECT_EQ(world().bodyCount(), 2);

    player.setActive(false);
    steps(1);
    EXPECT_EQ(groundLog.count("exit", "Player"), 1);
    EXPECT_EQ(groundLog.count("texit", "Feet"), 1);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_FALSE(feetBox.inSimulation());

    player.setActive(true);
    steps(2);
    // The sensor finds its way back to the parent's body after reactivation and does not end up
    // with a static body of its own.
    EXPECT_EQ(feetBox.attachedRigidbody(), player.getComponent<Rigidbody2D>());
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_EQ(groundLog.count("enter", "Player"), 2);
    EXPECT_EQ(groundLog.count("tenter", "Feet"), 2);

    // Switching the body out of the simulation ends the contacts too; back in, they return.
    auto* rb = player.getComponent<Rigidbody2D>();
    rb->setSimulated(false);
    steps(2);
    EXPECT_EQ(groundLog.count("exit", "Player"), 2);
    EXPECT_EQ(groundLog.count("texit", "Feet"), 2);
    rb->setSimulated(true);
    steps(2);
    EXPECT_EQ(groundLog.count("enter", "Player"), 3);

    // Destroyed from outside any callback: the ground hears the exits, and the
    // player's own object hears nothing more.
    auto& playerLog = player.addComponent<ContactLog>();
    steps(1);
    // Taken before the destruction to show that the player's log did hear contacts. Without it, an
    // empty list afterwards could simply mean that the log never worked.
    const size_t heard = playerLog.events.size();
    player.destroy();
    std::vector<Event> after;
    // Set after destroy(), so it catches only what is delivered from then on. It writes to a local
    // list because the log itself goes away with the player.
    playerLog.onEvent = [&](const std::string& kind, GameObject& o) { after.push_back({kind, o.name(), 0}); };
    steps(2);
    EXPECT_EQ(groundLog.count("exit", "Player"), 3);
    EXPECT_EQ(groundLog.count("texit", "Feet"), 3);
    EXPECT_TRUE(after.empty());
    EXPECT_GT(heard, 0u);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(world().touchingPairCount(), 0);
}

TEST_F(PhysicsTest, DisablingAColliderOrItsObjectDeliversExitAndEnablingEntersAgain) {
    GameObject& ground = staticBox("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& sensorObj = staticBox("Zone", {0, 1}, {2, 2});
    auto* zone = sensorObj.getComponent<BoxCollider2D>();
    zone->setTrigger(true);
    // The zone spans y 0 to 2, so the box starts inside it and is still inside when it rests at
    // 1.0. That gives exactly one trigger enter alongside the landing.
    GameObject& box = dynamicBox("Box", {0, 1.5f});
    auto& boxLog = box.addComponent<ContactLog>();
    steps(40);
    ASSERT_EQ(boxLog.count("enter"), 1);
    ASSERT_EQ(boxLog.count("tenter"), 1);

    zone->setEnabled(false);
    steps(1);
    EXPECT_EQ(boxLog.count("texit"), 1);
    EXPECT_FALSE(zone->inSimulation());
    zone->setEnabled(true);
    // Nothing has moved in between: switching the collider back on is enough to bring a new enter
    // within one step.
    steps(1);
    EXPECT_EQ(boxLog.count("tenter"), 2);

    // The box's own collider switched off: the box rests nowhere and both sides hear it.
    auto* boxCol = box.getComponent<BoxCollider2D>();
    // The box's one collider is part of two pairs, with the ground and with the zone, so switching
    // it off ends a solid and a trigger contact in the same step.
    boxCol->setEnabled(false);
    steps(1);
    EXPECT_EQ(boxLog.count("exit"), 1);
    EXPECT_EQ(groundLog.count("exit"), 1);
    EXPECT_EQ(boxLog.count("texit"), 2);
    boxCol->setEnabled(true);
    // With its collider off the box had nothing to rest on and fell for a step. It is put back
    // with its bottom at 0.6, just above the ground, to land again.
    box.transform().setPosition(Vec2{0, 1.1f});
    steps(15);
    EXPECT_EQ(groundLog.count("enter"), 2);

    // Deactivating the ground: the box hears the exit, the inactive ground nothing.
    const size_t groundEvents = groundLog.events.size();
    ground.setActive(false);
    steps(1);
    EXPECT_EQ(boxLog.count("exit"), 2);
    EXPECT_EQ(groundLog.events.size(), groundEvents);
}

TEST_F(PhysicsTest, ResizingAtRunTimeStartsAndEndsContactsWithoutRestartingThem) {
    // The target spans x 2.5 to 3.5. The sensor reaches half its width from 0, so width 1 ends at
    // 0.5 and misses it, 6 ends at 3 and 7 at 3.5 and both touch it, and 2 ends at 1 and misses it
    // again.
    GameObject& target = dynamicBox("Target", {3, 0});
    // Without gravity the target hangs where it is, so each enter or exit can come only from the
    // change of size.
    target.getComponent<Rigidbody2D>()->setGravityScale(0);
    GameObject& sensor = staticBox("Sensor", {0, 0}, {1, 1});
    auto* box = sensor.getComponent<BoxCollider2D>();
    box->setTrigger(true);
    auto& log = sensor.addComponent<ContactLog>();
    steps(2);
    EXPECT_EQ(log.events.size(), 0u);

    box->setSize({6, 1});  // now reaches x = 3
    steps(2);
    EXPECT_EQ(log.count("tenter"), 1);
    box->setSize({7, 1});  // still touching: no new enter
    steps(2);
    EXPECT_EQ(log.count("tenter"), 1);
    EXPECT_EQ(log.count("texit"), 0);
    EXPECT_NEAR(box->bounds().w, 7, 1e-4);
    box->setSize({2, 1});
    steps(2);
    EXPECT_EQ(log.count("texit"), 1);
}

TEST_F(PhysicsTest, ChildSensorsOnAParentBodyReportToTheParentAndTheChild) {
    staticBox("Ground", {0, 0}, {20, 1});
    GameObject& player = dynamicBox("Player", {0, 2});
    auto& playerLog = player.addComponent<ContactLog>();
    GameObject& feet = scene().createObject("Feet", &player);
    feet.transform().setLocalPosition({0, -0.5f, 0});
    auto& feetBox = feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f});
    feetBox.setTrigger(true);
    auto& feetLog = feet.addComponent<ContactLog>();
    GameObject& head = scene().createObject("Head", &player);
    head.transform().setLocalPosition({0, 0.5f, 0});
    // The head sits at the player's upper edge, far from the ground. It has no log of its own:
    // were it to touch, the player would hear a second "tenter" from the ground and the count
    // below would be 2.
    head.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f}).setTrigger(true);

    EXPECT_EQ(feetBox.attachedRigidbody(), player.getComponent<Rigidbody2D>());
    EXPECT_EQ(feetBox.bodyObject(), &player);
    EXPECT_EQ(world().bodyCount(), 2);  // the player and the ground; no bodies of their own for the sensors

    steps(60);
    // The feet sensor moved with the body and touches the ground; the head does not.
    EXPECT_NEAR(feet.transform().position().y, 0.5f, 0.02);
    EXPECT_EQ(feetLog.count("tenter", "Ground"), 1);
    EXPECT_EQ(playerLog.count("tenter", "Ground"), 1);  // the parent hears its child's sensor
    EXPECT_EQ(playerLog.count("enter", "Ground"), 1);   // and its own solid box
    EXPECT_EQ(feetLog.count("enter"), 0);                // the child does not hear the parent's box
    EXPECT_GT(playerLog.count("tstay", "Ground"), 10);

    // Jump: the feet leave the ground.
    player.getComponent<Rigidbody2D>()->addForce({0, 8}, ForceMode::Impulse);
    // An impulse of 8 on a body of mass 1 gives 8 units per second. Ten steps then lift it by
    // about 1.6 - 0.2 = 1.4 units, well clear of the ground.
    steps(10);
    EXPECT_EQ(feetLog.count("texit", "Ground"), 1);
    EXPECT_EQ(playerLog.count("texit", "Ground"), 1);
}

TEST_F(PhysicsTest, ABodyAddedAfterItsCollidersTakesThemOver) {
    GameObject& o = scene().createObject("Late");
    o.transform().setPosition(Vec2{0, 5});
    auto& col = o.addComponent<BoxCollider2D>();
    GameObject& child = scene().createObject("Child", &o);
    auto& childCol = child.addComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Vec2{0, 1});
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    // Neither collider has a body above it yet, so each stands on a static body of its own. Adding
    // one Rigidbody2D on the parent replaces both, which brings the count down to 1.
    EXPECT_EQ(world().bodyCount(), 2);
    auto& rb = o.addComponent<Rigidbody2D>();
    EXPECT_EQ(col.attachedRigidbody(), &rb);
    EXPECT_EQ(childCol.attachedRigidbody(), &rb);
    EXPECT_EQ(world().bodyCount(), 1);
    steps(10);
    // Ten steps of free fall are about 0.2 units, from 5 to roughly 4.8, which shows that the
    // colliders now move with a dynamic body.
    EXPECT_LT(o.transform().position().y, 4.9f);
    // Removing the body hands the colliders static bodies of their own again.
    o.destroyComponent(rb);
    steps(1);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    EXPECT_TRUE(col.inSimulation());
    EXPECT_EQ(world().bodyCount(), 2);
}

TEST_F(PhysicsTest, ACollidersBodyIsTheNearestEnabledOneAbove) {
    GameObject& top = scene().createObject("Top");
    // Both bodies are kinematic, so gravity does not move them and the leaf's place depends only
    // on the velocity set below.
    auto& topBody = top.addComponent<Rigidbody2D>(BodyType::Kinematic);
    GameObject& middle = scene().createObject("Middle", &top);
    auto& middleBody = middle.addComponent<Rigidbody2D>(BodyType::Kinematic);
    GameObject& leaf = scene().createObject("Leaf", &middle);
    leaf.transform().setLocalPosition({2, 0, 0});
    auto& leafBox = leaf.addComponent<BoxCollider2D>();
    EXPECT_EQ(leafBox.attachedRigidbody(), &middleBody);
    EXPECT_EQ(leafBox.bodyObject(), &middle);

    middleBody.setEnabled(false);
    // Read without a step in between: the collider changes over to the next enabled body as soon
    // as the nearer one is switched off.
    EXPECT_EQ(leafBox.attachedRigidbody(), &topBody);
    EXPECT_FALSE(middleBody.inSimulation());
    // Riding on the top body now, at the leaf's place.
    topBody.setVelocity({1, 0});
    steps(50);
    // bounds().x is the left edge. The leaf's centre starts at 2, so its edge is at 1.5, and one
    // second at 1 unit per second adds 1.
    EXPECT_NEAR(leafBox.bounds().x, 1.5f + 1, 1e-3);
    EXPECT_EQ(world().overlapPoint({3, 0}), &leafBox);

    middleBody.setEnabled(true);
    EXPECT_EQ(leafBox.attachedRigidbody(), &middleBody);
    topBody.setEnabled(false);
    // Switching off a body further up makes no difference while a nearer one is enabled.
    EXPECT_EQ(leafBox.attachedRigidbody(), &middleBody);
    middleBody.setEnabled(false);
    EXPECT_EQ(leafBox.attachedRigidbody(), nullptr);  // a static body of its own
    EXPECT_TRUE(leafBox.inSimulation());
    // The two disabled bodies do not count; what remains is the leaf's own static body.
    EXPECT_EQ(world().bodyCount(), 1);
}

// ------------------------------------------------------------ motion rules

TEST_F(PhysicsTest, ABlockedWalkersXVelocityIsExactlyZero) {
    // The documented recipe: friction 0, a power-of-two mass, fixed rotation.
    // Tiled: ground and wall built from 1-unit boxes, so the seam filter is in play.
    struct Case {
        float mass, speed;
        bool tiled;
    };
    for (const Case& k : {Case{1, 4, false}, Case{1, 7, false}, Case{2, 4, false}, Case{0.5f, 7, false},
                          Case{1, -5, false}, Case{1, 4, true}, Case{1, -7, true}}) {
        SCOPED_TRACE(::testing::Message() << "mass " << k.mass << ", speed " << k.speed << ", tiled " << k.tiled);
        engine.registerScene("case", [](Scene&) {});
        engine.loadSceneNow("case");
        // The wall stands on the side the walker heads for, so negative speeds test the same block
        // from the other direction.
        const float wallX = k.speed > 0 ? 3.f : -3.f;
        if (k.tiled) {
            for (int i = -6; i <= 6; ++i) staticBox("Ground", {static_cast<float>(i), 0}, {1, 1});
            // Three stacked boxes cover y 0.5 to 3.5, the same height as the single wall in the
            // other branch, so the two layouts differ only in their seams.
            for (int j = 1; j <= 3; ++j) staticBox("Wall", {wallX, static_cast<float>(j)}, {1, 1});
        } else {
            staticBox("Ground", {0, 0}, {20, 1});
            staticBox("Wall", {wallX, 2}, {1, 3});
        }
        GameObject& walker = dynamicBox("Walker", {0, 1.1f});
        walker.getComponent<BoxCollider2D>()->setFriction(0);
        walker.getComponent<Rigidbody2D>()->setMass(k.mass);
        walker.addComponent<Walker>().speed = k.speed;
        auto* rb = walker.getComponent<Rigidbody2D>();
        auto& log = walker.addComponent<ContactLog>();
        // The wall's face is at 2.5 and the walker's half width is 0.5, which leaves 2 units to
        // go. At the slowest speed of 4 that takes 25 steps, so the walker has been pressed
        // against the wall for a while when the checks begin.
        steps(50);
        for (int i = 0; i < 20; ++i) {
            steps(1);
            // Compared with zero exactly, without a tolerance: a tiny leftover speed must not pass
            // as being blocked.
            ASSERT_EQ(rb->velocity().x, 0.f) << "step " << i;
        }
        EXPECT_NEAR(std::fabs(walker.transform().position().x), 2, 0.02);
        // The wall reported itself as a wall.
        bool sawWall = false;
        for (const Collision2D& c : log.collisions)
            if (c.gameObject->name() == "Wall") sawWall = sawWall || std::fabs(c.normal.x) > 0.99f;
        EXPECT_TRUE(sawWall);
    }
}

TEST_F(PhysicsTest, ABoxSlidesAcrossTwentyGroundPiecesWithoutLosingSpeed) {
    enum class Ground { Boxes, EdgeLine };
    struct Case {
        Ground ground;
        float edgeRadius;
    };
    // Both kinds of ground are tried with sharp and with rounded corners on the runner, since the
    // corners are what could catch on a seam.
    for (const Case& k : {Case{Ground::Boxes, 0.f}, Case{Ground::Boxes, 0.05f}, Case{Ground::EdgeLine, 0.f}, Case{Ground::EdgeLine, 0.05f}}) {
        SCOPED_TRACE(::testing::Message() << "edge line " << (k.ground == Ground::EdgeLine) << ", radius "
                                          << k.edgeRadius);
        engine.registerScene("case", [](Scene&) {});
        engine.loadSceneNow("case");
        // The pieces are one unit wide and one unit apart, so they meet at 0.5, 1.5 and so on up
        // to 18.5.
        for (int i = 0; i < 20; ++i) {
            GameObject& piece = scene().createObject("Piece" + std::to_string(i));
            piece.transform().setPosition(Vec2{static_cast<float>(i), 0});
            if (k.ground == Ground::Boxes)
                piece.addComponent<BoxCollider2D>(Vec2{1, 1});
            else
                piece.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-0.5f, 0.5f}, {0.5f, 0.5f}});
        }
        GameObject& runner = dynamicBox("Runner", {0, 1.0f}, {0.8f, 1});
        auto* box = runner.getComponent<BoxCollider2D>();
        box->setFriction(0);
        box->setEdgeRadius(k.edgeRadius);
        auto* rb = runner.getComponent<Rigidbody2D>();
        auto& log = runner.addComponent<ContactLog>();
        steps(10);  // settle
        // The speed is given once and nothing pushes afterwards. With friction at 0, a loss of
        // speed can then come only from the seams.
        rb->setVelocityX(6);
        float slowest = 6;
        // The second condition ends the loop when the runner gets stuck; without it, a runner
        // caught on a seam would keep the test running for good. The position check after the loop
        // tells the two endings apart.
        while (runner.transform().position().x < 18.5f && rb->velocity().x > 1) {
            steps(1);
            slowest = std::min(slowest, rb->velocity().x);
        }
        EXPECT_GT(runner.transform().position().x, 18.5f);
        EXPECT_NEAR(slowest, 6, 1e-3);
        EXPECT_NEAR(runner.transform().position().y, 1.0f, 0.02);
        // No seam ever looked like a wall to game code.
        for (const Collision2D& c : log.collisions) ASSERT_LT(std::fabs(c.normal.x), 0.01f) << c.gameObject->name();
        // Past 18.5 the runner has been over pieces 0 to 18, so at least 19 enters are due.
        // Smoothing over the seams must not swallow the contacts themselves.
        EXPECT_GT(log.count("enter"), 18);
    }
}

TEST_F(PhysicsTest, ATimeScaleOfZeroRunsNoSteps) {
    GameObject& box = dynamicBox("Box", {0, 5});
    steps(5);
    const int64_t before = world().stepCount();
    const float y = box.transform().position().y;
    Time::setTimeScale(0);
    steps(30);
    EXPECT_EQ(world().stepCount(), before);
    // An exact comparison, since with no step run nothing may touch the position.
    EXPECT_EQ(box.transform().position().y, y);
    // The scale is set through a static call and not on this test's engine, so it is put back to 1
    // before the test goes on.
    Time::setTimeScale(1);
    steps(3);
    // The 30 frames spent at scale zero are not made up for: three more frames give three more
    // steps and no burst.
    EXPECT_EQ(world().stepCount(), before + 3);
    EXPECT_LT(box.transform().position().y, y);
}

TEST_F(PhysicsTest, SettingATransformTeleportsItsBodyAndMovedStaticColliders) {
    GameObject& box = dynamicBox("Box", {0, 0});
    auto* rb = box.getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({1, 0});
    steps(10);
    EXPECT_NEAR(box.transform().position().x, 0.2f, 1e-4);
    box.transform().setPosition(Vec2{10, 3});
    steps(1);
    // The new position is taken over first and the step then moves the body on: 10 plus 0.02 s at
    // 1 unit per second.
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4);
    EXPECT_NEAR(rb->position().y, 3, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);  // a teleport keeps the velocity

    // A static collider under a moved parent follows it.
    GameObject& holder = scene().createObject("Holder");
    GameObject& wall = scene().createObject("Wall", &holder);
    auto& wallBox = wall.addComponent<BoxCollider2D>();
    steps(1);
    // Only the parent is moved. The wall's collider must notice that its world position changed:
    // its left edge goes to -5 - 0.5 = -5.5.
    holder.transform().setPosition(Vec2{-5, 0});
    steps(1);
    EXPECT_NEAR(wallBox.bounds().x, -5.5f, 1e-4);
    EXPECT_EQ(world().overlapPoint({-5, 0}), &wallBox);
}

TEST_F(PhysicsTest, KinematicMovePositionCarriesRidersAndKeepsItsVelocity) {
    GameObject& platform = scene().createObject("Platform");
    auto& prb = platform.addComponent<Rigidbody2D>(BodyType::Kinematic);
    platform.addComponent<BoxCollider2D>(Vec2{4, 0.5f});
    // The platform's top is at 0.25 and the rider's bottom at 0.26, so it settles almost at once
    // and is standing before the platform moves off.
    GameObject& rider = dynamicBox("Rider", {0, 0.76f});
    rider.getComponent<BoxCollider2D>()->setFriction(1);
    steps(20);
    float x = 0;
    for (int i = 0; i < 50; ++i) {
        x += 0.04f;  // 2 units per second
        // The target is a world position, not a distance, so x is summed up outside and a new
        // target is given before each step.
        prb.movePosition({x, 0});
        steps(1);
        // The body travels 0.04 in the step, yet the velocity it reports stays at what was set for
        // it, here zero.
        EXPECT_EQ(prb.velocity().x, 0.f);
    }
    EXPECT_NEAR(platform.transform().position().x, 2, 1e-3);
    // Friction got the rider up to the platform's speed.
    EXPECT_NEAR(rider.getComponent<Rigidbody2D>()->velocity().x, 2, 0.01);
    // The rider lags behind while friction brings it up to speed, so it may be up to half a unit
    // short of the platform's 2.
    EXPECT_GT(rider.transform().position().x, 1.5f);
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesNeverReportEachOther) {
    // Documented Box2D limit: a trigger on a kinematic body does not notice static ground.
    staticBox("Ground", {0, 0}, {10, 1});
    GameObject& mover = scene().createObject("Mover");
    mover.transform().setPosition(Vec2{0, 3});
    auto& rb = mover.addComponent<Rigidbody2D>(BodyType::Kinematic);
    mover.addComponent<BoxCollider2D>().setTrigger(true);
    auto& log = mover.addComponent<ContactLog>();
    rb.setVelocity({0, -2});
    // At 2 units per second for 2.4 s the mover travels 4.8 units, from 3 to -1.8, right through
    // the ground between 0.5 and -0.5.
    steps(120);
    EXPECT_LT(mover.transform().position().y, -1);  // passed through the ground
    EXPECT_TRUE(log.events.empty());
    EXPECT_NE(world().overlapBox(Vec2{0, 0}, Vec2{1, 1}), nullptr);  // queries still see it
}

TEST_F(PhysicsTest, RestingBodiesFallAsleepAndWakeWhenPushed) {
    staticBox("Ground", {0, 0}, {10, 1});
    GameObject& box = dynamicBox("Box", {0, 1.2f});
    auto& log = box.addComponent<ContactLog>();
    auto* rb = box.getComponent<Rigidbody2D>();
    steps(100);
    EXPECT_TRUE(rb->isSleeping());
    const int stays = log.count("stay");
    steps(5);
    EXPECT_EQ(log.count("stay"), stays + 5);  // still touching while asleep
    rb->addForce({5, 0}, ForceMode::Impulse);
    // No step has run since the impulse, so the push itself must wake the body.
    EXPECT_FALSE(rb->isSleeping());
    steps(5);
    // Without friction five steps at 5 units per second would cover 0.5; the lower bound leaves
    // room for the ground slowing the box.
    EXPECT_GT(box.transform().position().x, 0.2f);

    GameObject& restless = dynamicBox("Restless", {3, 1.2f});
    restless.getComponent<Rigidbody2D>()->setSleepingAllowed(false);
    steps(100);
    EXPECT_FALSE(restless.getComponent<Rigidbody2D>()->isSleeping());
}

TEST_F(PhysicsTest, BodySettingsShapeTheMotion) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D&)> set;
        float expectVy;  // after 1 s from rest, no ground
    };
    const Case cases[] = {
        {"default", [](Rigidbody2D&) {}, -9.81f},
        {"half gravity", [](Rigidbody2D& r) { r.setGravityScale(0.5f); }, -4.905f},
        {"no gravity", [](Rigidbody2D& r) { r.setGravityScale(0); }, 0},
        {"kinematic", [](Rigidbody2D& r) { r.setBodyType(BodyType::Kinematic); }, 0},
        {"static", [](Rigidbody2D& r) { r.setBodyType(BodyType::Static); }, 0},
        {"not simulated", [](Rigidbody2D& r) { r.setSimulated(false); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine.registerScene("case", [](Scene&) {});
        engine.loadSceneNow("case");
        GameObject& box = dynamicBox("Box", {0, 0});
        auto* rb = box.getComponent<Rigidbody2D>();
        k.set(*rb);
        // 50 steps of 0.02 s make the one second that the table's speeds are worked out for, so
        // gravity of 9.81 gives -9.81 and half of it -4.905.
        steps(50);
        EXPECT_NEAR(rb->velocity().y, k.expectVy, 0.01);
    }

    // Spin: angular velocity in degrees per second turns the transform.
    engine.loadSceneNow("case");
    // Gravity is set after the load because the world belongs to the scene. The next load below
    // brings a new world, which is why the call is repeated there.
    world().setGravity({0, 0});
    GameObject& wheel = scene().createObject("Wheel");
    auto& wrb = wheel.addComponent<Rigidbody2D>();
    wheel.addComponent<BoxCollider2D>();
    // Drag would slow the spin; without it, 90 degrees per second for one second turns the wheel
    // by 90 degrees.
    wrb.setAngularDrag(0);
    wrb.setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(wrb.angularVelocity(), 90, 1e-3);
    EXPECT_NEAR(wheel.transform().rotation(), 90, 0.01);

    // Drag slows, mass divides impulses, gravity is the world's.
    engine.loadSceneNow("case");
    world().setGravity({0, 0});
    // The three boxes lie 5 units apart in y and are pushed along x, so they do not meet and each
    // shows one setting by itself.
    GameObject& light = dynamicBox("Light", {0, 0});
    GameObject& heavy = dynamicBox("Heavy", {0, 5});
    GameObject& draggy = dynamicBox("Draggy", {0, 10});
    heavy.getComponent<Rigidbody2D>()->setMass(4);
    draggy.getComponent<Rigidbody2D>()->setDrag(2);
    for (auto* o : {&light, &heavy, &draggy}) o->getComponent<Rigidbody2D>()->addForce({8, 0}, ForceMode::Impulse);
    EXPECT_NEAR(light.getComponent<Rigidbody2D>()->velocity().x, 8, 1e-5);
    // The same impulse of 8 on a mass of 4 gives 8 / 4 = 2, and it can be read at once, before any
    // step.
    EXPECT_NEAR(heavy.getComponent<Rigidbody2D>()->velocity().x, 2, 1e-5);
    steps(25);
    EXPECT_NEAR(light.getComponent<Rigidbody2D>()->velocity().x, 8, 1e-4);
    // A drag of 2 for half a second leaves about 8 / e = 2.9 units per second, comfortably under
    // the bound of 4.
    EXPECT_LT(draggy.getComponent<Rigidbody2D>()->velocity().x, 8 * 0.5f);
    // A steady force for one second: v = F t / m.
    auto* rb = light.getComponent<Rigidbody2D>();
    rb->setVelocity({0, 0});
    for (int i = 0; i < 50; ++i) {
        // A plain force acts for one step, so it is given again before each. With mass 1 a force
        // of 3 for one second adds up to 3 units per second.
        rb->addForce({0, 3});
        steps(1);
    }
    EXPECT_NEAR(rb->velocity().y, 3, 1e-3);
}

// ------------------------------------------------------------ layers and queries

TEST_F(PhysicsTest, LayerMatrixDecidesWhatTouches) {
    const int ghostLayer = Layers::define("PhysicsTestGhost");
    GameObject& ground = staticBox("Ground", {0, 0}, {10, 1});
    GameObject& box = dynamicBox("Box", {0, 1.2f});
    auto& log = box.addComponent<ContactLog>();
    box.setLayer(ghostLayer);
    steps(30);
    ASSERT_EQ(log.count("enter"), 1);
    // The box is resting on the ground when the pair is switched off, so the rule must reach a
    // contact that already exists: the box gets its exit and falls.
    world().setLayersCollide(ghostLayer, ground.layer(), false);
    // The layers are passed the other way round from the call above, to show that the setting
    // holds in both directions.
    EXPECT_FALSE(world().layersCollide(ground.layer(), ghostLayer));
    steps(30);
    EXPECT_EQ(log.count("exit"), 1);
    EXPECT_LT(box.transform().position().y, 0);  // fell through

    // Changing an object's layer refilters too.
    world().setLayersCollide(ghostLayer, ground.layer(), true);
    GameObject& faller = dynamicBox("Faller", {3, 1.2f});
    faller.setLayer(ghostLayer);
    steps(30);
    EXPECT_NEAR(faller.transform().position().y, 1, 0.02);
    // Switched off before the ground joins the layer, so the change of layer alone is what drops
    // the faller.
    world().setLayersCollide(ghostLayer, ghostLayer, false);
    ground.setLayer(ghostLayer);
    steps(30);
    EXPECT_LT(faller.transform().position().y, 0);
    world().setLayersCollide(ghostLayer, ghostLayer, true);
}

// A static wall that meets only some layers (the scroll limit meets the player
// alone) stands in the ground: a box resting on the ground across the wall's
// foot stays up, the wall does not hide the ground's top from it.
TEST_F(PhysicsTest, AWallOfOtherLayersDoesNotHideTheGroundUnderIt) {
    const int wallLayer = Layers::define("PhysicsTestWall");
    const int onlyMeets = Layers::define("PhysicsTestWallsFriend");
    GameObject& ground = staticBox("Ground", {0, 0}, {20, 1});
    // The wall is 60 high and centred on the ground, so it runs from -30 to 30 and has no top or
    // bottom edge near the box. At 1 wide it covers the same stretch of x as the box.
    GameObject& wall = staticBox("Wall", {0, 0}, {1, 60});
    wall.setLayer(wallLayer);
    // Runs over all 32 layers and leaves the wall one partner. No object here is on that layer, so
    // the wall touches nothing in this test and the box must rest as if it were not there.
    for (int l = 0; l < 32; ++l)
        if (l != onlyMeets) world().setLayersCollide(wallLayer, l, false);
    GameObject& box = dynamicBox("Box", {0, 1.2f});
    steps(100);
    EXPECT_NEAR(box.transform().position().y, 1, 0.02);
    EXPECT_EQ(ground.layer(), box.layer());
    for (int l = 0; l < 32; ++l) world().setLayersCollide(wallLayer, l, true);
}

TEST_F(PhysicsTest, QueriesFindTheRightCollider) {
    const int enemyLayer = Layers::define("PhysicsTestEnemy");
    GameObject& wall = staticBox("Wall", {5, 0}, {1, 4});
    GameObject& enemy = staticBox("Enemy", {3, 0}, {1, 1});
    enemy.setLayer(enemyLayer);
    GameObject& zone = staticBox("Zone", {1.5f, 0}, {1, 1});
    zone.getComponent<BoxCollider2D>()->setTrigger(true);
    steps(1);
    // The near faces along the ray are the zone at 1, the enemy at 2.5 and the wall at 4.5; these
    // are the distances in the table.
    PhysicsWorld& w = world();

    struct Case {
        const char* what;
        uint32_t mask;
        bool triggers;
        const char* expect;
        float distance;
    };
    // A mask holds one bit per layer; clearing the enemy's bit leaves the other layers in.
    const uint32_t notEnemy = kAllLayers & ~(1u << enemyLayer);
    for (const Case& k : {Case{"nearest solid", kAllLayers, false, "Enemy", 2.5f},
                          Case{"triggers count", kAllLayers, true, "Zone", 1.0f},
                          Case{"mask skips the enemy", notEnemy, false, "Wall", 4.5f},
                          Case{"nothing in mask", 0u, true, nullptr, 0}}) {
        SCOPED_TRACE(k.what);
        // The direction is 2 long on purpose. The distances still have to come out in world units,
        // so its length must not scale the result.
        RaycastHit2D hit = w.raycast({0, 0}, {2, 0}, 20, k.mask, k.triggers);
        if (!k.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), k.expect);
        EXPECT_NEAR(hit.distance, k.distance, 1e-3);
        // The ray starts at x 0 and runs along x, so the hit point's x equals the distance.
        EXPECT_NEAR(hit.point.x, k.distance, 1e-3);
        EXPECT_NEAR(hit.normal.x, -1, 1e-5);
    }
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 2.0f));           // too short
    EXPECT_FALSE(w.raycast({0, 0}, {-1, 0}, 20.0f, kAllLayers, true));  // wrong way

    EXPECT_EQ(w.overlapPoint({5, 1.9f}), wall.getComponent<BoxCollider2D>());
    EXPECT_EQ(w.overlapPoint({5, 2.1f}), nullptr);
    EXPECT_EQ(w.overlapPoint({1.5f, 0}, kAllLayers, false), nullptr);
    // The query covers x 3.55 to 4.45 and so fits in the gap between the enemy's edge at 3.5 and
    // the wall's at 4.5.
    EXPECT_EQ(w.overlapBox({4, 0}, {0.9f, 0.5f}), nullptr);  // between enemy and wall
    std::vector<Collider2D*> found;
    // Widened to 2.2 it covers x 2.9 to 5.1 and reaches into both.
    EXPECT_EQ(w.overlapBoxAll({4, 0}, {2.2f, 0.5f}, 0, found), 2);
    // The same list is passed again and is added to, not cleared: the call returns its own 1,
    // while the list grows from 2 to 3 with the wall at the back.
    EXPECT_EQ(w.overlapBoxAll({4, 0}, {2.2f, 0.5f}, 0, found, notEnemy), 1);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found.back(), wall.getComponent<BoxCollider2D>());
    // Rotated 90 degrees the thin box reaches the wall's top, not the enemy.
    EXPECT_EQ(w.overlapBox({5, 2.5f}, {0.1f, 2}, 90), nullptr);
    // Turned by 90 degrees this box is 0.1 wide and 2 tall. It spans y 1.5 to 3.5 and so overlaps
    // the wall, whose top is at 2; the one before it turned into a flat strip near y 2.5, above
    // the wall.
    EXPECT_EQ(w.overlapBox({5, 2.5f}, {2, 0.1f}, 90), wall.getComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, DebugOutlinesGiveWorldCornersAndFlags) {
    GameObject& a = staticBox("A", {2, 1}, {2, 1});
    // A negative x scale flips the box and the y scale doubles its height. The offset of 1 set
    // next becomes -1, which puts the centre at x 1.
    a.transform().setLocalScale({-1, 2, 1});
    a.getComponent<BoxCollider2D>()->setOffset({1, 0});
    GameObject& b = staticBox("B", {0, 0}, {1, 1});
    auto* bc = b.getComponent<BoxCollider2D>();
    bc->setTrigger(true);
    // Switched off to show that the outlines include colliders outside the simulation, marked by
    // their enabled flag.
    bc->setEnabled(false);
    GameObject& e = scene().createObject("E");
    e.addComponent<EdgeCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 1}});
    steps(1);

    int seen = 0;
    world().forEachColliderOutline([&](const ColliderOutline& o) {
        ++seen;
        const std::string& name = o.collider->gameObject().name();
        if (name == "A") {
            // The flip mirrors the offset: the box spans x 0..2 (not 2..4), y 0..2.
            ASSERT_EQ(o.count, 4);
            // Only the extremes of the corners are compared, so the test does not depend on the
            // order in which they are listed; a flip may well reverse it.
            float lo = 1e9, hi = -1e9, ylo = 1e9, yhi = -1e9;
            for (int i = 0; i < 4; ++i) {
                lo = std::min(lo, o.points[i].x);
                hi = std::max(hi, o.points[i].x);
                ylo = std::min(ylo, o.points[i].y);
                yhi = std::max(yhi, o.points[i].y);
            }
            EXPECT_FLOAT_EQ(lo, 0);
            EXPECT_FLOAT_EQ(hi, 2);
            EXPECT_FLOAT_EQ(ylo, 0);
            EXPECT_FLOAT_EQ(yhi, 2);
            EXPECT_TRUE(o.enabled);
            EXPECT_TRUE(o.closed);
            EXPECT_FALSE(o.isTrigger);
        } else if (name == "B") {
            EXPECT_FALSE(o.enabled);
            EXPECT_TRUE(o.isTrigger);
        } else if (name == "E") {
            EXPECT_EQ(o.count, 3);
            EXPECT_FALSE(o.closed);
        }
    });
    // Without this count the checks inside the callback could be skipped unnoticed, if a collider
    // were left out.
    EXPECT_EQ(seen, 3);
    // The simulated shape matches what the overlay draws.
    EXPECT_EQ(world().overlapPoint({0.1f, 1.9f}), a.getComponent<BoxCollider2D>());
    // This point lies inside the box as it would be without the flip, x 2 to 4, and so must be
    // empty.
    EXPECT_EQ(world().overlapPoint({3, 1}), nullptr);
}

TEST_F(PhysicsTest, EdgeLinesHoldFromAboveAndLetBodiesUpFromBelow) {
    GameObject& line = scene().createObject("Line");
    line.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
    GameObject& above = dynamicBox("Above", {0, 2});
    GameObject& below = dynamicBox("Below", {2, -1});
    // A speed of 8 carries the box about 3.3 units up, from -1 to above 2, so it clears the line
    // completely before it falls back.
    below.getComponent<Rigidbody2D>()->setVelocity({0, 8});
    auto& log = above.addComponent<ContactLog>();
    // The box from below is in the air for about 71 steps before it lands, so 80 leave it a few to
    // settle.
    steps(80);
    EXPECT_NEAR(above.transform().position().y, 0.5f, 0.02);
    EXPECT_EQ(log.count("enter", "Line"), 1);
    // The one from below jumped up through the line and now rests on it.
    EXPECT_NEAR(below.transform().position().y, 0.5f, 0.02);
}

} // namespace
