// The loading scene: the bar's steps and labels, the 7-second wait, SetCanShowScreen, and the
// play scene it hands over to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "scenes/Scenes.h"
#include "screens/LoadManager.h"
#include "services/LoadingScreenRelease.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kTolerance = 1e-3f;

// What the player sees of the bar in one frame.
struct BarFrame {
    double time;
    float percent;
    float barValue;
    std::string label;
    bool canShow;
};

std::string TwoDecimals(float percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    return text;
}

class LoadingTest : public tessera::test::GameTest {
protected:
    LoadingTest() { RegisterScenes(session); }

    LoadManager& loader() { return *LoadManager::Instance; }
    static std::string ActiveScene() { return engine::SceneManager::ActiveSceneName(); }

    // Frames until the loading scene is replaced (at most `limit` seconds), recording the bar
    // in each frame it was shown.
    std::vector<BarFrame> RunUntilReplaced(double limit) {
        std::vector<BarFrame> frames;
        for (double t = 0; t < limit && ActiveScene() == "Loading"; t += kFrame) {
            Frames(1);
            // From the first step on: before the load starts the bar shows its initial 0.00%.
            if (ActiveScene() == "Loading" && loader().ProgressSliderText->text != "0.00%") {
                frames.push_back({t, loader().nowProcess(), loader().processBar->value(),
                                  loader().ProgressSliderText->text, loader().canShowScene()});
            }
        }
        return frames;
    }
};

TEST_F(LoadingTest, BarCreepsUntilTheWaitEndsThenRunsToFullAndThePlaySceneAppears) {
    Boot("Loading");
    EXPECT_EQ(session->idTypeGame, Data::VARIANT_CLASSIC_10);
    EXPECT_EQ(session->MATRIX_N, 10);
    const std::vector<BarFrame> frames = RunUntilReplaced(30);
    ASSERT_EQ(ActiveScene(), "GamePlay");
    ASSERT_GT(frames.size(), 10u);

    float previous = 0;
    bool couldShow = false;  // in the frame before: the bar's step is taken before the wait ends
    for (const BarFrame& f : frames) {
        SCOPED_TRACE(f.time);
        if (std::abs(f.time - LoadManager::kShowSceneAfterSeconds) > 2 * kFrame) {
            EXPECT_EQ(f.canShow, f.time > LoadManager::kShowSceneAfterSeconds);
        }
        const float shown = f.percent;
        EXPECT_EQ(f.label, TwoDecimals(shown));
        EXPECT_NEAR(f.barValue, shown / 100, kTolerance);
        // 0.1 % a frame while the wait runs (the load itself is ready at once), then 1 %.
        EXPECT_NEAR(shown - previous, couldShow ? std::min(1.0f, 100 - previous) : 0.1f, kTolerance)
            << "from " << previous;
        previous = shown;
        couldShow = f.canShow;
    }
    // The frame that reaches 100 % is the last: the play scene replaces the loading scene at
    // its end.
    EXPECT_GE(frames.back().percent, 99 - kTolerance);
    EXPECT_EQ(frames.front().label, "0.10%");
    // 0.1 s before the load starts, then 0.1 % a frame up to 7 s: the bar stands near 41 %.
    const BarFrame& lastWaiting =
        *std::find_if(frames.rbegin(), frames.rend(), [](const BarFrame& f) { return !f.canShow; });
    EXPECT_NEAR(lastWaiting.percent, 41.3f, 0.15f);
}

// A scene whose load takes 200 frames, so the bar can be seen following the load's progress.
class SlowLoadTest : public LoadingTest {
protected:
    static constexpr int kSteps = 200;
    SlowLoadTest() {
        std::vector<engine::Engine::PreparationStep> steps(kSteps, [this] { ++stepsDone; });
        engine::Engine::Get().RegisterScene(
            "Slow", [] {}, steps);
    }
    int stepsDone = 0;
};

TEST_F(SlowLoadTest, ShowScreenBeforeTheLoadIsReadyFollowsTheProgressAtOnePercentAFrame) {
    Boot("Loading");
    loader().SceneName = "Slow";
    loader().SetCanShowScreen();
    EXPECT_TRUE(loader().canShowScene());

    float previous = 0;
    bool followed = false;  // the bar caught up with the load and waited for it
    for (int frame = 0; frame < 600 && ActiveScene() == "Loading"; ++frame) {
        Frames(1);
        if (ActiveScene() != "Loading") {
            break;
        }
        const float percent = loader().nowProcess();
        const float loaded = std::trunc(0.9f * stepsDone / kSteps * 100);
        SCOPED_TRACE(frame);
        EXPECT_EQ(loader().ProgressSliderText->text, TwoDecimals(percent));
        if (stepsDone < kSteps) {
            // Never more than one step beyond what is loaded, and never below 90 % a stop.
            EXPECT_LE(percent, loaded + 1 + kTolerance);
            const float step = percent - previous;
            EXPECT_TRUE(std::abs(step) < kTolerance || std::abs(step - 1) < kTolerance) << step;
            followed = followed || (std::abs(step) < kTolerance && percent > 0);
        }
        previous = percent;
    }
    EXPECT_TRUE(followed);
    EXPECT_EQ(ActiveScene(), "Slow");
    EXPECT_EQ(stepsDone, kSteps);
    // Released by the call, long before the seven seconds.
    EXPECT_LT(engine::Time::time(), LoadManager::kShowSceneAfterSeconds);
}

TEST_F(LoadingTest, ThePackageCheckReleasesTheBarThroughTheServicesHook) {
    Boot("Loading");
    Seconds(1);
    ASSERT_FALSE(loader().canShowScene());
    services::ReleaseLoadingScreen();
    EXPECT_TRUE(loader().canShowScene());
    RunUntilReplaced(5);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_LT(engine::Time::time(), LoadManager::kShowSceneAfterSeconds);
}

TEST_F(LoadingTest, ShowScreenAfterTheWaitChangesNothing) {
    Boot("Loading");
    Seconds(LoadManager::kShowSceneAfterSeconds + 0.05);
    ASSERT_TRUE(loader().canShowScene());
    const float percent = loader().nowProcess();
    loader().SetCanShowScreen();
    Frames(1);
    EXPECT_NEAR(loader().nowProcess(), percent + 1, kTolerance);
    EXPECT_EQ(RunUntilReplaced(10).empty(), false);
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

}  // namespace
