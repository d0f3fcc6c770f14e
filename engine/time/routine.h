#pragma once
// Routines: C++20 coroutines that a component starts under a name.
//
//   engine::Routine Lamp::Blink() {
//       for (;;) { on = !on; co_await engine::seconds(0.5f); }
//   }
//   start_routine("Blink", Blink());
//
// A routine runs at once up to its first wait; the world resumes it after the frame's
// updates once its wait is over. It ends when it returns, when stopped by name, or when
// its object is deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until } kind = Kind::NextFrame;
    double seconds = 0;  ///< game or real seconds, by kind
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        Wait wait;
        double wait_started = 0;  // clock reading when the wait began, set by the world
        bool wait_fresh = false;  // a new wait was set since the world last looked
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }
    /// Hands the coroutine over to its runner.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().wait_fresh = true;
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of game time (frozen while the time scale is 0).
inline WaitAwaiter seconds(double s) {
    return {Wait{Wait::Kind::GameSeconds, s, {}}};
}
/// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter realtime_seconds(double s) {
    return {Wait{Wait::Kind::RealSeconds, s, {}}};
}
/// Waits until the next frame's resume point.
inline WaitAwaiter next_frame() {
    return {Wait{Wait::Kind::NextFrame, 0, {}}};
}
/// Waits, checking once a frame, until `condition` holds.
inline WaitAwaiter wait_until(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace engine
