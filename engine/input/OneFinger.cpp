/*
 * Reduces a frame's touches to those of one playing finger. Which finger plays and which are shut
 * out is remembered between calls, so Filter has to see the frames in order, empty ones included.
 */
#include "engine/input/OneFinger.h"

#include <algorithm>

namespace engine {

namespace {

bool Lifts(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

std::vector<Touch> OneFinger::Filter(const std::vector<Touch>& touches) {
    const auto reported = [&](int finger) {
        return std::any_of(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == finger; });
    };
    if (playing_ && !reported(*playing_)) {
        playing_.reset();
    }
    std::erase_if(ignored_, [&](int finger) { return !reported(finger); });

    std::vector<Touch> played;
    for (const Touch& touch : touches) {
        if (touch.fingerId == playing_ ||
            (!playing_ && touch.phase == TouchPhase::Began && !ignored_.contains(touch.fingerId))) {
            playing_ = touch.fingerId;
            played.push_back(touch);
        } else {
            ignored_.insert(touch.fingerId);
        }
        if (Lifts(touch)) {
            ignored_.erase(touch.fingerId);
        }
    }
    // Cleared only after the loop: if finger 1 lifts and finger 2 begins in the same frame, 2
    // still finds playing_ set and is ignored.
    if (!played.empty() && Lifts(played.front())) {
        playing_.reset();
    }
    return played;
}

}  // namespace engine
