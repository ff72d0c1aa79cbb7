// A full-screen advert takes every input while it is up, keys included, and from the pre-roll
// count before an interstitial on: the back key and taps under a video or an interstitial
// change nothing beneath, and what the advert pays is paid once. The back key closes the test
// advert once its close button is up, as a phone's back does, and does nothing else.
#include <gtest/gtest.h>

#include <string>

#include "ads/ADMgr.h"
#include "ads/PreShowInter.h"
#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdkFakes.h"
#include "infra/PlayerPrefs.h"
#include "play/GameOver.h"
#include "play/SaveMe.h"
#include "rewards/HongBao.h"
#include "rewards/Tanchuang.h"
#include "scenes/GamePlayUi.h"
#include "screens/Setting.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/UiTap.h"

namespace tessera::test {
namespace {

constexpr float kAdvertSeconds = 1;  // then a video pays and the close button is up
constexpr double kPulse = 0.5;
const engine::Vec2 kRefreshButton{kRefreshButtonWorldX, kRefreshButtonWorldY};

class AdvertInputTest : public PlayTest {
protected:
    AdvertInputTest() {
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        Utilities::PlayerPrefs::Flush();
        ads().settings.advertSeconds = kAdvertSeconds;
    }

    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void TapUi(const std::string& name) { tessera::test::TapUi(backend(), Find(name)); }
    void PressBack() {
        backend().PressKey(engine::KeyCode::Escape);
        Frames(2);
    }
    bool SettingsOpen() const { return Setting::instance->frame->activeSelf(); }

    void StartPlaying() {
        StartGame(Data::VARIANT_CLASSIC_8);
        Seconds(ads().settings.loadSeconds + 0.1);  // videos and interstitials are loaded
        ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    }

    // Under the advert on screen: back keys and a tap on the settings button before its close
    // button is up do nothing at all; once it is up, the back key closes the advert (a video
    // has paid by then).
    void BackKeyUnderTheAdvert() {
        ASSERT_TRUE(ads().showing());
        for (int press = 0; press < 3; ++press) {
            PressBack();
        }
        TapUi("SettingButton");
        ASSERT_TRUE(ads().showing()) << "no close button yet: the back key does nothing";
        EXPECT_FALSE(SettingsOpen()) << "the tap never reached the game";
        Seconds(kAdvertSeconds);
        ASSERT_TRUE(ads().advert.View().closable);
        PressBack();
        EXPECT_FALSE(ads().showing()) << "with its close button up, the back key closes it";
    }
};

TEST_F(AdvertInputTest, TheEnvelopeKeepsItsAmountThroughItsVideoAndPaysItOnce) {
    StartPlaying();
    manager().isFirstSaveDollar = false;  // a later credit: the popup stays a moment after it
    manager().isHaveNotOpen = true;
    manager().RedenvelopeIcon->SetActive(true);
    TapUi("RedenvelopeIcon");
    Seconds(kPulse);
    TapUi("Envelope");
    ads().FinishVideo(true);
    Seconds(HongBao::kCloseButtonDelay + 0.2);
    const double amount = HongBao::instance->getdollars;
    ASSERT_GT(amount, 0);
    ASSERT_TRUE(Tanchuang::instance->IsShown());

    TapUi("KeepButton");
    BackKeyUnderTheAdvert();
    Frames(2);
    EXPECT_DOUBLE_EQ(manager().RMBCount, amount) << "kept, once";
    EXPECT_TRUE(Tanchuang::instance->IsShown()) << "the popup was not dismissed under the video";
    Seconds(10);
    EXPECT_DOUBLE_EQ(manager().RMBCount, amount);
    EXPECT_FALSE(Tanchuang::instance->IsShown()) << "it closed by itself after the credit";
}

TEST_F(AdvertInputTest, APaidReviveVideoRevivesOnceAndTheGameGoesOn) {
    StartPlaying();
    manager().SetScore(120);
    manager().ReviveCount = 2;
    SaveMe::instance->Show();
    Seconds(1);
    TapUi("ButtonOK");
    BackKeyUnderTheAdvert();
    Seconds(kPulse);
    EXPECT_FALSE(session->isGameOver) << "the offer was not declined under the video";
    EXPECT_EQ(manager().ReviveCount, 1) << "revived once";
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    Seconds(10);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_FALSE(GameOver::instance->frame->activeSelf());
    EXPECT_EQ(manager().ReviveCount, 1);
    PressBack();  // the game has its back key again: the settings popup
    EXPECT_TRUE(SettingsOpen());
}

TEST_F(AdvertInputTest, TheGameOverInterstitialDoesNotReplayTheGameUnderIt) {
    StartPlaying();
    manager().bestScore = 500;  // no new best: the game-over screen alone
    manager().SetScore(120);
    manager().ReviveCount = 2;
    SaveMe::instance->Show();
    Seconds(1);
    SaveMe::instance->ButtonNoThank();
    for (int frame = 0; frame < 600 && !ads().showing(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(ads().showing()) << "the interstitial after the game";
    ASSERT_EQ(ads().advert.kind(), engine::AdvertKind::Interstitial);
    BackKeyUnderTheAdvert();
    Seconds(1);
    EXPECT_TRUE(session->isGameOver) << "no replay under the advert";
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    EXPECT_TRUE(GameOver::instance->frame->activeSelf());
    EXPECT_EQ(manager().score, 120);
}

// The pre-roll count is the interstitial's first moment: the game-over screen comes up under
// it, and neither the back key (which would replay) nor a tap reaches the game; the advert
// follows, and once it has closed the back key replays as before.
TEST_F(AdvertInputTest, ThePreRollBeforeTheGameOverInterstitialTakesEveryInput) {
    StartPlaying();
    manager().bestScore = 500;
    manager().SetScore(120);
    manager().ReviveCount = 2;
    SaveMe::instance->Show();
    Seconds(1);
    SaveMe::instance->ButtonNoThank();
    Frames(1);
    ASSERT_TRUE(PreShowInter::instance->counting());
    bool gameOverUnderTheCount = false;
    while (PreShowInter::instance->counting()) {
        gameOverUnderTheCount |= GameOver::instance->frame->activeSelf();
        PressBack();
        TapUi("SettingButton");
        Seconds(0.2);
    }
    EXPECT_TRUE(gameOverUnderTheCount) << "the game-over screen came up during the count";
    ASSERT_TRUE(ads().showing()) << "the interstitial follows the count";
    ASSERT_EQ(ads().advert.kind(), engine::AdvertKind::Interstitial);
    EXPECT_TRUE(session->isGameOver) << "no replay under the count";
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    EXPECT_EQ(manager().score, 120);
    EXPECT_FALSE(SettingsOpen());
    BackKeyUnderTheAdvert();
    Seconds(1);
    EXPECT_TRUE(session->isGameOver);
    PressBack();  // the game-over screen has its back key again: the replay
    Seconds(1);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_EQ(manager().score, 0);
}

TEST_F(AdvertInputTest, ARefreshVideoLeavesNoSettingsPopupBehindIt) {
    StartPlaying();
    manager().ChangeCount = 3;
    Tap(kRefreshButton);
    BackKeyUnderTheAdvert();
    Seconds(kPulse);
    EXPECT_EQ(manager().ChangeCount, 2) << "paid once";
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(session->isPauseGame);
    Seconds(10);
    EXPECT_EQ(manager().ChangeCount, 2);
}

}  // namespace
}  // namespace tessera::test
