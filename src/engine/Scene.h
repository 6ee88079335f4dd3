#pragma once
// A scene owns its objects and the per-scene systems (physics, tweens,
// rendering lists...). Objects are created and looked up here; destruction is
// deferred to the end of the frame so callbacks may destroy freely.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"

namespace eng {

class Scene;

// A per-scene service driven by the frame loop. Systems are created on first
// use through Scene::system<T>() and live as long as the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    // After every component's fixedUpdate, once per physics step.
    virtual void fixedStep() {}
    // After every component's update (and the scheduler and routines).
    virtual void update() {}
    // After every component's lateUpdate.
    virtual void lateUpdate() {}
    // An object is about to be deleted (its components already got onDestroy).
    virtual void objectDestroyed(GameObject&) {}
    // An object entered or left the active hierarchy.
    virtual void objectActiveChanged(GameObject&, bool /*active*/) {}
    // Kept objects (with everything below them) are about to move into `next`:
    // a system may take along what it holds for them. objectLeft follows for each.
    virtual void objectsMoving(const std::vector<GameObject*>& /*objects*/, Scene& /*next*/) {}
    // A kept object is moving to the next scene: forget it. Unless a system
    // says otherwise this is what it does for an object that went away.
    virtual void objectLeft(GameObject& o) { objectDestroyed(o); }

protected:
    friend class Scene;
    Scene* scene_ = nullptr;

private:
    bool hearsActiveChanges_ = true;  // false when the type keeps the empty objectActiveChanged
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Marks the object and its children; they go away at the end of the frame.
    void destroy(GameObject& object);
    // Runs the deferred destruction now (the frame loop calls this).
    void flushDestroyed();

    // First active object with this name; a path "A/B" looks below root A.
    GameObject* find(std::string_view nameOrPath) const;
    // Includes inactive objects.
    GameObject* findIncludingInactive(std::string_view name) const;
    // A live object by its id (null once it is gone): a safe way to keep a
    // reference to an object that may be destroyed.
    GameObject* findById(uint64_t id) const {
        auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                   [](const IdEntry& e, uint64_t want) { return e.id < want; });
        return it == byId_.end() || it->id != id || !it->object || it->object->isDestroyed() ? nullptr : it->object;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        for (auto* c : components_)
            if (c && !c->destroyed_)
                if (auto* t = componentCast<T>(c); t && c->owner_->activeInHierarchy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (c && !c->destroyed_)
                if (auto* t = componentCast<T>(c); t && c->owner_->activeInHierarchy()) out.push_back(t);
        return out;
    }
    const ObjectList& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // Every live object in creation order.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    Scheduler& scheduler() { return scheduler_; }

    template <class T>
    T& system() {
        const size_t slot = systemSlot<T>();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<T&>(*systemSlots_[slot]);
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) {
            rememberSystem(slot, it->second.get());
            return static_cast<T&>(*it->second);
        }
        auto sys = std::make_unique<T>();
        sys->scene_ = this;
        sys->hearsActiveChanges_ =
            !std::is_same_v<decltype(&T::objectActiveChanged), void (SceneSystem::*)(GameObject&, bool)>;
        T& ref = *sys;
        addSystem(std::type_index(typeid(T)), std::move(sys));
        rememberSystem(slot, &ref);
        return ref;
    }
    template <class T>
    T* findSystem() const {
        const size_t slot = systemSlot<T>();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<T*>(systemSlots_[slot]);
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // --- frame phases, called by the engine's frame loop -------------------
    void runStarts();
    void runFixedStep();
    void runUpdate();
    void runLateUpdate();
    // True while the scene is being torn down.
    bool closing() const { return closing_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Engine;
    friend struct TemplateBuilder;
    // Moves the objects kept across loads (and everything below them) into
    // `next`, a scene that is about to be built.
    void handOverKept(Scene& next);
    // Makes every kept object that still has a parent a root.
    void rootKept();
    bool keptBelowRoot_ = false;  // some kept object still has a parent
    void registerComponent(Component* c);
    // createObject with the object's tag given at once (what a template builds).
    GameObject& createTagged(std::string&& name, GameObject* parent, const TagName& tag);
    void queueStart(Component* c) {
        if (!c->started_) startQueue_.push_back(c);
    }
    void tagChanged(GameObject& o, const TagName& oldTag);
    std::vector<GameObject*>& tagList(const TagName& tag) {
        if (tag.index >= byTag_.size()) byTag_.resize(tag.index + 1);
        return byTag_[tag.index];
    }
    const std::vector<GameObject*>* findTagList(std::string_view tag) const {
        const TagName* t = TagName::find(tag);
        return t && t->index < byTag_.size() ? &byTag_[t->index] : nullptr;
    }
    void activeChanged(GameObject& o, bool active) {
        if (activeListeners_ != 0) tellActiveChanged(o, active);
    }
    void tellActiveChanged(GameObject& o, bool active);
    void addSystem(std::type_index type, std::unique_ptr<SceneSystem> sys);
    // Each system type gets a small number on first use, so finding a scene's
    // system is an index rather than a hash of the type's name.
    static size_t newSystemSlot();
    template <class T>
    static size_t systemSlot() {
        static const size_t slot = newSystemSlot();
        return slot;
    }
    void rememberSystem(size_t slot, SceneSystem* sys) {
        if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
        systemSlots_[slot] = sys;
    }
    void deleteObject(GameObject* o);
    void compactComponents();
    // Whether a started component gets this frame's update, late update and physics steps.
    static bool runs(const Component* c);

    std::string name_;
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    ObjectList roots_;
    std::vector<Component*> components_;   // creation order; null once destroyed
    // The components with work in each frame phase, in creation order; null once destroyed.
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    void forgetComponent(Component* c);
    size_t deadComponents_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::vector<GameObject*>> byTag_;  // by TagName::index
    // Every object by id, in id (creation) order; a deleted one leaves a null
    // entry until there are enough of those to sweep.
    struct IdEntry {
        uint64_t id;
        GameObject* object;
    };
    std::vector<IdEntry> byId_;
    size_t deadIds_ = 0;
    void forgetId(uint64_t id);
    Scheduler scheduler_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemSlots_;  // by systemSlot<T>(), null until looked up
    std::vector<SceneSystem*> orderedSystems_;
    size_t activeListeners_ = 0;  // systems that hear objectActiveChanged
    bool systemsUnsorted_ = false;
    void sortSystems();
    bool closing_ = false;
};

} // namespace eng
