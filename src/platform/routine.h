#pragma once
// Routines: C++20 coroutines owned by a component and stepped by the frame loop.
//
//   Routine MainMenuScript::RefreshTimer() {
//       while (refresh) {
//           ...
//           co_await oneSecond;            // a WaitForSeconds kept in a field
//       }
//   }
//   startRoutine(RefreshTimer());
//
// What a routine can wait for, and where in the frame it resumes:
//   WaitForEndOfFrame  the end of the current frame (after drawing, step 7);
//   NextFrame          the next frame's routine step (step 4);
//   WaitForSeconds     the first routine step at which game time has advanced that long;
//   WaitUntil          the first routine step of a later frame at which the condition holds;
//   WaitForFetch       (file_fetcher.h) the routine step after the fetch has finished.
// A wait never resumes in the frame step in which it was entered, so a routine cannot
// spin inside one frame.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/coroutine.h"

namespace platform {

using RoutineId = std::uint64_t;

enum class WaitKind { None, EndOfFrame, NextFrame, Seconds, Condition };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds: game time to resume at
    std::function<bool()> condition;  // Condition: resume once this holds
    std::uint64_t frame = 0;          // frame in which the wait was entered
    std::uint64_t tick = 0;           // frame-loop step in which the wait was entered
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

  private:
    Handle h_;
};

namespace detail {
// Records the wait in the suspended routine's promise (frame and step counters come
// from the frame loop).
void enterWait(Routine::Handle h, WaitState wait);
}  // namespace detail

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w;
        w.kind = WaitKind::EndOfFrame;
        detail::enterWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w;
        w.kind = WaitKind::NextFrame;
        detail::enterWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds = 0;
    WaitForSeconds() = default;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 destroys the temporaries of a co_await expression twice. The constructor makes that
// harmless for the awaiter's own condition (it is moved out of the temporary); a lambda that
// captures something with a destructor (a shared_ptr, a string) is itself such a temporary,
// so name it, or the awaiter, before the co_await.
struct WaitUntil {
    WaitUntil() = default;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w;
        w.kind = WaitKind::Condition;
        w.condition = condition;
        detail::enterWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
