/*
 * Implements the objects of a scene: transforms relative to a parent, the shared tables of layer
 * and tag names, and the life cycle of objects and components. World values are not cached but
 * worked out by walking up the parents, so a moved parent needs no update of its children.
 * Activation runs from an object to its components and then its children, and since hooks may
 * change the tree meanwhile, the state is tested again after they return. Roots, start calls and
 * removals are kept by the Scene, which the methods here notify.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const {
    // The hierarchy is stored only in GameObject, so transforms cannot disagree with it.
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    // Parent angles add up, so world 90 under a parent at 30 is stored as 60.
    setLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// Scales, then rotates, then moves: with scale 2 and rotation 90, (1, 0) becomes (2, 0), then (0,
// 2), and the position is added. inverseTransformPoint undoes these steps in reverse, so change
// both together, and position() too, which repeats the calculation.
Vec2 Transform::transformPoint(Vec2 local) const {
    const Vec3 s = lossyScale();
    const float r = rotation();
    Vec2 v{local.x * s.x, local.y * s.y};
    if (r != 0) {
        const float c = std::cos(r * kDegToRad), sn = std::sin(r * kDegToRad);
        v = {v.x * c - v.y * sn, v.x * sn + v.y * c};
    }
    return position().xy() + v;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Vec3 s = lossyScale();
    const float r = rotation();
    Vec2 v = world - position().xy();
    if (r != 0) {
        const float c = std::cos(-r * kDegToRad), sn = std::sin(-r * kDegToRad);
        v = {v.x * c - v.y * sn, v.x * sn + v.y * c};
    }
    // A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN.
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    // p->transformPoint(local xy), with the parent's position worked out once for x, y and z.
    const Vec3 s = p->lossyScale();
    const float r = p->rotation();
    Vec2 v{localPosition_.x * s.x, localPosition_.y * s.y};
    if (r != 0) {
        const float c = std::cos(r * kDegToRad), sn = std::sin(r * kDegToRad);
        v = {v.x * c - v.y * sn, v.x * sn + v.y * c};
    }
    const Vec3 at = p->position();
    return {at.x + v.x, at.y + v.y, at.z + localPosition_.z};
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    const Vec2 xy = p->inverseTransformPoint(world.xy());
    // z is summed along the parents without scale or rotation, so a subtraction is its inverse.
    setLocalPosition({xy.x, xy.y, world.z - p->position().z});
}

// ---------------------------------------------------------------- Layers

namespace {
struct LayerTable {
    std::array<std::string, 32> names{};
    // Slot 0 is taken from the start, which is why define searches from 1 and can fall back to 0.
    LayerTable() { names[0] = "Default"; }
};
LayerTable& layers() {
    static LayerTable t;
    return t;
}
} // namespace

int Layers::nameToLayer(std::string_view name) {
    auto& t = layers();
    for (int i = 0; i < 32; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

std::string_view Layers::layerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return layers().names[layer];
}

namespace {
bool g_layersDeclared = false;
}

void Layers::declare(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) define(n);
    g_layersDeclared = true;
}

bool Layers::declared() { return g_layersDeclared; }

std::string Layers::list() {
    std::string out;
    for (const std::string& n : layers().names)
        if (!n.empty()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// A known name returns its existing index, so repeated calls use no further slot. With the table
// full, the object ends up on the default layer 0 and an error is logged.
int Layers::define(std::string_view name) {
    if (int l = nameToLayer(name); l >= 0) return l;
    auto& t = layers();
    for (int i = 1; i < 32; ++i)
        if (t.names[i].empty()) {
            t.names[i] = std::string(name);
            return i;
        }
    logError("layers: no room for layer \"" + std::string(name) + "\" (32 in use)");
    return 0;
}

// ---------------------------------------------------------------- tags

namespace {
// is_transparent together with std::equal_to<> lets the map be searched by string_view without
// building a std::string.
struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct TagTable {
    // Entries never move or go away: objects keep pointers to them.
    std::unordered_map<std::string, std::unique_ptr<TagName>, TagHash, std::equal_to<>> byText;
    TagTable() { add("Untagged"); }
    // The number is the table size before the insertion, so "Untagged" gets 0 and the next tag 1.
    // The text must not be in the table yet: emplace would keep the old entry, and the returned
    // reference would have no owner.
    const TagName& add(std::string_view text) {
        auto entry = std::make_unique<TagName>(TagName{std::string(text), static_cast<uint32_t>(byText.size())});
        const TagName& ref = *entry;
        byText.emplace(std::string(text), std::move(entry));
        return ref;
    }
};
TagTable& tagTable() {
    static TagTable t;
    return t;
}
} // namespace

const TagName& TagName::untagged() {
    static const TagName& u = *tagTable().byText.find(std::string_view("Untagged"))->second;
    return u;
}

const TagName& TagName::intern(std::string_view text) {
    auto& t = tagTable();
    if (auto it = t.byText.find(text); it != t.byText.end()) return *it->second;
    return t.add(text);
}

// Unlike intern, this leaves the table unchanged; null means the text has not been interned.
const TagName* TagName::find(std::string_view text) {
    auto& t = tagTable();
    auto it = t.byText.find(text);
    return it == t.byText.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Scene& scene, std::string&& name, uint64_t id)
    : scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {
    stampComponents();
}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_->text) return;
    setInternedTag(TagName::intern(tag));
}

void GameObject::setInternedTag(const TagName& tag) {
    // Interning gives each text a single TagName, so comparing addresses is enough.
    if (&tag == tag_) return;
    const TagName& old = *tag_;
    tag_ = &tag;
    scene_->tagChanged(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An object is active when its own flag and those of all its ancestors are set. If the result
// stays the same the subtree is skipped, since nothing changes for the children either.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->activeChanged(*this, now);
    // Index loop: a hook may add components to this object. A hook may also flip
    // the object back; the nested call then brought every component to the new
    // state, so this one stops at once.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            // onCreate runs once, at the first activation, and not again when the object is
            // switched off and on.
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            // Read afresh because onCreate may have disabled or destroyed the component or
            // switched the object off. The flag is set before onEnable so that a nested refresh
            // does not call it twice.
            if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_ && !c->destroyed_) {
                c->enabledCalled_ = true;
                c->onEnable();
                scene_->queueStart(c);
            }
        } else {
            // Pairs each onDisable with an earlier onEnable, so a component that was never enabled
            // gets neither.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            // Skipped if onDisable switched the object back on, as the scheduled work then belongs
            // to the active state.
            if (!activeInHierarchy_) scene_->scheduler().stopAll(c);
        }
    }
    // The loop tests before each component, so the last hook needs this test of its own.
    if (activeInHierarchy_ != now) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void GameObject::destroy() { scene_->destroy(*this); }

void GameObject::keepAcrossLoads() {
    if (destroyed_) {
        logWarning("scene: \"" + name_ + "\" is destroyed and cannot be kept across loads");
        return;
    }
    kept_ = true;
    if (parent_) scene_->keptBelowRoot_ = true;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (destroyed_) {
        logWarning("scene: \"" + name_ + "\" is destroyed and cannot change its parent");
        return;
    }
    // Starts at the new parent itself, so parenting an object to itself is refused too. A loop
    // would make the walks up the parents endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            logError("scene: cannot parent \"" + name_ + "\" under its own descendant");
            return;
        }
    Vec3 worldPos, worldScale;
    float worldRot = 0;
    // Taken before relinking, because these values are computed through the current parent.
    if (worldPositionStays) {
        worldPos = transform_.position();
        worldRot = transform_.rotation();
        worldScale = transform_.lossyScale();
    }

    // Roots are listed by the scene. The search uses reverse iterators, and next(it).base() is the
    // forward iterator to the same element that erase needs.
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    // Listed once; a new object (the usual case) is the last one, so look from the back.
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
        siblings.erase(std::next(it).base());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        if (parent_) {
            // World scale 6 under a parent of scale 2 is stored as 3. Where the parent's scale is
            // 0 there is nothing to divide by, and the world value is stored as it is.
            const Vec3 ps = parent_->transform_.lossyScale();
            transform_.setLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
        } else {
            transform_.setLocalScale(worldScale);
        }
    }
    // Comes after the transform is settled, so hooks already see the final placement.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    // A dying parent takes its new child along.
    if (parent_ && parent_->destroyed_) scene_->destroy(*this);
}

namespace {
// Siblings may share a name: if "a/b" finds no "b" under the first "a", the next "a" is tried.
GameObject* findPath(const ObjectList& level, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* ch : level) {
        if (ch->isDestroyed() || ch->name() != head) continue;
        if (slash == std::string_view::npos) return ch;
        if (GameObject* g = findPath(ch->children(), path.substr(slash + 1))) return g;
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::findChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    return findPath(children_, path);
}

// Searches depth first, so a match deep below the first child wins over a direct second child.
GameObject* GameObject::findDescendant(std::string_view name) const {
    for (auto* ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name_ == name) return ch;
        if (auto* d = ch->findDescendant(name)) return d;
    }
    return nullptr;
}

// Owner, list entry and registration are in place before onCreate, so the hook can already use
// them. raw points to the component and not to its slot, so it stays valid if the hook attaches
// more and the list grows.
Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    stampComponents();
    scene_->registerComponent(raw);
    // On an inactive object the hooks wait for refreshActive, which finds created_ still false.
    if (activeInHierarchy_ && !destroyed_) {
        raw->created_ = true;
        raw->onCreate();
        if (raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_ && !raw->destroyed_) {
            raw->enabledCalled_ = true;
            raw->onEnable();
            scene_->queueStart(raw);
        }
    }
    return *raw;
}

void GameObject::destroyComponent(Component& c) {
    // A destroyed object takes all its components anyway.
    if (c.destroyed_ || c.owner_ != this || destroyed_) return;
    auto& queue = scene_->componentDestroyQueue_;
    if (c.removing_) return;
    // The component is only queued, so it stays valid while a loop over components_ or one of its
    // own hooks is running. The flag keeps it from being queued twice.
    c.removing_ = true;
    queue.push_back(&c);
}

} // namespace eng
