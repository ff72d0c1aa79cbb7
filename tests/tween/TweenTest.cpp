/*
 * Starts single tweens and delayed calls, steps the engine a counted number of frames and compares
 * values, handles and callback counts with what the elapsed time demands. Halfway values are
 * compared with a tolerance, while finished tweens are mostly held to exact equality, since the
 * last step must write the target itself. Many cases stop one frame before the end and then take
 * that frame, which pins the completion to it. Tests with several cases reset the engine for each
 * one, because the fixture does so only around the whole test. Callbacks capture locals by
 * reference, so these must live as long as the tween can call back.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/tween/TweenFixture.h"

namespace tween_test {
namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

// ---- the popup pulse ----

TEST_F(TweenTest, PulseSwellsAndIsBackAtRestAfterPointFourSecondsThenCompletes) {
    engine::Transform& frame = Make("Frame").transform();
    int completions = 0;
    // Declared before it is assigned because the completion callback captures it by reference and
    // asks it for its state.
    Tween pulse;
    pulse = Tween::Scale(frame, 1.1f, 0.2f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        // The callback runs after the last value is written and the tween has ended. That is why
        // the handle is inactive and a kill by target finds nothing, even from in here.
        EXPECT_EQ(frame.localScale, Vec3::One());  // already at rest
        EXPECT_FALSE(pulse.IsActive());
        EXPECT_EQ(Tween::Kill(&frame, true), 0);  // it no longer counts
        ++completions;
    });

    // 12 frames are 0.2 s, the end of the first loop and the top of the pulse.
    Frames(12);
    EXPECT_NEAR(frame.localScale.x, 1.1f, kTolerance);
    // Frame 23, one before the end: still above rest and not yet completed.
    Frames(11);
    EXPECT_GT(frame.localScale.x, 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(pulse.IsActive());

    Frames(1);  // 24 frames: 0.4 s
    EXPECT_EQ(frame.localScale, Vec3::One());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pulse.IsActive());

    // Half a second more shows that the completion does not run again and the scale stays.
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(frame.localScale, Vec3::One());
}

// ---- start value, delay, loops ----

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    engine::Transform& t = Make().transform();
    // The delay takes 30 frames and the movement another 30.
    Tween::LocalMoveX(t, 5, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(t.localPosition.x, 0.0f);  // waiting
    t.localPosition.x = 2;               // moved by someone else before the tween starts
    // 15 frames finish the delay and 15 run the tween. Half of the way from 2 to 5 is 3.5; from 0
    // it would have been 2.5.
    Frames(30);
    EXPECT_NEAR(t.localPosition.x, 3.5f, kTolerance);  // halfway from 2, not from 0
    Frames(15);
    EXPECT_EQ(t.localPosition.x, 5.0f);
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndEndOnTheRightSide) {
    struct Case {
        int loops;
        LoopType type;
        float at15Frames;  // a quarter into the second loop of 12 frames
        int framesToEnd;
        float end;
    };
    // Frame 15 is 3 frames into the second loop, a quarter of 12. A restarted loop is then at
    // 0.25, one running back at 1 - 0.25 = 0.75. An even number of yoyo loops ends at the start,
    // an odd number at the target.
    const Case cases[] = {
        {2, LoopType::Restart, 0.25f, 24, 1},
        {2, LoopType::Yoyo, 0.75f, 24, 0},
        {3, LoopType::Yoyo, 0.75f, 36, 1},
        {0, LoopType::Yoyo, 1, 12, 1},  // 0 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, yoyo " << (c.type == LoopType::Yoyo));
        engine::Engine::Get().Reset();
        engine::Transform& t = Make().transform();
        // Each pass has its own flag. The tween has ended before the flag goes out of scope.
        bool completed = false;
        Tween::LocalMoveX(t, 1, 0.2f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { completed = true; });
        // The single-loop case ends at frame 12, so it must not be stepped to 15. It skips the
        // checks in between and its at15Frames is not read.
        Frames(std::min(15, c.framesToEnd));
        if (c.framesToEnd > 15) {
            EXPECT_NEAR(t.localPosition.x, c.at15Frames, kTolerance);
            // Stops one frame short of the end: for 24 frames, 15 + 8 = 23.
            Frames(c.framesToEnd - 15 - 1);
            EXPECT_FALSE(completed);
            Frames(1);
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(t.localPosition.x, c.end);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilledWithCompletion) {
    engine::Transform& t = Make().transform();
    int completions = 0;
    Tween spin = Tween::LocalRotate(t, 30, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // 645 frames at 30 to a loop are 21.5 loops. Counted from 0, loop 21 is an odd one, so it runs
    // from 30 degrees back to 0.
    Frames(60 * 10 + 45);  // in loop 21, running back
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(spin.IsActive());

    // An endless tween has no last loop to jump to, so completing it means finishing the current
    // one. In an even loop the rotation would end at 30 instead.
    spin.Kill(true);  // ends the current loop: back at the start
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localRotationZ, 0.0f);
    EXPECT_FALSE(spin.IsActive());
}

// ---- rotation beyond a full turn ----

TEST_F(TweenTest, RotationGoesBeyondAFullTurnWithoutWrapping) {
    struct Case {
        float from, to, halfway;
    };
    // The angle is treated as a plain number. Interpolating along the shortest arc would leave 0
    // to 360 standing still, and 90 to 450 must pass 270 on its way.
    const Case cases[] = {{0, 360, 180}, {0, 720, 360}, {90, 450, 270}, {360, 0, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        engine::Engine::Get().Reset();
        engine::Transform& t = Make().transform();
        t.localRotationZ = c.from;
        Tween::LocalRotate(t, c.to, 2).SetEase(Ease::Linear);
        Frames(60);
        EXPECT_NEAR(t.localRotationZ, c.halfway, 1e-2f);
        // Exact equality also shows that the angle is stored as 360 or 720 and not reduced to 0.
        Frames(60);
        EXPECT_EQ(t.localRotationZ, c.to);
    }
}

TEST_F(TweenTest, EndlessYoyoSpinTurnsAFullTurnAndBack) {
    engine::Transform& t = Make().transform();
    Tween::LocalRotate(t, 360, 2).SetLoops(-1, LoopType::Yoyo);
    // No ease is set, so the default applies. Out-quad at half time is 1 - 0.5 * 0.5 = 0.75 of the
    // way, about 270 degrees.
    Frames(60);
    EXPECT_GT(t.localRotationZ, 180.0f);  // out-quad runs ahead of linear
    Frames(60);
    EXPECT_NEAR(t.localRotationZ, 360, 1e-2f);
    // The second loop takes another 120 frames and brings the angle back to 0 instead of going on
    // to 720.
    Frames(120);
    EXPECT_NEAR(t.localRotationZ, 0, 1e-2f);
}

// ---- what can be tweened ----

TEST_F(TweenTest, EveryKindOfValueLandsExactlyOnItsTarget) {
    // start creates the tween on a fresh object, adding the component it needs first; atTarget
    // finds that component again and compares the final value.
    struct Case {
        std::string name;
        std::function<Tween(engine::GameObject&)> start;
        std::function<bool(engine::GameObject&)> atTarget;
    };
    // The child stands at local (0, 2) under a parent at (10, 0), so its world position starts at
    // (10, 2). The single-axis rows also check that the other axes keep their values: move x ends
    // at (-5, 2, 0), local x at (3, 2).
    const std::vector<Case> cases = {
        {"move",
         [](auto& o) {
             return Tween::Move(o.transform(), {1, 2, 3}, 0.5f);
         },
         [](auto& o) {
             return o.transform().position() == Vec3{1, 2, 3};
         }},
        {"move x", [](auto& o) { return Tween::MoveX(o.transform(), -5, 0.5f); },
         [](auto& o) {
             return o.transform().position() == Vec3{-5, 2, 0};
         }},
        {"move y", [](auto& o) { return Tween::MoveY(o.transform(), 7.5f, 0.5f); },
         [](auto& o) {
             return o.transform().position() == Vec3{10, 7.5f, 0};
         }},
        {"local move",
         [](auto& o) {
             return Tween::LocalMove(o.transform(), {4, 5}, 0.5f);
         },
         [](auto& o) {
             return o.transform().localPosition == Vec3{4, 5};
         }},
        {"local x", [](auto& o) { return Tween::LocalMoveX(o.transform(), 3, 0.5f); },
         [](auto& o) {
             return o.transform().localPosition == Vec3{3, 2};
         }},
        {"local y", [](auto& o) { return Tween::LocalMoveY(o.transform(), 0.52f, 0.5f); },
         [](auto& o) {
             return o.transform().localPosition == Vec3{0, 0.52f};
         }},
        {"scale",
         [](auto& o) {
             return Tween::Scale(o.transform(), Vec3{2, 3, 1}, 0.5f);
         },
         [](auto& o) {
             return o.transform().localScale == Vec3{2, 3, 1};
         }},
        {"uniform scale", [](auto& o) { return Tween::Scale(o.transform(), 0.7f, 0.5f); },
         [](auto& o) {
             // A single number sets all three axes, z included.
             return o.transform().localScale == Vec3{0.7f, 0.7f, 0.7f};
         }},
        {"sprite tint",
         [](auto& o) {
             // The lambda's parameter is generic, so the compiler needs the word template to read
             // AddComponent as a member template.
             return Tween::Tint(*o.template AddComponent<engine::SpriteRenderer>(), Color::Black(),
                                0.5f);
         },
         [](auto& o) {
             return o.template GetComponent<engine::SpriteRenderer>()->color == Color::Black();
         }},
        {"text mesh fade",
         [](auto& o) { return Tween::Fade(*o.template AddComponent<engine::TextMesh>(), 0, 0.5f); },
         [](auto& o) {
             // The whole colour is compared, so red, green and blue must match Clear as well as
             // the faded alpha.
             return o.template GetComponent<engine::TextMesh>()->color == Color::Clear();
         }},
        {"image tint",
         [](auto& o) {
             return Tween::Tint(*o.template AddComponent<engine::Image>(), {0.1f, 0.2f, 0.3f, 0.4f},
                                0.5f);
         },
         [](auto& o) {
             return o.template GetComponent<engine::Image>()->color ==
                    Color{0.1f, 0.2f, 0.3f, 0.4f};
         }},
        {"text fade",
         [](auto& o) { return Tween::Fade(*o.template AddComponent<engine::Text>(), 0.25f, 0.5f); },
         [](auto& o) { return o.template GetComponent<engine::Text>()->color.a == 0.25f; }},
        {"anchored position",
         [](auto& o) {
             return Tween::AnchorPos(*o.template AddComponent<engine::RectTransform>(), {0, 290},
                                     0.5f);
         },
         [](auto& o) {
             return o.template GetComponent<engine::RectTransform>()->anchoredPosition ==
                    Vec2{0, 290};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Get().Reset();
        // World tweens go through a parent that is moved away from the origin.
        engine::GameObject& parent = Make("Parent");
        // Without this offset, world and local positions would be equal and a tween that mixed
        // them up would still pass.
        parent.transform().localPosition = {10, 0};
        engine::GameObject& object = *engine::GameObject::Create("Child", &parent.transform());
        object.transform().localPosition = {0, 2};
        bool completed = false;
        // Out-back passes its target before it settles, so the exact landing has to come from the
        // last step and not from a slow approach.
        c.start(object).SetEase(Ease::OutBack).OnComplete([&] { completed = true; });
        Frames(15);
        // Guards against a row whose target equals its starting value, which would pass without
        // any tween running.
        EXPECT_FALSE(c.atTarget(object));
        Frames(15);
        EXPECT_TRUE(completed);
        EXPECT_TRUE(c.atTarget(object));
    }
}

TEST_F(TweenTest, OutBackOvershootsItsTargetOnTheWay) {
    engine::Transform& t = Make().transform();
    // Starting from 0 makes the scale read directly as the share of the way covered.
    t.localScale = {0, 0, 0};
    float highest = 0;
    Tween::Scale(t, 1, 0.5f).SetEase(Ease::OutBack);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // The peak lies somewhere between start and end, so the largest value over the frames is
        // kept instead of guessing its frame.
        highest = std::max(highest, t.localScale.x);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(t.localScale, Vec3::One());
}

TEST_F(TweenTest, AnyFloatThroughGetterAndSetter) {
    float countDown = 7;
    std::vector<float> written;
    // The tween knows the value only through these two functions: the getter supplies the start,
    // 7, and the setter receives each step.
    Tween::To([&] { return countDown; },
              [&](float v) {
                  countDown = v;
                  written.push_back(v);
              },
              0, 7)
        .SetEase(Ease::Linear);
    // 210 frames are 3.5 of the 7 seconds. The tolerance is wider here because rounding adds up
    // over more steps.
    Frames(210);
    EXPECT_NEAR(countDown, 3.5f, 1e-3f);
    Frames(210);
    EXPECT_EQ(countDown, 0.0f);
    // 7 s are 420 frames. The setter is called once for each, with no extra write at the start or
    // the end.
    EXPECT_EQ(written.size(), 420u);
}

// ---- shake ----

TEST_F(TweenTest, RotationShakeRocksWithinItsStrengthAndEndsAtRest) {
    struct Case {
        float rest;
        bool fadeOut;
        float randomness;
    };
    // The rows vary the angle at rest, whether the shake fades out and its randomness, down to
    // none. A rest angle other than 0 shows that the rotation returns to where it was, not to 0.
    const Case cases[] = {{0, false, 90}, {30, true, 90}, {-45, false, 180}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rest " << c.rest << " fade " << c.fadeOut);
        engine::Engine::Get().Reset();
        engine::Transform& t = Make().transform();
        t.localRotationZ = c.rest;
        bool completed = false;
        Tween::ShakeRotation(t, 1.5f, Vec3{0, 0, 10}, 10, c.randomness, c.fadeOut).OnComplete([&] {
            completed = true;
        });
        float widest = 0;
        // The shake lasts 90 frames. 89 are sampled here, and the last one is taken separately to
        // see it complete.
        for (int frame = 0; frame < 89; ++frame) {
            Frames(1);
            // Measured from the rest angle: with rest 30 and strength 10 the rotation itself may
            // lie between 20 and 40.
            widest = std::max(widest, std::abs(t.localRotationZ - c.rest));
        }
        // The lower bound shows that something moved, since a shake standing still would meet the
        // upper one.
        EXPECT_GT(widest, 1.0f);
        EXPECT_LE(widest, 10.0f + kTolerance);
        EXPECT_FALSE(completed);
        Frames(1);
        EXPECT_TRUE(completed);
        EXPECT_EQ(t.localRotationZ, c.rest);
    }
}

TEST_F(TweenTest, ShakeAfterADelayRocksAroundTheRotationItFindsThen) {
    engine::Transform& t = Make().transform();
    Tween::ShakeRotation(t, 0.5f, Vec3{0, 0, 10}, 10, 90, false).SetDelay(0.2f);
    // The delay is 12 frames, so 6 leave the shake still waiting.
    Frames(6);
    t.localRotationZ = 90;  // turned before the shake starts
    // Frame 16 is 4 frames into the shake. Rocking around the old angle, 0, would be far outside
    // the range around 90.
    Frames(10);
    EXPECT_NEAR(t.localRotationZ, 90, 10.0f + kTolerance);
    // 16 + 26 = 42 frames are 0.7 s, the delay and the duration together.
    Frames(26);
    EXPECT_EQ(t.localRotationZ, 90.0f);
}

// ---- killing ----

// Three kinds of pending work, each counting its completion.
struct Pending {
    // Owned by the engine. The callbacks below hold a pointer to this struct, so it must stay
    // where it was built: a copy would leave them counting in the original.
    engine::Transform* frame;
    engine::Transform* piece;
    int completions = 0;
    Tween pulse, slide, call;

    // The three end at different times, 0.4 s, 0.5 s and 1 s, and hang on different things: the
    // pulse on one transform, the slide on the other, the call on neither.
    explicit Pending(engine::GameObject& a, engine::GameObject& b)
        : frame(&a.transform()), piece(&b.transform()) {
        pulse = Tween::Scale(*frame, 1.1f, 0.2f).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
            ++completions;
        });
        slide = Tween::MoveX(*piece, 4, 0.5f).OnComplete([this] { ++completions; });
        call = Tween::DelayedCall(1, [this] { ++completions; });
    }
};

TEST_F(TweenTest, KillAllWithCompletionRunsEveryCompletionAtOnceAtTheEndValues) {
    Pending pending(Make("Frame"), Make("Piece"));
    // 0.1 s: all three are still pending.
    Frames(6);
    EXPECT_EQ(Tween::KillAll(true), 3);
    EXPECT_EQ(pending.completions, 3);
    // The end value of a two-loop yoyo is its start, so completing the pulse puts the scale back
    // to one and not to 1.1.
    EXPECT_EQ(pending.frame->localScale, Vec3::One());
    EXPECT_EQ(pending.piece->position().x, 4.0f);
    EXPECT_FALSE(pending.pulse.IsActive() || pending.slide.IsActive() || pending.call.IsActive());
    // Two seconds is longer than any of the three would have run, so a completion that was still
    // waiting would show up as a fourth.
    Frames(120);
    EXPECT_EQ(pending.completions, 3);
}

TEST_F(TweenTest, KillAllWithoutCompletionRunsNoneAndLeavesValuesWhereTheyAre) {
    Pending pending(Make("Frame"), Make("Piece"));
    Frames(6);
    // Copied before the kill, to compare with after two seconds in which nothing may write them.
    const Vec3 scale = pending.frame->localScale;
    const float x = pending.piece->position().x;
    EXPECT_EQ(Tween::KillAll(false), 3);
    Frames(120);
    EXPECT_EQ(pending.completions, 0);
    EXPECT_EQ(pending.frame->localScale, scale);
    EXPECT_EQ(pending.piece->position().x, x);
}

TEST_F(TweenTest, KillingATargetStopsOnlyItsTweens) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        engine::Engine::Get().Reset();
        Pending pending(Make("Frame"), Make("Piece"));
        engine::Transform& piece = *pending.piece;
        // A second tween on the same target, without a callback. It raises the number killed to 2
        // but adds nothing to the completions.
        Tween::LocalRotate(piece, 90, 1);
        Frames(3);
        EXPECT_EQ(Tween::Kill(&piece, complete), 2);
        EXPECT_EQ(pending.completions, complete ? 1 : 0);
        // After 3 of 60 frames the angle is short of 90, so it can be exactly 90 only if the kill
        // completed the tween.
        EXPECT_EQ(piece.localRotationZ == 90, complete);
        EXPECT_TRUE(pending.pulse.IsActive());
        EXPECT_TRUE(pending.call.IsActive());
        // 63 frames in total take both survivors past their ends, the longer one at 60. They add 2
        // to the count reached by the kill.
        Frames(60);
        EXPECT_EQ(pending.completions, complete ? 3 : 2);
    }
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    engine::Transform& t = Make().transform();
    std::vector<std::string> calls;
    // It would need 300 frames and only 120 are run, so its completion can come only from the
    // KillAll below.
    Tween other = Tween::LocalMoveX(t, 1, 5).OnComplete([&] { calls.push_back("other"); });
    Tween self;
    // The getter's constant 0 is the start value, so the setter sees numbers rising towards 1 and
    // kills the tween about halfway, while the engine is still in the middle of that tween's step.
    self = Tween::To([] { return 0.0f; },
                     [&](float v) {
                         if (v > 0.5f) {
                             self.Kill(true);  // completes itself from its own setter
                         }
                     },
                     1, 1)
               .OnComplete([&] {
                   calls.push_back("self");
                   self.Kill(true);       // already ended: nothing
                   Tween::KillAll(true);  // the others complete now
                   Tween::KillAll(true);  // nothing left
               });
    Frames(120);
    // Each name appears once: repeated kills do not run a completion again. "self" comes first
    // because it is noted before its callback completes the others.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    EXPECT_EQ(t.localPosition.x, 1.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, KillAllLeavesTweensStartedByTheCompletionsItRuns) {
    engine::Transform& icon = Make().transform();
    int rocks = 0;
    // Each completion starts the next tween and passes itself on, so the chain has no end of its
    // own. It needs a named std::function to be able to refer to itself.
    std::function<void()> rock = [&] {
        ++rocks;
        Tween::LocalRotate(icon, rocks % 2 ? 20.0f : -20.0f, 0.25f).OnComplete(rock);
    };
    Tween::LocalRotate(icon, 20, 0.25f).OnComplete(rock);
    // Only tweens that existed when the call began are completed. If it also took those started
    // meanwhile, this chain would keep it busy forever.
    EXPECT_EQ(Tween::KillAll(true), 1);
    EXPECT_EQ(rocks, 1);
    EXPECT_EQ(Tween::KillAll(false), 1);  // the one the completion started
}

// ---- handles ----

TEST_F(TweenTest, HandlesOfEndedTweensStayInertWhenTheirSlotIsReused) {
    engine::Transform& t = Make().transform();
    // A handle that was never given a tween behaves like that of an ended one: inactive, and
    // killing it does nothing.
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);  // nothing to do

    Tween first = Tween::LocalMoveX(t, 1, 0.1f);
    // 6 frames are the full 0.1 s, so the first tween ends by itself and its place becomes free
    // for the next one.
    Frames(6);
    EXPECT_FALSE(first.IsActive());
    int completions = 0;
    Tween second = Tween::LocalMoveY(t, 1, 0.1f).OnComplete([&] { ++completions; });
    // Were the stale handle taken for the second tween, this would complete it, and the next line
    // would delay it and replace its callback.
    first.Kill(true);
    first.SetDelay(5).OnComplete([] { FAIL() << "an ended tween's handle changed another"; });
    EXPECT_TRUE(second.IsActive());
    // The second tween ends after its own 6 frames with its own callback, so the 5 s delay did not
    // reach it.
    Frames(6);
    EXPECT_EQ(completions, 1);
}

// ---- time ----

TEST_F(TweenTest, AtTimeScaleZeroScaledTweensStandStillWhileRealTimeGoesOn) {
    engine::Transform& scaled = Make("Scaled").transform();
    engine::Transform& real = Make("Real").transform();
    std::vector<std::string> calls;
    // Tweens follow scaled time by default, delayed calls real time. SetUpdate turns each of them
    // around: true for real time, false for scaled.
    Tween::LocalMoveX(scaled, 1, 0.5f).OnComplete([&] { calls.push_back("scaled tween"); });
    Tween::LocalMoveX(real, 1, 0.5f).SetUpdate(true).OnComplete([&] {
        calls.push_back("real tween");
    });
    Tween::DelayedCall(0.7f, [&] { calls.push_back("delayed call"); });
    Tween::DelayedCall(0.7f, [&] { calls.push_back("scaled call"); }).SetUpdate(false);

    Frames(6);
    // Taken after 0.1 s, when the tween is under way, so that standing still differs from not
    // having started.
    const float before = scaled.localPosition.x;
    engine::Time::SetTimeScale(0);
    // One second of real time covers the real tween at 0.5 s and the delayed call at 0.7 s.
    Frames(60);
    EXPECT_EQ(scaled.localPosition.x, before);
    EXPECT_EQ(real.localPosition.x, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"real tween", "delayed call"}));

    engine::Time::SetTimeScale(1);
    // The scaled ones go on from the 0.1 s they had: the tween needs 0.4 s more and the call 0.6
    // s, hence their order.
    Frames(60);
    EXPECT_EQ(scaled.localPosition.x, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"real tween", "delayed call", "scaled tween",
                                               "scaled call"}));
}

TEST_F(TweenTest, DelayedCallRunsAfterItsSecondsOfRealTime) {
    int calls = 0;
    engine::Time::SetTimeScale(0.5f);
    Tween::DelayedCall(0.7f, [&] { ++calls; });
    // 0.7 s are 42 frames, so the call is due in the next one. In scaled time, at half speed, it
    // would take 84.
    Frames(41);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// A component that starts a tween in its first Update.
class Starter : public engine::Behaviour<Starter> {
public:
    std::function<void()> onFirstUpdate;
    void Update() override {
        // Calling an empty std::function throws, and it is empty from the second Update on, or if
        // none was set.
        if (onFirstUpdate) {
            // The member is cleared before the function runs, so it runs once even if it leads
            // back here.
            std::exchange(onFirstUpdate, nullptr)();
        }
    }
};

TEST_F(TweenTest, TweensMadeDuringAFrameTakeTheirFirstStepInTheNext) {
    engine::GameObject& object = Make();
    engine::Transform& byUpdate = Make("ByUpdate").transform();
    engine::Transform& byCompletion = Make("ByCompletion").transform();
    // Creates its tween from inside a component's Update; the delayed call below creates one from
    // a completion, due after a single step. Both happen in the first frame.
    object.AddComponent<Starter>()->onFirstUpdate = [&] {
        Tween::LocalMoveX(byUpdate, 1, 10 * kStep).SetEase(Ease::Linear);
    };
    Tween::DelayedCall(
        kStep, [&] { Tween::LocalMoveX(byCompletion, 1, 10 * kStep).SetEase(Ease::Linear); });

    // A tween that also advanced in the frame it was made in would already stand at 0.1.
    Frames(1);  // both were made in this frame
    EXPECT_EQ(byUpdate.localPosition.x, 0.0f);
    EXPECT_EQ(byCompletion.localPosition.x, 0.0f);
    Frames(1);
    EXPECT_NEAR(byUpdate.localPosition.x, 0.1f, kTolerance);
    EXPECT_NEAR(byCompletion.localPosition.x, 0.1f, kTolerance);
    // The first step was taken in frame 2, so the tenth falls in frame 11.
    Frames(9);
    EXPECT_EQ(byUpdate.localPosition.x, 1.0f);
    EXPECT_EQ(byCompletion.localPosition.x, 1.0f);
}

// ---- destroyed targets ----

TEST_F(TweenTest, DestroyedTargetsDropTheirTweensAndCallsWithoutCallingBack) {
    engine::GameObject& cell = Make("Cell");
    // The tweens below hang on the cell in different ways: through its transform, through a
    // component, or through SetTarget.
    auto* renderer = cell.AddComponent<engine::SpriteRenderer>();
    auto* holder = cell.AddComponent<Starter>();
    std::vector<std::string> calls;
    Tween move =
        Tween::LocalMoveX(cell.transform(), 1, 0.5f).OnComplete([&] { calls.push_back("move"); });
    Tween fade = Tween::Fade(*renderer, 0, 0.5f).OnComplete([&] { calls.push_back("fade"); });
    Tween call = Tween::DelayedCall(
        0.5f, [&] { calls.push_back("call"); }, holder);
    float value = 0;
    // Made of two closures only, this tween has no link to the cell until SetTarget gives it one.
    Tween tied = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                     .SetTarget(&cell)
                     .OnComplete([&] { calls.push_back("tied"); });
    // Tied to nothing, so it must still run. It shows that the others stayed silent because of the
    // cell and not because time stood still.
    Tween::DelayedCall(0.5f, [&] { calls.push_back("untied"); });
    // Tied to another object, it still writes this one: it must see it go.
    engine::GameObject& keeper = Make("Keeper");
    Tween retargeted = Tween::Scale(cell.transform(), 2, 0.5f).SetTarget(&keeper).OnComplete([&] {
        calls.push_back("retargeted");
    });

    // Lets the tweens start before their object goes, while none has reached its 0.5 s.
    Frames(6);
    engine::Destroy(&cell);
    Frames(60);
    EXPECT_EQ(calls, std::vector<std::string>{"untied"});
    for (const Tween& t : {move, fade, call, tied, retargeted}) {
        EXPECT_FALSE(t.IsActive());
    }
    // They are gone and not merely silent: nothing is left to complete.
    EXPECT_EQ(Tween::KillAll(true), 0);
}

TEST_F(TweenTest, EngineResetDropsEverythingSilently) {
    engine::Transform& t = Make().transform();
    int calls = 0;
    Tween move = Tween::LocalMoveX(t, 1, 0.5f).OnComplete([&] { ++calls; });
    Tween::DelayedCall(0.1f, [&] { ++calls; });
    // 3 frames are 0.05 s, so both are still pending when the engine is reset.
    Frames(3);
    engine::Engine::Get().Reset();
    // Long enough for both to have called back if the reset had kept them.
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace tween_test
