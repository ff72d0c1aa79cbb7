// The tray refresh paid by a rewarded video over a test ad network that fails on purpose: in
// every case the game runs again afterwards, the refresh is paid exactly once or not at all,
// and a piece can still be placed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ADMgr.h"
#include "ads/AdvertInFlight.h"
#include "engine/platform/SdkFakes.h"
#include "engine/time/Time.h"
#include "infra/PlayerPrefs.h"
#include "play/TimeCount.h"
#include "scenes/GamePlayUi.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

const engine::Vec2 kRefreshButton{kRefreshButtonWorldX, kRefreshButtonWorldY};
constexpr float kAdvertSeconds = 1;
constexpr float kWatchdogSeconds = 10;

struct FaultCase {
    const char* name;
    std::function<void(engine::TestAdSettings&)> fault;
    int refreshesPaid;
    bool advertOpens;    // the game stands still for it
    bool needsWatchdog;  // only the watchdog lets the game run again
};

class AdvertFixture : public PlayTest {
protected:
    AdvertFixture() {
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        Utilities::PlayerPrefs::Flush();
    }
    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
};

class AdFaultsTest : public AdvertFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AdFaultsTest, TheGameRunsOnAndTheRefreshIsPaidAtMostOnce) {
    engine::TestAdSettings& settings = ads().settings;
    settings.advertSeconds = kAdvertSeconds;  // adverts run by themselves, as on the desktop
    GetParam().fault(settings);
    StartGame(Data::VARIANT_CLASSIC_10);
    ADMgr::instance->watchdogSeconds = kWatchdogSeconds;
    manager().ChangeCount = 3;
    Seconds(settings.loadSeconds + 0.1);  // the network has loaded what it can

    Tap(kRefreshButton);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), GetParam().advertOpens ? 0 : 1);
    Seconds(kAdvertSeconds + engine::TestAdvert::kSelfCloseSeconds + 0.5);
    EXPECT_EQ(engine::Time::timeScale(), GetParam().needsWatchdog ? 0 : 1);
    // The longest way back: the watchdog.
    Seconds(kWatchdogSeconds);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game runs again";
    EXPECT_EQ(manager().ChangeCount, 3 - GetParam().refreshesPaid);

    Seconds(kWatchdogSeconds);  // nothing late pays a second time
    EXPECT_EQ(manager().ChangeCount, 3 - GetParam().refreshesPaid);

    Block* piece = Tray().front();
    const auto cell = FittingCell(*piece);
    ASSERT_TRUE(cell);
    const int before = manager().score;
    DropPieceAt(*piece, cell->x, cell->y);
    Seconds(1);
    EXPECT_GT(manager().score, before) << "a piece can still be placed";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdFaultsTest,
    ::testing::Values(FaultCase{"Paid", [](auto&) {}, 1, true, false},
                      FaultCase{"NoFill", [](auto& s) { s.fillVideo = false; }, 0, false, false},
                      FaultCase{"LoadFails", [](auto& s) { s.failLoad = true; }, 0, false, false},
                      FaultCase{"ShowFails", [](auto& s) { s.failShow = true; }, 0, false, false},
                      FaultCase{"ClosedEarly", [](auto& s) { s.closeEarly = true; }, 0, true,
                                false},
                      FaultCase{"NeverCloses", [](auto& s) { s.neverClose = true; }, 0, true, true},
                      FaultCase{"RewardWithoutCloseEvent", [](auto& s) { s.noCloseEvent = true; },
                                1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An advert whose close the network never reports, under the default watchdog: once its
// picture has gone the game is back within a moment, not two minutes later.
struct LostCloseCase {
    const char* name;
    std::function<void(engine::TestAdSettings&)> fault;
    std::function<void(engine::FakeAdMediation&)> pictureGoes;
    int refreshesPaid;
};

class LostCloseTest : public AdvertFixture, public ::testing::WithParamInterface<LostCloseCase> {};

TEST_P(LostCloseTest, APieceDropsWithinThreeSecondsOfThePictureGoing) {
    GetParam().fault(ads().settings);
    StartGame(Data::VARIANT_CLASSIC_10);
    ASSERT_EQ(ADMgr::instance->watchdogSeconds, AdvertInFlight::kDefaultWatchdogSeconds);
    manager().ChangeCount = 3;
    Seconds(ads().settings.loadSeconds + 0.1);
    Tap(kRefreshButton);
    ASSERT_TRUE(ads().showing());
    Seconds(2);
    GetParam().pictureGoes(ads());
    ASSERT_FALSE(ads().showing());

    Seconds(2);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game runs again";
    Block* piece = Tray().front();
    const auto cell = FittingCell(*piece);
    ASSERT_TRUE(cell);
    const int before = manager().score;
    DropPieceAt(*piece, cell->x, cell->y);  // by 3 s after the picture went
    EXPECT_GT(manager().score, before) << "the drop was taken";
    EXPECT_EQ(manager().ChangeCount, 3 - GetParam().refreshesPaid);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LostCloseTest,
    ::testing::Values(LostCloseCase{"PaidWithoutCloseEvent", [](auto& s) { s.noCloseEvent = true; },
                                    [](engine::FakeAdMediation& ads) { ads.FinishVideo(true); }, 1},
                      LostCloseCase{"HungAndClosedByThePlayer",
                                    [](auto& s) {
                                        s.neverClose = true;
                                        s.advertSeconds = kAdvertSeconds;
                                    },
                                    [](engine::FakeAdMediation& ads) {
                                        ASSERT_TRUE(ads.advert.View().closable);
                                        EXPECT_FALSE(ads.advert.View().paid)
                                            << "no reward is shown";
                                        ads.advert.PlayerCloses();
                                    },
                                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// The watchdog gives a hung advert up: its picture goes with it, so nothing is left on screen
// taking the clicks while the game (and the timed countdown) runs on under it.
class WatchdogTest : public AdvertFixture {};

TEST_F(WatchdogTest, AnAdvertTheWatchdogGivesUpLeavesTheScreen) {
    ads().settings.neverClose = true;
    ads().settings.advertSeconds = 1000;
    Utilities::PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);  // no item tip in the way
    StartGame(Data::VARIANT_TIMED);
    ADMgr::instance->watchdogSeconds = kWatchdogSeconds;
    manager().ChangeCount = 3;
    Seconds(ads().settings.loadSeconds + 0.1);
    Tap(kRefreshButton);
    ASSERT_TRUE(ads().showing());
    const float timeLeft = TimeCount::instance->countTimeLeft;
    Seconds(kWatchdogSeconds + 0.5);
    EXPECT_FALSE(ads().showing()) << "given up, and off the screen";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NEAR(TimeCount::instance->countTimeLeft, timeLeft, 1);
    EXPECT_EQ(manager().ChangeCount, 3) << "nothing paid";
    Block* piece = Tray().front();
    const auto cell = FittingCell(*piece);
    ASSERT_TRUE(cell);
    const int before = manager().score;
    DropPieceAt(*piece, cell->x, cell->y);
    EXPECT_GT(manager().score, before);
}

}  // namespace
}  // namespace tessera::test
