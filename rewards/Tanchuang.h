#pragma once
// The red-envelope popup that the header's envelope button and a cleared envelope item open.
// It grows in from half size; its collect button offers a reward for a rewarded video (the
// notice banner, and a level pass reported), its no-thanks button declines and is followed by
// an interstitial. The envelope panel (HongBao)
// sits inside it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class Tanchuang : public engine::Behaviour<Tanchuang> {
public:
    static inline engine::Ref<Tanchuang> instance;  // registered as it starts

    static constexpr float kHiddenScale = 0.5f;
    static constexpr float kGrowthPerSecond = 0.5f * 6;         // scale units, scaled time
    static constexpr const char* kRewardLevelType = "by_step";  // reported for a collect

    engine::Ref<engine::Button> collect, nothank;
    engine::Ref<engine::GameObject> tc;  // the popup's panel

    void Start() override;   // registers and binds the two buttons
    void Update() override;  // the growth while opening

    void ShowTC();
    void HideTC();
    bool IsShown() const;

    void Collect();
    void NoThank();
};
