// The fixed-step skeleton drivers: frame time is gathered and the skeleton moves only by whole
// steps of 1/24 s, however long the frames are, and never by its own per-frame update.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/SkeletonClip.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

constexpr float kStep = 1.0f / 24;

// One bone whose x is the animation's time, for 100 s.
std::shared_ptr<const engine::SkeletonData> Clock() {
    auto data = engine::SkeletonData::FromJson(
        R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
            "animations": {"tick": {"bones": {"hand": {"translate": [[0, 0, 0], [100, 100, 0]]}}}}})",
        nullptr);
    EXPECT_TRUE(data);
    return std::make_shared<const engine::SkeletonData>(*data);
}

struct Stepping {
    float frameSeconds;
    int frames;  // counted from the one the clip starts in
    int steps;   // whole steps the skeleton has moved by then
};

class SkeletonClipTest : public tessera::test::GameTest,
                         public ::testing::WithParamInterface<Stepping> {
protected:
    ~SkeletonClipTest() override { engine::Time::SetTimeScale(1); }

    // The skeleton under `parent` (world when null), its object inactive until the test starts it.
    template <class Skeleton, class Clip>
    Skeleton* Make(engine::GameObject* parent) {
        engine::GameObject* object =
            engine::GameObject::Create("Clock", parent ? &parent->transform() : nullptr);
        if (parent) {
            object->AddComponent<engine::RectTransform>();
        }
        auto* skeleton = object->AddComponent<Skeleton>();
        skeleton->skeletonData = Clock();
        skeleton->startAnimation = "tick";
        clip_ = object->AddComponent<Clip>();
        object->SetActive(false);
        return skeleton;
    }
    // Frames of `seconds` each (the headless step, scaled).
    void SetFrameSeconds(float seconds) {
        engine::Time::SetTimeScale(seconds / static_cast<float>(backend().step()));
    }
    engine::Component* clip_ = nullptr;
};

TEST_P(SkeletonClipTest, TheWorldSkeletonMovesByWholeStepsOnly) {
    const Stepping& s = GetParam();
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::Engine::Get().RegisterScene(
        "Clip", [&] { skeleton = Make<engine::SkeletonAnimation, SkeletonClip>(nullptr); });
    Boot("Clip");
    SetFrameSeconds(s.frameSeconds);
    skeleton->gameObject().SetActive(true);
    Frames(s.frames);
    EXPECT_FALSE(skeleton->autoUpdate);
    EXPECT_NEAR(skeleton->state().TrackTime(0), s.steps * kStep, 1e-4);
    EXPECT_NEAR(skeleton->BoneToSkeleton("hand")->tx, s.steps * kStep, 1e-4) << "and posed";
    auto* clip = static_cast<SkeletonClip*>(clip_);
    EXPECT_GE(clip->deltaTime, 0);
    EXPECT_LT(clip->deltaTime, kStep) << "what is left is less than a step";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, SkeletonClipTest,
                         ::testing::Values(Stepping{0.03f, 1, 0},   // 0.03 s: not yet a step
                                           Stepping{0.03f, 2, 1},   // 0.06 s: one, 0.018 left
                                           Stepping{0.03f, 10, 7},  // 0.3 s: seven
                                           Stepping{0.05f, 1, 1},   // 0.05 s: one
                                           Stepping{0.05f, 2, 2},   // 0.1 s: two
                                           Stepping{1.0f, 1, 24},   // a long frame: a second
                                           Stepping{1.0f, 3, 72}),
                         [](const auto& info) {
                             return tessera::test::CaseName(info.param.frames, "FramesOf",
                                                            info.param.frameSeconds, "s");
                         });  // ... and no more after it

TEST_F(SkeletonClipTest, TheUiClipDrivesTheUiSkeletonOnItsObject) {
    engine::SkeletonGraphic* skeleton = nullptr;
    engine::Engine::Get().RegisterScene("UiClip", [&] {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        skeleton = Make<engine::SkeletonGraphic, SkeletonClipUI>(canvas);
    });
    Boot("UiClip");
    SetFrameSeconds(0.05f);
    skeleton->gameObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(skeleton->initialized());
    EXPECT_FALSE(skeleton->autoUpdate);
    EXPECT_NEAR(skeleton->state().TrackTime(0), 2 * kStep, 1e-4);
}

}  // namespace
