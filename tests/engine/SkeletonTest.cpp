// Our skeletal runtime: keys sampled at and between frames, looping and held tracks, queued and
// replaced animations, the pose composed down the bone tree onto slot objects, and assets that
// are no skeleton refused with a log line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

using engine::AnimationState;
using engine::SkeletonData;

// An arm (turned 10 degrees at rest, 1 unit right of the root) with a hand 2 units along it.
const char* const kRig = R"({
    "bones": [{"name": "root"},
              {"name": "arm", "parent": "root", "x": 1, "rotation": 10},
              {"name": "hand", "parent": "arm", "x": 2}],
    "slots": [{"name": "back", "bone": "root", "sprite": "test_dot"},
              {"name": "glove", "bone": "hand", "sprite": "test_dot", "color": [1, 0, 0, 1]}],
    "animations": {
        "wave": {"duration": 1, "bones": {"arm": {
            "rotate": [[0, 0], [0.5, 90], [1, 0]],
            "translate": [[0, 0, 0], [1, 2, 4]]}}},
        "grow": {"duration": 2, "bones": {"arm": {"scale": [[0, 1, 1], [2, 3, 2]],
                                                  "rotate": [[0, 45]]}},
                 "slots": {"glove": {"color": [[0, 1, 1, 1, 1], [2, 0, 0, 0, 0]],
                                     "attachment": [[0, "test_dot"], [1, null]]}}},
        "blink": {"bones": {"hand": {"scale": [[0, 1, 1, "stepped"], [0.5, 2, 2],
                                               [1, 1, 1, "outQuad"], [2, 3, 3]]}}}}})";

// Parses the rig anew on each call, so tests share no data. A parse error shows up with its
// reason.
std::shared_ptr<const SkeletonData> Rig() {
    std::string problem;
    auto data = SkeletonData::FromJson(kRig, &problem);
    EXPECT_TRUE(data) << problem;
    return std::make_shared<const SkeletonData>(*data);
}

// The expected values are those of a bone relative to its parent, with rotations in degrees. Bones
// are numbered as listed in the rig: 0 is the root, 1 the arm, 2 the hand.
struct Sample {
    const char* animation;
    float seconds;
    float armRotation, armX, armY, armScaleX, handScale;
};

class KeyInterpolation : public ::testing::TestWithParam<Sample> {};

// Rotation and translation keys are added to the setup pose, so a key of 90 on the arm gives 100
// degrees. The rig's bones have a scale of 1, so a scale key shows up as its own number.
TEST_P(KeyInterpolation, AtAndBetweenKeysOverTheSetupPose) {
    const Sample& s = GetParam();
    AnimationState state(Rig());
    // Played once and not looped, so that a time past the end, such as 5 s in "wave", shows the
    // last key.
    state.SetAnimation(0, s.animation, false);
    state.Update(s.seconds);
    const engine::SkeletonPose pose = state.Pose();
    EXPECT_NEAR(pose.bones[1].rotation, s.armRotation, 1e-4);
    EXPECT_NEAR(pose.bones[1].position.x, s.armX, 1e-4);
    EXPECT_NEAR(pose.bones[1].position.y, s.armY, 1e-4);
    EXPECT_NEAR(pose.bones[1].scale.x, s.armScaleX, 1e-4);
    EXPECT_NEAR(pose.bones[2].scale.x, s.handScale, 1e-4);
}

// At 0.25 s "wave" is half way from 0 to 90 degrees, 10 + 45 = 55, but only a quarter of the way
// along its translation of (2, 4), which gives x 1.5 and y 1. The easing named in a key shapes the
// stretch that starts there: at 1.5 s "blink" is half way from 1 to 3, out-quad turns 0.5 into
// 0.75, and 1 + 2 * 0.75 is 2.5. "blink" names no duration and still plays through its keys.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, KeyInterpolation,
    ::testing::Values(Sample{"wave", 0, 10, 1, 0, 1, 1},         // first key
                      Sample{"wave", 0.25f, 55, 1.5f, 1, 1, 1},  // half way to the second
                      Sample{"wave", 0.5f, 100, 2, 2, 1, 1},     // on the second
                      Sample{"wave", 0.75f, 55, 2.5f, 3, 1, 1},  // back down
                      Sample{"wave", 5, 10, 3, 4, 1, 1},         // once: the last key holds
                      Sample{"grow", 1, 55, 1, 0, 2, 1},         // a single key holds throughout
                      Sample{"blink", 0.4f, 10, 1, 0, 1, 1},     // stepped: no move before 0.5
                      Sample{"blink", 0.5f, 10, 1, 0, 1, 2},     // ... then the next key at once
                      Sample{"blink", 1.5f, 10, 1, 0, 1, 2.5f}),
    [](const auto& info) {
        return tessera::test::CaseName(info.param.animation, "At", info.param.seconds);
    });  // out-quad: 3/4 of the way

TEST(SkeletonTrack, ALoopWrapsAndCompletesEachPass) {
    AnimationState state(Rig());
    std::vector<std::string> completed;
    // Called with the track and the animation's name. The name is copied into the list, so the
    // check below covers both how often it was called and for what.
    state.onComplete = [&](int, const std::string& name) { completed.push_back(name); };
    state.SetAnimation(0, "wave", true);
    state.Update(0.9f);
    EXPECT_TRUE(completed.empty());
    state.Update(0.35f);  // 1.25 s: a quarter into the second pass
    EXPECT_NEAR(state.TrackTime(0), 0.25f, 1e-5);
    // The same pose as 0.25 s into the first pass. The tolerance is wider than for the time,
    // because the arm turns 180 degrees a second here and that magnifies any rounding of the
    // wrapped time.
    EXPECT_NEAR(state.Pose().bones[1].rotation, 55, 1e-3);
    EXPECT_EQ(completed, std::vector<std::string>{"wave"});
}

// The updates reach 0.6, 1.2 and 4.2 s. The second one passes the end at 1 s and reports it; the
// third must not report it again.
TEST(SkeletonTrack, AOnceAnimationCompletesOnceAndHoldsItsLastPose) {
    AnimationState state(Rig());
    int completions = 0;
    state.onComplete = [&](int, const std::string&) { ++completions; };
    state.SetAnimation(0, "wave", false);
    state.Update(0.6f);
    state.Update(0.6f);
    state.Update(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(state.CurrentAnimation(0), "wave");
    // The time stops at the duration exactly and does not run on to 4.2, so plain equality is
    // right.
    EXPECT_EQ(state.TrackTime(0), 1);
    EXPECT_NEAR(state.Pose().bones[1].position.y, 4, 1e-5);
}

TEST(SkeletonTrack, SettingReplacesAndDropsTheQueueQueuedStartsWithTheTimeLeftOver) {
    AnimationState state(Rig());
    state.SetAnimation(0, "wave", false);
    // A queued animation waits for the end of the one playing, which therefore must not loop here.
    // The result tells whether the name is known.
    EXPECT_TRUE(state.AddAnimation(0, "grow", true));
    state.Update(1.5f);  // wave ends at 1 s; grow plays for the remaining 0.5 s
    EXPECT_EQ(state.CurrentAnimation(0), "grow");
    EXPECT_NEAR(state.TrackTime(0), 0.5f, 1e-5);

    // Setting does not wait: it cuts off "grow", though that one loops.
    state.SetAnimation(0, "wave", true);  // replaces grow, from its start
    state.AddAnimation(0, "grow", false);
    state.SetAnimation(0, "wave", false);  // and drops the queued grow
    // 3 s is well past the 1 s of "wave", so a "grow" left in the queue would have taken over by
    // now.
    state.Update(3);
    EXPECT_EQ(state.CurrentAnimation(0), "wave");

    // A wrong name is no silent no-op: it returns false and also stops what was playing, so the
    // track is empty and the bones fall back to their setup values.
    EXPECT_FALSE(state.SetAnimation(0, "no such", false)) << "an unknown name clears the track";
    EXPECT_EQ(state.CurrentAnimation(0), "");
    EXPECT_NEAR(state.Pose().bones[1].rotation, 10, 1e-5) << "back to the setup pose";
}

TEST(SkeletonTrack, AHigherTrackWinsOnlyForWhatItKeysAndClearingRestoresTheRest) {
    AnimationState state(Rig());
    state.SetAnimation(0, "wave", false);
    state.SetAnimation(1, "grow", false);
    // 5 s is past the end of both animations (1 s and 2 s), so both hold their last keys. "grow"
    // has no translation, which is why the x of "wave" shows through.
    state.Update(5);
    engine::SkeletonPose pose = state.Pose();
    EXPECT_NEAR(pose.bones[1].rotation, 10 + 45, 1e-5) << "track 1's rotation";
    EXPECT_NEAR(pose.bones[1].position.x, 1 + 2, 1e-5) << "track 0's translation stays";
    EXPECT_NEAR(pose.bones[1].scale.x, 3, 1e-5);
    // A null attachment key leaves the slot without a sprite in the pose.
    EXPECT_FALSE(pose.slots[1].sprite) << "grow hid the glove at 1 s";
    state.ClearTrack(1);
    // A pose is a copy made when asked for, so it has to be fetched again to see the cleared
    // track.
    pose = state.Pose();
    EXPECT_NEAR(pose.bones[1].rotation, 10, 1e-5);
    EXPECT_NEAR(pose.bones[1].scale.x, 1, 1e-5);
    EXPECT_EQ(pose.slots[1].sprite, "test_dot");
    EXPECT_EQ(pose.slots[1].color, (engine::Color{1, 0, 0, 1})) << "its setup colour";
}

// The texts have one fault apiece. Among the less obvious rules: a parent must be listed before
// its child, bone names may not repeat, a number must fit a float (1e300 does not), 2 is no valid
// colour component, a track needs at least one key, key times may not run backwards, and an
// unknown track or easing name is refused, not ignored.
TEST(SkeletonData, TextsThatAreNoSkeletonAreRefusedWithTheReason) {
    const char* const bad[] = {
        "",
        "[]",
        R"({"bones": []})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
        R"({"bones": [{"name": "a", "x": "1"}]})",
        R"({"bones": [{"name": "a", "x": 1e300}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": 3}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": [2, 0, 0, 1]}]})",
        R"({"bones": [{"name": "a"}], "slots": {}})",
        R"({"bones": [{"name": "a"}], "animations": []})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"z": {}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": [[0, 1]]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [["t", 1]]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0]]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": []}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[1, 0], [0.5, 1]]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0, 0, "wobbly"]]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": -1}}})",
    };
    for (const char* text : bad) {
        std::string problem;
        EXPECT_FALSE(SkeletonData::FromJson(text, &problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

class SkeletonSceneTest : public tessera::test::GameTest {
protected:
    // Registers the sprite that the rig's slots name, before a test boots a scene that looks it
    // up.
    void SetUp() override {
        auto dot = std::make_shared<engine::Sprite>();
        dot->name = "test_dot";
        dot->width = dot->height = 10;
        // 10 by 10 pixels with every channel full: opaque white, so a slot's colour shows
        // unchanged.
        dot->pixels.assign(100, 0xFFFFFFFF);
        engine::Resources::AddSprite(dot);
    }
};

TEST_F(SkeletonSceneTest, SlotsFollowTheirBonesDownTheTreeInDrawOrder) {
    // Set by the scene's builder, which runs during Boot, so it is null until then.
    engine::SkeletonAnimation* rig = nullptr;
    engine::Engine::Get().RegisterScene("Rig", [&] {
        engine::GameObject* object = engine::GameObject::Create("Rig");
        // Away from the origin, so the positions checked below also show that the slots follow the
        // object that carries the rig.
        object->transform().localPosition = {5, 0, 2};
        rig = object->AddComponent<engine::SkeletonAnimation>();
        rig->skeletonData = Rig();
        rig->startAnimation = "wave";
    });
    Boot("Rig");
    ASSERT_TRUE(rig->initialized());
    engine::GameObject* back = rig->SlotObject("back");
    engine::GameObject* glove = rig->SlotObject("glove");
    ASSERT_TRUE(back && glove);
    // A smaller z is nearer to the viewer, so the slot listed later is drawn over the earlier one.
    EXPECT_LT(glove->transform().position().z, back->transform().position().z)
        << "a later slot is nearer";
    EXPECT_EQ(glove->GetComponent<engine::SpriteRenderer>()->color, (engine::Color{1, 0, 0, 1}));

    // At 0.5 s the arm stands at 100 degrees: the hand is 2 units along it from (1, 0).
    rig->autoUpdate = false;
    // Booting may already have moved the animation on, so only the time missing to 0.5 s is added.
    // With the automatic update off, nothing else moves it.
    rig->Update(0.5f - rig->state().TrackTime(0));
    // Moving the time on is not enough for the scene: the pose has to be applied before the slot
    // objects are read.
    rig->Apply();
    const float angle = 100 * engine::kDegToRad;
    const engine::Vec3 hand = glove->transform().position();
    // The object's 5, the arm's 1 at rest and half of its translation of 2 make 7. The hand adds 2
    // * cos(100°), about -0.35, so x is about 6.65; y is 2 + 2 * sin(100°), about 3.97.
    EXPECT_NEAR(hand.x, 5 + 2 + 2 * std::cos(angle), 1e-4) << "the arm moved by (1, 2) from (1, 0)";
    EXPECT_NEAR(hand.y, 2 + 2 * std::sin(angle), 1e-4);
    // The hand has no turn of its own, so the glove shows the arm's 10 + 90 degrees.
    EXPECT_NEAR(glove->transform().rotationZ(), 100, 1e-3);
}

TEST_F(SkeletonSceneTest, AHiddenAttachmentHidesItsSlotAndTheUiFormSizesItsImages) {
    engine::SkeletonGraphic* rig = nullptr;
    engine::Engine::Get().RegisterScene("UiRig", [&] {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The rig is created under the canvas and given a RectTransform, as its slots are placed
        // by anchored positions here and not by world positions.
        engine::GameObject* object = engine::GameObject::Create("Rig", &canvas->transform());
        object->AddComponent<engine::RectTransform>();
        rig = object->AddComponent<engine::SkeletonGraphic>();
        rig->skeletonData = Rig();
    });
    Boot("UiRig");
    rig->autoUpdate = false;
    // Set after the boot with the automatic update off, so the pose below is that of 0 s exactly.
    rig->SetAnimation(0, "grow", false);
    rig->Apply();
    engine::GameObject* glove = rig->SlotObject("glove");
    auto* rect = glove->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, (engine::Vec2{10, 10})) << "the sprite's own size";
    // The single rotation key of 45 already holds at 0 s, on top of the 10 degrees at rest. The
    // arm's scale is still 1, so the hand is a full 2 units away: about (2.15, 1.64).
    const float angle = (10 + 45) * engine::kDegToRad;
    EXPECT_NEAR(rect->anchoredPosition.x, 1 + 2 * std::cos(angle), 1e-4);
    EXPECT_NEAR(rect->anchoredPosition.y, 2 * std::sin(angle), 1e-4);
    // The images are only drawn: they do not catch touches meant for the UI around them.
    EXPECT_FALSE(glove->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_TRUE(glove->activeSelf());
    // Reaches 1 s exactly: an attachment key takes effect at its own time, not after it.
    rig->Update(1);
    rig->Apply();
    EXPECT_FALSE(glove->activeSelf()) << "its attachment is null from 1 s";
}

TEST_F(SkeletonSceneTest, AMissingOrBadAssetIsRefusedWithALogLineAndAMissingSpriteLogged) {
    tessera::test::TempDir assets;
    // The bone's name is a number, which counts as having no name, as the log line below says.
    tessera::test::WriteFile(assets.File("broken.json"), R"({"bones": [{"name": 7}]})");
    tessera::test::WriteFile(assets.File("unknown.json"),
                             R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
                                 "sprite": "no_such_sprite"}]})");
    // Assets are then looked up in this folder, by name without the ".json" ending.
    engine::Resources::SetRoot(assets.path());
    EXPECT_EQ(SkeletonData::Load("broken"), nullptr);
    EXPECT_TRUE(backend().Logged("skeleton broken refused: a bone has no name"));
    // A missing asset gives null like a damaged one, but has its own message, so the log tells the
    // two apart.
    EXPECT_EQ(SkeletonData::Load("absent"), nullptr);
    EXPECT_TRUE(backend().Logged("skeleton absent: no such asset"));

    // A sprite name that leads nowhere does not refuse the skeleton. The data loads, and the
    // missing sprite is reported once the scene is running.
    auto unknown = SkeletonData::Load("unknown");
    ASSERT_NE(unknown, nullptr);
    engine::SkeletonAnimation* rig = nullptr;
    engine::Engine::Get().RegisterScene("Unknown", [&] {
        rig = engine::GameObject::Create("Rig")->AddComponent<engine::SkeletonAnimation>();
        rig->skeletonData = unknown;
    });
    Boot("Unknown");
    Frames(3);
    EXPECT_TRUE(backend().Logged("skeleton unknown: no sprite \"no_such_sprite\""));
    // The slot's object is still made, so looking it up works, but it is inactive and shows
    // nothing.
    EXPECT_FALSE(rig->SlotObject("s")->activeSelf());
}

}  // namespace
