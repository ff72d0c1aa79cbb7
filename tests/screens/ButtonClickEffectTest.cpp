// Press feedback of the buttons: sound and pulse per accepted press, presses during the pulse
// ignored, a one-click button dead after its first press, and the advert flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "infra/AudioSetup.h"
#include "infra/AudioSwitches.h"
#include "scenes/Assets.h"
#include "screens/ButtonClickEffect.h"
#include "tests/support/Harness.h"
#include "tests/support/UiTap.h"

namespace {

class ButtonClickEffectTest : public tessera::test::GameTest {
protected:
    // The switch is static and the tests count clicks, so sound is turned on here whatever an
    // earlier test left behind.
    ButtonClickEffectTest() { AudioSwitches::isSound = 1; }

    // A scene with one button in the middle of a canvas; its action counts the presses.
    ButtonClickEffect& BootButton() {
        GenerateAssetsOnce();
        engine::Engine::Get().RegisterScene("OneButton", [this] {
            CreateSoundPool();
            auto* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>()->referenceResolution = {720, 1280};
            button_ = engine::GameObject::Create("Button", &canvas->transform());
            auto* rect = button_->AddComponent<engine::RectTransform>();
            rect->sizeDelta = {200, 100};
            button_->AddComponent<engine::Image>();
            effect_ = &ButtonClickEffect::Attach(*button_->AddComponent<engine::Button>(),
                                                 [this] { ++actions_; });
        });
        Boot("OneButton");
        return *effect_;
    }
    void Press() { tessera::test::TapUi(backend(), *button_); }
    // The count covers the whole test so far, so a second accepted press reads 2, not 1.
    int Clicks() {
        const auto sounds = backend().SoundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "btn"));
    }

    engine::GameObject* button_ = nullptr;
    ButtonClickEffect* effect_ = nullptr;
    int actions_ = 0;
};

TEST_F(ButtonClickEffectTest, APressDuringThePulseIsIgnoredAndTheNextOneCounts) {
    BootButton();
    Press();
    EXPECT_EQ(actions_, 1);
    EXPECT_EQ(Clicks(), 1);
    // 0.1 s falls inside the 0.4 s pulse, so the next press meets a locked button.
    Seconds(0.1);
    EXPECT_GT(button_->transform().localScale.x, 1.0f) << "the button swells";
    Press();
    EXPECT_EQ(actions_, 1) << "locked while the pulse runs";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(button_->transform().localScale.x, 1.0f) << "back at rest after 0.4 s";
    Press();
    EXPECT_EQ(actions_, 2);
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ButtonClickEffectTest, AOneClickButtonWorksOnce) {
    // The flag is set after Attach, so it has to be read when a press comes. The 1 s waits outlast
    // the pulse, leaving oneClick as the only reason the later presses are ignored.
    BootButton().oneClick = true;
    Press();
    Seconds(1);
    Press();
    Seconds(1);
    Press();
    EXPECT_EQ(actions_, 1);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonClickEffectTest, ThePulseUnlocksWhileTheGameIsFrozen) {
    BootButton();
    // With game time at a standstill, a pulse that ran on it would never end and the second press
    // would stay locked out, leaving one action instead of two.
    engine::Time::SetTimeScale(0);
    Press();
    Seconds(0.5);
    Press();
    // The scale is global, so it goes back to 1 before the test ends and later tests run at normal
    // speed.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(actions_, 2);
}

TEST_F(ButtonClickEffectTest, PressingSetsWhetherVideoAdvertsAreAllowed) {
    ButtonClickEffect& effect = BootButton();
    effect.session = session;  // the game whose adverts its press allows or forbids
    effect.isDeniAds = true;
    Press();
    EXPECT_FALSE(session->isAllowShowVideo);
    // Without this wait the second press would fall in the pulse and be ignored, and the session's
    // flag would stay false. Each accepted press writes the flag in either direction.
    Seconds(0.5);
    effect.isDeniAds = false;
    Press();
    EXPECT_TRUE(session->isAllowShowVideo);
}

}  // namespace
