/*
 * Implements the owning handle of a coroutine and the waits it can suspend with. A wait function
 * builds an awaiter, await_suspend moves its wait into the promise, and whoever drives the routine
 * reads it there and calls Resume once it is over.
 */
#include "engine/time/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Exceptions are not used for control flow; one escaping a routine is a bug.
    std::fprintf(stderr, "Routine: an exception escaped a routine\n");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        // The source is left with a null handle, so only one Routine ever destroys the frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::Resume() {
    if (!done()) {
        // Cleared before resuming, because the routine stores its next wait during resume().
        handle_.promise().wait = {};
        handle_.resume();
    }
}

void detail::WaitAwaiter::await_suspend(Routine::Handle handle) {
    wait.frame = Time::frameCount();
    handle.promise().wait = std::move(wait);
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    // The deadline is absolute: 0.5 seconds asked for at time 12 gives 12.5.
    return {{RoutineWait::Kind::ScaledUntil, Time::time() + seconds, {}}};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{RoutineWait::Kind::RealUntil, Time::unscaledTime() + seconds, {}}};
}

detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }

detail::WaitAwaiter WaitForEndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace engine
