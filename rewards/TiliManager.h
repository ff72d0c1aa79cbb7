#pragma once
// Stamina (rules in rewards/Stamina.h): a counter up to 100 kept in the engine's store, refilled
// by one point every 30 minutes of running time, with a label of the time left until it is full.
// Running out opens a panel that freezes the game and offers a rewarded video worth 100 points.
//
// The stamina is read from and written to the store at every use (never cached, never clamped
// on write), so whatever changes it elsewhere is seen at once.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "infra/SceneInstance.h"
#include "rewards/Stamina.h"

class TiliManager : public engine::Behaviour<TiliManager> {
public:
    static constexpr int32_t kFull = Stamina::kFull;
    static constexpr float kBarSeconds = 3;  // how long a change shows the bar
    static constexpr const char* KEY_TILI = "tili";
    static constexpr const char* KEY_TEMP_TIME = "tempTime";

    static inline engine::Ref<TiliManager> instance;

    float tempTime = 0;  // running seconds toward the next point
    float showTimer = 0;
    bool startTimer = false;

    // Found under this component's object when it starts.
    engine::Ref<engine::GameObject> tiliSlider;    // the bar, shown for a while after a change
    engine::Ref<engine::Text> leftTime_text;       // "tiliSlider/Text": time until full
    engine::Ref<engine::Image> tiliValue;          // "value" under the bar: its fill
    engine::Ref<engine::GameObject> watchrvpanel;  // "rvgettitli": the out-of-stamina panel
    engine::Ref<engine::Button> rvpanelClose_btn;  // "close" under the panel
    engine::Ref<engine::Button> watchRv_btn;       // "watch rv" under the panel

    static int32_t tili();
    static void tili(int32_t value);

    void Awake() override { RegisterSceneInstance(instance, *this); }
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;  // the running time reaches the file

    void AddTili(int32_t num);
    void ShowRVgetTili();
    bool IsRVgetTiliShown() const { return watchrvpanel && watchrvpanel->activeInHierarchy(); }
    // The panel's close: hides it and lets time run again.
    void ClosePanel();
    void SaveTime();

private:
    engine::Routine HideBarWhenShown();
    void WatchVideo();
};
