/*
 * Shows rewarded videos and interstitials through the mediation SDK and announces a paid video on
 * the event bus. ShowVideo freezes the game as it makes the request, and the ended, rewarded,
 * closed or failed event lets it run again. The handlers act only when shown_ holds an advert of
 * their kind, since other subscribers may have shown the one being reported. Interstitials are
 * loaded after a delay, at start and again after each one shown from here is over.
 */
#include "ads/MediationManager.h"

#include "ads/AdManager.h"
#include "board/PlayControl.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Sdk.h"
#include "engine/time/Time.h"
#include "infra/ComEventCenter.h"
#include "infra/SceneInstance.h"

namespace {

engine::AdMediation& Sdk() {
    return *engine::InstalledSdks().ads;
}

// Start and myReloadInterstitial queue the load under this one name, so cancelling it reaches a
// load queued by either.
constexpr const char* kInterstitialWait = "InterstitialC";

}  // namespace

void MediationManager::Awake() {
    RegisterSceneInstance(instance, *this);
}

void MediationManager::Start() {
    engine::AdMediation& sdk = Sdk();
    sdk.Init(isID);
    engine::AdMediationEvents& events = sdk.events;
    events.rewardedVideoOpened.Add(this, [this] { RewardedVideoAdOpenedEvent(); });
    events.rewardedVideoClosed.Add(this, [this] { RewardedVideoAdClosedEvent(); });
    events.rewardedVideoEnded.Add(this, [this] { RewardedVideoAdEndedEvent(); });
    events.rewardedVideoRewarded.Add(
        this, [this](const std::string& placement) { RewardedVideoAdRewardedEvent(placement); });
    events.rewardedVideoShowFailed.Add(
        this, [this](const std::string& error) { RewardedVideoAdShowFailedEvent(error); });
    events.interstitialShowFailed.Add(
        this, [this](const std::string& error) { InterstitialAdShowFailedEvent(error); });
    events.interstitialClosed.Add(this, [this] { InterstitialAdClosedEvent(); });
    sdk.ValidateIntegration();
    Invoke(kInterstitialWait, waitSecond, [this] { myLoadInterstitial(); });
}

void MediationManager::OnDestroy() {
    Sdk().events.RemoveAll(this);
}

void MediationManager::OnApplicationPause(bool paused) {
    Sdk().OnApplicationPause(paused);
}

void MediationManager::Update() {
    // Taken before Watch, because giving up an advert clears its kind.
    const bool interstitial = shown_.Is(Kind::Interstitial);
    switch (shown_.Watch(engine::Time::unscaledDeltaTime(), watchdogSeconds, "MediationManager")) {
        case AdvertInFlight::Watched::Running:
            break;
        case AdvertInFlight::Watched::Gone:
            interstitial ? InterstitialAdClosedEvent() : EndVideo();
            break;
        case AdvertInFlight::Watched::GivenUp:
            // Watch has already ended and thawed the advert, so only this flag and the next load
            // are left to handle.
            isPlayAd = false;
            if (interstitial) {
                myReloadInterstitial();
            }
            break;
    }
}

void MediationManager::ShowVideo(int /*kind*/) {
    if (shown_.active()) {
        engine::Log::Diagnostic(
            engine::LogLevel::Info,
            "MediationManager: an advert is already showing; the request is ignored");
        return;
    }
    const bool online =
        engine::Platform().InternetReachability() != engine::NetworkReachability::NotReachable;
    if (Sdk().IsRewardedVideoAvailable() && online) {
        shown_.Begin(Kind::Video);
        // Frozen at the request, before the video is on screen. Every way out must therefore thaw,
        // including a failed show, which never gets as far as opening.
        shown_.Freeze();
        isPlayAd = true;
        Sdk().ShowRewardedVideo();
        return;
    }
    if (PlayControl* manager = PlayControl::Current()) {
        manager->ShowTips("");
    }
}

void MediationManager::ShowInterstitial() {
    // The request is dropped silently when an advert is up or none is ready; nothing is queued for
    // later.
    if (shown_.active() || !Sdk().IsInterstitialReady()) {
        return;
    }
    shown_.Begin(Kind::Interstitial);
    Sdk().ShowInterstitial();
}

void MediationManager::myLoadInterstitial() {
    Sdk().LoadInterstitial();
}

void MediationManager::myReloadInterstitial() {
    // Cancelling first keeps at most one load waiting: a second call after half the delay starts
    // the full waitSecond again and does not add another load.
    CancelInvoke(kInterstitialWait);
    Invoke(kInterstitialWait, waitSecond, [this] { myLoadInterstitial(); });
}

void MediationManager::InterstitialAdShowFailedEvent(const std::string& /*error*/) {
    if (shown_.Is(Kind::Interstitial)) {
        shown_.End();
        myReloadInterstitial();
    }
}

void MediationManager::InterstitialAdClosedEvent() {
    if (shown_.Is(Kind::Interstitial)) {
        shown_.End();
        // Interstitials are not frozen through shown_, so End does not touch the time scale for
        // them; this line sets it to 1 explicitly.
        engine::Time::SetTimeScale(1);
        myReloadInterstitial();
    }
}

void MediationManager::RewardedVideoAdOpenedEvent() {
    if (shown_.Is(Kind::Video)) {
        shown_.Opened();
    }
}

void MediationManager::RewardedVideoAdEndedEvent() {
    if (shown_.Is(Kind::Video)) {
        shown_.Heard();
        // The game runs again as soon as playback ends, but the video stays in flight so that its
        // payout and close are still recognised. A later Thaw then does nothing.
        shown_.Thaw();
    }
}

void MediationManager::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
    if (!shown_.Is(Kind::Video)) {
        return;
    }
    shown_.Heard();
    // Listeners are called before the Thaw below, so they run at time scale 0 unless the ended
    // event came first. A repeated payout event publishes nothing but still thaws.
    if (shown_.TakePayout()) {
        Publish();
    }
    shown_.Thaw();
}

void MediationManager::Publish() {
    isGetReward = true;
    // Without an AdManager the kind is -1, which lies outside the four kinds, so the tip is
    // broadcast but no reward event follows.
    const std::int32_t kind = AdManager::Instance ? AdManager::Instance->WhitchAd : -1;
    try {
        ComEventCenter::Broadcast<std::string, int>(ComEventTypeEnum::ShowTips, "", 0);
        if (const auto reward = AdManager::RewardEventOf(kind)) {
            ComEventCenter::Broadcast(*reward);
        }
    } catch (const EventCenterException& failure) {
        engine::Log::Error(std::string("MediationManager: reward not announced: ") +
                           failure.what());
    }
    // Reset after the catch, so the flag is true only while the broadcasts run and also falls back
    // when one of them throws an EventCenterException.
    isGetReward = false;
}

// A video closed before it ended, or one that could not play, never sends "ended": the game
// must not stay frozen.
void MediationManager::RewardedVideoAdClosedEvent() {
    if (shown_.Is(Kind::Video)) {
        EndVideo();
    }
}

void MediationManager::RewardedVideoAdShowFailedEvent(const std::string& /*error*/) {
    if (shown_.Is(Kind::Video)) {
        EndVideo();
    }
}

void MediationManager::EndVideo() {
    // Shared by the close event, the failed show and a video found gone. End also thaws, which
    // covers a video that was closed early.
    shown_.End();
    isPlayAd = false;
}
