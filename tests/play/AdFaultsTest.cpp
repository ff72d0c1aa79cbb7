// The tray refresh paid by a rewarded video over a test ad network that fails on purpose: in
// every case the game runs again afterwards, the refresh is paid exactly once or not at all,
// and a piece can still be placed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ADMgr.h"
#include "engine/platform/SdkFakes.h"
#include "engine/time/Time.h"
#include "infra/PlayerPrefs.h"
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

class AdFaultsTest : public PlayTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    AdFaultsTest() {
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        Utilities::PlayerPrefs::Flush();
    }
    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }
};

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

}  // namespace
}  // namespace tessera::test
