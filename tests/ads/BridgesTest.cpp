// The ad network bridges: the mediation wrapper and the Kestrin bridge to the Android activity,
// their payouts on the event bus, and the small holders around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdMobController.h"
#include "ads/CountryManager.h"
#include "ads/KestrinManager.h"
#include "ads/MediationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "infra/ComEventCenter.h"
#include "play/Manager.h"
#include "tests/ads/AdsFixture.h"

namespace tessera::test {
namespace {

using engine::Time;

// What the bus carried, in order.
std::vector<std::string>& Published() {
    // Kept outside the fixture because the listeners are plain functions without a test object to
    // write to. It outlives each test, so the fixture's constructor empties it.
    static std::vector<std::string> published;
    return published;
}
void OnRevive() {
    Published().push_back("ReviveCallBack");
}
void OnRefresh() {
    Published().push_back("RefreshCallBack");
}
void OnOpen() {
    Published().push_back("OpenCallBack");
}
void OnSaveDollar() {
    Published().push_back("SaveDollarCallBack");
}
void OnTips(const std::string& text, const int& number) {
    Published().push_back("ShowTips(" + text + "," + std::to_string(number) + ")");
}

class BridgesTest : public AdsTest {
protected:
    BridgesTest() { Published().clear(); }

    // Hides the base version and adds the listeners after the boot. The base class clears the
    // event centre when the test is built and when it ends, so each test registers them anew.
    void Start() {
        AdsTest::Start();
        ComEventCenter::AddListener(ComEventTypeEnum::ReviveCallBack,
                                    EventCallBack<>::Bind(&OnRevive));
        ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                    EventCallBack<>::Bind(&OnRefresh));
        ComEventCenter::AddListener(ComEventTypeEnum::OpenCallBack, EventCallBack<>::Bind(&OnOpen));
        ComEventCenter::AddListener(ComEventTypeEnum::SaveDollarCallBack,
                                    EventCallBack<>::Bind(&OnSaveDollar));
        ComEventCenter::AddListener(ComEventTypeEnum::ShowTips,
                                    EventCallBack<std::string, int>::Bind(&OnTips));
    }

    MediationManager& mediation() { return *MediationManager::instance; }
    // In this class the name means the bridge. The inherited activity() still reaches the
    // activity, since the kestrin() in its body was resolved in the base class.
    KestrinManager& kestrin() { return *KestrinManager::instance; }
    void SetKind(int kind) { AdManager::Instance->WhitchAd = kind; }

    // The activity's requests for rewarded videos: (argument, seconds after InitOver).
    std::vector<std::pair<std::string, double>> VideoRequestsSince(double initOver) {
        std::vector<std::pair<std::string, double>> requests;
        for (const ActivityCall& call : activity().calls) {
            if (call.method == "RequestRewardVideo") {
                // Requests made before initOver are kept too and get a negative offset; callers
                // that want only later ones must drop them.
                requests.emplace_back(call.args.at(0), call.time - initOver);
            }
        }
        return requests;
    }
    // Runs until the activity's InitOver has arrived; the real time it did.
    double WaitForInitOver() {
        // EXPECT rather than ASSERT, because the function returns a value. The wait gives up after
        // 10 seconds, that is 600 frames.
        EXPECT_TRUE(WaitFor([&] { return kestrin()._isInitOver; }));
        return Time::unscaledTime();
    }
};

TEST_F(BridgesTest, TheHoldersRegisterAndKeepWhatTheSceneSets) {
    engine::Settings::Set("region_chinese", "true");
    Start();
    EXPECT_EQ(Time::targetFrameRate(), AdManager::kFrameRate);
    EXPECT_EQ(AdManager::Instance->WhitchAd, AdManager::REWARD_REVIVE);
    EXPECT_TRUE(CountryManager::instance->IsChinese);
    ASSERT_TRUE(AdMobController::instance);

    // Loading the scene again keeps the first copies of the holders that survive loads.
    CountryManager* country = CountryManager::instance.get();
    KestrinManager* bridge = KestrinManager::instance.get();
    engine::Engine::Get().LoadSceneNow("Ads");
    // A frame passes before the check, so the second copies have had their chance to take over.
    Frames(1);
    EXPECT_EQ(CountryManager::instance.get(), country);
    EXPECT_EQ(KestrinManager::instance.get(), bridge);
}

TEST_F(BridgesTest, TheRegionIsOverseasByDefault) {
    Start();
    EXPECT_FALSE(CountryManager::instance->IsChinese);
}

TEST_F(BridgesTest, MediationStartsWithItsOwnKeyAndLoadsAnInterstitialAfterOneSecond) {
    engine::Settings::Set("ads_mediation_key", "9f8e7d6c");
    Start();
    EXPECT_EQ(ads().appKeys.back(), "9f8e7d6c");
    // Booting may already have loaded interstitials, so only the growth from here counts. The
    // checks at 0.9 and 1.1 seconds bracket the one-second delay.
    const int loads = CallsOf("LoadInterstitial");  // the facade's own
    Seconds(0.9);
    EXPECT_EQ(CallsOf("LoadInterstitial"), loads);
    Seconds(0.2);
    EXPECT_EQ(CallsOf("LoadInterstitial"), loads + 1);
}

// One reward kind and the events expected from each bridge, in order. The lists differ: a
// mediation payout publishes ShowTips first, a Kestrin payout does not.
struct PayoutCase {
    int kind;
    std::vector<std::string> mediation;  // what a mediation payout publishes
    std::vector<std::string> kestrin;    // what a Kestrin payout publishes
};

class PayoutTest : public BridgesTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutTest, EachBridgePublishesTheRewardOfThePendingKind) {
    Start();
    // The Kestrin handler called below takes no argument, so the pending kind has to be stored
    // here beforehand; ShowVideo is also given it directly.
    SetKind(GetParam().kind);
    ads().videoReady = true;
    mediation().ShowVideo(GetParam().kind);
    // Game time stands still while the video is open and runs again once it has finished.
    EXPECT_EQ(Time::timeScale(), 0);
    ads().FinishVideo(true);
    EXPECT_EQ(Published(), GetParam().mediation);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(mediation().isGetReward);

    Published().clear();
    kestrin().OnRewardedVideoReceivedRewardEvent();
    EXPECT_EQ(Published(), GetParam().kestrin);
    EXPECT_TRUE(backend().Logged("当前广告的回调为：" + std::to_string(GetParam().kind)));
}

const std::string kTips = "ShowTips(,0)";
// Kinds 0 to 2 pay through both bridges, kind 3 only through mediation, and kind 7 stands for one
// without a reward event: mediation then publishes just the tip and Kestrin nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PayoutTest,
    ::testing::Values(PayoutCase{0, {kTips, "ReviveCallBack"}, {"ReviveCallBack"}},
                      PayoutCase{1, {kTips, "RefreshCallBack"}, {"RefreshCallBack"}},
                      PayoutCase{2, {kTips, "OpenCallBack"}, {"OpenCallBack"}},
                      PayoutCase{3, {kTips, "SaveDollarCallBack"}, {}}, PayoutCase{7, {kTips}, {}}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// The network's events reach the facade and the wrapper alike; each pays only for the videos it
// showed itself.
TEST_F(BridgesTest, AVideoPaysOnceThroughTheComponentThatShowedIt) {
    Start();
    // A revive is pending, so a wrapper that paid for the facade's video would show up as a
    // ReviveCallBack on the bus.
    SetKind(AdManager::REWARD_REVIVE);
    int facadePaid = 0;
    ads().videoReady = true;
    facade().ShowRewardedVideo([&] { ++facadePaid; });
    ads().FinishVideo(true);
    EXPECT_EQ(facadePaid, 1);
    EXPECT_TRUE(Published().empty()) << "the wrapper did not show it";

    ads().videoReady = true;
    mediation().ShowVideo(AdManager::REWARD_REVIVE);
    ads().FinishVideo(true);
    EXPECT_EQ(facadePaid, 1) << "the facade did not show it";
    EXPECT_EQ(Published(), (std::vector<std::string>{kTips, "ReviveCallBack"}));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BridgesTest, MediationWithoutAVideoOrOfflineShowsTheTipInstead) {
    Start();
    ads().videoReady = false;
    mediation().ShowVideo(2);
    EXPECT_TRUE(Manager::instance->TipText->activeSelf());
    EXPECT_EQ(CallsOf("ShowRewardedVideo"), 0);
    // The tip is gone again after 1.3 seconds, so seeing it active below proves that the second
    // attempt raised it.
    Seconds(1.3);
    EXPECT_FALSE(Manager::instance->TipText->activeSelf());

    ads().videoReady = true;
    // A video is ready this time, so the missing connection alone must keep it from being shown.
    backend().platform().SetReachability(engine::NetworkReachability::NotReachable);
    mediation().ShowVideo(2);
    EXPECT_TRUE(Manager::instance->TipText->activeSelf());
    EXPECT_EQ(CallsOf("ShowRewardedVideo"), 0);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BridgesTest, AMediationVideoClosedEarlyLetsTheGameRunAndPaysNothing) {
    Start();
    ads().videoReady = true;
    mediation().ShowVideo(2);
    EXPECT_EQ(Time::timeScale(), 0);
    // False means closed before the reward was earned: the pause must end and the playing flag
    // fall, yet nothing may reach the bus.
    ads().FinishVideo(false);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Published().empty());
    EXPECT_FALSE(mediation().isPlayAd);
}

TEST_F(BridgesTest, KestrinStartsTheActivityWithItsObjectsName) {
    Start();
    ASSERT_FALSE(activity().calls.empty());
    EXPECT_EQ(activity().calls.front().method, "start");
    // The name tells the activity which object its callbacks are for; engine::SendMessage finds
    // the bridge by the same name.
    EXPECT_EQ(activity().calls.front().args, (std::vector<std::string>{"KestrinManager"}));
    EXPECT_TRUE(backend().Logged("start完成!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));

    WaitForInitOver();
    EXPECT_TRUE(backend().Logged("InitOver完成!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    EXPECT_EQ(kestrin().youumengId, "desktop-test-id");
    EXPECT_TRUE(backend().Logged("InitYouMengID!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!desktop-test-id"));
    EXPECT_TRUE(backend().Logged("InitYouMengChanel!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!desktop"));
}

TEST_F(BridgesTest, KestrinShowVideoBeforeInitOverAsksTwiceAndShowsNothing) {
    Start();
    ASSERT_FALSE(kestrin()._isInitOver);
    kestrin().ShowVideo();
    // The line is counted, not just looked for: one ShowVideo asks for readiness twice and logs it
    // each time.
    EXPECT_EQ(LinesLogged("返回广告加载Kestrin，initOver——False"), 2);
    EXPECT_TRUE(backend().Logged(
        "ShowVideo进入!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!IsVideoReady!!!!!False"));
    for (const ActivityCall& call : activity().calls) {
        EXPECT_NE(call.method, "ShowRewardVideo");
        EXPECT_NE(call.method, "IsVideoLoaded") << "not asked before its initialisation";
    }
}

TEST_F(BridgesTest, AfterInitOverKestrinRequestsVideosAtOnceAfterOneAndAHalfAndAfterThreeSeconds) {
    Start();
    const double initOver = WaitForInitOver();
    // Long enough for the last request at 3 seconds and for a surplus one to be noticed.
    Seconds(10);
    const auto requests = VideoRequestsSince(initOver);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].first, "0");
    // The tolerance of 0.02 is a little more than one frame at 60 a second, about 0.017.
    EXPECT_NEAR(requests[0].second, 0, 0.02);
    EXPECT_EQ(requests[1].first, "0");
    EXPECT_NEAR(requests[1].second, 1.5, 0.02);
    EXPECT_EQ(requests[2].first, "2");
    EXPECT_NEAR(requests[2].second, 3, 0.02);
    EXPECT_FALSE(kestrin().canRequest);
}

TEST_F(BridgesTest, AKestrinVideoPlaysInTheActivityAndItsRewardComesBackByName) {
    Start();
    Manager::instance->isNewUser = true;
    WaitForInitOver();
    SetKind(AdManager::REWARD_OPEN_ENVELOPE);
    // The request for kind 2 leaves 3 seconds after InitOver; adding the load time and 0.1 of
    // slack, the video is ready.
    Seconds(activity().settings.loadSeconds + 3.1);  // the kind-2 video has loaded
    ASSERT_TRUE(kestrin().IsVideoReady());

    kestrin().ShowVideo();
    EXPECT_FALSE(Manager::instance->isNewUser);
    EXPECT_EQ(activity().calls.back().method, "ShowRewardVideo");
    EXPECT_EQ(activity().calls.back().args, (std::vector<std::string>{"2"}));
    ASSERT_TRUE(activity().advert.showing());
    activity().advert.Finish(true);
    EXPECT_TRUE(Published().empty()) << "callbacks arrive on the next frame, not inside a call";
    Frames(1);
    EXPECT_EQ(Published(), (std::vector<std::string>{"OpenCallBack"}));
}

TEST_F(BridgesTest, KestrinInterstitialsAndLoadsGoToTheActivityOnlyAfterInitOver) {
    Start();
    kestrin().LoadInterstitial();
    kestrin().LoadVideo();
    EXPECT_TRUE(backend().Logged(
        "LoadVideo进入!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!_isInitOver!!!!!False"));
    kestrin().ShowInterstitial("7");
    EXPECT_TRUE(backend().Logged("Kestrin，initOver——False"));
    // The id is stored even though nothing is shown yet.
    EXPECT_EQ(kestrin()._fullID, "7");
    EXPECT_EQ(activity().calls.size(), 1u) << "only start";

    WaitForInitOver();
    kestrin().LoadInterstitial();
    Seconds(activity().settings.loadSeconds + 0.1);
    ASSERT_TRUE(kestrin().IsFullReady());
    kestrin().ShowInterstitial("7");
    EXPECT_EQ(activity().calls.back().method, "ShowInterAd");
    EXPECT_EQ(activity().calls.back().args, (std::vector<std::string>{"7"}));
}

TEST_F(BridgesTest, KestrinLoadAllAskForEachKindOneAndAHalfSecondsApart) {
    Start();
    WaitForInitOver();
    Seconds(6);  // the follow-up requests are over
    const double start = Time::unscaledTime();
    kestrin().LoadAllAd();
    // Kinds 0, 1 and 2 are due at 0, 1.5 and 3 seconds, so 4 seconds cover them.
    Seconds(4);
    auto requests = VideoRequestsSince(start);
    // Drops the follow-up requests from before the start. The small margin keeps the first
    // request, whose offset is about 0 and may be rounded just below it.
    std::erase_if(requests, [](const auto& r) { return r.second < -0.001; });
    ASSERT_EQ(requests.size(), 3u);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(requests[kind].first, std::to_string(kind));
        EXPECT_NEAR(requests[kind].second, 1.5 * kind, 0.02);
    }
}

TEST_F(BridgesTest, KestrinDebugLinesAreLoggedWithTheirPrefix) {
    Start();
    kestrin().DebugAndroid("hello");
    EXPECT_TRUE(backend().Logged("Kestrinhello"));
    // Calls by object and method name, the way the activity answers; the result says whether a
    // receiver was found, hence false for the unknown method.
    EXPECT_TRUE(engine::SendMessage("KestrinManager", "DebugAndroid", "by name"));
    EXPECT_TRUE(backend().Logged("Kestrinby name"));
    EXPECT_FALSE(engine::SendMessage("KestrinManager", "NoSuchMethod"));
}

// One way for the activity to behave and its expected outcome. The fault edits the activity's
// settings before the scene starts.
struct KestrinFault {
    const char* name;
    std::function<void(engine::TestAdSettings&)> fault;
    bool loads;      // IsVideoReady after the requests
    int rewards;     // OpenCallBack publications
    bool showFails;  // the activity says so through DebugAndroid
};

class KestrinFaultTest : public BridgesTest, public ::testing::WithParamInterface<KestrinFault> {};

TEST_P(KestrinFaultTest, TheActivityFailsAsToldAndPaysAtMostOnce) {
    // Set before the fault is applied, so a fault has the last word on the settings; both precede
    // Start, so the first load already runs under them.
    activity().settings.advertSeconds = 1;  // adverts run by themselves
    GetParam().fault(activity().settings);
    Start();
    WaitForInitOver();
    SetKind(AdManager::REWARD_OPEN_ENVELOPE);
    // Kind 2 is requested last, so waiting for that request and its load covers the video to be
    // shown.
    Seconds(KestrinManager::kThirdRequest + activity().settings.loadSeconds + 0.1);
    EXPECT_EQ(kestrin().IsVideoReady(), GetParam().loads);

    kestrin().ShowVideo();
    if (GetParam().loads) {
        EXPECT_EQ(activity().calls.back().method, "ShowRewardVideo");
    }
    // One second of advert, the time until it closes itself, and one second of slack for the
    // callback.
    Seconds(1 + engine::TestAdvert::kSelfCloseSeconds + 1);
    EXPECT_EQ(std::count(Published().begin(), Published().end(), "OpenCallBack"),
              GetParam().rewards);
    // Compared with a flag, so the message must also be absent in the other cases.
    EXPECT_EQ(backend().Logged("Kestrinvideo 2 failed to show (ads_fail_show)"),
              GetParam().showFails);
}

// NoFill and LoadFails never get a video ready. ShowFails, ClosedEarly and NeverCloses get one but
// pay nothing; Paid is the control case with one reward.
INSTANTIATE_TEST_SUITE_P(
    Faults, KestrinFaultTest,
    ::testing::Values(
        KestrinFault{"Paid", [](auto&) {}, true, 1, false},
        KestrinFault{"NoFill", [](auto& s) { s.fillVideo = false; }, false, 0, false},
        KestrinFault{"LoadFails", [](auto& s) { s.failLoad = true; }, false, 0, false},
        KestrinFault{"ShowFails", [](auto& s) { s.failShow = true; }, true, 0, true},
        KestrinFault{"ClosedEarly", [](auto& s) { s.closeEarly = true; }, true, 0, false},
        KestrinFault{"NeverCloses", [](auto& s) { s.neverClose = true; }, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::test
