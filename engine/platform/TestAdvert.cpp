/*
 * Runs one pretend advert from Start to its close. Tick adds up real time; at full length a video
 * pays and the advert becomes closable, after which the player closes it or it closes itself. The
 * outcome's callbacks tell the network what happened, payment before closing. A process-wide
 * pointer names the advert on screen, so that input can be routed to it.
 */
#include "engine/platform/TestAdvert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

// Does not own the advert; null while none is on screen.
TestAdvert*& Current() {
    static TestAdvert* current = nullptr;
    return current;
}

}  // namespace

TestAdSettings TestAdSettings::FromSettings() {
    TestAdSettings settings;
    const std::string fill = Settings::Get("ads_fill", "both");
    if (fill == "none" || fill == "interstitial" || fill == "video" || fill == "both") {
        settings.fillVideo = fill == "video" || fill == "both";
        settings.fillInterstitial = fill == "interstitial" || fill == "both";
    } else {
        Log::Warning("settings: ads_fill is none, interstitial, video or both; using both");
    }
    // A negative time must not get through: FakeAdMediation reads a countdown below 0 as no load,
    // so the load would never end.
    settings.loadSeconds = std::max(0.0f, Settings::GetFloat("ads_load_seconds", 1));
    settings.failLoad = Settings::GetBool("ads_fail_load", false);
    settings.failShow = Settings::GetBool("ads_fail_show", false);
    settings.closeEarly = Settings::GetBool("ads_close_early", false);
    settings.neverClose = Settings::GetBool("ads_never_close", false);
    settings.noCloseEvent = Settings::GetBool("ads_no_close_event", false);
    return settings;
}

float TestAdSettings::DesktopAdvertSeconds() {
    const float seconds = Settings::GetFloat("ads_test_seconds", 5);
    if (!(seconds >= MIN_DESKTOP_SECONDS)) {
        char shortest[16];
        std::snprintf(shortest, sizeof shortest, "%g", MIN_DESKTOP_SECONDS);
        Log::Warning("settings: ads_test_seconds is " + Settings::Get("ads_test_seconds", "") +
                     ", shorter than a test advert can be; adverts run " + shortest + " s");
        return MIN_DESKTOP_SECONDS;
    }
    return seconds;
}

// Keeps OnScreen from returning a destroyed advert, for instance when the fakes are reset in
// mid-advert. The outcome is not run.
TestAdvert::~TestAdvert() {
    if (Current() == this) {
        Current() = nullptr;
    }
}

TestAdvert* TestAdvert::OnScreen() {
    return Current();
}

void TestAdvert::TakeInput() {
    TestAdvert* advert = OnScreen();
    if (advert == nullptr) {
        return;
    }
    // Escape is read before TakeFrame; closing comes last because its callbacks may run game code.
    const bool back = Input::GetKeyDown(KeyCode::Escape);
    Input::TakeFrame();
    if (back) {
        advert->PlayerCloses();
    }
}

// Starting over a running advert drops the earlier outcome unrun, so callers check showing()
// first.
void TestAdvert::Start(AdvertKind kind, const TestAdSettings& settings, Outcome outcome) {
    showing_ = true;
    kind_ = kind;
    settings_ = settings;
    outcome_ = std::move(outcome);
    elapsed_ = 0;
    paid_ = false;
    // Below 0 the player cannot close the advert yet; from 0 up it counts the seconds since
    // closing became possible.
    closableFor_ = -1;
    Current() = this;
}

void TestAdvert::Tick(float realSeconds) {
    // A negative length stops the clock: the advert stays until Finish or Dismiss ends it.
    if (!showing_ || settings_.advertSeconds < 0) {
        return;
    }
    elapsed_ += realSeconds;
    const float length = settings_.advertSeconds;
    if (closableFor_ >= 0) {
        closableFor_ += realSeconds;
        if (closableFor_ >= kSelfCloseSeconds && !settings_.neverClose) {
            Close();
        }
        return;
    }
    // A 5 s advert closes at the first tick that reaches 2.5 s, unpaid. neverClose takes
    // precedence.
    if (settings_.closeEarly && !settings_.neverClose && elapsed_ >= length / 2) {
        Close();
        return;
    }
    if (elapsed_ >= length) {
        if (!settings_.neverClose) {
            Pay();
        }
        // Set under neverClose too, so the player can still get rid of a hung advert.
        closableFor_ = 0;
    }
}

void TestAdvert::PlayerCloses() {
    if (closableFor_ >= 0) {
        Dismiss();
    }
}

// Does not wait for the advert to become closable; PlayerCloses makes that check.
void TestAdvert::Dismiss() {
    if (!showing_) {
        return;
    }
    if (settings_.neverClose) {
        Hide();  // the network stays silent, as a hung advert leaves it
        return;
    }
    Close();
}

void TestAdvert::Hide() {
    showing_ = false;
    if (Current() == this) {
        Current() = nullptr;
    }
}

// Ends the advert at once, even under neverClose. Passing false does not take back a payment
// already made.
void TestAdvert::Finish(bool paid) {
    if (!showing_) {
        return;
    }
    if (paid) {
        Pay();
    }
    Close();
}

void TestAdvert::Pay() {
    if (paid_ || kind_ != AdvertKind::Video) {
        return;
    }
    // Set before the callback, so a nested call cannot pay twice.
    paid_ = true;
    if (outcome_.paid) {
        outcome_.paid();
    }
}

void TestAdvert::Close() {
    Hide();
    // Taken out first: the outcome may start the next advert on this one.
    Outcome outcome = std::move(outcome_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly, and before
    // the callback, which may store a new outcome.
    outcome_ = {};
    if (outcome.closed) {
        outcome.closed();
    }
}

AdvertView TestAdvert::View() const {
    AdvertView view;
    view.visible = showing_;
    view.kind = kind_;
    const float length = settings_.advertSeconds;
    if (length > 0) {
        // Elapsed time runs on past the length while the advert waits to be closed, hence the
        // clamp. At 1.2 s of 5 the progress is 0.24, and the 3.8 s left show as 4.
        view.progress = std::clamp(elapsed_ / length, 0.0f, 1.0f);
        view.secondsLeft = static_cast<int>(std::ceil(std::max(0.0f, length - elapsed_)));
    } else {
        view.progress = 1;
    }
    view.closable = closableFor_ >= 0;
    view.paid = paid_;
    return view;
}

}  // namespace engine
