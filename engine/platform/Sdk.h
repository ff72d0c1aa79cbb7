#pragma once
// Seams to the SDKs of the phone builds: ad mediation, the social SDK, the store's review flow,
// the share sheet and skeletal animation. The game talks to these interfaces only; each backend
// installs implementations (desktop and tests: our own, in SdkFakes.h). Every event and answer
// arrives on the main thread.

#include <functional>
#include <string>

namespace engine {

// Events of the ad-mediation SDK. Unset handlers are skipped.
struct AdMediationEvents {
    std::function<void()> rewardedVideoOpened, rewardedVideoClosed;
    std::function<void(bool available)> rewardedVideoAvailabilityChanged;
    std::function<void()> rewardedVideoStarted, rewardedVideoEnded;
    std::function<void(const std::string& placement)> rewardedVideoRewarded;
    std::function<void(const std::string& error)> rewardedVideoShowFailed;
    std::function<void()> interstitialReady;
    std::function<void(const std::string& error)> interstitialLoadFailed;
    std::function<void()> interstitialShowSucceeded;
    std::function<void(const std::string& error)> interstitialShowFailed;
    std::function<void()> interstitialClicked, interstitialOpened, interstitialClosed;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual void Init(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    AdMediationEvents events;  // the subscribers
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the SDK for the app registered as appId; `done` runs when it has finished.
    virtual void Init(const std::string& appId, std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    // Deferred app-link data: the link (empty when none) or an error text.
    virtual void FetchDeferredAppLink(
        std::function<void(const std::string& url, const std::string& error)> done) = 0;
};

class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;
    // Asks for the flow; `done` gets whether it may be launched.
    virtual void RequestReviewFlow(std::function<void(bool ok, const std::string& error)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void()> done) = 0;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text,
                       const std::string& imagePath) = 0;  // imagePath may be empty
};

// One skeleton: initialise, play a named animation on a track, advance and apply.
class SkeletalAnimation {
public:
    virtual ~SkeletalAnimation() = default;
    virtual void Initialize() = 0;
    virtual void SetAnimation(int track, const std::string& animation, bool loop) = 0;
    virtual void Update(float seconds) = 0;
    virtual void Apply() = 0;
};

// The installed SDK implementations (never null: fakes are installed by default).
struct Sdks {
    AdMediation* ads = nullptr;
    SocialSdk* social = nullptr;
    ReviewFlow* review = nullptr;
    ShareSheet* share = nullptr;
};
Sdks& InstalledSdks();

}  // namespace engine
