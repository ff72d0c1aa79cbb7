/*
 * Desktop backends for ads, social, review and sharing, with the slots through which the game
 * reaches them. Ad loads are countdowns that Tick runs down; their end sets the ready flags and
 * sends the events. A show call uses up the loaded advert and starts the TestAdvert that both
 * kinds share, whose callbacks later become reward and close events. The other fakes answer inside
 * the call itself. All four are built together on first use and replaced together by
 * ResetFakeSdks.
 */
#include "engine/platform/SdkFakes.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/ReviewDialog.h"
#include "engine/platform/Settings.h"

namespace engine {

// Settings are copied once, at construction, so settings files must be loaded before the first use
// of the fakes; later changes go through `settings`.
FakeAdMediation::FakeAdMediation() : settings(TestAdSettings::FromSettings()) {}

void FakeAdMediation::Init(const std::string& key) {
    appKeys.push_back(key);
    calls.push_back("Init");
    if (!videoReady) {
        StartVideoLoad();
    }
}

void FakeAdMediation::SetAdaptersDebug(bool enabled) {
    calls.push_back(enabled ? "SetAdaptersDebug(true)" : "SetAdaptersDebug(false)");
}

// A request during a running load joins it: the countdown is not restarted and one event answers
// both.
void FakeAdMediation::LoadInterstitial() {
    calls.push_back("LoadInterstitial");
    if (interstitialLoadLeft_ < 0) {
        interstitialLoadLeft_ = settings.loadSeconds;
    }
}

void FakeAdMediation::StartVideoLoad() {
    if (videoLoadLeft_ < 0) {
        videoLoadLeft_ = settings.loadSeconds;
    }
}

void FakeAdMediation::Tick(float realSeconds) {
    // A load that takes no time still answers in a later frame, as a real network does.
    if (videoLoadLeft_ >= 0) {
        // With a 1 s load and ticks of 0.4 s the counter goes 0.6, 0.2, -0.2, so the third tick
        // ends the load.
        videoLoadLeft_ -= realSeconds;
        if (videoLoadLeft_ <= 0) {
            EndVideoLoad();
        }
    }
    if (interstitialLoadLeft_ >= 0) {
        interstitialLoadLeft_ -= realSeconds;
        if (interstitialLoadLeft_ <= 0) {
            EndInterstitialLoad();
        }
    }
    // Runs after the countdowns, so a video load started by the advert closing in this tick begins
    // to count in the next one.
    advert.Tick(realSeconds);
}

void FakeAdMediation::EndVideoLoad() {
    videoLoadLeft_ = -1;
    const bool filled = settings.fillVideo && !settings.failLoad;
    // Only a change is reported: a load that brings no video while none was available ends without
    // an event.
    if (filled != videoReady) {
        videoReady = filled;
        events.rewardedVideoAvailabilityChanged(filled);
    }
}

void FakeAdMediation::EndInterstitialLoad() {
    // Cleared before the events go out; otherwise a handler that retries with LoadInterstitial
    // would have its new countdown wiped.
    interstitialLoadLeft_ = -1;
    if (settings.failLoad) {
        events.interstitialLoadFailed("test ad network: load failed (ads_fail_load)");
    } else if (!settings.fillInterstitial) {
        events.interstitialLoadFailed("test ad network: no fill");
    } else {
        interstitialReady = true;
        events.interstitialReady();
    }
}

void FakeAdMediation::ShowInterstitial() {
    calls.push_back("ShowInterstitial");
    // An advert of either kind on screen blocks the show, and the loaded interstitial is kept for
    // a later call.
    if (!interstitialReady || advert.showing()) {
        events.interstitialShowFailed("test ad network: no interstitial loaded");
        return;
    }
    // Used up even when the show then fails; unlike a video, the next one has to be asked for.
    interstitialReady = false;
    if (settings.failShow) {
        events.interstitialShowFailed("test ad network: show failed (ads_fail_show)");
        return;
    }
    Log::Diagnostic(LogLevel::Info, "test ad network: interstitial shown");
    // The first callback, for payment, stays empty: an interstitial pays nothing.
    advert.Start(AdvertKind::Interstitial, settings, {{}, [this] {
                                                          if (!settings.noCloseEvent) {
                                                              events.interstitialClosed();
                                                          }
                                                      }});
    events.interstitialOpened();
    events.interstitialShowSucceeded();
}

void FakeAdMediation::CloseInterstitial() {
    if (advert.showing() && advert.kind() == AdvertKind::Interstitial) {
        advert.Finish(false);
    }
}

void FakeAdMediation::ShowRewardedVideo() {
    calls.push_back("ShowRewardedVideo");
    if (!videoReady || advert.showing()) {
        events.rewardedVideoShowFailed("test ad network: no video available");
        return;
    }
    // The video is used up whether it plays or not; the next one loads.
    videoReady = false;
    // Subscribers hear that the video is gone before they hear whether the show opened or failed.
    events.rewardedVideoAvailabilityChanged(false);
    if (settings.failShow) {
        // No advert starts on this path, so no close callback would begin the next load.
        StartVideoLoad();
        events.rewardedVideoShowFailed("test ad network: show failed (ads_fail_show)");
        return;
    }
    Log::Diagnostic(LogLevel::Info, "test ad network: rewarded video shown");
    advert.Start(AdvertKind::Video, settings,
                 {[this] {
                      // Runs at most once per advert, when the full length has run or by
                      // FinishVideo(true), and before the close event. A video closed early sends
                      // neither event.
                      events.rewardedVideoEnded();
                      events.rewardedVideoRewarded("DefaultRewardedVideo");
                  },
                  [this] {
                      // Outside the check below, so the next video loads even when the close event
                      // is held back.
                      StartVideoLoad();
                      if (!settings.noCloseEvent) {
                          events.rewardedVideoClosed();
                      }
                  }});
    events.rewardedVideoOpened();
    events.rewardedVideoStarted();
}

void FakeAdMediation::FinishVideo(bool rewarded) {
    if (advert.showing() && advert.kind() == AdvertKind::Video) {
        advert.Finish(rewarded);
    }
}

void FakeAdMediation::OnApplicationPause(bool paused) {
    calls.push_back(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
}

void FakeSocialSdk::Init(const std::string& id, std::function<void()> done) {
    appId = id;
    // Set before the callback, which may already ask IsInitialized.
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
    // Counts launches whatever `available` says; only the request looks at that flag.
    ++launches;
    ShowReviewDialog(prompt, art, std::move(done));
}

bool FakeShareSheet::Share(const std::string& subject, const std::string& text,
                           const std::string& imagePath) {
    // A refused share is neither recorded nor logged, so `shared` holds just what went through.
    if (refuses) {
        return false;
    }
    shared.push_back({subject, text, imagePath});
    Log::Diagnostic(LogLevel::Info, "share: " + subject + " | " + text +
                                        (imagePath.empty() ? "" : " | " + imagePath));
    return true;
}

namespace {
std::unique_ptr<FakeSdks>& Fakes() {
    static std::unique_ptr<FakeSdks> fakes;
    return fakes;
}

// The slots do not own what they point to; by default that is the set held by Fakes().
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

// The old set is destroyed here, with its event subscribers and recorded calls. Pointers taken
// from it are invalid afterwards, and subscribers must add themselves again.
void ResetFakeSdks() {
    Fakes() = std::make_unique<FakeSdks>();
    Slots() = {&Fakes()->ads, &Fakes()->social, &Fakes()->review, &Fakes()->share};
}

// An empty `ads` slot means nothing is installed yet. A backend that writes through the returned
// reference replaces the fakes slot by slot; slots it leaves alone keep theirs.
Sdks& InstalledSdks() {
    if (!Slots().ads) {
        ResetFakeSdks();
    }
    return Slots();
}

}  // namespace engine
