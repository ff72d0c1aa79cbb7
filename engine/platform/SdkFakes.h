#pragma once
// Our own implementations of the SDK seams for desktop and tests. They do what a real SDK would
// visibly do (answer, report events) and record the calls, so every path can be driven by a
// test.

#include <string>
#include <vector>

#include "engine/platform/ReviewDialog.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/TestAdvert.h"

namespace engine {

// The desktop test ad network: loads take time, a shown advert runs full-screen in the window
// (TestAdvert) and a video pays out once it has run its length. What it has and how it fails
// come from TestAdSettings. Rewarded videos load by themselves after Init and after each show,
// as a mediation SDK's do; interstitials load when asked. Events are sent from Tick (once a
// frame) or from the show call itself, never from another thread.
class FakeAdMediation : public AdMediation {
public:
    FakeAdMediation();
    void Init(const std::string& appKey) override;
    void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
    void SetAdaptersDebug(bool enabled) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return videoReady; }
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;

    // Advances loads and the advert on screen by real time.
    void Tick(float realSeconds);
    // By hand (tests): end the video on screen, paid or closed early; close the interstitial.
    void FinishVideo(bool rewarded);
    void CloseInterstitial();
    bool showing() const { return advert.showing(); }

    TestAdSettings settings;
    bool videoReady = false;
    bool interstitialReady = false;
    TestAdvert advert;
    std::vector<std::string> appKeys;  // of every Init, in order
    std::vector<std::string> calls;

private:
    // A load under way: seconds left, or below 0 when none.
    float videoLoadLeft_ = -1;
    float interstitialLoadLeft_ = -1;
    void StartVideoLoad();
    void EndVideoLoad();
    void EndInterstitialLoad();
};

// The desktop social stand-in: initialises at once; a deferred app link is delivered only when
// the application set one (`deferredLink`), as a real SDK has none for a fresh desktop.
class FakeSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(const std::string& appId, std::function<void()> done) override;
    void ActivateApp() override { ++activations; }
    void FetchDeferredAppLink(
        std::function<void(const std::string& url, const std::string& error)> done) override;

    bool initialized = false;
    std::string appId;
    int activations = 0;
    std::string deferredLink;
};

// The desktop review stand-in: the request succeeds while `available`; the launched flow is a
// small dialog (ReviewDialog.h) that ends when the player closes it.
class FakeReviewFlow : public ReviewFlow {
public:
    void RequestReviewFlow(std::function<void(bool ok, const std::string& error)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;
    bool available = true;
    int launches = 0;
    std::string prompt;     // the dialog's text: the application's own
    ReviewDialogArt art{};  // and its pictures
};

struct SharedItem {
    std::string subject, text, imagePath;
};

class FakeShareSheet : public ShareSheet {
public:
    bool Share(const std::string& subject, const std::string& text,
               const std::string& imagePath) override;
    bool CopiesToClipboard() const override { return copiesToClipboard; }
    std::vector<SharedItem> shared;
    bool copiesToClipboard = false;  // true: a desktop's stand-in, which shows the copied tip
    bool refuses = false;            // true: nothing can be shared (a clipboard that refuses)
};

// The fakes installed by default; tests reach them to steer and read them.
struct FakeSdks {
    FakeAdMediation ads;
    FakeSocialSdk social;
    FakeReviewFlow review;
    FakeShareSheet share;
};
FakeSdks& DefaultFakeSdks();
void ResetFakeSdks();  // fresh fakes, installed (tests)

}  // namespace engine
