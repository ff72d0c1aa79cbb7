#include "play/TimeCount.h"
#include "infra/SceneInstance.h"

#include <cstdio>

void TimeCount::Awake() {
    RegisterSceneInstance(instance, *this);
}

void TimeCount::SetActive(bool isActive, float seconds) {
    if (frame) {
        frame->SetActive(isActive);
    }
    if (!isActive) {
        return;
    }
    countTimeLeft = seconds;
    ShowTime();
}

void TimeCount::PauseTime(bool /*isPause*/) {}

void TimeCount::ShowTime() {
    if (txtTime) {
        // The general number format: whole seconds without decimals ("120", "7").
        char digits[32];
        std::snprintf(digits, sizeof digits, "%g", countTimeLeft);
        txtTime->text = digits;
    }
    if (sprRender) {
        const float share = maxTime > 0 ? countTimeLeft / maxTime : 0;
        const float width = share * kBarWidth;
        sprRender->size = {width, kBarHeight};
        // The bar shrinks toward its left end.
        sprRender->transform().localPosition.x = (width - kBarWidth) / 2;
    }
}
