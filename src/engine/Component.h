#pragma once
// Base class of every behaviour. A component lives on one GameObject and gets
// the hooks below called by the engine. Delayed and repeating calls are keyed
// by the name of the operation they call, so they can be cancelled by name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Routine.h"
#include "engine/SmallPool.h"

namespace eng {

class GameObject;
class Scene;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    LEAPLANDS_POOLED_ALLOCATION

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // While the time scale is 0 no game time passes and update / lateUpdate are
    // not called; components that drive a pause screen opt in here (they see a
    // deltaTime of 0 and use Time::unscaledDeltaTime()).
    void setRunsWhilePaused(bool run) { runsWhilePaused_ = run; }
    bool runsWhilePaused() const { return runsWhilePaused_; }

    // The component's type name as registered (for dumps and templates).
    virtual const char* typeName() const { return "Component"; }

    // --- hooks -----------------------------------------------------------
    // Once, the first time the component is on an active object.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Once, before the first frame or physics step in which it is active and enabled.
    virtual void onStart() {}
    // Every frame, then after all frame updates, then every physics step. None of
    // them runs in a frame in which game time stands still (time scale 0).
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    // Just before the component goes away (its object destroyed or the scene ended).
    virtual void onDestroy() {}
    // Contacts, delivered after the physics step that found them.
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionStay(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerStay(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    // The object is kept across a scene load and moves into the next scene:
    // onLeaveScene while it still belongs to the old one, onEnterScene once it
    // belongs to the new one. Components that sign up with their scene's
    // systems (drawing, physics) move their sign-up here; no other hook runs.
    virtual void onLeaveScene() {}
    virtual void onEnterScene() {}

    // --- delayed and repeating calls (game time) ---------------------------
    void invoke(std::string_view name, float delay, std::function<void()> fn);
    void invokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
    // Cancels every pending call of that name on this component.
    void cancelInvoke(std::string_view name);
    // Cancels every pending call on this component.
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    // --- timed routines ------------------------------------------------------
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // True once it was destroyed or is queued for removal at the end of the frame,
    // alone or with its object: it gets no more hooks, calls or routine resumes.
    bool isBeingDestroyed() const;
    // Whether the physics layer needs to send this component contacts that stay.
    bool hearsCollisionStay() const { return frameHooks_ & kCollisionStay; }
    bool hearsTriggerStay() const { return frameHooks_ & kTriggerStay; }

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;  // templates create components by registered type
    // Which of update / lateUpdate / fixedUpdate a type overrides, so the frame
    // loop only visits components that have work in a phase, and whether it
    // hears contacts that stay (sent every physics step while they last). Unknown
    // types (added as a plain Component pointer) are visited for everything.
    enum : uint8_t {
        kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kCollisionStay = 8, kTriggerStay = 16, kAllFrameHooks = 31
    };
    template <class T, class M>
    static constexpr bool overrides(M) {
        return !std::is_same_v<M, void (Component::*)()> && !std::is_same_v<M, void (Component::*)(const Collision2D&)> &&
               !std::is_same_v<M, void (Component::*)(Collider2D&)>;
    }
    template <class T>
    static constexpr uint8_t frameHooksOf() {
        uint8_t h = 0;
        if constexpr (requires { &T::update; }) h |= overrides<T>(&T::update) ? kUpdate : 0;
        else h |= kUpdate;
        if constexpr (requires { &T::lateUpdate; }) h |= overrides<T>(&T::lateUpdate) ? kLateUpdate : 0;
        else h |= kLateUpdate;
        if constexpr (requires { &T::fixedUpdate; }) h |= overrides<T>(&T::fixedUpdate) ? kFixedUpdate : 0;
        else h |= kFixedUpdate;
        if constexpr (requires { &T::onCollisionStay; }) h |= overrides<T>(&T::onCollisionStay) ? kCollisionStay : 0;
        else h |= kCollisionStay;
        if constexpr (requires { &T::onTriggerStay; }) h |= overrides<T>(&T::onTriggerStay) ? kTriggerStay : 0;
        else h |= kTriggerStay;
        return h;
    }
    uint8_t frameHooks_ = kAllFrameHooks;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered without a matching onDisable
    bool destroyed_ = false;
    bool removing_ = false;       // destroyComponent was called
    bool runsWhilePaused_ = false;
    uint32_t pendingCalls_ = 0;   // delayed calls scheduled and not yet fired or cancelled
};

// dynamic_cast<T*>(c) for a component (null stays null), remembered per
// concrete type: whether a type of component is a T, and where its T part
// sits, never changes, and a level asks every object for components by type
// many times over.
template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
        struct Seen {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = kNotT;  // from the Component part to the T part
        };
        static Seen seen[64];
        const std::type_info& type = typeid(*c);
        Seen& s = seen[(reinterpret_cast<std::uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> 58];
        if (s.type != &type) {
            T* t = dynamic_cast<T*>(c);
            s = {&type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotT};
            return t;
        }
        return s.offset == kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset);
    }
}

} // namespace eng
