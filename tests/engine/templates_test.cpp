/*
 * Checks how JSON templates are parsed into object trees, instantiated in a scene and bound to
 * component fields by name. The path is the same in nearly all tests: register the component
 * types, parse text with a file name and an error string, instantiate the result, then inspect the
 * objects. Registration has to come before parsing, because a type name the registry does not know
 * is a parse error. The small components declared here record what they see on waking or count
 * setter calls, which makes the order of steps inside instantiation visible from outside.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"

using namespace eng;

namespace {
// Binds one member of each kind a template can fill: numbers, a flag, text, a vector, a colour, an
// object reference, a list and a shared list. The two SeenAtCreate members are left out of
// describe(), so a template cannot write them.
struct Walker : Component {
    float speed = 1;
    int lives = 1;
    bool flies = false;
    std::string kind;
    Vec2 size{1, 1};
    Color tint{};
    GameObject* target = nullptr;
    std::vector<int> steps;
    SharedList<int> route;
    // No test sets a speed of -1, so finding -1 here afterwards means that onCreate has not run.
    float speedSeenAtCreate = -1;
    GameObject* targetSeenAtCreate = nullptr;
    // Copies the values as they stand at wake time. A field or reference filled in later would
    // still show in the member itself but not in its copy, and that difference is what the tests
    // look at.
    void onCreate() override {
        speedSeenAtCreate = speed;
        targetSeenAtCreate = target;
    }
    // The names given here are the JSON keys, and the same names turn up in errors such as
    // "Walker.lives". The member's type decides what is accepted: speed takes the whole number 2,
    // while lives refuses 1.5.
    static void describe(Fields<Walker>& f) {
        f.field("speed", &Walker::speed)
            .field("lives", &Walker::lives)
            .field("flies", &Walker::flies)
            .field("kind", &Walker::kind)
            .field("size", &Walker::size)
            .field("tint", &Walker::tint)
            .field("target", &Walker::target)
            .field("steps", &Walker::steps)
            .field("route", &Walker::route);
    }
};

// GoogleTest builds a new fixture object for each test, so each starts with its own engine and
// scene. SetUpTestSuite runs once before the first test of the suite, which makes Walker known to
// the parser throughout; the other component types are added by the tests that need them.
struct TemplatesTest : ::testing::Test {
    Engine engine{EngineConfig{.headless = true}};
    static void SetUpTestSuite() { ComponentRegistry::add<Walker>("Walker"); }
};
} // namespace

TEST_F(TemplatesTest, FieldsAreSetBeforeTheObjectWakes) {
    std::string err;
    auto t = Templates::parse(R"({
        "name": "Snail", "tag": "Enemy", "layer": "Enemies", "position": [1, 2, 3],
        "components": [{"type": "Walker", "speed": 2.5, "lives": 3, "flies": true, "kind": "snail",
                        "size": [0.5, 0.25], "tint": "#ff8000", "target": "Eye", "steps": [1, 2, 3]}],
        "children": [{"name": "Eye", "position": [0.2, 0.1]}]
    })",
                              "snail.json", err);
    ASSERT_TRUE(t) << err;
    // The position passed here replaces the template's own [1, 2, 3] for the root. Children keep
    // their local offsets, so the Eye at local x 0.2 ends up at 10 + 0.2 = 10.2.
    GameObject* o = t->instantiate(engine.scene(), Vec3{10, 4, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->layerName(), "Enemies");
    EXPECT_EQ(o->transform().position(), (Vec3{10, 4, 0}));
    auto* w = o->getComponent<Walker>();
    ASSERT_NE(w, nullptr);
    // Seeing 2.5 and not the default 1 shows that the field was written before onCreate ran.
    EXPECT_FLOAT_EQ(w->speedSeenAtCreate, 2.5f);
    EXPECT_EQ(w->lives, 3);
    EXPECT_TRUE(w->flies);
    EXPECT_EQ(w->kind, "snail");
    EXPECT_EQ(w->size, (Vec2{0.5f, 0.25f}));
    // "#ff8000" gives no alpha, which reads as fully opaque. Red ff is 255 and green 80 is 128.
    EXPECT_EQ(w->tint.a8(), 255);
    EXPECT_EQ(w->tint.r8(), 255);
    EXPECT_EQ(w->tint.g8(), 128);
    EXPECT_EQ(w->steps, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(w->target, nullptr);
    EXPECT_EQ(w->target->name(), "Eye");
    // The reference was already resolved when onCreate ran, so the child it names has to exist
    // before the root's components wake.
    EXPECT_EQ(w->targetSeenAtCreate, w->target);
    EXPECT_FLOAT_EQ(w->target->transform().position().x, 10.2f);

    // A second instance is independent of the first.
    GameObject* o2 = t->instantiate(engine.scene(), Vec3{0, 0, 0});
    // Both instances hold the same path, "Eye", but each resolves it among its own children.
    EXPECT_NE(o2->getComponent<Walker>()->target, w->target);

    auto dump = ComponentRegistry::dump(*w);
    EXPECT_EQ(dump["kind"], "snail");
    EXPECT_EQ(dump["lives"], 3);
}

// A builder may configure a tree before it wakes: nothing is created until
// the root is switched on, and then the component sees the configured value.
TEST_F(TemplatesTest, AnInactiveInstanceWakesWhenSwitchedOn) {
    std::string err;
    auto t = Templates::parse(R"({"name": "Crab", "components": [{"type": "Walker", "speed": 2}],
                                  "children": [{"name": "Claw"}]})",
                              "crab.json", err);
    ASSERT_TRUE(t) << err;
    EXPECT_TRUE(t->rootActive());
    // The last argument keeps the root switched off even though the template itself asks for an
    // active root, as rootActive() has just confirmed.
    GameObject* o = t->instantiate(engine.scene(), Vec3{3, 1, 0}, nullptr, false);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    // The Claw is not switched off itself; it is inactive only through its parent, which is why
    // setActive on the root alone is enough to wake it below.
    EXPECT_FALSE(o->findChild("Claw")->activeInHierarchy());
    auto* w = o->getComponent<Walker>();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->speedSeenAtCreate, -1.f);  // not woken yet
    // Written between instantiation and waking, so onCreate has to see 7 and not the template's 2.
    w->speed = 7;
    o->setActive(true);
    EXPECT_TRUE(o->findChild("Claw")->activeInHierarchy());
    EXPECT_FLOAT_EQ(w->speedSeenAtCreate, 7.f);

    auto hidden = Templates::parse(R"({"name": "Ghost", "active": false})", "ghost.json", err);
    ASSERT_TRUE(hidden) << err;
    EXPECT_FALSE(hidden->rootActive());
}

// Each text breaks one rule, and the error must carry both the file name given to parse and a hint
// of where the fault sits.
TEST_F(TemplatesTest, BadTemplatesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // List items are counted from zero: in [4,"x"] the 4 is item 0, so the error names item 1. A
    // fault in a nested object is reported by its path from the root, here A/B. The last two texts
    // fail before any object is read, one because the JSON is cut short and one because its top
    // level is a list.
    const Case cases[] = {
        {R"({"name":"A","components":[{"type":"Nope"}]})", "unknown component \"Nope\""},
        {R"({"name":"A","components":[{"type":"Walker","sped":1}]})", "no field \"sped\""},
        {R"({"name":"A","components":[{"type":"Walker","lives":1.5}]})", "Walker.lives: expected an integer"},
        {R"({"name":"A","components":[{"type":"Walker","speed":"fast"}]})", "Walker.speed: expected a number"},
        {R"({"name":"A","components":[{"type":"Walker","size":[1]}]})", "Walker.size"},
        {R"({"name":"A","components":[{"type":"Walker","route":[4,"x"]}]})", "Walker.route: item 1: expected a number"},
        {R"({"name":"A","components":[{"type":"Walker","route":4}]})", "Walker.route: expected a list"},
        {R"({"name":"A","children":[{"name":"B","components":[{"type":"Walker","flies":1}]}]})", "A/B"},
        {R"({"name":"A","colour":1})", "unknown key \"colour\""},
        {R"({"name":"A",)", "bad JSON"},
        {R"([1,2])", "expected an object"},
    };
    for (auto& c : cases) {
        std::string err;
        auto t = Templates::parse(c.json, "enemy.json", err);
        EXPECT_FALSE(t) << c.json;
        EXPECT_NE(err.find("enemy.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mustMention), std::string::npos) << err;
    }
}

TEST_F(TemplatesTest, SharedListsAreReadOnceAndHeldByEveryInstance) {
    std::string err;
    auto t = Templates::parse(R"({"name": "A", "components": [{"type": "Walker", "route": [3, 1, 4, 1, 5]}]})",
                              "walker.json", err);
    ASSERT_TRUE(t) << err;
    auto* a = t->instantiate(engine.scene())->getComponent<Walker>();
    auto* b = t->instantiate(engine.scene())->getComponent<Walker>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->route.items(), (std::vector<int>{3, 1, 4, 1, 5}));
    EXPECT_EQ(std::vector<int>(b->route.begin(), b->route.end()), (std::vector<int>{3, 1, 4, 1, 5}));
    // Equal contents would not prove sharing. Equal begin iterators do, since both then point into
    // the same storage.
    EXPECT_EQ(a->route.begin(), b->route.begin()) << "one list, not a copy per instance";
    EXPECT_EQ(ComponentRegistry::getField(*a, "route"), nlohmann::json::parse("[3, 1, 4, 1, 5]"));

    // Setting one instance's list leaves the others' alone.
    ASSERT_TRUE(ComponentRegistry::setField(*a, "route", nlohmann::json::parse("[9]"), err)) << err;
    EXPECT_EQ(a->route.size(), 1u);
    EXPECT_EQ(a->route.front(), 9);
    // The instance that was written to now has a list of its own; had the write gone through the
    // shared storage, this one would have shrunk to a single item as well.
    EXPECT_EQ(b->route.size(), 5u);
    ASSERT_TRUE(ComponentRegistry::setField(*a, "route", nlohmann::json::array(), err)) << err;
    EXPECT_TRUE(a->route.empty());
    // An emptied list must still be a valid empty range, so that looping over it does nothing, and
    // it must read back as [] and not as null.
    EXPECT_EQ(a->route.begin(), a->route.end());
    EXPECT_EQ(ComponentRegistry::getField(*a, "route"), nlohmann::json::array());
}

TEST_F(TemplatesTest, DeepNestingIsRefused) {
    std::string text;
    // Builds well-formed JSON: the 100 openings are matched by the 100 closings around an
    // innermost {}. The refusal can therefore only come from the depth and not from broken syntax.
    for (int i = 0; i < 100; ++i) text += R"({"name":"n","children":[)";
    text += "{}";
    for (int i = 0; i < 100; ++i) text += "]}";
    std::string err;
    EXPECT_FALSE(Templates::parse(text, "deep.json", err));
    EXPECT_NE(err.find("nested too deeply"), std::string::npos) << err;
}

TEST_F(TemplatesTest, InactiveChildrenAndDisabledComponentsStaySo) {
    std::string err;
    // "active" belongs to an object and "enabled" to a component. The latter is accepted for a
    // Walker although its describe() does not list it.
    auto t = Templates::parse(R"({"name":"Root","children":[
        {"name":"Hidden","active":false,"components":[{"type":"Walker"}]},
        {"name":"Off","components":[{"type":"Walker","enabled":false}]}]})",
                              "root.json", err);
    ASSERT_TRUE(t) << err;
    GameObject* o = t->instantiate(engine.scene());
    EXPECT_FALSE(o->findChild("Hidden")->activeInHierarchy());
    // The component exists under an inactive object and can be looked up, but it was not woken, so
    // the marker value -1 still stands.
    EXPECT_FLOAT_EQ(o->findChild("Hidden")->getComponent<Walker>()->speedSeenAtCreate, -1.f);
    EXPECT_FALSE(o->findChild("Off")->getComponent<Walker>()->enabled());
}

namespace {
// Keeps its size private behind a getter and a setter, and counts the setter's calls. A write that
// went around setSize would leave rebuilds unchanged, which is how the test below tells the two
// ways apart.
struct Box : Component {
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        ++rebuilds;
    }
    int rebuilds = 0;
    static void describe(Fields<Box>& f) { f.property<Vec2>("size", &Box::size, &Box::setSize); }

private:
    Vec2 size_{1, 1};
};
} // namespace

TEST_F(TemplatesTest, PropertiesGoThroughTheComponentsAccessors) {
    ComponentRegistry::add<Box>("Box");
    std::string err;
    auto t = Templates::parse(R"({"name":"G","components":[{"type":"Box","size":[3,2]}]})", "g.json", err);
    ASSERT_TRUE(t) << err;
    Box* b = t->instantiate(engine.scene())->getComponent<Box>();
    EXPECT_EQ(b->size(), (Vec2{3, 2}));
    // Instantiating applies the template's size through the setter exactly once. The setField call
    // below adds one more, giving 2.
    EXPECT_EQ(b->rebuilds, 1);
    ASSERT_TRUE(ComponentRegistry::setField(*b, "size", nlohmann::json::array({5, 1}), err)) << err;
    EXPECT_EQ(b->size(), (Vec2{5, 1}));
    EXPECT_EQ(b->rebuilds, 2);
    EXPECT_EQ(ComponentRegistry::getField(*b, "size"), nlohmann::json::array({5.f, 1.f}));
    EXPECT_FALSE(ComponentRegistry::setField(*b, "colour", 1, err));
    EXPECT_NE(err.find("no field \"colour\""), std::string::npos) << err;
}

namespace {
// The path in the template names an object, and the field's type says which component to fetch
// from it; for "Arm/Hand" that is the Box on Hand, not Hand itself.
struct Leader : Component {
    Box* box = nullptr;
    static void describe(Fields<Leader>& f) { f.field("box", &Leader::box); }
};
} // namespace

TEST_F(TemplatesTest, ComponentReferencesResolveToTheNamedObject) {
    // Box is added by another test too, so when the tests share a process the same name is
    // registered more than once, and that has to be harmless.
    ComponentRegistry::add<Box>("Box");
    ComponentRegistry::add<Leader>("Leader");
    std::string err;
    auto t = Templates::parse(R"({"name":"L","components":[{"type":"Leader","box":"Arm/Hand"}],
        "children":[{"name":"Arm","children":[{"name":"Hand","components":[{"type":"Box"}]}]}]})",
                              "l.json", err);
    ASSERT_TRUE(t) << err;
    GameObject* o = t->instantiate(engine.scene());
    EXPECT_EQ(o->getComponent<Leader>()->box, o->findChild("Arm/Hand")->getComponent<Box>());

    // A path to an object without that component leaves the field empty and says so.
    std::vector<std::string> logged;
    auto old = setLogSink([&](LogLevel, std::string_view l) { logged.emplace_back(l); });
    auto bad = Templates::parse(R"({"name":"L2","components":[{"type":"Leader","box":"Arm"}],"children":[{"name":"Arm"}]})",
                                "l2.json", err);
    ASSERT_TRUE(bad) << err;
    GameObject* o2 = bad->instantiate(engine.scene());
    // The sink writes into the local vector, so the earlier sink goes back as soon as the instance
    // is made; the checks that follow only read what was collected.
    setLogSink(old);
    EXPECT_EQ(o2->getComponent<Leader>()->box, nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("L2"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("box"), std::string::npos) << logged[0];
}

// Paths start at the object that carries the field. From A, "../B" climbs to Layer and goes down
// to B; a leading "/" starts at the root of the instance, and "." is the object itself.
TEST_F(TemplatesTest, PathsAreFromTheRootOrRelativeToTheField) {
    std::string err;
    auto t = Templates::parse(R"({"name":"Cam","children":[
        {"name":"Layer","children":[
            {"name":"A","components":[{"type":"Walker","target":"../B"}]},
            {"name":"B","components":[{"type":"Walker","target":"/"}]},
            {"name":"C","components":[{"type":"Walker","target":"/Layer/A"}]},
            {"name":"D","components":[{"type":"Walker","target":"."}]}]}]})",
                              "cam.json", err);
    ASSERT_TRUE(t) << err;
    GameObject* root = t->instantiate(engine.scene());
    // Looks up the object from the root and returns what its Walker refers to. Nothing is checked
    // for null on the way, so the path must name an object that has a Walker.
    auto target = [&](const char* path) { return root->findChild(path)->getComponent<Walker>()->target; };
    EXPECT_EQ(target("Layer/A"), root->findChild("Layer/B"));
    EXPECT_EQ(target("Layer/B"), root);
    EXPECT_EQ(target("Layer/C"), root->findChild("Layer/A"));
    EXPECT_EQ(target("Layer/D"), root->findChild("Layer/D"));
}

namespace {
// Holds a list of object references beside a single component reference, so that both ways of
// resolving a path are tried from the same object.
struct Watcher : Component {
    std::vector<GameObject*> seen;
    Walker* walker = nullptr;
    static void describe(Fields<Watcher>& f) { f.field("seen", &Watcher::seen).field("walker", &Watcher::walker); }
};

// Every line logged while alive.
struct LogCapture {
    // Has to be declared before `old`: members are initialised in this order, and initialising
    // `old` installs the sink that appends here.
    std::vector<std::string> lines;
    LogSink old;
    // The sink captures `this`, so the object has to stay where it is for as long as the sink is
    // installed.
    LogCapture() : old(setLogSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); })) {}
    // Runs also when a failed ASSERT returns early from the test, so the sink cannot outlive the
    // lines it writes to.
    ~LogCapture() { setLogSink(old); }
};
} // namespace

TEST_F(TemplatesTest, EachInstanceRefersToItsOwnObjects) {
    ComponentRegistry::add<Watcher>("Watcher");
    std::string err;
    // Two children named Arm: a path tries them in turn, as lookups by name do.
    auto t = Templates::parse(R"({"name":"Rig","children":[
        {"name":"Arm","children":[{"name":"Finger"}]},
        {"name":"Arm","children":[{"name":"Hand","components":[{"type":"Walker"}]}]},
        {"name":"Eye","components":[{"type":"Watcher",
            "seen":["./Lid", "../Arm/Hand", "/", "./Lid", null, "."],
            "walker":"/Arm/Hand"}],
         "children":[{"name":"Lid"}]}]})",
                              "rig.json", err);
    ASSERT_TRUE(t) << err;
    // The second instance goes under this parent. A path starting with "/" must still stop at the
    // instance's own root and not climb to Holder.
    GameObject& holder = engine.scene().createObject("Holder");
    GameObject* a = t->instantiate(engine.scene());
    GameObject* b = t->instantiate(engine.scene(), Vec3{4, 0, 0}, &holder);
    for (GameObject* root : {a, b}) {
        GameObject* eye = root->findChild("Eye");
        GameObject* lid = root->findChild("Eye/Lid");
        GameObject* hand = root->findChild("Arm/Hand");
        ASSERT_TRUE(eye && lid && hand);
        // The first Arm has only a Finger, so finding Arm/Hand means the lookup went on to the
        // next child of the same name instead of giving up.
        ASSERT_EQ(root->children()[1], hand->parent()) << "the hand is on the second arm";
        auto* w = eye->getComponent<Watcher>();
        // The list keeps the template's order and length: the repeated "./Lid" appears twice, and
        // null holds its place as a null pointer instead of being dropped.
        EXPECT_EQ(w->seen, (std::vector<GameObject*>{lid, hand, root, lid, nullptr, eye}));
        EXPECT_EQ(w->walker, hand->getComponent<Walker>());
    }
    EXPECT_EQ(b->parent(), &holder);
}

// An instance's objects are the template's, so a path that names none of them never
// will: the file does not load, and the error names it, the object, the component and
// field, and the path.
TEST_F(TemplatesTest, PathsWithNoObjectFailTheLoadNamingTheField) {
    ComponentRegistry::add<Watcher>("Watcher");
    struct Case {
        const char* path;
        const char* field;  // as the field is written
        const char* where;  // the object and field the error names
    };
    const Case cases[] = {
        {"Nope", R"("Nope")", "Bad: Walker.target"},
        {"../Up", R"("../Up")", "Bad: Walker.target"},
        {"./Body/Nope", R"("./Body/Nope")", "Bad: Walker.target"},
        {"/Body/Leg", R"(["/Body", "/Body/Leg"])", "Bad: Watcher.seen"},
        {"../../..", R"("../../..")", "Bad/Body: Walker.target"},  // above the template
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The case's own text decides how the template is built: a field written as a list goes
        // into Watcher.seen, anything else into a Walker.target. Likewise a `where` that starts
        // with Bad/Body puts the path on the child.
        const bool list = c.field[0] == '[';
        const bool onChild = std::string(c.where).starts_with("Bad/Body");
        // The paths written here all name an object, so the one put in later is the only bad one.
        // CHILD stands where further keys of Body may go, and the text is not valid JSON until it
        // has been replaced, by nothing if the path belongs to the root.
        std::string text = std::string(R"({"name":"Bad","components":[{"type":"Walker","target":"/Body"},
            {"type":"Watcher","seen":["/Body"]}],"children":[{"name":"Body"CHILD}]})");
        const std::string child = R"(,"components":[{"type":"Walker","target":)" + std::string(c.field) + "}]";
        text.replace(text.find("CHILD"), 5, onChild ? child : "");
        if (!onChild) {
            // The path goes into the root's field of the kind it fits.
            const std::string from = list ? R"("seen":["/Body"])" : R"("target":"/Body")";
            // For "Nope" this turns "target":"/Body" into "target":"Nope" and leaves the Watcher's
            // list as it was.
            text.replace(text.find(from), from.size(), (list ? "\"seen\":" : "\"target\":") + std::string(c.field));
        }
        std::string err;
        EXPECT_FALSE(Templates::parse(text, "templates/bad.json", err));
        // For the first case the text looked for is: templates/bad.json: Bad: Walker.target: no
        // object "Nope". For the list it quotes only the item that fails, /Body/Leg, not the good
        // one before it.
        EXPECT_NE(err.find(std::string("templates/bad.json: ") + c.where + ": no object \"" + c.path + "\""),
                  std::string::npos)
            << err;
    }
}

// A path that names an object without the component the field wants is only seen in
// an instance: it is said once for the template, naming its file and the field.
TEST_F(TemplatesTest, AnObjectWithoutTheWantedComponentIsSaidOnceNamingTheFile) {
    ComponentRegistry::add<Watcher>("Watcher");
    std::string err;
    auto t = Templates::parse(R"({"name":"Rig","components":[{"type":"Watcher","walker":"/Arm"}],
        "children":[{"name":"Arm"}]})",
                              "templates/rig.json", err);
    ASSERT_TRUE(t) << err;
    // Starts after parsing, so the single line expected below has to come from the three
    // instantiations.
    LogCapture logs;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t->instantiate(engine.scene())->getComponent<Watcher>()->walker, nullptr);
    ASSERT_EQ(logs.lines.size(), 1u) << ::testing::PrintToString(logs.lines);
    EXPECT_NE(logs.lines[0].find("templates/rig.json: Rig: Watcher.walker: object \"Arm\" has no component"),
              std::string::npos)
        << logs.lines[0];
}

TEST_F(TemplatesTest, UnderADestroyedParentOnlyTheRootAndSelfPathsResolve) {
    // The whole instance is destroyed with its new parent, so names no longer find
    // its objects, while "/" and "." still name the root and the object itself.
    ComponentRegistry::add<Watcher>("Watcher");
    std::string err;
    auto t = Templates::parse(R"({"name":"Doomed","components":[{"type":"Watcher","seen":["/", "."]},
        {"type":"Walker","target":"Kid"}],"children":[{"name":"Kid"}]})",
                              "doomed.json", err);
    ASSERT_TRUE(t) << err;
    GameObject& parent = engine.scene().createObject("Parent");
    // No frame runs between this call and the end of the test, so the destroyed parent can still
    // be handed to instantiate.
    parent.destroy();
    LogCapture logs;
    GameObject* o = t->instantiate(engine.scene(), std::nullopt, &parent);
    ASSERT_TRUE(o->isDestroyed());
    // The child is still in children(), but looking it up by name skips it because it is
    // destroyed. The path "Kid" fails for the same reason, even though the template loaded without
    // error.
    ASSERT_TRUE(o->findChild("Kid") == nullptr && o->children().size() == 1u);
    EXPECT_EQ(o->getComponent<Watcher>()->seen, (std::vector<GameObject*>{o, o}));
    EXPECT_EQ(o->getComponent<Walker>()->target, nullptr);
    // One line for the path that failed; the two in `seen` resolved and log nothing.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("\"Kid\""), std::string::npos) << logs.lines[0];
}

TEST_F(TemplatesTest, SetFieldResolvesReferencesFromTheComponentsObject) {
    // These objects are made by hand, without a template, so there is no instance root for "/" to
    // refer to.
    GameObject& o = engine.scene().createObject("Top");
    GameObject& kid = engine.scene().createObject("Kid", &o);
    GameObject& grandKid = engine.scene().createObject("Deep", &kid);
    Walker& w = kid.addComponent<Walker>();
    std::string err;
    ASSERT_TRUE(ComponentRegistry::setField(w, "target", "Deep", err)) << err;
    EXPECT_EQ(w.target, &grandKid);
    ASSERT_TRUE(ComponentRegistry::setField(w, "target", "/", err)) << err;
    EXPECT_EQ(w.target, &kid) << "the component's object is the root here";
    ASSERT_TRUE(ComponentRegistry::setField(w, "target", nullptr, err)) << err;
    EXPECT_EQ(w.target, nullptr);
    // A reference is written as a path or as null; a number is refused.
    EXPECT_FALSE(ComponentRegistry::setField(w, "target", 3, err));
}

// Objects a template tags are listed under their tag at once, in the order they
// were made among objects tagged any other way, and leave the list like any other.
TEST_F(TemplatesTest, TaggedInstancesAreFoundByTagInTheOrderTheyWereMade) {
    std::string err;
    auto t = Templates::parse(R"({"name": "Hive", "tag": "Enemy",
        "children": [{"name": "Bee", "tag": "Enemy"}, {"name": "Comb"}, {"name": "Honey", "tag": "Coin"}]})",
                              "hive.json", err);
    ASSERT_TRUE(t) << err;
    Scene& s = engine.scene();
    // One object is tagged before the instance is made and one after it, so the expected order
    // shows that the template's objects take their place between the two.
    GameObject& first = s.createObject("first");
    first.setTag("Enemy");
    GameObject* hive = t->instantiate(s);
    ASSERT_NE(hive, nullptr);
    GameObject& last = s.createObject("last");
    last.setTag("Enemy");
    GameObject* bee = hive->findChild("Bee");
    GameObject* comb = hive->findChild("Comb");
    GameObject* honey = hive->findChild("Honey");
    ASSERT_TRUE(bee && comb && honey);
    EXPECT_EQ(s.findAllWithTag("Enemy"), (std::vector<GameObject*>{&first, hive, bee, &last}));
    EXPECT_EQ(s.findAllWithTag("Coin"), (std::vector<GameObject*>{honey}));
    // An object whose template gives no tag reads as "Untagged" and can also be found under that
    // name.
    EXPECT_EQ(comb->tag(), "Untagged");
    const std::vector<GameObject*> untagged = s.findAllWithTag("Untagged");
    EXPECT_NE(std::find(untagged.begin(), untagged.end(), comb), untagged.end());
    for (GameObject* tagged : {hive, bee, honey})
        EXPECT_EQ(std::find(untagged.begin(), untagged.end(), tagged), untagged.end()) << tagged->name();
    bee->setTag("Coin");
    EXPECT_EQ(s.findAllWithTag("Enemy"), (std::vector<GameObject*>{&first, hive, &last}));
    // Bee was made before Honey but comes after it here, because changing a tag puts the object at
    // the end of the new tag's list.
    EXPECT_EQ(s.findAllWithTag("Coin"), (std::vector<GameObject*>{honey, bee}));
    // Destroying the root takes its children along, so Honey and Bee leave the Coin list as well.
    // The lists are read after a frame has run.
    hive->destroy();
    engine.frame();
    EXPECT_EQ(s.findAllWithTag("Enemy"), (std::vector<GameObject*>{&first, &last}));
    EXPECT_EQ(s.findAllWithTag("Coin"), std::vector<GameObject*>{});
}
