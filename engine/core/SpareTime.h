#pragma once
// Work the main thread does between frames where there are no worker threads to do it (the
// browser page): after each frame the frame loop gives it what is left of an allowance, so that
// pictures and sounds made ahead never make a frame late. A job is a step function, called again
// (later in the same frame or in a later one) until it says it is done. A step once begun runs to
// its end: each should be short (one picture, a slice of a sound).

#include <chrono>
#include <functional>

namespace engine::SpareTime {

using Clock = std::chrono::steady_clock;
using Job = std::function<bool()>;  // does one step; true once the job is done

// Queues `job` after those queued before it.
void Add(Job job);
// Runs steps of the queued jobs, in order, while the time since `frameStart` is below
// `allowance`; none when the frame has already used it up. `now` is the clock.
void Run(Clock::time_point frameStart, Clock::duration allowance,
         const std::function<Clock::time_point()>& now = Clock::now);
// Nothing is queued.
bool Idle();
// Drops every queued job (the game is ending).
void Clear();

}  // namespace engine::SpareTime
