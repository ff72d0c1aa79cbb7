/*
 * Passes ad requests by method name to the Android activity and turns its messages back into game
 * events. Start fetches the activity and announces this object; the activity's InitOver message
 * then sets _isInitOver, which IsVideoReady, LoadVideo, IsFullReady and LoadInterstitial check
 * before they call out. The same message starts a short series of follow-up requests that Update
 * sends. Video requests carry the reward kind as text, and the payout reads the kind again from
 * AdManager.
 */
#include "ads/KestrinManager.h"

#include <utility>

#include "ads/AdManager.h"
#include "board/PlayControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "infra/ComEventCenter.h"
#include "infra/SceneInstance.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The kinds go to the activity as decimal text: here "0" for the first and "2" for the third.
const std::string kFirstKind = KestrinManager::ConvertAdType(AdManager::REWARD_REVIVE);
const std::string kThirdKind = KestrinManager::ConvertAdType(AdManager::REWARD_OPEN_ENVELOPE);

}  // namespace

void KestrinManager::Awake() {
    RegisterKeptAcrossLoads(instance, *this);
}

void KestrinManager::Start() {
    _kestrinAdManager = engine::Platform().CurrentActivity();
    Call("start", gameObject().name);
    engine::Log::Diagnostic(engine::LogLevel::Error,
                            "start完成!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void KestrinManager::Call(const std::string& method, const std::string& argument) {
    // Without an activity the call is logged and skipped, so callers need no check of their own.
    // This also holds for calls made before Start has stored the activity.
    if (_kestrinAdManager == nullptr) {
        engine::Log::Warning("KestrinManager: no Android activity; " + method + " skipped");
        return;
    }
    // An empty argument means a call with no parameters at all, not one with an empty string;
    // LoadInterstitial relies on this. Ask, in contrast, passes its argument whatever it holds.
    _kestrinAdManager->Call(
        method, argument.empty() ? std::vector<std::string>{} : std::vector<std::string>{argument});
}

bool KestrinManager::Ask(const std::string& method, const std::string& argument) {
    if (_kestrinAdManager == nullptr) {
        engine::Log::Warning("KestrinManager: no Android activity; " + method + " answers false");
        return false;
    }
    return _kestrinAdManager->CallBool(method, {argument});
}

std::string KestrinManager::PendingKind() const {
    // Falls back to the revive kind when no AdManager exists, so the activity is always given a
    // valid kind.
    return ConvertAdType(AdManager::Instance ? AdManager::Instance->WhitchAd
                                             : AdManager::REWARD_REVIVE);
}

void KestrinManager::Update() {
    if (!canRequest) {
        return;
    }
    time1 += engine::Time::deltaTime();
    // One branch runs per frame, in this order. Normally "0" is requested at 1.5 s, "2" at 3 s,
    // and the window closes after 5 s. If a long frame takes time1 from 1 to 6, the two requests
    // and the closing fall on three successive frames, so neither request is lost.
    if (time1 >= kSecondRequest && two) {
        two = false;
        Call("RequestRewardVideo", kFirstKind);
    } else if (time1 >= kThirdRequest && three) {
        three = false;
        Call("RequestRewardVideo", kThirdKind);
    } else if (time1 > kRequestWindow) {
        canRequest = false;
    }
}

// Names are matched exactly, and an unknown one returns false with nothing done. The argument is
// ignored for the two messages that carry no data.
bool KestrinManager::ReceiveMessage(const std::string& method, const std::string& argument) {
    if (method == "InitOver") {
        InitOver();
    } else if (method == "InitYouMengID") {
        InitYouMengID(argument);
    } else if (method == "InitYouMengChanel") {
        InitYouMengChanel(argument);
    } else if (method == "DebugAndroid") {
        DebugAndroid(argument);
    } else if (method == "OnRewardedVideoReceivedRewardEvent") {
        OnRewardedVideoReceivedRewardEvent();
    } else {
        return false;
    }
    return true;
}

void KestrinManager::InitOver() {
    _isInitOver = true;
    // The first kind is requested at once and again by Update 1.5 s later. Setting canRequest is
    // what lets Update begin counting.
    Call("RequestRewardVideo", kFirstKind);
    canRequest = true;
    engine::Log::Diagnostic(engine::LogLevel::Error,
                            "InitOver完成!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void KestrinManager::InitYouMengID(const std::string& str) {
    youumengId = str;
    engine::Log::Diagnostic(engine::LogLevel::Error,
                            "InitYouMengID!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!" + str);
}

void KestrinManager::InitYouMengChanel(const std::string& str) {
    engine::Log::Diagnostic(engine::LogLevel::Error,
                            "InitYouMengChanel!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!" + str);
}

void KestrinManager::DebugAndroid(const std::string& str) {
    // This engine's log is always on: nothing to switch.
    engine::Log::Diagnostic(engine::LogLevel::Error, "Kestrin" + str);
}

void KestrinManager::OnRewardedVideoReceivedRewardEvent() {
    // The kind is read when the video pays, not when it was shown, so WhitchAd has to stay
    // unchanged while a video is up or the wrong reward is announced.
    const std::int32_t kind =
        AdManager::Instance ? AdManager::Instance->WhitchAd : AdManager::REWARD_REVIVE;
    engine::Log::Diagnostic(engine::LogLevel::Error, "当前广告的回调为：" + std::to_string(kind));
    if (kind == AdManager::REWARD_SAVE_DOLLAR) {
        return;  // keeping cash goes through the mediation wrapper only
    }
    const auto reward = AdManager::RewardEventOf(kind);
    if (!reward) {
        return;
    }
    try {
        // A failure in the event centre is caught and logged here, so it does not travel back into
        // the message call from the activity.
        ComEventCenter::Broadcast(*reward);
    } catch (const EventCenterException& failure) {
        engine::Log::Error(std::string("KestrinManager: reward not announced: ") + failure.what());
    }
}

bool KestrinManager::IsVideoReady() {
    if (!_isInitOver) {
        engine::Log::Diagnostic(engine::LogLevel::Error, "返回广告加载Kestrin，initOver——False");
        return false;
    }
    engine::Log::Diagnostic(engine::LogLevel::Error, "返回广告加载Kestrin，initOver——True");
    return Ask("IsVideoLoaded", PendingKind());
}

void KestrinManager::ShowVideo() {
    engine::Log::Diagnostic(
        engine::LogLevel::Error,
        std::string("ShowVideo进入!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!IsVideoReady!!!!!") +
            TrueFalse(IsVideoReady()));
    if (!IsVideoReady()) {
        return;
    }
    // Reached only when a video is ready, so a refused show leaves the PlayControl untouched.
    // Having no PlayControl does not prevent the show.
    if (PlayControl* manager = PlayControl::Current()) {
        manager->TakeNewUser();
    }
    Call("ShowRewardVideo", PendingKind());
}

void KestrinManager::LoadVideo() {
    engine::Log::Diagnostic(
        engine::LogLevel::Error,
        std::string("LoadVideo进入!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!_isInitOver!!!!!") +
            TrueFalse(_isInitOver));
    if (_isInitOver) {
        Call("RequestRewardVideo", PendingKind());
    }
}

bool KestrinManager::IsFullReady() {
    if (!_isInitOver) {
        engine::Log::Diagnostic(engine::LogLevel::Error, "Kestrin，initOver——False");
        return false;
    }
    return Ask("IsInterLoaded", _fullID);
}

void KestrinManager::ShowInterstitial(const std::string& id) {
    // Stored before the check because IsFullReady asks about _fullID, not about a parameter. The
    // id stays set for later checks, even if this show is refused.
    _fullID = id;
    if (IsFullReady()) {
        Call("ShowInterAd", id);
    }
}

void KestrinManager::LoadInterstitial() {
    if (_isInitOver) {
        Call("RequestInterAd", "");
    }
}

void KestrinManager::LoadAllAd() {
    StartCoroutine(LoadAll());
}

engine::Routine KestrinManager::LoadAll() {
    // With a gap of 1.5 s the three requests go out at 0, 1.5 and 3 s. The cash-keeping kind is
    // not in the list, in line with the payout above, which does not announce it.
    for (std::int32_t kind :
         {AdManager::REWARD_REVIVE, AdManager::REWARD_REFRESH, AdManager::REWARD_OPEN_ENVELOPE}) {
        Call("RequestRewardVideo", ConvertAdType(kind));
        co_await engine::WaitForSeconds(kLoadAllGap);
    }
}
