// The advertising facade: start-up, the idle timer, interstitial pacing and its pre-roll,
// rewarded videos and their callbacks, the SDK's events and the game's clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "tests/ads/AdsFixture.h"

namespace tessera::test {
namespace {

using engine::Time;

// Drives the facade through the fake SDK's flags and events, then judges it by the SDK's call
// list, the log and the pre-roll's state.
class ADMgrTest : public AdsTest {
protected:
    // Booted with an interstitial and a video ready.
    void StartReady() {
        // The flags are set by hand after Start, so a test need not wait for the fake network's
        // load time.
        Start();
        ads().interstitialReady = true;
        ads().videoReady = true;
    }
    // One exact log line stands for one idle attempt. If that text changes, the tests that expect
    // 0 attempts would still pass but prove nothing.
    int IdleAttempts() { return LinesLogged("timeToshow time interAd"); }
};

TEST_F(ADMgrTest, StartUpInitialisesTheSdkWithTheAppKeyAndLoadsAnInterstitial) {
    engine::Settings::Set("ads_app_key", "1a2b3c4d");
    Start();
    ASSERT_FALSE(ads().appKeys.empty());
    // front() is the facade's key. The mediation wrapper in the same scene starts the SDK later
    // with a key of its own, which ends up at back().
    EXPECT_EQ(ads().appKeys.front(), "1a2b3c4d");
    // Only the first four calls are compared, so whatever the other ad components ask of the SDK
    // afterwards does not disturb the check.
    const std::vector<std::string> first(ads().calls.begin(), ads().calls.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::string>{"Init", "ValidateIntegration",
                                               "SetAdaptersDebug(true)", "LoadInterstitial"}));
    EXPECT_EQ(facade().lastInterSecond, 0);
    EXPECT_FALSE(facade().GetVideo);

    // The extra 0.1 s carries the clock past the simulated load. Before that GetVideo is still
    // false, because start-up alone does not set it.
    Seconds(ads().settings.loadSeconds + 0.1);
    EXPECT_TRUE(ads().IsInterstitialReady());
    EXPECT_TRUE(facade().GetVideo) << "the video's availability arrives by its event";
    EXPECT_TRUE(backend().Logged("getvide,True"));
}

TEST_F(ADMgrTest, PauseAndResumeAreForwardedToTheSdk) {
    Start();
    backend().SendPause(true);
    backend().SendPause(false);
    // The counts are lower bounds, so the number of components that forward the change does not
    // matter; back() then proves that the resume came last.
    EXPECT_GE(CallsOf("OnApplicationPause(true)"), 1);
    EXPECT_GE(CallsOf("OnApplicationPause(false)"), 1);
    EXPECT_EQ(ads().calls.back(), "OnApplicationPause(false)");
}

TEST_F(ADMgrTest, NinetySecondsOfGameTimeWithoutATouchAttemptAnInterstitial) {
    StartReady();
    // 89 s stops just short of the limit and the 1.2 s below reach 90.2 s, so the attempt has to
    // fall in between.
    Seconds(89);
    EXPECT_EQ(IdleAttempts(), 0);
    EXPECT_FALSE(preRoll().counting());
    Seconds(1.2);
    EXPECT_EQ(IdleAttempts(), 1);
    EXPECT_TRUE(preRoll().counting());

    // The pre-roll uses up about 3 s of the next 90. With the 85 s below that makes 88 s since the
    // attempt, still too few; 6 s more make 94 s and bring the second one.
    ASSERT_TRUE(WaitFor([&] { return ads().showing(); }));
    ads().CloseInterstitial();
    ads().interstitialReady = true;
    Seconds(85);
    EXPECT_EQ(IdleAttempts(), 1);
    Seconds(6);
    EXPECT_EQ(IdleAttempts(), 2) << "the next attempt 90 s after the last";
}

TEST_F(ADMgrTest, APlayerWhoKeepsTouchingNeverGetsTheIdleInterstitial) {
    StartReady();
    // Four rounds of 60 s make 240 s, far beyond the 90 s limit, but no single gap between touches
    // reaches it. The test fails if a touch does not restart the count.
    for (int minute = 0; minute < 4; ++minute) {
        Seconds(60);
        backend().TouchDown({0, 0});
        // Down and up get a frame each, so the game sees the press before the release.
        Frames(1);
        backend().TouchUp({0, 0});
        Frames(1);
    }
    EXPECT_EQ(IdleAttempts(), 0);
    EXPECT_FALSE(preRoll().counting());
}

TEST_F(ADMgrTest, TheIdleTimerCountsGameTimeOnly) {
    StartReady();
    Time::SetTimeScale(0);
    // 100 s of frames would be enough for an attempt at normal speed; at scale 0 they add nothing
    // to game time.
    Seconds(100);
    EXPECT_EQ(IdleAttempts(), 0);
    Time::SetTimeScale(1);
}

TEST_F(ADMgrTest, AnInterstitialNeedsMoreThanThirtySecondsSinceTheLastOpened) {
    StartReady();
    // lastInterSecond is still 0 here, so the difference to the current stamp is huge and passes
    // the 30 s rule.
    ShowInterstitialThroughPreRoll();  // the first attempt: never held back
    const std::int32_t opened = facade().lastInterSecond;
    EXPECT_EQ(opened, ADMgr::TimeStamp());
    EXPECT_GT(facade().interCD, 30);
    ads().CloseInterstitial();
    ads().interstitialReady = true;

    // The stamp counts whole seconds and is checked at each frame, so the wait cannot step over
    // the wanted value. At opened + 30 interCD is exactly 30 and refused, one second later it is
    // 31 and allowed. Both moments lie well before the 90 s idle limit, so no idle attempt
    // interferes.
    ASSERT_TRUE(WaitFor([&] { return ADMgr::TimeStamp() == opened + 30; }, 40));
    facade().ShowInterstitialAd();
    EXPECT_EQ(facade().interCD, 30);
    EXPECT_FALSE(preRoll().counting()) << "30 s after the opening: refused";

    ASSERT_TRUE(WaitFor([&] { return ADMgr::TimeStamp() == opened + 31; }, 2));
    facade().ShowInterstitialAd();
    EXPECT_EQ(facade().interCD, 31);
    EXPECT_TRUE(preRoll().counting()) << "31 s after the opening: allowed";
}

TEST_F(ADMgrTest, WithoutAReadyInterstitialTheAttemptIsLost) {
    Start();
    ads().interstitialReady = false;
    facade().ShowInterstitialAd();
    EXPECT_FALSE(preRoll().counting());
    // The advert becomes ready only after the refused attempt. Waiting one second longer than a
    // whole countdown would reveal an attempt that had been kept for later.
    ads().interstitialReady = true;
    Seconds(PreShowInter::kCountdownSeconds + 1);
    EXPECT_EQ(CallsOf("ShowInterstitial"), 0) << "nothing was remembered";
}

TEST_F(ADMgrTest, ThePreRollCountsThreeRealSecondsWhileTheGameStandsStill) {
    Start();
    // At scale 0 game time does not advance, so the countdown can finish only if it runs on real
    // time.
    Time::SetTimeScale(0);
    int ran = 0;
    preRoll().PreShow([&] { ++ran; });
    EXPECT_TRUE(preRoll().preShowPanel->activeSelf());

    // Both lists start with the values PreShow set at once, before a frame has run; that is where
    // the "3" and the nearly full image come from.
    std::vector<std::string> labels{preRoll().countDown_text->text};
    std::vector<float> fills{preRoll().countDown_img->fillAmount};
    int frames = 0;
    // The limit of 400 frames, about 6.7 s, ends the loop if the action never runs, so a broken
    // countdown fails the test and does not hang it.
    while (ran == 0 && frames < 400) {
        Frames(1);
        ++frames;
        // A label is stored only when it differs from the last one, which reduces some 180 frames
        // to the four texts compared below.
        if (labels.back() != preRoll().countDown_text->text) {
            labels.push_back(preRoll().countDown_text->text);
        }
        fills.push_back(preRoll().countDown_img->fillAmount);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_GT(fills.front(), 0.99f);
    EXPECT_FLOAT_EQ(fills.back(), 0);
    // Read backwards the fills must be ascending, which allows equal neighbours but no growth from
    // one frame to the next.
    EXPECT_TRUE(std::is_sorted(fills.rbegin(), fills.rend())) << "the fill only shrinks";
    // 3 s at 60 frames a second, counted from the frame of the call; the action runs in the
    // first frame after the count ran out.
    EXPECT_NEAR(frames, 180, 1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(preRoll().preShowPanel->activeSelf());
    Time::SetTimeScale(1);
}

TEST_F(ADMgrTest, ASecondPreShowWhileOneCountsIsIgnored) {
    Start();
    int first = 0, second = 0;
    preRoll().PreShow([&] { ++first; });
    // The second call comes at 1 s and the check at 3.5 s. Had it restarted the countdown, the end
    // would move to 4 s and the first action would not have run yet.
    Seconds(1);
    preRoll().PreShow([&] { ++second; });
    Seconds(2.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(ADMgrTest, TheInterstitialIsShownAfterThePreRollAndStopsTheGameUntilItCloses) {
    StartReady();
    int closedAction = 0;
    facade().ShowInterstitialAd([&] { ++closedAction; });
    EXPECT_EQ(CallsOf("ShowInterstitial"), 0);
    // 2.9 s is just short of the countdown; the half second of the next wait covers its end and
    // the frame that opens the advert.
    Seconds(2.9);
    EXPECT_EQ(CallsOf("ShowInterstitial"), 0);
    ASSERT_TRUE(WaitFor([&] { return ads().showing(); }, 0.5));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(closedAction, 0);

    ads().CloseInterstitial();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(closedAction, 1) << "the interstitial's own action runs when it closes";
    // The start-up loads are already in the list, so the reload is measured against a count taken
    // right after the close.
    const int loads = CallsOf("LoadInterstitial");
    Seconds(ADMgr::kReloadSeconds + 0.1);
    EXPECT_EQ(CallsOf("LoadInterstitial"), loads + 1) << "a new load 5 s after the close";
}

TEST_F(ADMgrTest, APaidVideoRunsItsCallbackOnceAndANewRequestReplacesAnUnpaidOne) {
    StartReady();
    int first = 0, second = 0;
    facade().ShowRewardedVideo([&] { ++first; });
    EXPECT_EQ(CallsOf("ShowRewardedVideo"), 1);
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still while the video plays";
    // The callback is held until the SDK's reward event, which FinishVideo(true) raises.
    EXPECT_EQ(first, 0) << "showing is not paying";
    ads().FinishVideo(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    ads().FinishVideo(true);  // no video showing: no event
    EXPECT_EQ(first, 1);

    ads().videoReady = true;
    facade().ShowRewardedVideo([&] { ++second; });
    // The events are raised directly, as FinishVideo does nothing once no video is showing. The
    // first one uses up the callback, so the second finds none to run.
    ads().events.rewardedVideoRewarded("DefaultRewardedVideo");
    ads().events.rewardedVideoRewarded("DefaultRewardedVideo");  // a network that repeats itself
    EXPECT_EQ(second, 1);
}

// A video closed before its payout takes its callback with it: a revive offered for it must
// not happen when some later interstitial closes, in a game that has ended since.
TEST_F(ADMgrTest, AVideoClosedEarlyDropsItsCallbackAndALaterInterstitialNeverRunsIt) {
    StartReady();
    int paid = 0;
    facade().ShowRewardedVideo([&] { ++paid; });
    ads().FinishVideo(false);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(facade().todoAction);

    ShowInterstitialThroughPreRoll();
    ads().CloseInterstitial();
    EXPECT_EQ(paid, 0);
    ads().videoReady = true;
    // This request brings no action of its own, so a callback left over from the first video would
    // be run by its payout.
    facade().ShowRewardedVideo();
    ads().FinishVideo(true);
    EXPECT_EQ(paid, 0) << "nor the next video's payout";
}

TEST_F(ADMgrTest, WithoutAVideoTheLoadingNoticeShowsForFiveSecondsAndNothingIsPaid) {
    Start();
    ads().videoReady = false;
    int paid = 0;
    facade().ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(CallsOf("ShowRewardedVideo"), 0);
    EXPECT_TRUE(facade().loadadsPanel->activeSelf());
    // 4.9 s and then 5.1 s lie on either side of the five seconds for which the notice stays up.
    Seconds(4.9);
    EXPECT_TRUE(facade().loadadsPanel->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(facade().loadadsPanel->activeSelf());

    // Now a video is there and is paid, yet the request that found none must not have left its
    // action behind.
    ads().videoReady = true;
    facade().ShowRewardedVideo();
    ads().FinishVideo(true);
    EXPECT_EQ(paid, 0) << "the dropped action never runs";
}

TEST_F(ADMgrTest, WaitSecondLoadAdRunsItsActionAfterThatMuchGameTime) {
    Start();
    int ran = 0;
    facade().WaitSecondLoadAd(2, [&] { ++ran; });
    // Checked at 1.9 s and 2.1 s, on either side of the delay of 2 s.
    Seconds(1.9);
    EXPECT_EQ(ran, 0);
    Seconds(0.2);
    EXPECT_EQ(ran, 1);
}

TEST_F(ADMgrTest, TheWatchdogLetsTheGameRunWhenTheNetworkGoesSilentAfterAShow) {
    Start();
    EXPECT_EQ(facade().watchdogSeconds, 120) << "the default";
    // The advert runs for a second but its close never arrives, so nothing except the watchdog can
    // set the time scale back to 1.
    ads().settings.neverClose = true;
    ads().settings.advertSeconds = 1;
    ads().videoReady = true;
    int paid = 0;
    facade().ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(Time::timeScale(), 0);
    // The game stands at scale 0 meanwhile, so the watchdog has to count real time. 119 s are too
    // few, 120.1 s are enough.
    Seconds(119);
    EXPECT_EQ(Time::timeScale(), 0);
    Seconds(1.1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(backend().Logged("ADMgr: the ad network said nothing for 120 s"));

    // Giving up also drops the callback. Otherwise a reward event arriving late would pay for a
    // video the facade no longer waits for.
    ads().events.rewardedVideoRewarded("late");  // the given-up video pays nothing
    EXPECT_EQ(paid, 0);
    ads().videoReady = true;
    facade().ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(CallsOf("ShowRewardedVideo"), 2) << "the facade takes requests again";
}

TEST_F(ADMgrTest, TheWatchdogIsASetting) {
    // Settings go in before Start, because booting the scene is what sets up the facade.
    engine::Settings::Set("ads_watchdog_seconds", "30");
    Start();
    EXPECT_EQ(facade().watchdogSeconds, 30);
}

// One SDK event and the exact line it must log. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct EventCase {
    const char* name;
    std::function<void(engine::AdMediationEvents&)> fire;
    const char* logged;
};

class ADMgrEventTest : public ADMgrTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ADMgrEventTest, EachSdkEventLogsItsTextAtErrorLevel) {
    Start();
    GetParam().fire(ads().events);
    bool found = false;
    for (const engine::LogLine& line : backend().logLines()) {
        // Text and level must match in the same line; the right text at another level does not
        // count.
        found = found || (line.text == GetParam().logged && line.level == engine::LogLevel::Error);
    }
    EXPECT_TRUE(found) << GetParam().logged;
}

// The error text handed to an event shows up in the line for E1 and E3 but not for E2, whose load
// failure logs a fixed text. The reward event's "p" is not logged either. E1 follows a full-width
// comma and E3 a plain one, and the comparison is exact.
INSTANTIATE_TEST_SUITE_P(
    Events, ADMgrEventTest,
    ::testing::Values(
        EventCase{"VideoOpened", [](auto& e) { e.rewardedVideoOpened(); }, "video 打开"},
        EventCase{"VideoClosed", [](auto& e) { e.rewardedVideoClosed(); }, "video 关闭"},
        EventCase{"Available", [](auto& e) { e.rewardedVideoAvailabilityChanged(true); },
                  "getvide,True"},
        EventCase{"Unavailable", [](auto& e) { e.rewardedVideoAvailabilityChanged(false); },
                  "getvide,False"},
        EventCase{"VideoStarted", [](auto& e) { e.rewardedVideoStarted(); }, "video 开始播放"},
        EventCase{"VideoEnded", [](auto& e) { e.rewardedVideoEnded(); }, "video 播放完毕"},
        EventCase{"VideoRewarded", [](auto& e) { e.rewardedVideoRewarded("p"); }, "video 给予奖励"},
        EventCase{"VideoShowFailed", [](auto& e) { e.rewardedVideoShowFailed("E1"); },
                  "video 不能播放，E1"},
        EventCase{"InterReady", [](auto& e) { e.interstitialReady(); }, "inter 准备显示"},
        EventCase{"InterLoadFailed", [](auto& e) { e.interstitialLoadFailed("E2"); },
                  "inter 初始化失败"},
        EventCase{"InterShowSucceeded", [](auto& e) { e.interstitialShowSucceeded(); },
                  "inter 即将打开"},
        EventCase{"InterShowFailed", [](auto& e) { e.interstitialShowFailed("E3"); },
                  "inter 无法展示,E3"},
        EventCase{"InterClicked", [](auto& e) { e.interstitialClicked(); }, "inter 点击"},
        EventCase{"InterOpened", [](auto& e) { e.interstitialOpened(); }, "inter 打开"},
        EventCase{"InterClosed", [](auto& e) { e.interstitialClosed(); }, "inter 关闭"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ADMgrTest, InterstitialLoadAndShowFailuresLoadAgainFiveSecondsLater) {
    Start();
    Seconds(2);  // past the start-up loads
    // Both events take an error text, so one loop can fire them through member pointers. The
    // number of loads is read anew in each round, since the first round adds one.
    for (auto fail : {&engine::AdMediationEvents::interstitialLoadFailed,
                      &engine::AdMediationEvents::interstitialShowFailed}) {
        const int loads = CallsOf("LoadInterstitial");
        (ads().events.*fail)("no fill");
        Seconds(4.9);
        EXPECT_EQ(CallsOf("LoadInterstitial"), loads);
        Seconds(0.2);
        EXPECT_EQ(CallsOf("LoadInterstitial"), loads + 1);
    }
}

TEST_F(ADMgrTest, TheHandlersAreRemovedWhenTheSceneGoes) {
    Start();
    EXPECT_GE(ads().events.rewardedVideoRewarded.size(), 1u);
    // A scene with one unrelated object replaces the ad scene, and the frame after the load lets
    // the old components finish going away.
    engine::Engine::Get().RegisterScene("Empty", [] { engine::GameObject::Create("nothing"); });
    engine::Engine::Get().LoadSceneNow("Empty");
    Frames(1);
    // Zero is expected, not just one fewer: a handler left behind would be called on a component
    // that is gone.
    EXPECT_EQ(ads().events.rewardedVideoRewarded.size(), 0u);
    EXPECT_EQ(ads().events.interstitialClosed.size(), 0u);
    EXPECT_EQ(ads().events.rewardedVideoAvailabilityChanged.size(), 0u);
}

}  // namespace
}  // namespace tessera::test
