/*
 * Owns a scene's objects, indexes them by id and tag, and drives components and systems through
 * the frame phases. New objects enter the owning list, the id index, a tag list and either the
 * roots or a parent's children. Destroying only marks and queues; flushDestroyed later runs the
 * hooks, clears the other lists' pointers and then deletes. The component lists get null entries
 * in place of removed components, and compactComponents drops those afterwards. Kept objects
 * instead leave through handOverKept, which moves them with their components into the next scene.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)) { byTag_.resize(1); }

Scene::~Scene() {
    closing_ = true;
    // Every component hears onDisable (if it had onEnable) and onDestroy while
    // the whole scene still exists, then the objects go, then the systems.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Walks by index because a hook may add components and so move the vector's storage. The
        // flag is cleared before the call so that onDisable is not sent twice.
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    // A second loop, so that onDisable has reached the components before the first onDestroy runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        if (c->created_) c->onDestroy();
        c->destroyed_ = true;
    }
    for (auto& o : objects_)
        for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->objectDestroyed(*o);
    // Every routine and call goes in one sweep rather than one component at a time.
    scheduler_.clear();
    objects_.clear();
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    orderedSystems_.clear();
    activeListeners_ = 0;
    // The slots hold plain pointers into systems_, so they are emptied before the systems are
    // deleted.
    systemSlots_.clear();
    systems_.clear();
}

size_t Scene::newSystemSlot() {
    // The counter is shared by all scenes, so a type has the same slot everywhere, and a scene
    // that lacks some types has null gaps in systemSlots_.
    static size_t next = 0;
    return next++;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    return createTagged(std::move(name), parent, TagName::untagged());
}

GameObject& Scene::createTagged(std::string&& name, GameObject* parent, const TagName& tag) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextId_++));
    GameObject& o = *objects_.back();
    o.tag_ = &tag;
    tagList(tag).push_back(&o);
    // Ids only grow, so appending keeps byId_ sorted, which the binary searches in findById and
    // forgetId rely on.
    byId_.push_back({o.id(), &o});
    if (!parent) {
        roots_.push_back(&o);
        return o;
    }
    // What setParent(parent, false) does for an object that was never anywhere.
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.refreshActive(parent->activeInHierarchy_);
    // A child made under an object already marked for destruction must go with it. It is queued as
    // well, but flushDestroyed drops it there because it has a destroyed ancestor.
    if (parent->destroyed_) destroy(o);
    return o;
}

// Blanks the entry instead of erasing it, which keeps the order and avoids shifting the rest on
// each deletion. The sweep comes once more than half are dead: with 10 entries the fifth death
// gives 10 > 10 and does nothing, the sixth gives 12 > 10 and sweeps.
void Scene::forgetId(uint64_t id) {
    auto it = std::lower_bound(byId_.begin(), byId_.end(), id, [](const IdEntry& e, uint64_t want) { return e.id < want; });
    if (it == byId_.end() || it->id != id || !it->object) return;
    it->object = nullptr;
    if (++deadIds_ * 2 > byId_.size()) {
        std::erase_if(byId_, [](const IdEntry& e) { return !e.object; });
        deadIds_ = 0;
    }
}

void Scene::registerComponent(Component* c) {
    components_.push_back(c);
    if (c->frameHooks_ & Component::kUpdate) updaters_.push_back(c);
    if (c->frameHooks_ & Component::kLateUpdate) lateUpdaters_.push_back(c);
    if (c->frameHooks_ & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
}

// Writes null over the pointer instead of erasing it, so later entries keep their index. The hook
// flags tell which phase lists can contain the component, so the others are not searched.
void Scene::forgetComponent(Component* c) {
    auto blank = [c](std::vector<Component*>& list) {
        std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
    };
    blank(components_);
    if (c->frameHooks_ & Component::kUpdate) blank(updaters_);
    if (c->frameHooks_ & Component::kLateUpdate) blank(lateUpdaters_);
    if (c->frameHooks_ & Component::kFixedUpdate) blank(fixedUpdaters_);
    ++deadComponents_;
}


namespace {
// Removes an object listed once; the newest objects sit at the back, so look there first.
void eraseListedOnce(std::vector<GameObject*>& list, GameObject* o) {
    auto it = std::find(list.rbegin(), list.rend(), o);
    // The base of a reverse iterator points one past its element, hence the std::next. For {A, B,
    // C} and o = C, it.base() is the end and std::next(it).base() is C itself.
    if (it != list.rend()) list.erase(std::next(it).base());
}
} // namespace

// Expects o.tag_ to hold the new tag already; the old one comes in as the argument so that the
// right list gives the object up.
void Scene::tagChanged(GameObject& o, const TagName& oldTag) {
    if (oldTag.index < byTag_.size()) eraseListedOnce(byTag_[oldTag.index], &o);
    tagList(*o.tag_).push_back(&o);
}

void Scene::tellActiveChanged(GameObject& o, bool active) {
    for (size_t i = 0; i < orderedSystems_.size(); ++i)
        if (orderedSystems_[i]->hearsActiveChanges_) orderedSystems_[i]->objectActiveChanged(o, active);
}

void Scene::addSystem(std::type_index type, std::unique_ptr<SceneSystem> sys) {
    SceneSystem* raw = sys.get();
    systems_.emplace(type, std::move(sys));
    // Appended now (a system may be created while the list is being walked),
    // put in order at the start of the next phase.
    orderedSystems_.push_back(raw);
    if (raw->hearsActiveChanges_) ++activeListeners_;
    systemsUnsorted_ = true;
}

void Scene::sortSystems() {
    if (!systemsUnsorted_) return;
    systemsUnsorted_ = false;
    // Stable, so systems with the same order() keep the order they were created in.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
}

void Scene::destroy(GameObject& object) {
    // Destroying an object twice queues it once. Only the object itself is queued; those below it
    // are just marked and are found again through children_ when the queue is flushed.
    if (object.destroyed_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto* ch : o->children_) stack.push_back(ch);
    }
    destroyQueue_.push_back(&object);
}

void Scene::flushDestroyed() {
    // Hooks may destroy more, which the next round picks up. After 64 rounds whatever is still
    // queued waits for the next flush, so hooks that keep destroying new objects can't hang the
    // frame.
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Single components first. Their hooks may queue more (next round).
        std::vector<Component*> comps = std::move(componentDestroyQueue_);
        // A moved-from vector has no guaranteed content, so it is cleared before hooks can add to
        // it.
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->created_) c->onDestroy();
            c->destroyed_ = true;
        }
        // Anything queued again by those hooks is deleted right here.
        std::erase_if(componentDestroyQueue_, [](Component* c) { return c->destroyed_; });
        for (Component* c : comps) {
            GameObject* o = c->owner_;
            std::erase(startQueue_, c);
            forgetComponent(c);
            // This deletes the component, so it comes after the start queue and the scene's lists
            // have given up their pointers.
            std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
            o->stampComponents();
        }

        std::vector<GameObject*> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Keep only the topmost of each destroyed subtree; every pointer is still valid here.
        std::vector<GameObject*> tops;
        // If A and its child B are both queued, B finds A marked above it and is dropped, and A
        // alone becomes a top. The search in tops also drops repeats.
        for (GameObject* o : queue) {
            bool underDestroyed = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) {
                    underDestroyed = true;
                    break;
                }
            if (!underDestroyed && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        if (tops.empty()) continue;

        // Everything below the tops, including children the hooks attach to them.
        std::vector<GameObject*> doomed;
        // Each call walks the whole subtrees again, since a hook may have attached objects
        // anywhere in them. deleting_ keeps an object from entering doomed twice, but its children
        // are still visited.
        auto collect = [&] {
            std::vector<GameObject*> stack(tops.begin(), tops.end());
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (!o->deleting_) {
                    o->deleting_ = true;
                    o->destroyed_ = true;
                    doomed.push_back(o);
                }
                for (auto* ch : o->children_) stack.push_back(ch);
            }
        };
        size_t hooked = 0;
        // Each pass runs hooks only for objects found since the last one. With 3 objects whose
        // hooks attach 1 more, the passes cover entries 0 to 2, then entry 3, and the third finds
        // nothing new and stops. The limit of 16 ends a chain of hooks that keep attaching.
        for (int pass = 0; pass < 16; ++pass) {
            collect();
            if (hooked == doomed.size()) break;
            const size_t from = hooked;
            hooked = doomed.size();
            // Hooks while everything is still in place; they may destroy more (next round).
            for (size_t k = from; k < hooked; ++k) {
                GameObject* o = doomed[k];
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    Component* c = o->components_[i].get();
                    if (c->destroyed_ || !c->enabledCalled_) continue;
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
            }
            // Runs after the onDisable loop, so in each batch the components are disabled before
            // one of them hears onDestroy.
            for (size_t k = from; k < hooked; ++k) {
                GameObject* o = doomed[k];
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    Component* c = o->components_[i].get();
                    if (c->destroyed_) continue;
                    if (c->created_) c->onDestroy();
                    c->destroyed_ = true;
                }
            }
        }
        for (size_t k = 0; k < doomed.size(); ++k) {
            GameObject* o = doomed[k];
            for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->objectDestroyed(*o);
            if (o->tag_->index < byTag_.size()) std::erase(byTag_[o->tag_->index], o);
            forgetId(o->id());
        }
        collect();  // in case a system attached something
        // Also marks components that arrived with late attached objects. The sweeps below go by
        // this flag, and an unmarked one would leave its pointer in the lists.
        for (GameObject* o : doomed)
            for (auto& c : o->components_) c->destroyed_ = true;
        for (GameObject* top : tops) {
            // Only the tops are unhooked from a surviving parent or the roots; everything else
            // hangs below them and goes too.
            auto& siblings = top->parent_ ? top->parent_->children_ : roots_;
            std::erase(siblings, top);
            top->parent_ = nullptr;
        }
        std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
        for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_})
            for (auto& c : *list)
                if (c && c->destroyed_) c = nullptr;
        ++deadComponents_;  // compact the lists at the end
        // Objects and components queued by the hooks but deleted here must not
        // come back in the next round; others destroyed by the hooks do.
        std::erase_if(destroyQueue_, [](GameObject* o) { return o->deleting_; });
        std::erase_if(componentDestroyQueue_, [](Component* c) { return c->destroyed_; });
        // Children are listed too, so erase_if deletes every doomed object.
        for (GameObject* o : doomed) o->children_.clear();
        // Deletion comes last because the queue filters above read flags inside the objects and
        // components.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->deleting_; });
    }
    compactComponents();
    if (keptBelowRoot_) rootKept();
}

void Scene::rootKept() {
    keptBelowRoot_ = false;
    // Index loop: a hook run by the move may create objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->kept_ && o->parent_ && !o->destroyed_) o->setParent(nullptr, true);
    }
}

void Scene::handOverKept(Scene& next) {
    if (keptBelowRoot_) rootKept();
    auto keptRoots = [this] {
        return std::any_of(roots_.begin(), roots_.end(), [](GameObject* r) { return r->kept_ && !r->destroyed_; });
    };
    if (!keptRoots()) return;
    // What was destroyed in this frame goes first, as it would have with the scene.
    flushDestroyed();
    // Asked again because hooks run by the flush may have destroyed the last kept root.
    if (!keptRoots()) return;

    // The kept roots and everything below them, in creation order.
    std::vector<GameObject*> tops;
    for (GameObject* r : roots_)
        if (r->kept_ && !r->destroyed_) tops.push_back(r);
    std::vector<GameObject*> stack(tops.begin(), tops.end());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The filters below pick what leaves by this mark, so it stays set until the old lists are
        // stripped and is cleared on arrival.
        o->moving_ = true;
        for (GameObject* ch : o->children_) stack.push_back(ch);
    }
    std::vector<std::unique_ptr<GameObject>> moving;
    // Taking the pointers in objects_ order preserves creation order. Each one taken leaves a null
    // behind, which the erase below removes.
    for (auto& p : objects_)
        if (p->moving_) moving.push_back(std::move(p));
    std::erase(objects_, nullptr);
    auto moves = [](const Component* c) { return c && c->owner_->moving_; };
    // Remembers the components in registration order, so that they are registered in the next
    // scene, and updated there, in the same relative order.
    std::vector<Component*> owners;
    for (Component* c : components_)
        if (moves(c)) owners.push_back(c);

    // Leaving: components take their sign-ups with them, systems forget the objects.
    for (auto& o : moving)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Called while the object's scene_ still names this scene, so a hook can sign off
            // here, as Renderer::onLeaveScene does with its list.
            if (c->created_ && !c->destroyed_) c->onLeaveScene();
        }
    sortSystems();
    std::vector<GameObject*> movingObjects;
    for (auto& o : moving) movingObjects.push_back(o.get());
    // All systems get the whole group before the first objectLeft, so that they can hand data to
    // the next scene before being told to forget the objects.
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->objectsMoving(movingObjects, next);
    for (auto& o : moving)
        for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->objectLeft(*o);

    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) std::erase_if(*list, moves);
    std::vector<Component*> starts;
    for (Component* c : startQueue_)
        if (moves(c)) starts.push_back(c);
    std::erase_if(startQueue_, moves);
    std::erase_if(roots_, [](GameObject* o) { return o->moving_; });
    for (auto& o : moving) {
        if (o->tag_->index < byTag_.size()) std::erase(byTag_[o->tag_->index], o.get());
        forgetId(o->id());
    }

    // Arriving. Ids stay what they were and the new scene numbers on above
    // this one's, so an id kept from either scene never names another object.
    next.nextId_ = std::max(next.nextId_, nextId_);
    for (auto& p : moving) {
        GameObject* o = p.get();
        o->moving_ = false;
        o->scene_ = &next;
        next.tagList(*o->tag_).push_back(o);
        next.byId_.push_back({o->id(), o});
        next.objects_.push_back(std::move(p));
    }
    // Moved ids may be lower than ids already in the next scene, so appending alone would break
    // the order that the binary search needs.
    std::sort(next.byId_.begin(), next.byId_.end(), [](const IdEntry& a, const IdEntry& b) { return a.id < b.id; });
    for (GameObject* t : tops) next.roots_.push_back(t);
    for (Component* c : owners) next.registerComponent(c);
    for (Component* c : starts) next.startQueue_.push_back(c);
    scheduler_.handOver({owners.begin(), owners.end()}, next.scheduler_);
    // Comes last, when objects, components and pending starts are all in place, so a hook can look
    // things up in the new scene.
    for (Component* c : owners)
        if (c->created_ && !c->destroyed_) c->onEnterScene();
}

void Scene::compactComponents() {
    if (deadComponents_ == 0) return;
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) std::erase(*list, nullptr);
    deadComponents_ = 0;
}

namespace {
// Active objects only, trying every child that shares a name.
GameObject* findActivePath(const ObjectList& level, std::string_view path) {
    // "A/B/C" splits into the head "A" and the rest "B/C". Without a slash the head is the whole
    // text and a match is the result. If the first "A" has no matching child, the loop goes on to
    // the next "A".
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* o : level) {
        if (o->isDestroyed() || !o->activeInHierarchy() || o->name() != head) continue;
        if (slash == std::string_view::npos) return o;
        if (GameObject* g = findActivePath(o->children(), path.substr(slash + 1))) return g;
    }
    return nullptr;
}
} // namespace

GameObject* Scene::find(std::string_view nameOrPath) const {
    // A path is matched from the roots down, while a plain name matches at any depth and the
    // earliest created object wins.
    if (nameOrPath.find('/') != std::string_view::npos) return findActivePath(roots_, nameOrPath);
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    const std::vector<GameObject*>* list = findTagList(tag);
    if (!list) return nullptr;
    // The list is in the order objects received the tag. One that was retagged goes to the back,
    // even if it is older than the rest.
    for (GameObject* o : *list)
        if (!o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    const std::vector<GameObject*>* list = findTagList(tag);
    if (!list) return out;
    for (GameObject* o : *list)
        if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // The size is read again on each turn, so objects that fn creates are visited too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_) fn(*objects_[i]);
}

void Scene::runStarts() {
    // Components queued by an onStart are started in a following round, within the same call.
    // After 16 rounds the rest stay queued for the next call.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        std::vector<Component*> queue = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : queue) {
            // A component skipped here leaves the queue without being started, so it has to be
            // queued again, for instance after being inactive, to get its onStart.
            if (c->started_ || c->destroyed_ || c->removing_ || c->owner_->destroyed_ || !c->isActiveAndEnabled())
                continue;
            // Set before the call, so a component that was queued twice still starts once.
            c->started_ = true;
            c->onStart();
        }
    }
}

// Asked right before each call, because an earlier component's hook in the same phase may have
// disabled or destroyed this one. Null entries stand for removed components, and started_ holds
// back updates until onStart has been called.
inline bool Scene::runs(const Component* c) {
    return c && c->started_ && c->enabled_ && !c->destroyed_ && !c->removing_ && c->owner_->activeInHierarchy_ &&
           !c->owner_->destroyed_;
}

void Scene::runFixedStep() {
    // The count is taken up front, so components added by a fixedUpdate wait for a later step.
    const size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (runs(c)) c->fixedUpdate();
    }
    // Sorted after the components ran, so a system they created just now takes its proper place in
    // this very step.
    sortSystems();
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->fixedStep();
}

namespace {
// Real time went by but game time did not: the game is paused.
bool frozenFrame() {
    const TimeState& t = Time::state();
    // With time scale 0 and a 0.016 second frame, deltaTime is 0 and the unscaled value 0.016, so
    // the frame is frozen. When both are 0, no real time passed and components update as usual.
    return t.deltaTime <= 0 && t.unscaledDeltaTime > 0;
}
} // namespace

void Scene::runUpdate() {
    const size_t n = updaters_.size();
    const bool frozen = frozenFrame();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (runs(c) && (!frozen || c->runsWhilePaused_)) c->update();
    }
    // Runs after the components, so calls and routines see this frame's state, and on frozen
    // frames too. Routines get both clocks because some wait for game time and others for real
    // time.
    scheduler_.runDue(Time::time());
    scheduler_.tickRoutines(Time::time(), Time::unscaledTime(), Time::frameCount());
    sortSystems();
    // The pause test above covers components only; systems are updated on frozen frames as well.
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->update();
}

void Scene::runLateUpdate() {
    const size_t n = lateUpdaters_.size();
    const bool frozen = frozenFrame();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        // Same pause rule as in runUpdate: on a frozen frame only components with runsWhilePaused_
        // are called.
        if (runs(c) && (!frozen || c->runsWhilePaused_)) c->lateUpdate();
    }
    sortSystems();
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->lateUpdate();
}

} // namespace eng
