/*
 * Ties a component's enabled state, delayed calls and routines to its object and to the scheduler
 * of that object's scene. setEnabled turns flag changes into paired onEnable and onDisable hooks,
 * with enabledCalled_ keeping either from going out twice in a row. Delayed calls and routines are
 * filed under this component's address, which is how the destructor withdraws them.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace eng {

Component::~Component() {
    // An unattached component has no scheduler to clean up. Otherwise the owner and its scene must
    // still be alive, since both are used here.
    if (owner_) {
        Scheduler& s = owner_->scene().scheduler();
        s.cancelAll(this);
        s.stopAll(this);
    }
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isBeingDestroyed() const { return destroyed_ || removing_ || (owner_ && owner_->isDestroyed()); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when no hook may go out, as on an inactive object.
    if (!owner_ || !created_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        onEnable();
        owner_->scene().queueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::invoke(std::string_view name, float delay, std::function<void()> fn) {
    // A negative delay counts as 0. The -1 tells a single call from invokeRepeating, which passes
    // 0 or more.
    scene().scheduler().schedule(this, name, Time::time() + (delay > 0 ? delay : 0), -1.f, std::move(fn));
}

void Component::invokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn) {
    scene().scheduler().schedule(this, name, Time::time() + (delay > 0 ? delay : 0), rate > 0 ? rate : 0.f,
                                 std::move(fn));
}

void Component::cancelInvoke(std::string_view name) { scene().scheduler().cancel(this, name); }
void Component::cancelInvoke() { scene().scheduler().cancelAll(this); }
bool Component::isInvoking(std::string_view name) const { return owner_->scene().scheduler().pending(this, name); }
bool Component::isInvoking() const { return owner_->scene().scheduler().pendingAny(this); }

RoutineId Component::startRoutine(Routine routine) {
    // Like the hooks, routines only run on objects that are active.
    if (isBeingDestroyed() || !owner_->activeInHierarchy()) return 0;
    return scene().scheduler().start(this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) { scene().scheduler().stop(id); }
void Component::stopAllRoutines() { scene().scheduler().stopAll(this); }

} // namespace eng
