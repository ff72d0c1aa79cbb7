#include "engine/core/SpareTime.h"

#include <deque>
#include <utility>

namespace engine::SpareTime {

namespace {

std::deque<Job>& Queue() {
    static std::deque<Job> queue;
    return queue;
}

}  // namespace

void Add(Job job) {
    Queue().push_back(std::move(job));
}

void Run(Clock::time_point frameStart, Clock::duration allowance,
         const std::function<Clock::time_point()>& now) {
    std::deque<Job>& queue = Queue();
    while (!queue.empty() && now() - frameStart < allowance) {
        // A step may queue more work: the job is taken off the queue while it runs.
        Job job = std::move(queue.front());
        queue.pop_front();
        if (!job()) {
            queue.push_front(std::move(job));
        }
    }
}

bool Idle() {
    return Queue().empty();
}

void Clear() {
    Queue().clear();
}

}  // namespace engine::SpareTime
