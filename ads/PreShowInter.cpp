#include "ads/PreShowInter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "infra/SceneInstance.h"

void PreShowInter::Awake() {
    RegisterSceneInstance(instance, *this);
}

void PreShowInter::OnDestroy() {
    if (counting_) {
        engine::Input::HoldGameInput(false);
    }
}

void PreShowInter::PreShow(std::function<void()> action) {
    // A second request while one counts is dropped: its interstitial is the one already coming.
    if (counting_) {
        return;
    }
    counting_ = true;
    engine::Input::HoldGameInput(true);
    CDnum = kCountdownSeconds;
    Show(CDnum);
    if (preShowPanel) {
        preShowPanel->SetActive(true);
    }
    StartCoroutine(CountDown(std::move(action)));
}

engine::Routine PreShowInter::CountDown(std::function<void()> action) {
    while (CDnum > 0) {
        CDnum -= engine::Time::unscaledDeltaTime();
        Show(CDnum);
        co_await engine::NextFrame();
    }
    counting_ = false;
    engine::Input::HoldGameInput(false);  // the advert takes the input once it is up
    if (action) {
        action();
    }
    if (preShowPanel) {
        preShowPanel->SetActive(false);
    }
}

void PreShowInter::Show(float secondsLeft) {
    const float left = std::max(0.0f, secondsLeft);  // never "-0" in the last frame
    if (countDown_text) {
        // Rounds to the nearest second: 2.6 left shows 3, 0.4 shows 0.
        countDown_text->text = std::to_string(std::lround(left));
    }
    if (countDown_img) {
        countDown_img->fillAmount = left / kCountdownSeconds;
    }
}
