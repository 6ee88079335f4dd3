#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform, a parent
// and children, and the components that give them behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SmallPool.h"

namespace eng {

class GameObject;
class Scene;

// A list of objects (an object's children, a scene's roots); its storage comes
// from the same pool as the objects.
using ObjectList = std::vector<GameObject*, PoolAllocator<GameObject*>>;

// Position, rotation (degrees about the view axis) and scale relative to the
// parent. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; ++version_; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; ++version_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; ++version_; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    void setPosition(Vec2 world) { setPosition(Vec3(world, position().z)); }
    void setX(float x) { Vec3 p = position(); p.x = x; setPosition(p); }
    void setY(float y) { Vec3 p = position(); p.y = y; setPosition(p); }
    void translate(Vec3 delta) { setPosition(position() + delta); }
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // Local point of this transform to world space, and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    // Bumped whenever a local value changes; lets systems notice moves cheaply.
    uint32_t version() const { return version_; }

private:
    friend class DrawPoses;  // moves things for a draw and back without a version bump
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
};

// Layers are small integers with names registered once (up to 32).
class Layers {
public:
    static int nameToLayer(std::string_view name);   // -1 when unknown
    static std::string_view layerToName(int layer);  // "" when unknown
    static int define(std::string_view name);        // registers (or finds) a name
    // Names the layers a game uses, once, as it starts. From then on a template that
    // names any other layer fails to load; until then any name a template gives
    // becomes a new layer.
    static void declare(std::initializer_list<std::string_view> names);
    static bool declared();
    static std::string list();  // "Default, Player, ...": the layers in use, for messages
};

// A tag's text, stored once for the whole program; objects point at it, so
// giving an object a tag it shares with others copies nothing.
struct TagName {
    std::string text;
    uint32_t index;  // dense, 0 is "Untagged"; scenes keep their tag lists by it
    static const TagName& untagged();
    static const TagName& intern(std::string_view text);
    static const TagName* find(std::string_view text);  // null when never used
};

class GameObject {
public:
    // An object's components, in the order they were added.
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    // Made by the scene only (Scene::createObject); the name is moved in.
    GameObject(Scene& scene, std::string&& name, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    LEAPLANDS_POOLED_ALLOCATION

    uint64_t id() const { return id_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_->text; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_->text == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    void setLayer(std::string_view layerName) { layer_ = Layers::define(layerName); }
    std::string_view layerName() const { return Layers::layerToName(layer_); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True once destroy() was called; the object goes away at the end of the frame.
    bool isDestroyed() const { return destroyed_; }
    void destroy();
    // Keeps the object, its children and their components when the engine loads
    // another scene: they move into the new scene (with their pending calls and
    // routines) instead of going away with the old one, and do so on every later
    // load. A child is made a root at the end of the frame. Their running tweens
    // go along too, and handles to them follow.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return kept_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position is kept. An object
    // put under a destroyed parent is destroyed with it; a destroyed object stays put.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const ObjectList& children() const { return children_; }
    // A descendant by path of names ("Panel/Button/Text"); one name is a direct child.
    // Children sharing a name are all tried, first created first.
    GameObject* findChild(std::string_view path) const;
    // Depth-first search of all descendants by name.
    GameObject* findDescendant(std::string_view name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->frameHooks_ = Component::frameHooksOf<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Adds an already constructed component (used by templates).
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    // Changes (to a value never used before by any object) whenever a component
    // is added to or removed from this object; lets systems cache per-object lists.
    uint64_t componentStamp() const { return componentStamp_; }
    // Removes one component at the end of the frame.
    void destroyComponent(Component& c);

private:
    friend class Scene;
    friend class Component;
    friend struct TemplateBuilder;  // sizes lists and sets interned tags when building a template
    Component& attach(std::unique_ptr<Component> c);
    void setInternedTag(const TagName& tag);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    uint64_t id_;
    std::string name_;
    const TagName* tag_ = &TagName::untagged();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool kept_ = false;      // keepAcrossLoads()
    bool moving_ = false;    // on its way to the next scene
    bool deleting_ = false;  // picked for deletion by the current end-of-frame flush
    Transform transform_;
    GameObject* parent_ = nullptr;
    ObjectList children_;
    ComponentList components_;
    uint64_t componentStamp_ = 0;
    void stampComponents() { componentStamp_ = ++lastComponentStamp_; }
    static inline uint64_t lastComponentStamp_ = 0;
};

} // namespace eng
