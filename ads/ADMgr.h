#pragma once
// The advertising facade over the ad-mediation SDK (engine::InstalledSdks().ads): rewarded
// videos that pay out through a callback, and interstitials at natural breaks. Nothing outside
// ads/ talks to the SDK.
//
// A rewarded request keeps its callback pending; the SDK's rewarded event runs it (once). A
// video closed before it paid out leaves the callback pending for the next payout or the next
// closed interstitial, unless a newer request replaces it.
// Not in this build yet: interstitial pacing and the pre-roll, the idle timer, and stopping
// the game's clock while an advert is shown.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ADMgr : public engine::Behaviour<ADMgr> {
public:
    static inline engine::Ref<ADMgr> instance;

    static constexpr float kLoadingNoticeSeconds = 5;  // game time
    static constexpr float kReloadSeconds = 5;         // game time, after an interstitial

    std::string appKey;                            // the mediation app key (a setting)
    std::function<void()> todoAction;              // run by the next payout, then cleared
    engine::Ref<engine::GameObject> loadadsPanel;  // "an ad is loading", when none is ready
    bool GetVideo = false;                         // last availability the SDK reported

    void Awake() override;      // registers and subscribes to the SDK's events
    void Start() override;      // initialises the SDK and loads an interstitial
    void OnDestroy() override;  // unsubscribes
    void OnApplicationPause(bool paused) override;

    // Shows a rewarded video if one is available (action pending until it pays out); else the
    // loading notice for a while, and the action is dropped.
    void ShowRewardedVideo(std::function<void()> action);
    // Shows an interstitial if the SDK has one ready; otherwise the attempt is lost.
    void ShowInterstitialAd();

private:
    void Subscribe();
    void RunPendingAction();
    void ReloadInterstitialLater();
};
