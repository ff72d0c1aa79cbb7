// The red envelope from the header's button to the balance: the popup, the video that opens
// the envelope, the amount, the video that keeps it, and the ways it can fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ads/AdManager.h"
#include "ads/CountryManager.h"
#include "ads/MediationManager.h"
#include "ads/TestKestrinActivity.h"
#include "board/Data.h"
#include "board/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdkFakes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/EngineStorage.h"
#include "engine/ui/UiLayout.h"
#include "infra/ComEventCenter.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"
#include "rewards/HongBao.h"
#include "rewards/Tanchuang.h"
#include "scenes/Assets.h"
#include "services/BVersion.h"
#include "tests/support/Harness.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTap.h"

namespace {

constexpr double kLoaded = 2.5;  // the controller's start-up load, 8 x 8

class EnvelopeFlowTest : public tessera::test::GameTest {
protected:
    EnvelopeFlowTest() { ComEventCenter::Clear(); }
    // The bus is left as it is: the panel still open at the end of a test leaves it when the
    // scene is torn down, after this.

    void Start() {
        GenerateAssetsOnce();
        session->idTypeGame = Data::VARIANT_CLASSIC_8;
        session->Init();
        session->countHelp = 3;  // past the tutorial
        engine::Engine::Get().RegisterScene(
            "Envelope", [this] { tessera::test::BuildUiWithController(session); });
        Boot("Envelope");
        Seconds(kLoaded);
        ASSERT_TRUE(WaitFor([&] { return ads().IsRewardedVideoAvailable(); }));
    }

    template <class Condition>
    bool WaitFor(Condition condition, double seconds = 10) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !condition(); ++frame) {
            Frames(1);
        }
        return condition();
    }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Tap(const std::string& name) { tessera::test::TapUi(backend(), Find(name)); }

    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
    Manager& manager() { return *Manager::instance; }
    HongBao& panel() { return *HongBao::instance; }
    bool PopupShown() { return Tanchuang::instance->IsShown(); }
    bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // An unopened envelope waits; its button opens the popup.
    void OpenPopup() {
        manager().isHaveNotOpen = true;
        manager().RedenvelopeIcon->SetActive(true);
        Tap("RedenvelopeIcon");
        ASSERT_TRUE(PopupShown());
        Seconds(0.3);  // grown to full size
    }
    // The envelope is tapped and its video watched to the end.
    void OpenEnvelope() {
        ASSERT_TRUE(WaitFor([&] { return ads().IsRewardedVideoAvailable(); }));
        Tap("Envelope");
        ASSERT_TRUE(ads().showing());
        ads().FinishVideo(true);
        Frames(2);
    }
    void KeepAmount() {
        ASSERT_TRUE(WaitFor([&] { return ads().IsRewardedVideoAvailable(); }));
        Tap("KeepButton");
        ASSERT_TRUE(ads().showing());
        ads().FinishVideo(true);
        Frames(2);
    }
};

TEST_F(EnvelopeFlowTest, TheOpenedEnvelopeRaisesItsCardAndThenThePaidAmountPopsOntoIt) {
    Start();
    OpenPopup();
    OpenEnvelope();
    auto* gift = panel().Gift3->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(gift, nullptr);
    const engine::Transform& amount = panel().CurrentGetText->transform();
    EXPECT_EQ(amount.localScale.x, 0) << "the amount waits for its card";
    EXPECT_EQ(gift->state().CurrentAnimation(0), "open");
    Seconds(0.1);  // the flap is flipping; the card waits inside
    const float inside = gift->BoneToSkeleton("card")->ty;
    Seconds(1);
    const float up = gift->BoneToSkeleton("card")->ty;
    EXPECT_GT(up, inside + 80) << "the card rose out of the envelope";
    EXPECT_EQ(gift->state().CurrentAnimation(1), "glow") << "the glow follows the opening";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(amount.localScale.x, 1);
    EXPECT_EQ(panel().CurrentGetText->text.substr(0, 2), "$2");
    EXPECT_NEAR(gift->BoneToSkeleton("card")->ty, up, 0.01) << "the opening holds its end";
}

// A payout can come while its video is still on screen (a closing card): the envelope waits
// closed for the player to see it open.
TEST_F(EnvelopeFlowTest, AnEnvelopePaidForWhileItsVideoIsStillUpOpensWhenTheVideoHasGone) {
    Start();
    OpenPopup();
    MediationManager::instance->isPlayAd = true;
    panel().CallBack();
    Seconds(1);
    auto* gift = panel().Gift3->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->state().CurrentAnimation(0), "");
    EXPECT_EQ(panel().CurrentGetText->transform().localScale.x, 0);
    MediationManager::instance->isPlayAd = false;
    Frames(2);
    EXPECT_EQ(gift->state().CurrentAnimation(0), "open");
}

TEST_F(EnvelopeFlowTest, AWatchedVideoOpensTheEnvelopeAndTheSecondCreditsTheAmount) {
    Start();
    OpenPopup();
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);  // the back key then acts on this popup
    EXPECT_FALSE(manager().isCanClickHongBao);
    EXPECT_TRUE(Shown(panel().WeiDaKai));
    EXPECT_FLOAT_EQ(Tanchuang::instance->tc->transform().localScale.x, 1);

    OpenEnvelope();
    EXPECT_FALSE(Shown(panel().WeiDaKai));
    EXPECT_TRUE(Shown(panel().DaKai));
    EXPECT_TRUE(Shown(panel().Gift3));  // not the B version
    EXPECT_FALSE(Shown(panel().Gift4));
    const double amount = panel().getdollars;
    EXPECT_GE(amount, 20);  // a first envelope, balance 0
    EXPECT_LE(amount, 23);
    EXPECT_EQ(panel().CurrentGetText->text.substr(0, 2), "$2");
    EXPECT_FALSE(Shown(panel().CloseBtn));
    Seconds(3.1);
    EXPECT_TRUE(Shown(panel().CloseBtn));

    KeepAmount();
    EXPECT_DOUBLE_EQ(manager().RMBCount, amount);
    EXPECT_FALSE(manager().isFirstSaveDollar);
    EXPECT_FALSE(PopupShown());  // the first credit closes at once
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", amount);
    EXPECT_EQ(manager().RmbText->text, shown);
}

TEST_F(EnvelopeFlowTest, LaterCreditsCloseAfterAMomentAndPayOncePerOpening) {
    Start();
    manager().isFirstSaveDollar = false;
    manager().RMBCount = 25;  // the 1..1.5 band
    OpenPopup();
    OpenEnvelope();
    const double amount = panel().getdollars;
    EXPECT_GE(amount, 1);
    EXPECT_LE(amount, 1.5);
    KeepAmount();
    EXPECT_DOUBLE_EQ(manager().RMBCount, 25 + amount);
    EXPECT_TRUE(Shown(panel().CloseBtn));
    EXPECT_TRUE(PopupShown());
    Seconds(1.6);
    EXPECT_FALSE(PopupShown());

    // A second payout for the same opening adds nothing.
    panel().SaveCallBack();
    EXPECT_DOUBLE_EQ(manager().RMBCount, 25 + amount);
}

TEST_F(EnvelopeFlowTest, TheBalanceStaysAtWholeCents) {
    Start();
    manager().isFirstSaveDollar = false;
    manager().ShowHongBaoPanel();
    for (int k = 0; k < 3; ++k) {
        panel().CallBack();
        panel().getdollars = 0.1;
        panel().SaveCallBack();
    }
    EXPECT_EQ(manager().RMBCount, 0.3);  // not 0.30000000000000004
}

TEST_F(EnvelopeFlowTest, BVersionShowsTheOtherPictureOfTheOpenedEnvelope) {
    engine::EngineStorage::SetInt(BVersion::KEY_ATTRIBUTE_TO, BVersion::ON);
    Start();
    EXPECT_TRUE(Shown(manager().TiXianObj));  // the cash-out entry
    OpenPopup();
    OpenEnvelope();
    EXPECT_TRUE(Shown(panel().Gift4));
    EXPECT_FALSE(Shown(panel().Gift3));
}

TEST_F(EnvelopeFlowTest, WithoutAVideoTheTipShowsAndTheEnvelopeStaysShut) {
    Start();
    EXPECT_FALSE(Shown(manager().TiXianObj));
    ads().videoReady = false;
    ads().settings.fillVideo = false;
    OpenPopup();
    Tap("Envelope");
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(Shown(manager().TipText));
    EXPECT_TRUE(Shown(panel().WeiDaKai));
    EXPECT_FALSE(Shown(panel().DaKai));
    Seconds(1.3);
    EXPECT_FALSE(Shown(manager().TipText));
    EXPECT_DOUBLE_EQ(manager().RMBCount, 0);
    EXPECT_TRUE(PopupShown());
}

TEST_F(EnvelopeFlowTest, TheChineseRegionOpensThroughTheAndroidBridgeAndKeepsThroughMediation) {
    Start();
    CountryManager::instance->IsChinese = true;
    TestKestrinActivity& activity = kestrin();
    ASSERT_TRUE(WaitFor([&] {
        return activity.CallBool("IsVideoLoaded",
                                 {std::to_string(AdManager::REWARD_OPEN_ENVELOPE)});
    }));
    OpenPopup();
    Tap("Envelope");
    ASSERT_FALSE(activity.calls.empty());
    EXPECT_EQ(activity.calls.back().method, "ShowRewardVideo");
    EXPECT_FALSE(ads().showing());
    activity.advert.Finish(true);
    ASSERT_TRUE(WaitFor([&] { return Shown(panel().DaKai); }));

    KeepAmount();  // through the mediation SDK's video
    EXPECT_DOUBLE_EQ(manager().RMBCount, panel().getdollars);
}

TEST_F(EnvelopeFlowTest, TheBackKeyDeclinesThePopupInsteadOfResumingBehindIt) {
    Start();
    OpenPopup();
    backend().PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(session->isPauseGame);
}

TEST_F(EnvelopeFlowTest, CollectShowsTheBannerAndNoThanksAsksForAnInterstitial) {
    Start();
    OpenPopup();
    Tap("collect");
    ASSERT_TRUE(ads().showing());
    ads().FinishVideo(true);
    Frames(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_DOUBLE_EQ(manager().RMBCount, 0);  // a collect grants no cash

    manager().ShowHongBaoPanel();  // as an envelope cleared from the board opens it
    ASSERT_TRUE(PopupShown());
    Seconds(0.3);
    Tap("nothank");
    EXPECT_FALSE(PopupShown());
}

TEST_F(EnvelopeFlowTest, TheCashOutScreenShowsTheBalanceAndStars) {
    engine::EngineStorage::SetInt(BVersion::KEY_ATTRIBUTE_TO, BVersion::ON);
    Start();
    manager().RMBCount = 23.456;
    manager().StarCount = 45;
    Tap("TiXianObj");
    Frames(1);
    engine::GameObject& screen = Find("TiXianHaiWaiCanvas");
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(screen.transform()
                  .Find("Panel/Balance/xianjinTxt")
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text,
              "23.46");
    EXPECT_EQ(screen.transform()
                  .Find("Panel/Balance/Stars/tokenTxt")
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text,
              " 45");
}

// REDEEM's tip shows for 3 s where it covers neither the balance card (cash and stars) nor
// the buttons.
TEST_F(EnvelopeFlowTest, TheRedeemTipShowsClearOfTheBalanceAndTheButtons) {
    engine::EngineStorage::SetInt(BVersion::KEY_ATTRIBUTE_TO, BVersion::ON);
    Start();
    Tap("TiXianObj");
    Frames(1);
    engine::Transform& screen = Find("TiXianHaiWaiCanvas").transform();
    tessera::test::TapUi(backend(), screen.Find("Panel/RedeemButton")->gameObject());
    engine::GameObject& tip = screen.Find("tip")->gameObject();
    EXPECT_TRUE(tip.activeSelf());
    const engine::UiRect shown = engine::PlacementOf(tip)->ScreenBounds();
    for (const char* covered : {"Panel/Balance", "Panel/CashOutButton", "Panel/RedeemButton"}) {
        SCOPED_TRACE(covered);
        const engine::UiRect part =
            engine::PlacementOf(screen.Find(covered)->gameObject())->ScreenBounds();
        const engine::UiRect overlap = shown.Intersect(part);
        EXPECT_TRUE(overlap.size().x <= 0 || overlap.size().y <= 0);
    }
    Seconds(3.1);
    EXPECT_FALSE(tip.activeSelf());
}

// The cash-out screen has no popup id: the back key closes it, in either region, instead of
// opening the settings popup under it; the next press acts as with nothing open.
TEST_F(EnvelopeFlowTest, TheBackKeyClosesTheCashOutScreenOfEitherRegion) {
    engine::EngineStorage::SetInt(BVersion::KEY_ATTRIBUTE_TO, BVersion::ON);
    Start();
    const struct {
        bool chinese;
        const char* screen;
    } regions[] = {{false, "TiXianHaiWaiCanvas"}, {true, "TiXianCanvas"}};
    for (const auto& region : regions) {
        SCOPED_TRACE(region.screen);
        CountryManager::instance->IsChinese = region.chinese;
        Seconds(0.5);  // the entry's press effect has ended and takes a press again
        Tap("TiXianObj");
        Frames(1);
        engine::GameObject& screen = Find(region.screen);
        ASSERT_TRUE(screen.activeSelf());
        backend().PressKey(engine::KeyCode::Escape);
        Frames(2);
        EXPECT_FALSE(screen.activeSelf());
        EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
        EXPECT_FALSE(session->isPauseGame);
    }
    backend().PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
}

// The balance lives in the saved game, written the moment the amount is credited: a process
// killed right after the credit comes back with it.
TEST_F(EnvelopeFlowTest, TheBalanceSurvivesAKillRightAfterTheCredit) {
    Start();
    SettleGeneratedAssets();  // the child has no worker threads to finish what they began
    int credited[2];
    ASSERT_EQ(pipe(credited), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(credited[0]);
        OpenPopup();
        OpenEnvelope();
        KeepAmount();
        const double amount = manager().RMBCount;
        if (amount > 0 && write(credited[1], &amount, sizeof amount) == sizeof amount) {
            pause();  // until killed
        }
        _exit(1);
    }
    close(credited[1]);
    double amount = 0;
    const bool told = read(credited[0], &amount, sizeof amount) == sizeof amount;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(credited[0]);
    ASSERT_TRUE(told);

    Utilities::PlayerPrefs::Unload();  // read back from the file, as the next start would
    const auto record =
        GameData::FromJson(Utilities::PlayerPrefs::GetString(session->KEY_GAME_DATA, ""));
    ASSERT_TRUE(record.has_value());
    EXPECT_DOUBLE_EQ(record->RMBCount, amount);
}

}  // namespace
