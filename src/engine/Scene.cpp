#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    closing_ = true;
    // Every component hears onDisable (if it had onEnable) and onDestroy while
    // the whole scene still exists, then the objects go, then the systems.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        if (c->created_) c->onDestroy();
        c->destroyed_ = true;
    }
    for (auto& o : objects_)
        for (SceneSystem* s : orderedSystems_) s->objectDestroyed(*o);
    objects_.clear();
    components_.clear();
    orderedSystems_.clear();
    systems_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextId_++));
    GameObject& o = *objects_.back();
    roots_.push_back(&o);
    byTag_[o.tag_].push_back(&o);
    if (parent) o.setParent(parent, false);
    return o;
}

void Scene::registerComponent(Component* c) { components_.push_back(c); }

void Scene::queueStart(Component* c) {
    if (!c->started_) startQueue_.push_back(c);
}

void Scene::tagChanged(GameObject& o, const std::string& oldTag) {
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) std::erase(it->second, &o);
    byTag_[o.tag_].push_back(&o);
}

void Scene::activeChanged(GameObject& o, bool active) {
    for (SceneSystem* s : orderedSystems_) s->objectActiveChanged(o, active);
}

void Scene::addSystem(std::type_index type, std::unique_ptr<SceneSystem> sys) {
    SceneSystem* raw = sys.get();
    systems_.emplace(type, std::move(sys));
    orderedSystems_.push_back(raw);
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
}

void Scene::destroy(GameObject& object) {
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
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Single components first.
        std::vector<Component*> comps = std::move(componentDestroyQueue_);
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
        for (Component* c : comps) {
            GameObject* o = c->owner_;
            std::erase(startQueue_, c);
            std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
            ++deadComponents_;
            std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
            o->stampComponents();
        }

        std::vector<GameObject*> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Keep only the topmost of each destroyed subtree; every pointer is still valid here.
        std::vector<GameObject*> tops;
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

        std::vector<GameObject*> doomed;
        for (GameObject* top : tops) {
            std::vector<GameObject*> stack{top};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                doomed.push_back(o);
                for (auto* ch : o->children_) stack.push_back(ch);
            }
        }
        // Hooks while everything is still in place; they may destroy more (next round).
        for (GameObject* o : doomed)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->destroyed_) continue;
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
            }
        for (GameObject* o : doomed)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->destroyed_) continue;
                if (c->created_) c->onDestroy();
                c->destroyed_ = true;
                ++deadComponents_;
            }
        for (GameObject* o : doomed) {
            for (SceneSystem* s : orderedSystems_) s->objectDestroyed(*o);
            if (auto it = byTag_.find(o->tag_); it != byTag_.end()) std::erase(it->second, o);
        }
        for (GameObject* top : tops) {
            auto& siblings = top->parent_ ? top->parent_->children_ : roots_;
            std::erase(siblings, top);
            top->parent_ = nullptr;
        }
        std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
        for (auto& c : components_)
            if (c && c->destroyed_) c = nullptr;
        // Children are listed too, so erase_if deletes every doomed object.
        for (GameObject* o : doomed) o->children_.clear();
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->destroyed_; });
    }
    compactComponents();
}

void Scene::compactComponents() {
    if (deadComponents_ == 0) return;
    std::erase(components_, nullptr);
    deadComponents_ = 0;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = nameOrPath.substr(0, slash);
        for (auto* r : roots_)
            if (!r->destroyed_ && r->activeInHierarchy_ && r->name_ == head) {
                GameObject* g = r->findChild(nameOrPath.substr(slash + 1));
                if (g && g->activeInHierarchy_) return g;
            }
        return nullptr;
    }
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
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_) fn(*objects_[i]);
}

void Scene::runStarts() {
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        std::vector<Component*> queue = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : queue) {
            if (c->started_ || c->destroyed_ || c->owner_->destroyed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->onStart();
        }
    }
}

namespace {
inline bool runs(const Component* c) {
    return c && c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().isDestroyed();
}
} // namespace

void Scene::runFixedStep() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (runs(c) && c->started_ && !c->destroyed_) c->fixedUpdate();
    }
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->fixedStep();
}

void Scene::runUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (runs(c) && c->started_ && !c->destroyed_) c->update();
    }
    scheduler_.runDue(Time::time());
    scheduler_.tickRoutines(Time::time(), Time::unscaledTime(), Time::frameCount());
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->update();
}

void Scene::runLateUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (runs(c) && c->started_ && !c->destroyed_) c->lateUpdate();
    }
    for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->lateUpdate();
}

} // namespace eng
