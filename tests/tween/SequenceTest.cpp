/*
 * Plays sequences through the fixture's fixed 1/60 s steps and checks them at whole frames, so
 * each duration turns into a frame number: 0.1 s is 6 frames. Callbacks leave their trace in a
 * journal or a counter held by the test, while positions and scales are read straight from the
 * transforms. Between them the cases cover timeline order, restart and yoyo loops, killing with
 * and without completion, real time, and a target that goes away halfway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "tests/tween/TweenFixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

// What happened, and in which frame.
class Journal {
public:
    // The closure keeps a pointer to this journal, so the journal must stay in place and outlive
    // any tween that may still call it. The text is copied in.
    std::function<void()> Note(std::string what) {
        return [this, what] {
            // The frame is read when the callback runs, not when Note is called.
            lines.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
        };
    }
    std::vector<std::string> lines;
};

TEST_F(TweenTest, SequenceRunsItsTweensAndCallbacksInTimelineOrderEachLoop) {
    engine::Transform& a = Make("A").transform();
    engine::Transform& b = Make("B").transform();
    Journal journal;
    // 0.00 start | 0.00-0.10 a | 0.10 cb1 | 0.05-0.15 b | +0.10 pause | 0.25 cb2
    Sequence::Create()
        .AppendCallback(journal.Note("start"))
        .Append(Tween::LocalMoveX(a, 1, 0.1f).OnComplete(journal.Note("a")))
        .AppendCallback(journal.Note("cb1"))
        .Insert(0.05f, Tween::LocalMoveY(b, 1, 0.1f).OnComplete(journal.Note("b")))
        .AppendInterval(0.1f)
        .AppendCallback(journal.Note("cb2"))
        .SetLoops(2)
        .OnComplete(journal.Note("done"));

    // The interval is appended behind b, which ends at 0.15 s, not behind a. One loop is therefore
    // 0.15 + 0.1 = 0.25 s, or 15 frames, and the second loop's "start" falls in the same frame as
    // the first loop's "cb2".
    Frames(15);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"start@1", "a@6", "cb1@6", "b@9", "cb2@15", "start@15"}));
    EXPECT_NEAR(a.localPosition.x, 0, kTolerance);  // the second loop starts from the start
    EXPECT_EQ(b.localPosition.y, 0.0f);

    // The second loop adds 15 to each frame number: a ends at 15 + 6 = 21, b at 15 + 9 = 24. It
    // ends at frame 30; the 15 frames after that show that nothing more is logged.
    Frames(30);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"start@1", "a@6", "cb1@6", "b@9", "cb2@15", "start@15",
                                        "a@21", "cb1@21", "b@24", "cb2@30", "done@30"}));
    EXPECT_EQ(a.localPosition, (Vec3{1, 0}));
    EXPECT_EQ(b.localPosition, (Vec3{0, 1}));
}

TEST_F(TweenTest, EndlessSequenceRestartsFromTheValuesItFirstStartedFrom) {
    // A guide hand: appear, move to the target, pulse, hold; again and again.
    engine::Transform& hand = Make("Hand").transform();
    // This is the value a new loop must return to. If the start were read again at each loop, the
    // second one would begin at scale 1.2 and x 3.
    hand.localScale = {0.5f, 0.5f, 0.5f};
    const Vec3 target{3, 0};
    Sequence guide = Sequence::Create()
                         .AppendInterval(0.2f)
                         .Append(Tween::Scale(hand, 1, 0.3f).SetEase(Ease::Linear))
                         .AppendInterval(0.3f)
                         .Append(Tween::Move(hand, target, 1).SetEase(Ease::Linear))
                         .AppendInterval(0.5f)
                         .Append(Tween::Scale(hand, 1.2f, 0.3f).SetEase(Ease::Linear))
                         .Append(Tween::Move(hand, target, 0.7f).SetEase(Ease::Linear))
                         .SetLoops(-1, LoopType::Restart);
    struct Probe {
        int frame;
        float x, scale;
    };
    // One loop is 3.3 s (198 frames); the second starts at frame 198.
    const Probe probes[] = {{12, 0, 0.5f},
                            {21, 0, 0.75f},
                            {30, 0, 1},
                            {78, 1.5f, 1},
                            {108, 3, 1},
                            {147, 3, 1.1f},
                            {197, 3, 1.2f},
                            {199, 0, 0.5f},
                            {198 + 21, 0, 0.75f},
                            {198 + 78, 1.5f, 1},
                            {198 * 5 + 147, 3, 1.1f}};
    // Probe frames count from the start of the sequence, so only the difference is stepped. The
    // probes must stay in ascending order.
    int frame = 0;
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.frame);
        Frames(p.frame - frame);
        frame = p.frame;
        EXPECT_NEAR(hand.position().x, p.x, 1e-3f);
        EXPECT_NEAR(hand.localScale.x, p.scale, 1e-3f);
    }
    EXPECT_TRUE(guide.IsActive());
    guide.Kill();
    EXPECT_FALSE(guide.IsActive());
}

TEST_F(TweenTest, KillingASequenceKillsItsTweens) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // SetUp ran only once for both passes. The second pass expects "@15" again, so the frame
        // count has to start over too.
        engine::Engine::Get().Reset();
        engine::Transform& t = Make().transform();
        Journal journal;
        Tween first = Tween::LocalMoveX(t, 1, 0.5f).OnComplete(journal.Note("first"));
        Tween second = Tween::LocalMoveY(t, 1, 0.5f).OnComplete(journal.Note("second"));
        Sequence sequence = Sequence::Create()
                                .Append(first)
                                .AppendCallback(journal.Note("between"))
                                .Append(second)
                                .OnComplete(journal.Note("done"));
        // 15 frames are 0.25 s: the first tween is halfway and the second has not begun.
        Frames(15);
        const Vec3 reached = t.localPosition;
        // With completion, the rest of the timeline is played out at once and in order, so its
        // four entries share frame 15. Without it, nothing is called and the position stays.
        sequence.Kill(complete);
        EXPECT_FALSE(sequence.IsActive() || first.IsActive() || second.IsActive());
        if (complete) {
            EXPECT_EQ(journal.lines,
                      (std::vector<std::string>{"first@15", "between@15", "second@15", "done@15"}));
            EXPECT_EQ(t.localPosition, (Vec3{1, 1}));
        } else {
            // Only 45 frames of the timeline were left, so 60 would show any tween still running.
            Frames(60);
            EXPECT_TRUE(journal.lines.empty());
            EXPECT_EQ(t.localPosition, reached);
        }
    }
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsToItsStartWithoutRerunningCallbacks) {
    engine::Transform& t = Make().transform();
    int calls = 0;
    int completions = 0;
    Sequence::Create()
        .Append(Tween::LocalMoveX(t, 1, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tween::LocalMoveX(t, 3, 0.2f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    struct Probe {
        int frame;
        float x;
    };
    // One pass is 24 frames. Frame 18 is halfway from 1 to 3; frame 30 is 6 frames into the way
    // back and finds the same 2, as 42 mirrors 6.
    const Probe probes[] = {{6, 0.5f}, {18, 2}, {30, 2}, {42, 0.5f}};
    int frame = 0;
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.frame);
        Frames(p.frame - frame);
        frame = p.frame;
        EXPECT_NEAR(t.localPosition.x, p.x, kTolerance);
    }
    // Frame 48 ends the second pass. The callback between the tweens was crossed twice but counted
    // once.
    Frames(6);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RealTimeSequenceRunsAtTimeScaleZeroAndSkipsTweensOfDestroyedObjects) {
    engine::GameObject& doomed = Make("Doomed");
    engine::Transform& kept = Make("Kept").transform();
    int completions = 0;
    Sequence::Create()
        .Append(Tween::LocalMoveX(doomed.transform(), 1, 0.5f).OnComplete([&] { ++completions; }))
        .Append(Tween::LocalMoveX(kept, 1, 0.5f))
        .SetUpdate(true)
        .OnComplete([&] { ++completions; });
    // The sequence's SetUpdate(true) covers the tweens inside it, which did not ask for real time
    // themselves.
    engine::Time::SetTimeScale(0);
    Frames(6);
    EXPECT_GT(doomed.transform().localPosition.x, 0.0f);
    engine::Destroy(&doomed);
    // The two tweens take 60 frames together and 66 have passed by now, so the second one runs to
    // its end although the first lost its object.
    Frames(60);
    EXPECT_EQ(kept.localPosition.x, 1.0f);
    EXPECT_EQ(completions, 1);  // the sequence's own
}

}  // namespace
}  // namespace tween_test
