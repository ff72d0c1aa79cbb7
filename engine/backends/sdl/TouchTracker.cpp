/*
 * Keeps one queue of raw events per contact and lets each frame take from it only what a single
 * touch can report. Queue fills the queues between frames; NextFrame steps each finger once and
 * leaves the remaining events for later frames. An entry stays in fingers_ until it is up with
 * nothing queued, so its id is not given to another contact while events still wait.
 */
#include "engine/backends/sdl/TouchTracker.h"

#include <algorithm>

namespace engine {

void TouchTracker::Queue(std::int64_t source, Kind kind, Vec2 screen) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.source == source; });
    if (it == fingers_.end()) {
        if (kind != Kind::Down) {
            return;  // a move or release of a contact never seen going down
        }
        fingers_.push_back({source, FreeFingerId(), false, {}, {}});
        it = std::prev(fingers_.end());
    }
    it->pending.push_back({kind, screen});
}

int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.fingerId == id; })) {
            return id;
        }
    }
}

// With Down, Move and Up queued, the first call gives Began at the press position; the second
// takes both the Move and the Up and gives Ended at the release position.
std::optional<Touch> TouchTracker::Step(Finger& finger) {
    auto& pending = finger.pending;
    if (!finger.down) {
        while (!pending.empty() && pending.front().kind != Kind::Down) {
            pending.pop_front();
        }
        if (pending.empty()) {
            return std::nullopt;
        }
        finger.position = pending.front().position;
        pending.pop_front();
        finger.down = true;
        return Touch{finger.fingerId, finger.position, TouchPhase::Began};
    }
    bool moved = false;
    while (!pending.empty() && pending.front().kind == Kind::Move) {
        moved = moved || !(pending.front().position == finger.position);
        finger.position = pending.front().position;
        pending.pop_front();
    }
    if (!pending.empty()) {
        // A release, or a press whose release was lost: this contact ends here.
        if (pending.front().kind == Kind::Up) {
            finger.position = pending.front().position;
            pending.pop_front();
        }
        // A press that caused this end stays queued, so the next frame reports it as Began under
        // the same finger id.
        finger.down = false;
        return Touch{finger.fingerId, finger.position, TouchPhase::Ended};
    }
    return Touch{finger.fingerId, finger.position,
                 moved ? TouchPhase::Moved : TouchPhase::Stationary};
}

std::vector<Touch> TouchTracker::NextFrame() {
    std::vector<Touch> touches;
    for (Finger& finger : fingers_) {
        if (auto touch = Step(finger)) {
            touches.push_back(*touch);
        }
    }
    // A finger that has ended and has nothing more to say frees its id.
    std::erase_if(fingers_, [](const Finger& f) { return !f.down && f.pending.empty(); });
    return touches;
}

}  // namespace engine
