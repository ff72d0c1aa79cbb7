#include "engine/platform/SdkFakes.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/ReviewDialog.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tween.h"

namespace engine {

FakeAdMediation::FakeAdMediation()
    : videoReady(Settings::GetBool("ads_video_ready", true)), interstitialReady(false) {}

void FakeAdMediation::Init(const std::string& key) {
    appKey = key;
    calls.push_back("Init");
}

void FakeAdMediation::SetAdaptersDebug(bool enabled) {
    calls.push_back(enabled ? "SetAdaptersDebug(true)" : "SetAdaptersDebug(false)");
}

void FakeAdMediation::LoadInterstitial() {
    calls.push_back("LoadInterstitial");
    if (Settings::GetBool("ads_interstitial_ready", true)) {
        interstitialReady = true;
        if (events.interstitialReady) {
            events.interstitialReady();
        }
    } else if (events.interstitialLoadFailed) {
        events.interstitialLoadFailed("no fill");
    }
}

void FakeAdMediation::ShowInterstitial() {
    calls.push_back("ShowInterstitial");
    if (!interstitialReady) {
        if (events.interstitialShowFailed) {
            events.interstitialShowFailed("no interstitial loaded");
        }
        return;
    }
    interstitialReady = false;
    showing = true;
    if (autoFinishSeconds >= 0) {
        Tween::DelayedCall(autoFinishSeconds, [] { DefaultFakeSdks().ads.CloseInterstitial(); });
    }
    if (events.interstitialOpened) {
        events.interstitialOpened();
    }
    if (events.interstitialShowSucceeded) {
        events.interstitialShowSucceeded();
    }
}

void FakeAdMediation::CloseInterstitial() {
    if (!showing) {
        return;
    }
    showing = false;
    if (events.interstitialClosed) {
        events.interstitialClosed();
    }
}

void FakeAdMediation::ShowRewardedVideo() {
    calls.push_back("ShowRewardedVideo");
    if (!videoReady) {
        if (events.rewardedVideoShowFailed) {
            events.rewardedVideoShowFailed("no video available");
        }
        return;
    }
    showing = true;
    Log::Info("test ad network: rewarded video shown");
    if (autoFinishSeconds >= 0) {
        Tween::DelayedCall(autoFinishSeconds, [] { DefaultFakeSdks().ads.FinishVideo(true); });
    }
    if (events.rewardedVideoOpened) {
        events.rewardedVideoOpened();
    }
    if (events.rewardedVideoStarted) {
        events.rewardedVideoStarted();
    }
}

void FakeAdMediation::FinishVideo(bool rewarded) {
    if (!showing) {
        return;
    }
    showing = false;
    if (events.rewardedVideoEnded) {
        events.rewardedVideoEnded();
    }
    if (rewarded && events.rewardedVideoRewarded) {
        events.rewardedVideoRewarded("DefaultRewardedVideo");
    }
    if (events.rewardedVideoClosed) {
        events.rewardedVideoClosed();
    }
}

void FakeAdMediation::OnApplicationPause(bool paused) {
    calls.push_back(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
}

void FakeSocialSdk::Init(const std::string& id, std::function<void()> done) {
    appId = id;
    initialized = true;
    if (done) {
        done();
    }
}

void FakeSocialSdk::FetchDeferredAppLink(
    std::function<void(const std::string& url, const std::string& error)> done) {
    if (done && !deferredLink.empty()) {
        done(deferredLink, "");
    }
}

void FakeReviewFlow::RequestReviewFlow(
    std::function<void(bool ok, const std::string& error)> done) {
    if (done) {
        done(available, available ? "" : "review flow unavailable");
    }
}

void FakeReviewFlow::LaunchReviewFlow(std::function<void()> done) {
    ++launches;
    ShowReviewDialog(std::move(done));
}

void FakeShareSheet::Share(const std::string& subject, const std::string& text,
                           const std::string& imagePath) {
    shared.push_back({subject, text, imagePath});
    Log::Info("share: " + subject + " | " + text + (imagePath.empty() ? "" : " | " + imagePath));
}

void FakeSkeletalAnimation::SetAnimation(int t, const std::string& name, bool looping) {
    track = t;
    animation = name;
    loop = looping;
}

namespace {
std::unique_ptr<FakeSdks>& Fakes() {
    static std::unique_ptr<FakeSdks> fakes;
    return fakes;
}

Sdks& Slots() {
    static Sdks sdks;
    return sdks;
}
}  // namespace

FakeSdks& DefaultFakeSdks() {
    if (!Fakes()) {
        ResetFakeSdks();
    }
    return *Fakes();
}

void ResetFakeSdks() {
    Fakes() = std::make_unique<FakeSdks>();
    Slots() = {&Fakes()->ads, &Fakes()->social, &Fakes()->review, &Fakes()->share};
}

Sdks& InstalledSdks() {
    if (!Slots().ads) {
        ResetFakeSdks();
    }
    return Slots();
}

}  // namespace engine
