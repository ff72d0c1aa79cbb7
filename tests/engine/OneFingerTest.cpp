// One finger plays: which of the fingers on the screen the game sees, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/OneFinger.h"

namespace {

using engine::Touch;
using engine::TouchPhase;

// The position keeps its default in these helpers, because the tests compare finger ids only.
Touch Began(int finger) {
    return {finger, {}, TouchPhase::Began};
}
Touch Moved(int finger) {
    return {finger, {}, TouchPhase::Moved};
}
Touch Held(int finger) {
    return {finger, {}, TouchPhase::Stationary};
}
Touch Ended(int finger) {
    return {finger, {}, TouchPhase::Ended};
}
Touch Canceled(int finger) {
    return {finger, {}, TouchPhase::Canceled};
}

// The two lists run in parallel: the test indexes `seen` by frame number, so a case needs one
// entry there for each of its frames, an empty one where no finger is passed on.
struct Case {
    const char* name;
    std::vector<std::vector<Touch>> frames;  // every finger on the screen, frame by frame
    std::vector<std::vector<int>> seen;      // the fingers passed on, frame by frame
};

class OneFingerTest : public ::testing::TestWithParam<Case> {};

TEST_P(OneFingerTest, PassesOnTheFingerThatPlays) {
    const Case& c = GetParam();
    // One filter serves a whole case, since it has to remember from frame to frame which finger
    // plays and which are ignored.
    engine::OneFinger oneFinger;
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        std::vector<int> seen;
        for (const Touch& touch : oneFinger.Filter(c.frames[frame])) {
            seen.push_back(touch.fingerId);
        }
        EXPECT_EQ(seen, c.seen[frame]) << "frame " << frame;
    }
}

// A finger becomes the player only in a frame where it goes down while nobody plays. In the second
// case finger 0 lifts in the third frame and its end is still passed on; finger 1, already down,
// is not promoted and gives two empty frames, until finger 0 goes down anew. A cancel frees the
// screen as a lift does, and so does a player missing from a frame. The case names become test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Fingers, OneFingerTest,
    ::testing::Values(Case{"ASecondFingerDownMovedAndUpIsIgnored",
                           {{Began(0)},
                            {Moved(0), Began(1)},
                            {Moved(0), Moved(1)},
                            {Held(0), Ended(1)},
                            {Ended(0)}},
                           {{0}, {0}, {0}, {0}, {0}}},
                      Case{"AFingerStillDownWhenThePlayerLiftsStaysIgnoredUntilItLifts",
                           {{Began(0)},
                            {Held(0), Began(1)},
                            {Ended(0), Moved(1)},
                            {Moved(1)},
                            {Ended(1)},
                            {Began(0)}},
                           {{0}, {0}, {0}, {}, {}, {0}}},
                      Case{"AFingerDownInTheFrameThePlayerLiftsIsIgnored",
                           {{Began(0)}, {Ended(0), Began(1)}, {Moved(1)}, {Ended(1)}},
                           {{0}, {0}, {}, {}}},
                      Case{"OfTwoDownTogetherTheFirstPlays",
                           {{Began(0), Began(1)}, {Moved(0), Moved(1)}, {Held(0), Ended(1)}},
                           {{0}, {0}, {0}}},
                      Case{"ANewFingerPlaysOnceThePlayerLiftedThoughAnIgnoredOneRests",
                           {{Began(0)},
                            {Held(0), Began(1)},
                            {Canceled(0), Held(1)},
                            {Held(1), Began(0)},
                            {Held(1), Moved(0)}},
                           {{0}, {0}, {0}, {0}, {0}}},
                      Case{"APlayerNoLongerReportedHasLeftTheScreen",
                           {{Began(0)}, {Moved(0)}, {}, {Began(1)}},
                           {{0}, {0}, {}, {1}}},
                      Case{"AFingerFirstSeenAlreadyDownNeverPlays",
                           {{Held(0)}, {Moved(0)}, {Ended(0)}, {Began(0)}},
                           {{}, {}, {}, {0}}}),
    [](const auto& info) { return info.param.name; });

// A release the game does not see, under a full-screen advert, still frees the screen.
TEST(OneFingerInputTest, AReleaseUnderAnAdvertFreesTheScreen) {
    // The input state is shared by the whole process, so it is cleared before the test and again
    // after it.
    engine::Input::Clear();
    engine::Input::SetFrame({Began(0)}, {}, {});
    // From here the game is shown no touches, but the frames must still reach the choice of the
    // playing finger.
    engine::Input::HoldGameInput(true);
    // The player lifts while input is held. The game sees nothing, so the count is 0, yet the lift
    // has to be remembered.
    engine::Input::SetFrame({Ended(0)}, {}, {});
    EXPECT_EQ(engine::Input::touchCount(), 0);
    engine::Input::HoldGameInput(false);
    // Finger 1 goes down in the first frame after the hold and must be taken as the new player,
    // not ignored as a second finger.
    engine::Input::SetFrame({Began(1)}, {}, {});
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
    engine::Input::Clear();
}

}  // namespace
