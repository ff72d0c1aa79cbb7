#pragma once
// The second wrapper over the ad-mediation SDK, used by the red-envelope popup: a rewarded video
// whose payout is announced on the event bus (ShowTips, then the reward event of
// AdManager::WhitchAd) instead of a callback. It has its own app key.
//
// Like the facade, it acts only on the events of the adverts it showed: a video the facade
// shows never publishes these reward events. The game stands still from ShowVideo until the
// video ends (or closes, or fails, or has gone without a close, or the watchdog gives it up).

#include <string>

#include "ads/AdvertInFlight.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MediationManager : public engine::Behaviour<MediationManager> {
public:
    static inline engine::Ref<MediationManager> instance;

    bool isGetReward = false;  // true only while a payout is being published
    bool isPlayAd = false;     // one of this wrapper's videos is up
    std::string isID;          // this wrapper's mediation app key (a setting)
    float waitSecond = 1;      // game time before an interstitial load
    float watchdogSeconds = AdvertInFlight::kDefaultWatchdogSeconds;

    void Awake() override;
    void Start() override;   // initialises the SDK, subscribes, loads an interstitial later
    void Update() override;  // the watchdog
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // A rewarded video if the SDK has one and the device is online; else the game's tip text.
    // The payout reads AdManager::WhitchAd; `kind` is not used.
    void ShowVideo(int kind);
    void ShowInterstitial();  // if one is ready
    void myLoadInterstitial();
    void myReloadInterstitial();  // a pending wait is cancelled; loads after waitSecond

    void InterstitialAdShowFailedEvent(const std::string& error);
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& error);

private:
    using Kind = AdvertInFlight::Kind;
    void Publish();
    void EndVideo();

    AdvertInFlight shown_;
};
