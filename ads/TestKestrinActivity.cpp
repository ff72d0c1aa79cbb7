/*
 * Plays the ad activity from timers alone: Call records each request, then starts a load, shows an
 * advert or queues a callback. Nothing moves until Tick, which runs the loads down, steps the
 * advert and then delivers what is due from the outbox. Rewarded videos have one load slot per
 * kind and interstitials share one, but a single advert serves both, so only one can be up at a
 * time.
 */
#include "ads/TestKestrinActivity.h"

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/time/Time.h"

namespace {

std::string FirstArgument(const std::vector<std::string>& args) {
    return args.empty() ? std::string() : args.front();
}

}  // namespace

TestKestrinActivity::TestKestrinActivity() : settings(engine::TestAdSettings::FromSettings()) {}

void TestKestrinActivity::Call(const std::string& method, const std::vector<std::string>& args) {
    calls.push_back({method, args, engine::Time::unscaledTime()});
    const std::string argument = FirstArgument(args);
    if (method == "start") {
        receiver_ = argument;
        // Equal delays keep their order in the outbox, so the three go out in one Tick, "InitOver"
        // first.
        Send(kInitSeconds, "InitOver");
        Send(kInitSeconds, "InitYouMengID", "desktop-test-id");
        Send(kInitSeconds, "InitYouMengChanel", "desktop");
    } else if (method == "RequestRewardVideo") {
        StartLoad(videos_[argument]);
    } else if (method == "ShowRewardVideo") {
        Show(videos_[argument], engine::AdvertKind::Video, "video " + argument);
    } else if (method == "RequestInterAd") {
        StartLoad(interstitial_);
    } else if (method == "ShowInterAd") {
        Show(interstitial_, engine::AdvertKind::Interstitial, "interstitial " + argument);
    } else {
        engine::Log::Warning("test Kestrin activity: no method " + method);
    }
}

bool TestKestrinActivity::CallBool(const std::string& method,
                                   const std::vector<std::string>& args) {
    calls.push_back({method, args, engine::Time::unscaledTime()});
    if (method == "IsVideoLoaded") {
        // Asking about a kind that was never requested adds an idle slot and answers false.
        return videos_[FirstArgument(args)].ready;
    }
    if (method == "IsInterLoaded") {
        return interstitial_.ready;
    }
    engine::Log::Warning("test Kestrin activity: no method " + method + " that answers");
    return false;
}

// A request while one is loading or ready changes nothing, so repeated requests do not restart the
// clock.
void TestKestrinActivity::StartLoad(Load& load) const {
    if (!load.ready && load.left < 0) {
        load.left = settings.loadSeconds;
    }
}

void TestKestrinActivity::Advance(Load& load, float seconds, bool filled) const {
    if (load.left < 0) {
        return;
    }
    load.left -= seconds;
    if (load.left <= 0) {
        // Back to the idle mark: a count of exactly 0 would otherwise end again on the next Tick.
        // A failed load is idle too, so a new request can retry it.
        load.left = -1;
        load.ready = filled && !settings.failLoad;
    }
}

void TestKestrinActivity::Show(Load& load, engine::AdvertKind kind, const std::string& what) {
    if (!load.ready || advert.showing()) {
        Send(0, "DebugAndroid", "no " + what + " loaded");
        return;
    }
    // Used up before the failure check, so a failed show also needs a new load.
    load.ready = false;
    if (settings.failShow) {
        Send(0, "DebugAndroid", what + " failed to show (ads_fail_show)");
        return;
    }
    engine::Log::Diagnostic(engine::LogLevel::Info, "test Kestrin activity: " + what + " shown");
    engine::TestAdvert::Outcome outcome;
    if (kind == engine::AdvertKind::Video) {
        // Queued rather than sent, so the reward too leaves from Tick's delivery loop.
        outcome.paid = [this] { Send(0, "OnRewardedVideoReceivedRewardEvent"); };
    }
    advert.Start(kind, settings, std::move(outcome));
}

void TestKestrinActivity::Send(float delay, std::string method, std::string argument) {
    outbox_.push_back({delay, std::move(method), std::move(argument)});
}

void TestKestrinActivity::Tick(float realSeconds) {
    for (auto& [kind, load] : videos_) {
        Advance(load, realSeconds, settings.fillVideo);
    }
    Advance(interstitial_, realSeconds, settings.fillInterstitial);
    advert.Tick(realSeconds);
    // Callbacks may call back in (and add to the outbox): deliver from a copy.
    std::vector<Callback> due;
    for (auto it = outbox_.begin(); it != outbox_.end();) {
        it->left -= realSeconds;
        if (it->left <= 0) {
            due.push_back(std::move(*it));
            it = outbox_.erase(it);
        } else {
            ++it;
        }
    }
    // What a callback queues waits for the next Tick. Before "start" names a receiver, due
    // callbacks are dropped, not kept.
    for (const Callback& callback : due) {
        if (!receiver_.empty()) {
            engine::SendMessage(receiver_, callback.method, callback.argument);
        }
    }
}
