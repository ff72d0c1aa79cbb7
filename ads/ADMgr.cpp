#include "ads/ADMgr.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"
#include "infra/SceneInstance.h"

namespace {

engine::AdMediation& Sdk() {
    return *engine::InstalledSdks().ads;
}

}  // namespace

void ADMgr::Awake() {
    if (!RegisterSceneInstance(instance, *this)) {
        return;
    }
    Subscribe();
}

void ADMgr::Subscribe() {
    // Events may arrive after this component is gone (the SDK outlives the scene): every
    // handler goes through a checked reference.
    const engine::Ref<ADMgr> self(this);
    engine::AdMediationEvents& events = Sdk().events;
    events.rewardedVideoAvailabilityChanged = [self](bool available) {
        if (self) {
            self->GetVideo = available;
        }
        engine::Log::Error(std::string("getvide,") + (available ? "True" : "False"));
    };
    events.rewardedVideoRewarded = [self](const std::string& /*placement*/) {
        if (self) {
            self->RunPendingAction();
        }
        engine::Log::Error("video 给予奖励");
    };
    events.rewardedVideoShowFailed = [](const std::string& error) {
        engine::Log::Error("video 不能播放，" + error);
    };
    events.interstitialLoadFailed = [self](const std::string& /*error*/) {
        engine::Log::Error("inter 初始化失败");
        if (self) {
            self->ReloadInterstitialLater();
        }
    };
    events.interstitialShowFailed = [self](const std::string& error) {
        engine::Log::Error("inter 无法展示," + error);
        if (self) {
            self->ReloadInterstitialLater();
        }
    };
    events.interstitialClosed = [self] {
        if (self) {
            self->ReloadInterstitialLater();
            self->RunPendingAction();
        }
        engine::Log::Error("inter 关闭");
    };
}

void ADMgr::OnDestroy() {
    if (instance.get() != this) {
        return;  // a redundant copy never subscribed
    }
    engine::AdMediationEvents& events = Sdk().events;
    events.rewardedVideoAvailabilityChanged = nullptr;
    events.rewardedVideoRewarded = nullptr;
    events.rewardedVideoShowFailed = nullptr;
    events.interstitialLoadFailed = nullptr;
    events.interstitialShowFailed = nullptr;
    events.interstitialClosed = nullptr;
}

void ADMgr::Start() {
    engine::AdMediation& sdk = Sdk();
    sdk.Init(appKey);
    sdk.ValidateIntegration();
    sdk.SetAdaptersDebug(true);
    sdk.LoadInterstitial();
}

void ADMgr::OnApplicationPause(bool paused) {
    Sdk().OnApplicationPause(paused);
}

void ADMgr::ShowRewardedVideo(std::function<void()> action) {
    engine::AdMediation& sdk = Sdk();
    if (sdk.IsRewardedVideoAvailable()) {
        todoAction = std::move(action);
        sdk.ShowRewardedVideo();
        return;
    }
    if (!loadadsPanel) {
        return;
    }
    loadadsPanel->SetActive(true);
    Invoke("HideLoadAdsPanel", kLoadingNoticeSeconds, [panel = loadadsPanel] {
        if (panel) {
            panel->SetActive(false);
        }
    });
}

void ADMgr::ShowInterstitialAd() {
    engine::AdMediation& sdk = Sdk();
    if (sdk.IsInterstitialReady()) {
        sdk.ShowInterstitial();
    }
}

void ADMgr::RunPendingAction() {
    // Cleared before it runs: the action may ask for the next video itself.
    std::function<void()> action = std::move(todoAction);
    todoAction = nullptr;
    if (action) {
        action();
    }
}

void ADMgr::ReloadInterstitialLater() {
    Invoke("LoadInterstitial", kReloadSeconds, [] { Sdk().LoadInterstitial(); });
}
