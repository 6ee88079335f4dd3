// Objects kept across scene loads: they move into the next scene with their
// children, components, pending calls and routines, and keep working there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine_fixture.h"
#include "render_support.h"

using namespace eng;
using enginetest::countOf;
using enginetest::Recorder;

namespace {

// Counts its own updates and what its delayed call and routine did.
struct Counter : Component {
    int updates = 0;
    int invoked = 0;
    int routineSteps = 0;
    void update() override { ++updates; }
};

struct KeptObjectsTest : enginetest::EngineTest {
    KeptObjectsTest() {
        for (const char* name : {"first", "second", "third"})
            engine.registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "Root"); });
        engine.loadScene("first");
    }
};

TEST_F(KeptObjectsTest, AKeptObjectCarriesItsStateUpdatesCallsAndRoutinesThroughTwoLoads) {
    GameObject& kept = scene().createObject("Layer");
    GameObject& child = scene().createObject("Panel", &kept);
    auto& counter = child.addComponent<Counter>();
    auto& rec = kept.addComponent<Recorder>(log, "k");
    rec.logFrames = false;
    scene().createObject("Other").addComponent<Recorder>(log, "o").logFrames = false;
    kept.keepAcrossLoads();
    const uint64_t keptId = kept.id(), childId = child.id();
    frames(3);
    const int before = counter.updates;
    ASSERT_GT(before, 0);
    // Due after both loads: one second, and a routine of three half-second steps.
    counter.invoke("Later", 1.f, [&counter] { ++counter.invoked; });
    counter.startRoutine([](Counter* c) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForSeconds{0.5f};
            ++c->routineSteps;
        }
    }(&counter));

    Scene* firstScene = &scene();
    engine.loadScene("second");
    frames(1);  // the load happens at the end of this frame
    ASSERT_NE(&scene(), firstScene);
    EXPECT_EQ(scene().find("Layer/Panel"), &child);
    EXPECT_EQ(&kept.scene(), &scene());
    EXPECT_EQ(&counter.scene(), &scene());
    EXPECT_EQ(scene().findById(keptId), &kept);
    EXPECT_EQ(scene().findById(childId), &child);
    EXPECT_NE(scene().find("secondRoot"), nullptr);
    EXPECT_NE(scene().find("secondRoot")->id(), keptId) << "the new scene's objects get ids of their own";
    EXPECT_EQ(countOf(log, "o:destroy"), 1u) << "an object that was not kept goes with its scene";
    EXPECT_EQ(scene().find("Other"), nullptr);

    engine.loadScene("third");
    frames(1);
    EXPECT_EQ(scene().find("Layer/Panel"), &child);
    EXPECT_EQ(scene().find("secondRoot"), nullptr);
    EXPECT_TRUE(counter.isInvoking("Later"));
    runFor(1.6);
    EXPECT_EQ(counter.invoked, 1);
    EXPECT_EQ(counter.routineSteps, 3);
    EXPECT_GT(counter.updates, before + 60) << "it kept updating";
    EXPECT_EQ(countOf(log, "k:create"), 1u);
    EXPECT_EQ(countOf(log, "k:start"), 1u);
    EXPECT_EQ(countOf(log, "k:enable"), 1u);
    EXPECT_EQ(countOf(log, "k:disable"), 0u);
    EXPECT_EQ(countOf(log, "k:destroy"), 0u);
}

TEST_F(KeptObjectsTest, AnObjectCreatedJustBeforeTheLoadStartsOnceInTheNextScene) {
    auto& rec = scene().createObject("Late").addComponent<Recorder>(log, "late");
    rec.logFrames = false;
    rec.gameObject().keepAcrossLoads();
    engine.loadSceneNow("second");  // outside a frame: at once, before it ever started
    frames(2);
    engine.loadSceneNow("third");
    frames(1);
    EXPECT_EQ(countOf(log, "late:start"), 1u);
    EXPECT_EQ(scene().find("Late"), &rec.gameObject());
}

TEST_F(KeptObjectsTest, AKeptChildBecomesARootAndItsOldParentStaysBehind) {
    GameObject& parent = scene().createObject("Holder");
    parent.transform().setPosition(Vec3{3, 4, 0});
    parent.addComponent<Recorder>(log, "p").logFrames = false;
    GameObject& child = scene().createObject("Dialog", &parent);
    child.transform().setLocalPosition({1, 1, 0});
    child.keepAcrossLoads();
    EXPECT_EQ(child.parent(), &parent) << "it moves at the end of the frame";
    frames(1);
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(child.transform().position().x, 4.f) << "where it was in the world";
    EXPECT_EQ(child.transform().position().y, 5.f);
    engine.loadSceneNow("second");
    EXPECT_EQ(scene().find("Dialog"), &child);
    EXPECT_EQ(countOf(log, "p:destroy"), 1u);
    // A kept child of a kept object travels as its own root.
    GameObject& inner = scene().createObject("Inner", &child);
    inner.keepAcrossLoads();
    engine.loadSceneNow("third");
    EXPECT_EQ(inner.parent(), nullptr);
    EXPECT_EQ(scene().find("Inner"), &inner);
    EXPECT_EQ(scene().find("Dialog"), &child);
}

TEST_F(KeptObjectsTest, DestroyingAKeptObjectLaterEndsItOnceWithItsPendingCall) {
    GameObject& kept = scene().createObject("Layer");
    auto& rec = kept.addComponent<Recorder>(log, "k");
    rec.logFrames = false;
    int fired = 0;
    rec.invoke("Never", 5.f, [&fired] { ++fired; });
    kept.keepAcrossLoads();
    engine.loadSceneNow("second");
    frames(2);
    kept.destroy();
    frames(1);
    EXPECT_EQ(scene().find("Layer"), nullptr);
    EXPECT_EQ(countOf(log, "k:destroy"), 1u);
    engine.loadSceneNow("third");
    runFor(6);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(countOf(log, "k:destroy"), 1u);
}

TEST(KeptObjects, ShuttingTheEngineDownEndsAKeptObjectOnce) {
    std::vector<std::string> log;
    {
        Engine engine(enginetest::headlessConfig());
        engine.registerScene("a", [](Scene& s) { s.createObject("aRoot"); });
        engine.registerScene("b", [](Scene& s) { s.createObject("bRoot"); });
        engine.loadScene("a");
        GameObject& kept = engine.scene().createObject("Layer");
        auto& rec = kept.addComponent<Recorder>(log, "k");
        rec.logFrames = false;
        engine.scene().createObject("Child", &kept).addComponent<Recorder>(log, "c").logFrames = false;
        kept.keepAcrossLoads();
        // Still pending at shutdown: a call and a routine holding a heap object.
        rec.invoke("Later", 10.f, [] {});
        rec.startRoutine([](std::shared_ptr<int> held) -> Routine {
            co_await WaitForSeconds{10};
            ++*held;
        }(std::make_shared<int>(0)));
        engine.loadScene("b");
        engine.frame();
        engine.frame();
    }
    EXPECT_EQ(countOf(log, "k:destroy"), 1u);
    EXPECT_EQ(countOf(log, "c:destroy"), 1u);
}

// A kept canvas: still drawn, still hit by the pointer, in the next scene.
TEST(KeptObjects, UiUnderAKeptCanvasDrawsAndTakesPointerEvents) {
    Engine engine(rendertest::headlessConfig(320, 160));
    Graphics& g = engine.service<Graphics>();
    g.setRenderEveryFrame(true);
    engine.registerScene("menu", [](Scene&) {});
    engine.registerScene("level", [](Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>().setBackgroundColor(Color::black());
    });
    engine.loadScene("menu");
    GameObject& layer = engine.scene().createObject("DialogLayer");
    layer.addComponent<Canvas>().setReferenceResolution({320, 160});
    GameObject& button = engine.scene().createObject("Button", &layer);
    // The left half of the screen.
    button.addComponent<RectTransform>().set({0, 0.5f}, {0, 0.5f}, {0, 0}, {160, 160});
    button.addComponent<UiImage>().setColor(Color::rgba8(230, 59, 59));
    int clicks = 0;
    button.addComponent<UiButton>().onClick().add([&clicks] { ++clicks; });
    layer.keepAcrossLoads();

    engine.loadScene("level");
    engine.frame();
    ASSERT_EQ(engine.scene().name(), "level");
    EXPECT_EQ(g.pixel(40, 80), rendertest::kRed);
    EXPECT_EQ(g.pixel(280, 80), rendertest::kBlack) << "the new scene's camera draws the rest";
    engine.dispatchEvent(InputEvents::mouseButton(SDL_BUTTON_LEFT, true, {40, 80}));
    engine.dispatchEvent(InputEvents::mouseButton(SDL_BUTTON_LEFT, false, {40, 80}));
    EXPECT_EQ(clicks, 1);
    // Hidden, it is neither drawn nor hit; shown again, both come back.
    button.setActive(false);
    engine.frame();
    EXPECT_EQ(g.pixel(40, 80), rendertest::kBlack);
    button.setActive(true);
    engine.frame();
    EXPECT_EQ(g.pixel(40, 80), rendertest::kRed);
}

// A kept falling box goes on falling with its speed and lands on the next scene's ground.
TEST(KeptObjects, AKeptBodyKeepsItsMotionAndMeetsTheNextScenesColliders) {
    EngineConfig config = enginetest::headlessConfig(Time::kFixedDeltaTime);
    Engine engine(config);
    engine.registerScene("sky", [](Scene&) {});
    engine.registerScene("ground", [](Scene& s) {
        GameObject& ground = s.createObject("Ground");
        ground.transform().setPosition(Vec2{0, -1});
        ground.addComponent<BoxCollider2D>(Vec2{20, 2});
    });
    engine.loadScene("sky");
    GameObject& box = engine.scene().createObject("Box");
    box.transform().setPosition(Vec2{0, 3});
    auto& rb = box.addComponent<Rigidbody2D>();
    rb.setFixedRotation(true);
    box.addComponent<BoxCollider2D>(Vec2{1, 1});
    struct Landing : Component {
        int hits = 0;
        void onCollisionEnter(const Collision2D&) override { ++hits; }
    };
    auto& landing = box.addComponent<Landing>();
    box.keepAcrossLoads();
    for (int i = 0; i < 10; ++i) engine.frame();
    const float speed = rb.velocity().y;
    ASSERT_LT(speed, -1.f);

    engine.loadScene("ground");
    engine.frame();  // the frame that loads
    EXPECT_NEAR(rb.velocity().y, speed, 0.5f) << "still falling as fast";
    for (int i = 0; i < 150; ++i) engine.frame();
    EXPECT_EQ(landing.hits, 1);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "resting on the new ground";
    EXPECT_EQ(engine.scene().system<PhysicsWorld>().bodyCount(), 2);
}

} // namespace

// A kept object's tweens go along into the next scene, through every load,
// and its handles follow them; the other tweens stay behind with their scene.
TEST_F(KeptObjectsTest, AKeptObjectsTweensGoAlongAndTheirHandlesFollowThem) {
    GameObject& kept = scene().createObject("Layer");
    GameObject& child = scene().createObject("Panel", &kept);
    GameObject& other = scene().createObject("Other");
    kept.keepAcrossLoads();
    int slid = 0, faded = 0;
    float fade = 0;
    TweenHandle slide = Tween::moveX(kept, 10.f, 1.f).onComplete([&] { ++slid; });
    TweenHandle rise = Tween::value(child, 0.f, 1.f, 2.f, [&](float v) { fade = v; }).onComplete([&] { ++faded; });
    TweenHandle stays = Tween::moveX(other, 10.f, 1.f);
    TweenHandle sceneOwned = Tween::value(scene(), 0.f, 1.f, 1.f, [](float) {});
    frames(30);  // half a second
    const float halfway = kept.transform().position().x;
    EXPECT_NEAR(halfway, 5.f, 0.5f);

    engine.loadScene("second");
    frames(1);
    EXPECT_TRUE(slide.isActive());
    EXPECT_TRUE(rise.isActive());
    EXPECT_FALSE(stays.isActive());       // its object went with the old scene
    EXPECT_FALSE(sceneOwned.isActive());  // so did the scene's own
    EXPECT_TRUE(Tween::isTweening(kept));
    // It goes on from where it was, and ends on time with its completion.
    EXPECT_GE(kept.transform().position().x, halfway);
    frames(35);
    EXPECT_FALSE(slide.isActive());
    EXPECT_EQ(slid, 1);
    EXPECT_FLOAT_EQ(kept.transform().position().x, 10.f);

    // Through a second load; a copy of the handle made before the first still works.
    TweenHandle copy = rise;
    engine.loadScene("third");
    frames(1);
    ASSERT_TRUE(copy.isActive());
    copy.stop();
    EXPECT_FALSE(rise.isActive());
    const float stoppedAt = fade;
    frames(90);
    EXPECT_EQ(faded, 0);  // a stopped tween never completes
    EXPECT_FLOAT_EQ(fade, stoppedAt);
    EXPECT_FALSE(Tween::isTweening(kept) || Tween::isTweening(child));

    // Tweens made in the new scene run as usual.
    TweenHandle back = Tween::moveX(kept, 0.f, 0.1f);
    EXPECT_TRUE(back.isActive());
    frames(10);
    EXPECT_FALSE(back.isActive());
    EXPECT_FLOAT_EQ(kept.transform().position().x, 0.f);
}
