// Pointer events to per-frame touches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/TouchTracker.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::TouchTracker;
using engine::Vec2;

// Feeds pointer events straight into the tracker, with no window or SDL queue, and checks what
// each frame reports. Down, Move and Up only record what happened to a contact; NextFrame turns
// that into touches and moves the state on, so calls whose result is dropped still matter. The
// mouse is a contact like any other, with a negative id that can't clash with the finger ids used
// here.
constexpr std::int64_t kMouse = -1;

std::vector<TouchPhase> Phases(const std::vector<Touch>& touches) {
    std::vector<TouchPhase> phases;
    for (const Touch& t : touches) {
        phases.push_back(t.phase);
    }
    return phases;
}

TEST(TouchTrackerTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    TouchTracker tracker;
    tracker.Down(kMouse, {10, 20});
    tracker.Up(kMouse, {12, 20});
    // Both events are already in, yet the release is held back a frame so that the press is seen,
    // each phase with its own position.
    const auto first = tracker.NextFrame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, TouchPhase::Began);
    EXPECT_EQ(first[0].position, (Vec2{10, 20}));
    const auto second = tracker.NextFrame();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].phase, TouchPhase::Ended);
    EXPECT_EQ(second[0].position, (Vec2{12, 20}));
    EXPECT_TRUE(tracker.NextFrame().empty());
}

TEST(TouchTrackerTest, MovesMergeAndAStillFingerIsStationary) {
    TouchTracker tracker;
    tracker.Down(7, {0, 0});
    // Uses up the Began phase, so that the next frame can report Moved.
    tracker.NextFrame();
    tracker.Move(7, {5, 5});
    tracker.Move(7, {9, 3});
    const auto moved = tracker.NextFrame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved[0].position, (Vec2{9, 3}));
    EXPECT_EQ(Phases(tracker.NextFrame()), std::vector<TouchPhase>{TouchPhase::Stationary});
    tracker.Move(7, {1, 1});  // moved and released before the next frame
    tracker.Up(7, {2, 2});
    // With Began already reported, the release wins over the move and (1, 1) is never shown.
    const auto ended = tracker.NextFrame();
    EXPECT_EQ(Phases(ended), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(ended[0].position, (Vec2{2, 2}));
}

TEST(TouchTrackerTest, ContactsTakeTheSmallestFreeFingerId) {
    TouchTracker tracker;
    tracker.Move(3, {1, 1});  // never went down: ignored
    tracker.Down(3, {1, 1});
    tracker.Down(kMouse, {2, 2});
    auto touches = tracker.NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[1].fingerId, 1);
    tracker.Up(3, {1, 1});
    // Delivers the Ended touch of contact 3, after which finger id 0 is free again.
    tracker.NextFrame();
    tracker.Down(9, {4, 4});
    touches = tracker.NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    // Touches come in the order the contacts went down, not by finger id.
    EXPECT_EQ(touches[0].fingerId, 1);  // the mouse, still held
    EXPECT_EQ(touches[1].fingerId, 0);  // the new finger reuses the freed id
}

}  // namespace
