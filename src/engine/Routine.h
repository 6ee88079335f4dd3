#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning
// Routine that co_awaits one of the waits below:
//
//   Routine Blink() {
//       for (int i = 0; i < 16; ++i) {
//           sprite->setAlpha(i % 2 ? 1.f : 0.2f);
//           co_await WaitForSeconds{0.1f};
//       }
//   }
//   ...
//   startRoutine(Blink());
//
// Routines are owned by a component and stop with it (when the component is
// destroyed, its object is destroyed or its object leaves the active hierarchy).
// The first segment runs inside startRoutine; after that a routine wakes at most
// once per frame, after the components' update.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace eng {

class Scheduler;

// Waits game seconds: frozen while the time scale is 0.
struct WaitForSeconds { float seconds; };
// Waits real seconds: runs on while the game is paused.
struct WaitForRealSeconds { float seconds; };
// Resumes on the next frame.
struct NextFrame {};

class Routine {
public:
    enum class Wait : uint8_t { None, GameTime, RealTime, Frame, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;
        int64_t wakeFrame = 0;
        Scheduler* scheduler = nullptr;
        uint64_t entryId = 0;   // id of this routine in its scheduler
        uint64_t childId = 0;   // the routine this one waits for
        bool childDone = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool ready = false;  // nothing to wait for (a child routine that ended at once)
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForRealSeconds w);
        Awaiter await_transform(NextFrame);
        // Runs another routine to its end before going on; the parent goes on in
        // the same frame the child ends (at once when the child never waits).
        Awaiter await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

// Identifies a running routine so it can be stopped; 0 is "none".
using RoutineId = uint64_t;

} // namespace eng
