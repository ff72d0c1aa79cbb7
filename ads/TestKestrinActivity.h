#pragma once
// The desktop stand-in for the Android activity's Kestrin ad code: it answers the bridge's
// methods by name ("start", "RequestRewardVideo", "IsVideoLoaded", "ShowRewardVideo",
// "RequestInterAd", "IsInterLoaded", "ShowInterAd") and sends its callbacks by method name to
// the object named in "start" ("InitOver", "InitYouMengID", "InitYouMengChanel",
// "DebugAndroid", "OnRewardedVideoReceivedRewardEvent"), always from Tick on the main thread,
// never from inside a call. Loads, adverts and faults follow the same TestAdSettings as the
// test ad network.

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/TestAdvert.h"

struct ActivityCall {
    std::string method;
    std::vector<std::string> args;
    double time = 0;  // real seconds since boot
};

class TestKestrinActivity : public engine::AndroidActivity {
public:
    static constexpr float kInitSeconds = 0.5f;  // from "start" to "InitOver"

    TestKestrinActivity();
    void Call(const std::string& method, const std::vector<std::string>& args) override;
    bool CallBool(const std::string& method, const std::vector<std::string>& args) override;

    // Advances loads and the advert, then sends the callbacks that are due.
    void Tick(float realSeconds) override;

    engine::TestAdSettings settings;
    engine::TestAdvert advert;
    std::vector<ActivityCall> calls;  // every call, in order

private:
    struct Load {
        float left = -1;  // seconds until it ends; below 0: not loading
        bool ready = false;
    };
    struct Callback {
        float left;
        std::string method, argument;
    };
    void Send(float delay, std::string method, std::string argument = "");
    void Advance(Load& load, float seconds, bool filled) const;
    void StartLoad(Load& load) const;
    void Show(Load& load, engine::AdvertKind kind, const std::string& what);

    std::string receiver_;                // the object named in "start"
    std::map<std::string, Load> videos_;  // by reward kind
    Load interstitial_;
    std::vector<Callback> outbox_;
};
