// A button's click wired in a template to an operation named "Component.Operation".
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/UiButton.h"
#include "engine/UiButtonCall.h"

using namespace eng;

namespace {
// Counts its calls, so a test can tell a missed call from a doubled one. describe ties the text
// names to the methods; a template can reach only operations listed there.
struct Door : Component {
    int opened = 0, shut = 0;
    void Open() { ++opened; }
    void Shut() { ++shut; }
    static void describe(Fields<Door>& f) { f.action("Open", &Door::Open).action("Shut", &Door::Shut); }
};

struct ButtonCallTest : ::testing::Test {
    Engine engine{EngineConfig{.headless = true}};
    // Runs once, before the suite's first test. The names must be registered before any template
    // is parsed, while the engine above is new for each test.
    static void SetUpTestSuite() {
        registerEngineComponents();
        ComponentRegistry::add<Door>("Door");
    }
    // Puts `call` into the first UiButtonCall; the second one is fixed to Door.Shut. The text goes
    // in unescaped, so it must hold no quotes or backslashes. The target "/" is the root, Hall,
    // which has the Door. On failure the result is empty and err says why.
    std::optional<ObjectTemplate> parse(const std::string& call, std::string& err) {
        return Templates::parse(R"({"name": "Hall", "components": [{"type": "Door"}], "children": [
            {"name": "Panel", "active": false, "children": [
              {"name": "Button", "components": [{"type": "UiButton"},
                {"type": "UiButtonCall", "target": "/", "call": ")" + call + R"("},
                {"type": "UiButtonCall", "target": "/", "call": "Door.Shut"}]}]}]})",
                                "hall.json", err);
    }
};
} // namespace

TEST_F(ButtonCallTest, AClickRunsTheNamedOperationsInOrderOnceTheButtonCanBeSeen) {
    std::string err;
    auto t = parse("Door.Open", err);
    ASSERT_TRUE(t) << err;
    GameObject* hall = t->instantiate(engine.scene(), Vec3{});
    ASSERT_NE(hall, nullptr);
    Door* door = hall->getComponent<Door>();
    GameObject* panel = hall->children().front();
    UiButton* button = panel->children().front()->getComponent<UiButton>();
    // The panel opens and is clicked within one frame: the button already answers.
    panel->setActive(true);
    // One click runs both calls on the button, so each counter goes up by one.
    button->click();
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(door->shut, 1);
    panel->setActive(false);
    // If each showing hooked the call up again without unhooking it first, the next click would
    // run Open twice and leave 3 here instead of 2.
    panel->setActive(true);  // shown again: still one call per click
    button->click();
    EXPECT_EQ(door->opened, 2);
    EXPECT_EQ(door->shut, 2);
}

TEST_F(ButtonCallTest, AnUnknownComponentOrOperationIsALoadErrorNamingTheField) {
    // Each way a name can fail: unknown operation, unknown component, no dot, and nothing after
    // the dot.
    const std::pair<const char*, const char*> cases[] = {
        {"Door.Slam", "Door has no operation \"Slam\""},
        {"Gate.Open", "unknown component \"Gate\""},
        {"Open", "expected \"Component.Operation\""},
        {"Door.", "expected \"Component.Operation\""},
    };
    for (auto [call, message] : cases) {
        SCOPED_TRACE(call);
        // Fresh for each case, so a message left from the one before cannot satisfy the checks.
        std::string err;
        EXPECT_FALSE(parse(call, err));
        EXPECT_NE(err.find("hall.json"), std::string::npos) << err;
        EXPECT_NE(err.find("call"), std::string::npos) << err;
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
}

TEST_F(ButtonCallTest, ATargetWithoutTheComponentIsReportedAtTheClick) {
    std::string err;
    // No target is given, and the message expected below shows that the button's own object is
    // used. Door.Open is a valid name, so parsing succeeds; that Hall has no Door comes out only
    // at the click.
    auto t = Templates::parse(R"({"name": "Hall", "components": [{"type": "UiButton"},
        {"type": "UiButtonCall", "call": "Door.Open"}]})",
                              "hall.json", err);
    ASSERT_TRUE(t) << err;
    GameObject* hall = t->instantiate(engine.scene(), Vec3{});
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    hall->getComponent<UiButton>()->click();
    // Put back before the checks: the sink refers to the local `lines`, and a failing ASSERT
    // leaves the function at once.
    setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("calls Door.Open but \"Hall\" has no Door"), std::string::npos) << lines[0];
}

// A kept panel's button whose target stays behind at a load: the call is
// dropped (and said so) rather than run on an object that is gone; a target
// inside the kept panel still answers.
TEST_F(ButtonCallTest, AKeptButtonDropsATargetLeftInTheOldScene) {
    std::string err;
    auto t = parse("Door.Open", err);
    ASSERT_TRUE(t) << err;
    engine.registerScene("next", [](Scene&) {});
    GameObject* hall = t->instantiate(engine.scene(), Vec3{});
    GameObject* panel = hall->children().front();
    panel->setActive(true);
    GameObject* button = panel->children().front();
    // Index 1 is the Door.Shut call, second in the template. The Door.Open call keeps Hall as its
    // target, and Hall is not kept.
    button->getComponents<UiButtonCall>()[1]->target = panel;  // Shut goes to the panel, which comes along
    Door& panelDoor = panel->addComponent<Door>();
    panel->keepAcrossLoads();
    engine.frame();
    std::vector<std::string> lines;
    // Set before the load, so the single line expected below covers both the load and the click.
    LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine.loadSceneNow("next");
    button->getComponent<UiButton>()->click();
    setLogSink(previous);
    // Hall's own Door is gone after the load and cannot be read, so the dropped call is checked
    // through the log instead.
    EXPECT_EQ(panelDoor.shut, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Door.Open on \"Hall\", which stays behind"), std::string::npos) << lines[0];
}
