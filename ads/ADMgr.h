#pragma once
// The advertising facade over the ad-mediation SDK (engine::InstalledSdks().ads): rewarded
// videos that pay out through a callback, and interstitials at natural breaks, paced and led in
// by a 3-second pre-roll (PreShowInter). Nothing outside ads/ talks to the SDK.
//
// Pacing: an interstitial is attempted after 90 s of game time without a touch, and whenever a
// caller asks; an attempt goes through only if the SDK has one ready and more than 30 s (of the
// calendar clock) have passed since the last one opened.
//
// A pending callback belongs to the advert it was given with: a video's runs only when that
// video pays out, and is dropped when it closes unpaid or fails to show; an interstitial's runs
// when that interstitial closes. The facade acts only on the events of adverts it showed itself,
// so a video shown by another ad component never runs the facade's callback. The game stands
// still while one of the facade's adverts is open; see AdvertInFlight for the watchdog.

#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdvertInFlight.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ADMgr : public engine::Behaviour<ADMgr> {
public:
    static inline engine::Ref<ADMgr> instance;

    static constexpr float kIdleSeconds = 90;           // game time without a touch
    static constexpr std::int32_t kMinGapSeconds = 30;  // an attempt needs more than this
    static constexpr float kLoadingNoticeSeconds = 5;   // game time
    static constexpr float kReloadSeconds = 5;          // game time, before an interstitial reload

    std::string appKey;  // the mediation app key (a setting)
    float timer = 0;     // since the last touch or idle attempt
    float timeToShow = kIdleSeconds;
    std::function<void()> todoAction;              // the pending callback (see above)
    std::int32_t interCD = 0;                      // seconds since the last opening, last attempt
    std::int32_t lastInterSecond = 0;              // TimeStamp() of the last opening; 0 at start
    engine::Ref<engine::GameObject> loadadsPanel;  // "an ad is loading", when no video is ready
    bool GetVideo = false;                         // last availability the SDK reported
    // Real seconds of silence from the SDK after a show before the advert is given up.
    float watchdogSeconds = AdvertInFlight::kDefaultWatchdogSeconds;

    void Awake() override;      // registers as instance
    void Start() override;      // initialises the SDK, subscribes, loads an interstitial
    void Update() override;     // the idle timer and the watchdog
    void OnDestroy() override;  // unsubscribes
    void OnApplicationPause(bool paused) override;

    // Attempts an interstitial (pacing above); with an action, it becomes the pending callback
    // just before the interstitial shows.
    void ShowInterstitialAd();
    void ShowInterstitialAd(std::function<void()> action);
    // Shows a rewarded video if one is available (the action pending until it pays out); else
    // the loading notice for 5 s, and the action is dropped. Ignored while one of the facade's
    // adverts is showing.
    void ShowRewardedVideo();
    void ShowRewardedVideo(std::function<void()> action);
    // The same; when no video can be shown, `noVideo` runs as the loading notice ends.
    void ShowRewardedVideo(std::function<void()> action, std::function<void()> noVideo);
    // Runs action after `second` seconds of game time.
    void WaitSecondLoadAd(int second, std::function<void()> action);

    // Whole seconds of the local clock since 2020-01-01 00:00.
    static std::int32_t TimeStamp();

    // The SDK's events, subscribed in this order.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const std::string& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

private:
    using Kind = AdvertInFlight::Kind;
    void Subscribe();
    void AttemptInterstitial(std::function<void()> action, bool withAction);
    void ShowVideo(std::function<void()> action, bool withAction,
                   std::function<void()> noVideo = {});
    void DropPending();
    void RunPending();
    void ReloadInterstitialLater();
    // The facade's advert is over: on its close event, or when it has gone without one.
    void VideoClosed();
    void InterstitialClosed(const char* logText);  // logText: the close event's, or nullptr

    AdvertInFlight shown_;
    Kind todoFor_ = Kind::None;  // the advert todoAction belongs to
};
