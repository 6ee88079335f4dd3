#pragma once
// Delayed and repeating calls keyed by operation name, and timed routines.
// One Scheduler per scene; components reach it through their own methods.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace eng {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- delayed calls, in game time ------------------------------------
    // rate < 0: once; otherwise repeats every `rate` seconds after the first call.
    void schedule(Component* owner, std::string_view name, double due, float rate, std::function<void()> fn);
    void cancel(const Component* owner, std::string_view name);
    void cancelAll(const Component* owner);
    bool pending(const Component* owner, std::string_view name) const;
    bool pendingAny(const Component* owner) const;
    // Fires every call due at or before `now`, in due order (ties: first scheduled first).
    // Calls scheduled while it runs wait for the next run, so a call that schedules
    // itself with no delay fires once per frame; a repeating call catches up.
    // Calls of components whose object is destroyed are dropped.
    void runDue(double now);
    size_t pendingCallCount() const { return liveCalls_; }

    // --- routines ------------------------------------------------------------
    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    // Resumes every routine whose wait is over.
    void tickRoutines(double gameTime, double realTime, int64_t frame);
    size_t routineCount() const;

    // Drops every call and routine at once (the scene is closing).
    void clear();
    // Moves every call and routine of these components to `to` (their objects
    // are kept across a scene load), keeping due times, order and routine ids;
    // `to` numbers its routines on from here.
    void handOver(const std::vector<const Component*>& owners, Scheduler& to);

    // Used by Routine's awaiters.
    RoutineId startChild(RoutineId parent, Routine child);
    static Scheduler* current() { return current_; }

private:
    struct Call {
        Component* owner = nullptr;
        std::string name;
        double due = 0;
        float rate = -1;
        std::function<void()> fn;
        uint32_t generation = 0;
        bool live = false;
    };
    struct HeapItem {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t generation;
        bool repeat;  // a repeating call's next turn (may fire again in the same run)
    };
    struct RoutineEntry {
        RoutineId id = 0;
        Component* owner = nullptr;
        Routine::Handle handle{};
        RoutineId parent = 0;
        bool stopped = false;
        bool running = false;
        int64_t lastFrame = -1;  // frame of the last resume: at most one wake-up per frame
    };

    void freeCall(uint32_t slot);
    void pushHeap(const Call& c, uint32_t slot, bool repeat);
    void compactHeap();
    void continueParents(RoutineId child);
    void resume(RoutineEntry& e);
    void finish(size_t index);
    void release(RoutineEntry& e);  // destroys its frame and tells a waiting parent
    RoutineEntry* entry(RoutineId id);
    void stopTree(RoutineId id);

    std::vector<Call> calls_;
    std::vector<uint32_t> freeSlots_;
    std::vector<HeapItem> heap_;
    std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
    uint64_t seq_ = 0;
    size_t liveCalls_ = 0;

    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    bool ticking_ = false;
    static inline Scheduler* current_ = nullptr;
    friend struct Routine::promise_type;
};

} // namespace eng
