#include "ads/ADMgr.h"

#include <utility>

#include "ads/PreShowInter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Sdk.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "infra/SceneInstance.h"

namespace {

engine::AdMediation& Sdk() {
    return *engine::InstalledSdks().ads;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool TouchWentDown() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ADMgr::Awake() {
    RegisterSceneInstance(instance, *this);
}

void ADMgr::Start() {
    engine::AdMediation& sdk = Sdk();
    sdk.Init(appKey);
    sdk.ValidateIntegration();
    sdk.SetAdaptersDebug(true);
    // Subscribed before the first load, so that a failure of that load reaches
    // InterstitialAdLoadFailedEvent and gets its retry.
    Subscribe();
    sdk.LoadInterstitial();
    sdk.IsRewardedVideoAvailable();  // availability arrives through its event
}

void ADMgr::Subscribe() {
    engine::AdMediationEvents& events = Sdk().events;
    events.rewardedVideoOpened.Add(this, [this] { RewardedVideoAdOpenedEvent(); });
    events.rewardedVideoClosed.Add(this, [this] { RewardedVideoAdClosedEvent(); });
    events.rewardedVideoAvailabilityChanged.Add(
        this, [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    events.rewardedVideoStarted.Add(this, [this] { RewardedVideoAdStartedEvent(); });
    events.rewardedVideoEnded.Add(this, [this] { RewardedVideoAdEndedEvent(); });
    events.rewardedVideoRewarded.Add(
        this, [this](const std::string& placement) { RewardedVideoAdRewardedEvent(placement); });
    events.rewardedVideoShowFailed.Add(
        this, [this](const std::string& error) { RewardedVideoAdShowFailedEvent(error); });
    events.interstitialReady.Add(this, [this] { InterstitialAdReadyEvent(); });
    events.interstitialLoadFailed.Add(
        this, [this](const std::string& error) { InterstitialAdLoadFailedEvent(error); });
    events.interstitialShowSucceeded.Add(this, [this] { InterstitialAdShowSucceededEvent(); });
    events.interstitialShowFailed.Add(
        this, [this](const std::string& error) { InterstitialAdShowFailedEvent(error); });
    events.interstitialClicked.Add(this, [this] { InterstitialAdClickedEvent(); });
    events.interstitialOpened.Add(this, [this] { InterstitialAdOpenedEvent(); });
    events.interstitialClosed.Add(this, [this] { InterstitialAdClosedEvent(); });
}

void ADMgr::OnDestroy() {
    // The handlers capture this, so they must be removed before the object goes; this is also the
    // key they were added under.
    Sdk().events.RemoveAll(this);
}

void ADMgr::OnApplicationPause(bool paused) {
    Sdk().OnApplicationPause(paused);
}

void ADMgr::Update() {
    timer += engine::Time::deltaTime();
    // The timer restarts below whether or not the attempt went through. With timeToShow at 90, an
    // attempt refused because nothing was ready is followed by the next one another 90 s later,
    // not in the next frame.
    if (timer > timeToShow) {
        engine::Log::Diagnostic(engine::LogLevel::Info, "timeToshow time interAd");
        ShowInterstitialAd();
        timer = 0;
    }
    if (TouchWentDown()) {
        timer = 0;
    }
    // Read before Watch, which ends an advert it gives up on and so clears the kind that the cases
    // below still need.
    const bool interstitial = shown_.Is(Kind::Interstitial);
    // Fed with unscaled time because Freeze sets the time scale to 0 while the advert is open;
    // scaled time would stand still and the watch would never run out.
    switch (shown_.Watch(engine::Time::unscaledDeltaTime(), watchdogSeconds, "ADMgr")) {
        case AdvertInFlight::Watched::Running:
            break;
        case AdvertInFlight::Watched::Gone:
            // After Gone the advert still counts as in flight. These calls settle its callback and
            // end it; without that the following frames would not leave this state. An
            // interstitial's callback runs here, a video's unpaid one is dropped.
            interstitial ? InterstitialClosed(nullptr) : VideoClosed();
            break;
        case AdvertInFlight::Watched::GivenUp:
            // Watch has already ended the advert, so only the callback is left to clear. It is
            // dropped without running, even for an interstitial.
            DropPending();
            if (interstitial) {
                ReloadInterstitialLater();  // the lost one never reported its close
            }
            break;
    }
}

std::int32_t ADMgr::TimeStamp() {
    // An int32 holds about 68 years of seconds, so counting from 2020 it lasts until 2088. The
    // value follows the local clock, so a change of that clock shows up in any difference of two
    // stamps.
    return static_cast<std::int32_t>(engine::WallClock::LocalSecondsSince(2020, 1, 1));
}

void ADMgr::ShowInterstitialAd() {
    AttemptInterstitial({}, false);
}

void ADMgr::ShowInterstitialAd(std::function<void()> action) {
    AttemptInterstitial(std::move(action), true);
}

void ADMgr::AttemptInterstitial(std::function<void()> action, bool withAction) {
    if (!Sdk().IsInterstitialReady()) {
        return;  // the attempt is lost; nothing is remembered
    }
    // lastInterSecond starts at 0, so the first gap is the whole time since 2020 and passes. After
    // an opening at 1000, an attempt at 1030 gives 30 and is refused, while one at 1031 gives 31
    // and goes on. A clock set back gives a negative gap, which is refused too.
    interCD = TimeStamp() - lastInterSecond;
    if (interCD <= kMinGapSeconds) {
        return;
    }
    auto show = [self = engine::Ref<ADMgr>(this), action = std::move(action), withAction] {
        if (!self || self->shown_.active()) {
            return;  // a video went up during the pre-roll
        }
        if (withAction) {
            self->todoAction = action;
            self->todoFor_ = Kind::Interstitial;
        }
        self->shown_.Begin(Kind::Interstitial);
        Sdk().ShowInterstitial();
    };
    if (PreShowInter* preRoll = PreShowInter::instance.get()) {
        preRoll->PreShow(std::move(show));
    } else {
        show();
    }
}

void ADMgr::ShowRewardedVideo() {
    ShowVideo({}, false);
}

void ADMgr::ShowRewardedVideo(std::function<void()> action) {
    ShowVideo(std::move(action), true);
}

void ADMgr::ShowRewardedVideo(std::function<void()> action, std::function<void()> noVideo) {
    ShowVideo(std::move(action), true, std::move(noVideo));
}

void ADMgr::ShowVideo(std::function<void()> action, bool withAction,
                      std::function<void()> noVideo) {
    // Checked before anything is stored, so a refused request cannot replace the callback of the
    // advert that is already up. Neither action nor noVideo runs in that case.
    if (shown_.active()) {
        engine::Log::Diagnostic(engine::LogLevel::Info,
                                "ADMgr: an advert is already showing; the request is ignored");
        return;
    }
    engine::AdMediation& sdk = Sdk();
    if (sdk.IsRewardedVideoAvailable()) {
        // The callback and shown_ are set before the SDK is called, so an event raised during that
        // call already finds the video in flight and its callback in place.
        if (withAction) {
            todoAction = std::move(action);
            todoFor_ = Kind::Video;
        }
        shown_.Begin(Kind::Video);
        sdk.ShowRewardedVideo();
        return;
    }
    if (loadadsPanel) {
        loadadsPanel->SetActive(true);
    }
    // The panel reference and noVideo are captured by value, so the delayed call needs nothing
    // from this object's fields. The panel is optional and is tested again when the delay ends,
    // since it may have gone in between.
    Invoke("HideLoadAdsPanel", kLoadingNoticeSeconds,
           [panel = loadadsPanel, noVideo = std::move(noVideo)] {
               if (panel) {
                   panel->SetActive(false);
               }
               if (noVideo) {
                   noVideo();
               }
           });
}

void ADMgr::WaitSecondLoadAd(int second, std::function<void()> action) {
    Invoke("WaitSecondLoadAd", static_cast<float>(second), [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

void ADMgr::DropPending() {
    todoAction = nullptr;
    todoFor_ = Kind::None;
}

void ADMgr::RunPending() {
    // Taken out before it runs: the action may ask for the next advert itself.
    std::function<void()> action = std::move(todoAction);
    // A moved-from std::function has no specified content, so it is set to null here. Clearing
    // before the call also means that a callback stored by the action itself is not wiped
    // afterwards.
    DropPending();
    if (action) {
        action();
    }
}

void ADMgr::ReloadInterstitialLater() {
    Invoke("LoadInterstitial", kReloadSeconds, [] { Sdk().LoadInterstitial(); });
}

// ---- The SDK's events ----

void ADMgr::RewardedVideoAdOpenedEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "video 打开");
    if (shown_.Is(Kind::Video)) {
        shown_.Opened();
        shown_.Freeze();
    }
}

void ADMgr::RewardedVideoAdClosedEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "video 关闭");
    VideoClosed();
}

void ADMgr::VideoClosed() {
    if (shown_.Is(Kind::Video)) {
        if (todoFor_ == Kind::Video) {
            DropPending();  // closed before it paid: the callback goes with its video
        }
        shown_.End();
    }
}

void ADMgr::RewardedVideoAvailabilityChangedEvent(bool available) {
    GetVideo = available;
    engine::Log::Diagnostic(engine::LogLevel::Error,
                            std::string("getvide,") + TrueFalse(available));
}

void ADMgr::RewardedVideoAdStartedEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "video 开始播放");
    if (shown_.Is(Kind::Video)) {
        shown_.Heard();
    }
}

void ADMgr::RewardedVideoAdEndedEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "video 播放完毕");
    if (shown_.Is(Kind::Video)) {
        shown_.Heard();
    }
}

void ADMgr::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
    if (shown_.Is(Kind::Video)) {
        shown_.Heard();
        // TakePayout comes first, so the payout is used up even when the video was shown without a
        // callback, and a repeated event stops here.
        if (shown_.TakePayout() && todoFor_ == Kind::Video) {
            RunPending();
        }
    }
    engine::Log::Diagnostic(engine::LogLevel::Error, "video 给予奖励");
}

void ADMgr::RewardedVideoAdShowFailedEvent(const std::string& error) {
    engine::Log::Diagnostic(engine::LogLevel::Error, "video 不能播放，" + error);
    if (shown_.Is(Kind::Video)) {
        if (todoFor_ == Kind::Video) {
            DropPending();  // the video never played: nothing to pay for
        }
        shown_.End();
    }
}

void ADMgr::InterstitialAdReadyEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "inter 准备显示");
}

void ADMgr::InterstitialAdLoadFailedEvent(const std::string& /*error*/) {
    engine::Log::Diagnostic(engine::LogLevel::Error, "inter 初始化失败");
    // Each failed load queues another one, so loading is retried every 5 s of game time for as
    // long as failures are reported.
    ReloadInterstitialLater();
}

void ADMgr::InterstitialAdShowSucceededEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "inter 即将打开");
    if (shown_.Is(Kind::Interstitial)) {
        shown_.Heard();
    }
}

void ADMgr::InterstitialAdShowFailedEvent(const std::string& error) {
    engine::Log::Diagnostic(engine::LogLevel::Error, "inter 无法展示," + error);
    // Queued before the ownership check, so a failed show by another component also leads to a
    // fresh load.
    ReloadInterstitialLater();
    if (shown_.Is(Kind::Interstitial)) {
        if (todoFor_ == Kind::Interstitial) {
            DropPending();
        }
        shown_.End();
    }
}

void ADMgr::InterstitialAdClickedEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "inter 点击");
    if (shown_.Is(Kind::Interstitial)) {
        shown_.Heard();
    }
}

void ADMgr::InterstitialAdOpenedEvent() {
    engine::Log::Diagnostic(engine::LogLevel::Error, "inter 打开");
    if (shown_.Is(Kind::Interstitial)) {
        shown_.Opened();
        shown_.Freeze();
    }
    // Set for interstitials of other components too, so the minimum gap counts from the last one
    // the SDK reported as opened, whoever showed it.
    lastInterSecond = TimeStamp();
}

void ADMgr::InterstitialAdClosedEvent() {
    InterstitialClosed("inter 关闭");
}

void ADMgr::InterstitialClosed(const char* logText) {
    ReloadInterstitialLater();
    // The reload above happens for any interstitial that closes; the callback and the end of the
    // advert are reserved for one shown from here.
    const bool ours = shown_.Is(Kind::Interstitial);
    if (ours && todoFor_ == Kind::Interstitial) {
        RunPending();
    }
    if (logText != nullptr) {
        engine::Log::Diagnostic(engine::LogLevel::Error, logText);
    }
    if (ours) {
        shown_.End();
    }
}
