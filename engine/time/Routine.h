#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning Routine that
// suspends with one of the waits below:
//
//   engine::Routine Blink(Light& l) {
//       co_await engine::WaitForSeconds(0.5f);          // game time: stops at time scale 0
//       co_await engine::WaitForSecondsRealtime(1.0f);  // real time
//       co_await engine::NextFrame();
//       co_await engine::WaitForEndOfFrame();           // after this frame has been drawn
//       co_await engine::WaitUntil([&] { return l.ready; });
//   }
//
// Start it with Component::StartCoroutine; it runs at once up to its first wait and dies with
// its component (its locals are destroyed then).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineId {
    std::uint64_t value = 0;
    constexpr bool operator==(const RoutineId&) const = default;
    explicit operator bool() const { return value != 0; }
};

struct RoutineWait {
    enum class Kind { NextFrame, ScaledUntil, RealUntil, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    int frame = 0;  // the frame it began waiting in: no wait but EndOfFrame ends in that frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    const RoutineWait& wait() const { return handle_.promise().wait; }
    void Resume();

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds);
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
