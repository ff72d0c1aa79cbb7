#pragma once
// The bridge to the Kestrin ad code inside the Android activity, used for the red-envelope
// videos of the Chinese edition. Every call goes by name to the current activity; the activity
// answers by method name to this component's object (ReceiveMessage). A paid video is
// announced on the event bus by the pending reward kind of AdManager (revive, refresh, open an
// envelope; a cash-keeping video is not announced by this bridge). Survives scene loads.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"

class KestrinManager : public engine::Behaviour<KestrinManager>, public engine::MessageReceiver {
public:
    static inline engine::Ref<KestrinManager> instance;

    static constexpr float kSecondRequest = 1.5f;  // game time after InitOver
    static constexpr float kThirdRequest = 3;
    static constexpr float kRequestWindow = 5;  // the follow-up requests end after this
    static constexpr float kLoadAllGap = 1.5f;  // between the kinds of LoadAllAd

    engine::AndroidActivity* _kestrinAdManager = nullptr;  // the current activity, at Start
    bool _isInitOver = false;
    bool canRequest = false;  // the follow-up requests after InitOver are running
    bool two = true;          // the 1.5 s request is still due
    bool three = true;        // the 3 s request is still due
    float time1 = 0;          // game time since InitOver, while canRequest
    std::string youumengId;
    std::string _fullID = "0";

    void Awake() override;   // registers; kept across scene loads
    void Start() override;   // "start" with this object's name
    void Update() override;  // the follow-up requests

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

    // The callbacks of the activity.
    void InitOver();
    void InitYouMengID(const std::string& str);
    void InitYouMengChanel(const std::string& str);
    void DebugAndroid(const std::string& str);
    void OnRewardedVideoReceivedRewardEvent();

    void ShowVideo();
    void LoadVideo();
    bool IsVideoReady();  // logs, and asks the activity for the pending kind
    bool IsFullReady();
    void ShowInterstitial(const std::string& id);
    void LoadInterstitial();
    void LoadAllAd();
    static std::string ConvertAdType(int id) { return std::to_string(id); }

private:
    void Call(const std::string& method, const std::string& argument);
    bool Ask(const std::string& method, const std::string& argument);
    std::string PendingKind() const;
    engine::Routine LoadAll();
};
