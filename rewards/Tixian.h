#pragma once
// The cash-out screen: the cash balance and the stars, a cash tab and a gift tab, and a redeem
// button that only explains how redeeming works. Its texts are refreshed every time it is shown.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class Tixian : public engine::Behaviour<Tixian> {
public:
    static constexpr float kTipSeconds = 3;
    static constexpr float kDimTabAlpha = 82.0f / 255.0f;
    static constexpr int kCashTab = 1;  // ClickBtn's tabs
    static constexpr int kGiftTab = 0;

    engine::Ref<engine::Text> xianjinTxt;           // the cash balance
    engine::Ref<engine::Text> tokenTxt;             // the star count
    engine::Ref<engine::GameObject> tip;            // the redeem tip
    engine::Ref<engine::Text> XianJinBtn, GiftBtn;  // the two tabs' labels

    void Update() override;

    void OnRedeemBtnClick();
    void ClickBtn(int i);
    void ClickTiXianBtn() {}  // the cash-out and exchange buttons have no action
    void ClickDuiHuanBtn() {}

private:
    void ShowTotals();
    int lastFrame_ = -2;  // the last frame this screen was drawn in
};
