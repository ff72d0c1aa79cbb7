// Stamina on the play scene's UI: the refill clock and its label, running out, and the panel's
// two buttons.
#include <gtest/gtest.h>

#include <string>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SdkFakes.h"
#include "engine/storage/EngineStorage.h"
#include "engine/time/Time.h"
#include "play/Manager.h"
#include "rewards/TiliManager.h"
#include "scenes/Assets.h"
#include "scenes/GamePlayUi.h"
#include "tests/support/Harness.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTap.h"

namespace {

using engine::EngineStorage;

class StaminaTest : public tessera::test::GameTest {
protected:
    ~StaminaTest() override { engine::Time::SetTimeScale(1); }

    // Without `controller` the play scene's UI alone.
    void BootWith(int stamina, float accumulated, bool controller = false) {
        EngineStorage::SetInt(TiliManager::KEY_TILI, stamina);
        EngineStorage::SetFloat(TiliManager::KEY_TEMP_TIME, accumulated);
        GenerateAssetsOnce();
        session->idTypeGame = Data::VARIANT_CLASSIC_8;
        session->Init();
        if (controller) {
            engine::Engine::Get().RegisterScene(
                "UiOnly", [this] { tessera::test::BuildUiWithController(session); });
        } else {
            engine::Engine::Get().RegisterScene("UiOnly", [this] { BuildGamePlayUi(session); });
        }
        Boot("UiOnly");
    }

    TiliManager& stamina() {
        auto* found = engine::GameObject::Find("TiliManager");
        return *found->GetComponent<TiliManager>();
    }
    std::string Label() { return stamina().leftTime_text->text; }
    bool PanelShown() { return stamina().watchrvpanel->activeInHierarchy(); }
    bool BarShown() { return stamina().tiliSlider->activeInHierarchy(); }
    void Tap(const std::string& path) {
        engine::Transform* found = stamina().transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        tessera::test::TapUi(backend(), found->gameObject());
    }
};

TEST_F(StaminaTest, APointComesBackAfterHalfAnHourAndAFullBarShowsNoClock) {
    BootWith(99, 0);
    stamina().tempTime = 1800.5f;
    Frames(1);
    EXPECT_EQ(TiliManager::tili(), 100);
    EXPECT_EQ(Label(), "00:00:00");
    Frames(1);
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(stamina().tempTime, 0);
}

// Whole hours: 50 hours to go read 50:00:00, not the hour of a day.
TEST_F(StaminaTest, TheClockShowsEveryHourLeft) {
    EXPECT_EQ(Stamina::FormatTimeLeft(100 * 1800.0), "50:00:00");
    EXPECT_EQ(Stamina::FormatTimeLeft(5399.0), "01:29:59");
    EXPECT_EQ(Stamina::FormatTimeLeft(1799.9996), "00:30:00");  // whole milliseconds first
    EXPECT_EQ(Stamina::FormatTimeLeft(0), "00:00:00");
}

TEST_F(StaminaTest, RunningOutFreezesTheGameUntilThePanelIsClosed) {
    BootWith(3, 0);
    stamina().AddTili(-5);
    EXPECT_EQ(TiliManager::tili(), 0);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The bar's three seconds run on game time, which stands still.
    Seconds(5);
    EXPECT_TRUE(BarShown());

    Tap("rvgettitli/close");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(3.2);
    EXPECT_FALSE(BarShown());
}

// The panel has no popup id; the back key closes it instead of opening the settings under it.
TEST_F(StaminaTest, TheBackKeyClosesThePanelAndLetsTimeRun) {
    BootWith(3, 0, true);
    for (int frame = 0; frame < 600 && !Manager::instance->hasLoaded(); ++frame) {
        Frames(1);
    }
    stamina().AddTili(-5);
    ASSERT_TRUE(PanelShown());
    backend().PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isPauseGame);
}

TEST_F(StaminaTest, AWatchedVideoAddsAHundredWithoutClamping) {
    BootWith(3, 0);
    engine::FakeAdMediation& ads = engine::DefaultFakeSdks().ads;
    for (int frame = 0; frame < 600 && !ads.IsRewardedVideoAvailable(); ++frame) {
        Frames(1);
    }
    stamina().AddTili(-5);
    Tap("rvgettitli/watch rv");
    ASSERT_TRUE(ads.showing());
    EXPECT_FALSE(PanelShown());
    TiliManager::tili(42);  // changed meanwhile: the reward adds to what is there then
    ads.FinishVideo(true);
    Frames(2);
    EXPECT_EQ(TiliManager::tili(), 142);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The header's energy button is where a player meets stamina: it shows the bar with the clock
// and offers the video, without freezing play or changing the stamina.
TEST_F(StaminaTest, TheEnergyButtonShowsTheClockAndOffersTheVideo) {
    BootWith(97, 0);
    engine::FakeAdMediation& ads = engine::DefaultFakeSdks().ads;
    for (int frame = 0; frame < 600 && !ads.IsRewardedVideoAvailable(); ++frame) {
        Frames(1);
    }
    stamina().tempTime = 0.5f;
    tessera::test::TapUi(backend(), *engine::GameObject::Find("TiliEntry"));
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Label(), "01:29:59");
    EXPECT_FLOAT_EQ(stamina().tiliValue->fillAmount, 0.97f);
    EXPECT_EQ(TiliManager::tili(), 97);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Tap("rvgettitli/watch rv");
    ASSERT_TRUE(ads.showing());
    ads.FinishVideo(true);
    Frames(2);
    EXPECT_EQ(TiliManager::tili(), 197);
    EXPECT_FALSE(PanelShown());
    Seconds(3.2);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Label(), "");
}

TEST_F(StaminaTest, AtFullEnergyTheButtonShowsTheFullBarAndOffersNoVideo) {
    BootWith(TiliManager::kFull, 0);
    tessera::test::TapUi(backend(), *engine::GameObject::Find("TiliEntry"));
    Frames(1);
    EXPECT_TRUE(BarShown());
    EXPECT_FLOAT_EQ(stamina().tiliValue->fillAmount, 1);
    EXPECT_EQ(Label(), "") << "no refill clock";
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TiliManager::tili(), TiliManager::kFull);
    Seconds(3.2);
    EXPECT_FALSE(BarShown());
}

TEST_F(StaminaTest, TheAccumulatedTimeIsStoredEveryTenSecondsAndWrittenOnPause) {
    BootWith(50, 100);
    Seconds(11.5);
    EXPECT_NEAR(EngineStorage::GetFloat(TiliManager::KEY_TEMP_TIME), 111, 0.6);
    backend().SendPause(true);
    Frames(1);
    EngineStorage::Unload();  // read back from the file, as the next start would
    EXPECT_NEAR(EngineStorage::GetFloat(TiliManager::KEY_TEMP_TIME), 111.5, 0.6);
}

}  // namespace
