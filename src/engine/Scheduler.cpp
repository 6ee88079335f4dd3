#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

namespace {
// Min-heap on (due, seq).
bool later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
} // namespace

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

void Scheduler::clear() {
    // Frames first: their locals may still refer to calls or components.
    std::vector<RoutineEntry> routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines)
        if (r.handle) r.handle.destroy();
    calls_.clear();
    freeSlots_.clear();
    heap_.clear();
    byOwner_.clear();
    liveCalls_ = 0;
}

void Scheduler::handOver(const std::vector<const Component*>& owners, Scheduler& to) {
    // Calls in the order they would fire (due, then first scheduled), so ties stay as they were.
    std::vector<HeapItem> items;
    for (const Component* owner : owners) {
        auto it = byOwner_.find(owner);
        if (it == byOwner_.end()) continue;
        for (uint32_t slot : it->second) items.push_back({calls_[slot].due, 0, slot, calls_[slot].generation, false});
    }
    for (HeapItem& item : items)
        for (const HeapItem& h : heap_)
            if (h.slot == item.slot && h.generation == item.generation) item.seq = h.seq;
    std::sort(items.begin(), items.end(), [](const HeapItem& a, const HeapItem& b) { return later(b, a); });
    for (const HeapItem& item : items) {
        Call& c = calls_[item.slot];
        to.schedule(c.owner, c.name, c.due, c.rate, std::move(c.fn));
        freeCall(item.slot);
    }
    compactHeap();

    // Routines keep their ids (their owners may hold them), so the receiver
    // numbers on from the larger counter and keeps its list sorted by id.
    bool moved = false;
    for (size_t i = 0; i < routines_.size();) {
        RoutineEntry& e = routines_[i];
        if (std::find(owners.begin(), owners.end(), e.owner) == owners.end()) {
            ++i;
            continue;
        }
        if (e.handle) e.handle.promise().scheduler = &to;
        to.routines_.push_back(e);
        routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
        moved = true;
    }
    to.nextRoutineId_ = std::max(to.nextRoutineId_, nextRoutineId_);
    if (moved)
        std::sort(to.routines_.begin(), to.routines_.end(),
                  [](const RoutineEntry& a, const RoutineEntry& b) { return a.id < b.id; });
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::pushHeap(const Call& c, uint32_t slot, bool repeat) {
    heap_.push_back({c.due, seq_++, slot, c.generation, repeat});
    std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

// Every live call has exactly one heap item; cancelled ones leave theirs behind
// until they come due. Drop them once they outnumber the live ones.
void Scheduler::compactHeap() {
    if (heap_.size() < 64 || heap_.size() < 2 * liveCalls_ + 64) return;
    std::erase_if(heap_, [this](const HeapItem& h) {
        const Call& c = calls_[h.slot];
        return !c.live || c.generation != h.generation;
    });
    std::make_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::schedule(Component* owner, std::string_view name, double due, float rate, std::function<void()> fn) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    Call& c = calls_[slot];
    c.owner = owner;
    c.name.assign(name);
    c.due = due;
    c.rate = rate;
    c.fn = std::move(fn);
    c.live = true;
    ++liveCalls_;
    byOwner_[owner].push_back(slot);
    pushHeap(c, slot, false);
}

void Scheduler::freeCall(uint32_t slot) {
    Call& c = calls_[slot];
    if (!c.live) return;
    c.live = false;
    ++c.generation;
    c.fn = nullptr;
    --liveCalls_;
    if (auto it = byOwner_.find(c.owner); it != byOwner_.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) byOwner_.erase(it);
    }
    freeSlots_.push_back(slot);
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<uint32_t> slots = it->second;  // freeCall edits the list
    for (uint32_t s : slots)
        if (calls_[s].name == name) freeCall(s);
    compactHeap();
}

void Scheduler::cancelAll(const Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<uint32_t> slots = it->second;
    for (uint32_t s : slots) freeCall(s);
    compactHeap();
}

bool Scheduler::pending(const Component* owner, std::string_view name) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return false;
    for (uint32_t s : it->second)
        if (calls_[s].name == name) return true;
    return false;
}

bool Scheduler::pendingAny(const Component* owner) const { return byOwner_.count(owner) != 0; }

void Scheduler::runDue(double now) {
    auto cmp = [](auto& a, auto& b) { return later(a, b); };
    const uint64_t firstNew = seq_;
    while (!heap_.empty() && heap_.front().due <= now + Time::kSlack) {
        // A call scheduled during this run is due no earlier than `now`, so once one
        // is on top nothing older is left to fire.
        if (heap_.front().seq >= firstNew && !heap_.front().repeat) break;
        std::pop_heap(heap_.begin(), heap_.end(), cmp);
        const HeapItem item = heap_.back();
        heap_.pop_back();
        Call& c = calls_[item.slot];
        if (!c.live || c.generation != item.generation) continue;  // cancelled
        if (c.owner && c.owner->isBeingDestroyed()) {
            freeCall(item.slot);
            continue;
        }
        std::function<void()> fn = std::move(c.fn);
        const uint32_t gen = c.generation;
        if (c.rate < 0) {
            freeCall(item.slot);
            fn();
            continue;
        }
        // Repeating: the next due time follows the schedule, not the frame, so
        // a slow frame catches up; a zero rate fires once per frame.
        double next = c.rate > 0 ? c.due + c.rate : now + 2 * Time::kSlack;
        if (!(next > c.due)) next = now + 2 * Time::kSlack;  // a rate too small to move the clock
        c.due = next;
        pushHeap(c, item.slot, c.rate > 0);
        fn();
        Call& after = calls_[item.slot];  // calls_ may have grown during fn
        if (after.live && after.generation == gen) after.fn = std::move(fn);
    }
}

// ---------------------------------------------------------------- routines

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        logError("routine stopped by an unknown exception");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    wakeAt = Time::time() + w.seconds;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForRealSeconds w) {
    wait = Wait::RealTime;
    wakeAt = Time::unscaledTime() + w.seconds;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    wakeFrame = Time::frameCount() + 1;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    wait = Wait::Child;
    childDone = false;
    childId = scheduler ? scheduler->startChild(entryId, std::move(child)) : 0;
    if (childId == 0) {
        // The child finished at once (or could not start): go straight on.
        wait = Wait::None;
        return {true};
    }
    return {};
}

// Ids grow and entries are only appended or erased, so the list stays sorted by id.
Scheduler::RoutineEntry* Scheduler::entry(RoutineId id) {
    auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                               [](const RoutineEntry& e, RoutineId v) { return e.id < v; });
    return it != routines_.end() && it->id == id ? &*it : nullptr;
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextRoutineId_++;
    h.promise().scheduler = this;
    h.promise().entryId = id;
    routines_.push_back({id, owner, h, 0, false, false});
    // Run the first segment now, as a call would.
    resume(routines_.back());
    if (RoutineEntry* e = entry(id); e && (e->handle.done() || e->stopped)) {
        finish(static_cast<size_t>(e - routines_.data()));
        return 0;
    }
    return id;
}

RoutineId Scheduler::startChild(RoutineId parent, Routine child) {
    RoutineEntry* p = entry(parent);
    Component* owner = p ? p->owner : nullptr;
    Routine::Handle h = child.release();
    if (!h) return 0;
    const RoutineId id = nextRoutineId_++;
    h.promise().scheduler = this;
    h.promise().entryId = id;
    routines_.push_back({id, owner, h, parent, false, false});
    resume(routines_.back());
    if (RoutineEntry* e = entry(id); e && (e->handle.done() || e->stopped)) {
        e->parent = 0;  // the parent is not waiting yet; it goes on next frame
        finish(static_cast<size_t>(e - routines_.data()));
        return 0;
    }
    return id;
}

void Scheduler::resume(RoutineEntry& e) {
    Scheduler* prev = current_;
    current_ = this;
    const RoutineId id = e.id;
    e.running = true;
    e.lastFrame = Time::frameCount();
    Routine::Handle h = e.handle;
    h.promise().wait = Routine::Wait::None;
    h.resume();
    // routines_ may have grown while it ran: look the entry up again.
    if (RoutineEntry* again = entry(id)) again->running = false;
    current_ = prev;
}

void Scheduler::release(RoutineEntry& e) {
    Routine::Handle h = std::exchange(e.handle, {});
    const RoutineId id = e.id, parent = std::exchange(e.parent, 0);
    if (h) h.destroy();
    if (parent)
        if (RoutineEntry* p = entry(parent)) {
            auto& pr = p->handle.promise();
            if (p->handle && pr.wait == Routine::Wait::Child && pr.childId == id) pr.childDone = true;
        }
}

void Scheduler::finish(size_t index) {
    release(routines_[index]);
    routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(index));
}

// A child just ended: its parent goes on in the same frame, and so on up.
void Scheduler::continueParents(RoutineId child) {
    for (;;) {
        RoutineEntry* c = entry(child);
        if (!c || !c->parent) return;
        const RoutineId parentId = c->parent;
        RoutineEntry* p = entry(parentId);
        if (!p || p->stopped || p->running) return;
        auto& pr = p->handle.promise();
        if (pr.wait != Routine::Wait::Child || pr.childId != child) return;
        if (p->owner && p->owner->isBeingDestroyed()) return;
        c->parent = 0;  // told here, not again when it is swept
        resume(*p);
        p = entry(parentId);
        if (!p || !p->handle.done()) return;
        p->stopped = true;
        child = parentId;
    }
}

void Scheduler::stopTree(RoutineId id) {
    for (auto& r : routines_)
        if (r.parent == id && !r.stopped) stopTree(r.id);
    if (RoutineEntry* e = entry(id)) {
        e->stopped = true;
        e->parent = 0;
    }
}

void Scheduler::stop(RoutineId id) {
    if (!id) return;
    stopTree(id);
    if (!ticking_) tickRoutines(Time::time(), Time::unscaledTime(), -1);
}

void Scheduler::stopAll(const Component* owner) {
    // Child routines share their parent's owner, so this reaches whole trees.
    bool any = false;
    for (auto& r : routines_)
        if (r.owner == owner && !r.stopped) {
            r.stopped = true;
            any = true;
        }
    if (any && !ticking_) tickRoutines(Time::time(), Time::unscaledTime(), -1);
}

size_t Scheduler::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += r.stopped ? 0 : 1;
    return n;
}

void Scheduler::tickRoutines(double gameTime, double realTime, int64_t frame) {
    // frame < 0: only sweep stopped routines, resume nothing.
    const bool wasTicking = ticking_;
    ticking_ = true;
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size() && frame >= 0; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.stopped || e.running || e.lastFrame == frame) continue;
        if (e.owner && e.owner->isBeingDestroyed()) {
            stopTree(e.id);
            continue;
        }
        auto& pr = e.handle.promise();
        bool ready = false;
        switch (pr.wait) {
            case Routine::Wait::None: ready = true; break;
            case Routine::Wait::GameTime: ready = gameTime + Time::kSlack >= pr.wakeAt; break;
            case Routine::Wait::RealTime: ready = realTime + Time::kSlack >= pr.wakeAt; break;
            case Routine::Wait::Frame: ready = frame >= pr.wakeFrame; break;
            case Routine::Wait::Child: ready = pr.childDone; break;
        }
        if (!ready) continue;
        const RoutineId id = e.id;
        resume(e);
        RoutineEntry* again = &routines_[i];  // only appended to while it ran
        if (again->handle.done()) {
            again->stopped = true;
            continueParents(id);
        }
    }
    // Sweep: finished or stopped routines that are not on the call stack. Index
    // loop: destroying a routine's frame runs its locals' destructors.
    bool any = false;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].stopped && !routines_[i].running) {
            release(routines_[i]);
            any = true;
        }
    if (any) std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running && !e.handle; });
    ticking_ = wasTicking;
}

} // namespace eng
