/*
 * Registers the platform and prop components by name, and writes the state of a scene's platforms
 * as a JSON array. The dump makes three passes, over moving platforms, falling platforms and
 * trampolines. Each pass starts a row with the shared entry lambda and adds the fields of its own
 * kind, so rows of different kinds carry different keys.
 */
#include "game/platforms/Platforms.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "game/platforms/MovingPlatformBase.h"
#include "game/platforms/MovingPlatformHorizontal.h"
#include "game/platforms/MovingPlatformVertical.h"
#include "game/platforms/MovingPlatformVerticalMultiMain.h"
#include "game/platforms/MovingPlatformVerticalMultiSub.h"
#include "game/platforms/MovingPlatformZigZag.h"
#include "game/platforms/Moving_Platform_Big.h"
#include "game/platforms/PhysicsColliderObject.h"
#include "game/platforms/PlatformMotor.h"
#include "game/platforms/PlatformQuad.h"
#include "game/platforms/PlatformQuadLine.h"
#include "game/platforms/Platform_Gravity.h"
#include "game/platforms/SwimBubble.h"
#include "game/platforms/Trampoline.h"

namespace game {

// Each class is tied to a string here; for Trampoline it is the same string that typeName()
// returns and the dump writes as "kind".
void registerPlatformComponents() {
    eng::ComponentRegistry::add<PhysicsColliderObject>("PhysicsColliderObject");
    eng::ComponentRegistry::add<Trampoline>("Trampoline");
    eng::ComponentRegistry::add<Platform_Gravity>("Platform_Gravity");
    eng::ComponentRegistry::add<SwimBubble>("SwimBubble");
    eng::ComponentRegistry::add<MovingPlatformBase>("MovingPlatformBase");
    eng::ComponentRegistry::add<MovingPlatformHorizontal>("MovingPlatformHorizontal");
    eng::ComponentRegistry::add<MovingPlatformVertical>("MovingPlatformVertical");
    eng::ComponentRegistry::add<MovingPlatformZigZag>("MovingPlatformZigZag");
    eng::ComponentRegistry::add<MovingPlatformVerticalMultiMain>("MovingPlatformVerticalMultiMain");
    eng::ComponentRegistry::add<MovingPlatformVerticalMultiSub>("MovingPlatformVerticalMultiSub");
    eng::ComponentRegistry::add<PlatformQuad>("PlatformQuad");
    eng::ComponentRegistry::add<Moving_Platform_Big>("Moving_Platform_Big");
    eng::ComponentRegistry::add<PlatformQuadLine>("PlatformQuadLine");
    eng::ComponentRegistry::add<PlatformMotor>("PlatformMotor");
}

namespace {
nlohmann::json vec(eng::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
eng::Vec2 flat(eng::Vec3 v) { return {v.x, v.y}; }
} // namespace

nlohmann::json dumpPlatforms(const eng::Scene& scene) {
    using nlohmann::json;
    json out = json::array();
    // Takes the component by its base class, so the virtual typeName() gives the name of the
    // actual class, such as PlatformMotor for a row found through MovingPlatformBase.
    auto entry = [](const eng::Component& c) {
        json j;
        j["kind"] = c.typeName();
        j["name"] = c.gameObject().name();
        j["id"] = c.gameObject().id();
        // The key is left out for an object without a parent, so a reader must treat "group" as
        // optional.
        if (const eng::GameObject* parent = c.gameObject().parent()) j["group"] = parent->name();
        j["position"] = vec(flat(c.transform().position()));
        const auto* body = c.gameObject().getComponent<eng::Rigidbody2D>();
        // An object without a rigid body reports [0, 0], which keeps "velocity" in every row.
        j["velocity"] = vec(body ? body->velocity() : eng::Vec2{});
        return j;
    };
    // The search by base class also has to yield the derived platforms: the casts below pick out
    // the two kinds that have a leg number to report.
    for (const MovingPlatformBase* p : scene.findComponents<MovingPlatformBase>()) {
        json j = entry(*p);
        j["started"] = p->started;
        j["goUp"] = p->goUp;
        j["goRight"] = p->goRight;
        j["collidesWithPlayer"] = p->collidesWithPlayer;
        j["rideSteps"] = p->rideSteps;
        if (auto* z = dynamic_cast<const MovingPlatformZigZag*>(p)) j["direction"] = z->direction;
        if (auto* b = dynamic_cast<const Moving_Platform_Big*>(p)) {
            j["direction"] = b->direction;
            j["sta"] = b->sta;
        }
        out.push_back(std::move(j));
    }
    // Rows are appended pass by pass, so a falling platform comes after every moving platform,
    // whichever was created first.
    for (const Platform_Gravity* g : scene.findComponents<Platform_Gravity>()) {
        json j = entry(*g);
        j["falling"] = g->isFalling();
        out.push_back(std::move(j));
    }
    for (const Trampoline* t : scene.findComponents<Trampoline>()) {
        json j = entry(*t);
        j["started"] = t->isStarted();
        // This is the trampoline's collides flag, which stays true until the last feet overlap has
        // ended.
        j["collides"] = t->playerOnIt();
        j["launches"] = t->launches;
        out.push_back(std::move(j));
    }
    return out;
}

} // namespace game
