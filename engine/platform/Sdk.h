#pragma once
// Seams to the SDKs of the phone builds: ad mediation, the social SDK, the store's review flow,
// the share sheet and skeletal animation. The game talks to these interfaces only; each backend
// installs implementations (desktop and tests: our own, in SdkFakes.h). Every event and answer
// arrives on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One SDK event, delivered to every subscriber in the order they subscribed, as a real SDK's
// event does. A subscriber is known by its owner, which removes all its handlers at once.
template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) {
        handlers_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler)}));
    }
    void Remove(const void* owner) {
        std::erase_if(handlers_, [owner](const std::shared_ptr<Entry>& entry) {
            if (entry->owner != owner) {
                return false;
            }
            entry->removed = true;  // a dispatch under way skips it too
            return true;
        });
    }
    // Subscribers added by a handler take part from the next dispatch on.
    void operator()(Args... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (!entry->removed) {
                entry->handler(args...);
            }
        }
    }
    std::size_t size() const { return handlers_.size(); }

private:
    struct Entry {
        const void* owner;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
};

// Events of the ad-mediation SDK.
struct AdMediationEvents {
    SdkEvent<> rewardedVideoOpened, rewardedVideoClosed;
    SdkEvent<bool> rewardedVideoAvailabilityChanged;
    SdkEvent<> rewardedVideoStarted, rewardedVideoEnded;
    SdkEvent<const std::string&> rewardedVideoRewarded;    // the placement's name
    SdkEvent<const std::string&> rewardedVideoShowFailed;  // the error text
    SdkEvent<> interstitialReady;
    SdkEvent<const std::string&> interstitialLoadFailed;  // the error text
    SdkEvent<> interstitialShowSucceeded;
    SdkEvent<const std::string&> interstitialShowFailed;  // the error text
    SdkEvent<> interstitialClicked, interstitialOpened, interstitialClosed;

    // Every handler `owner` added, to every event.
    void RemoveAll(const void* owner) {
        for (auto* event : {&rewardedVideoOpened, &rewardedVideoClosed, &rewardedVideoStarted,
                            &rewardedVideoEnded, &interstitialReady, &interstitialShowSucceeded,
                            &interstitialClicked, &interstitialOpened, &interstitialClosed}) {
            event->Remove(owner);
        }
        rewardedVideoAvailabilityChanged.Remove(owner);
        for (auto* event : {&rewardedVideoRewarded, &rewardedVideoShowFailed,
                            &interstitialLoadFailed, &interstitialShowFailed}) {
            event->Remove(owner);
        }
    }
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
    // imagePath may be empty. False when nothing could be shared (the desktop: the clipboard
    // refused the text).
    virtual bool Share(const std::string& subject, const std::string& text,
                       const std::string& imagePath) = 0;
    // True where there is no sheet and the text only goes to the clipboard (the desktop).
    virtual bool CopiesToClipboard() const { return false; }
};

// One skeleton: initialise, play a named animation on a track, advance and apply. Every
// platform uses our own runtime, which implements it (engine/skeleton/SkeletonAnimation.h).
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
