/*
 * Keeps the cash-out screen's two totals current by noticing, from the frame counter, when its
 * updates resume after a gap. It also dims the tab that is not chosen and shows a tip that hides
 * itself after three seconds.
 */
#include "rewards/Tixian.h"

#include <string>

#include "board/PlayControl.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "rewards/Cash.h"

void Tixian::Update() {
    // Update runs every frame while the screen is shown, so a gap since the last call means it
    // has just been opened again.
    if (engine::Time::frameCount() != lastFrame_ + 1) {
        ShowTotals();
    }
    // lastFrame_ starts at -2, so the very first call counts as a gap even in frame 0: 0 is not -2
    // + 1.
    lastFrame_ = engine::Time::frameCount();
}

void Tixian::ShowTotals() {
    const PlayControl* manager = PlayControl::Current();
    if (!manager) {
        return;
    }
    if (xianjinTxt) {
        xianjinTxt->text = Cash::BalanceText(manager->CashBalance());
    }
    if (tokenTxt) {
        tokenTxt->text = " " + std::to_string(manager->Stars());
    }
}

void Tixian::OnRedeemBtnClick() {
    if (!tip) {
        return;
    }
    tip->SetActive(true);
    // The delayed call tests its own reference, as the tip may be gone by then.
    engine::Ref<engine::GameObject> shown = tip;
    engine::Tween::DelayedCall(kTipSeconds, [shown] {
        if (shown) {
            shown->SetActive(false);
        }
    });
}

void Tixian::ClickBtn(int i) {
    const engine::Color dim{1, 1, 1, kDimTabAlpha};
    const engine::Color bright = engine::Color::White();
    if (GiftBtn) {
        GiftBtn->color = i == kCashTab ? dim : bright;
    }
    if (XianJinBtn) {
        XianJinBtn->color = i == kCashTab ? bright : dim;
    }
}
