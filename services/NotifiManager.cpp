/*
 * Runs the notice banner by moving its anchored height in coroutines. Update takes a waiting
 * player notice when the banner is free and turns a tap into a slide back; ShowNotice sets the
 * text, slides the banner down and schedules HideNotice. The registered instance alone takes
 * notices, so a later copy does not use one up.
 */
#include "services/NotifiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerNotices.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "infra/AudioSwitches.h"
#include "infra/SceneInstance.h"

void NotifiManager::Start() {
    if (notifi) {
        sPos = notifi->anchoredPosition.y;
    }
    RegisterKeptAcrossLoads(instance, *this);
}

void NotifiManager::Update() {
    if (instance.get() == this && engine::Time::time() >= freeAt_) {
        if (std::optional<std::string> notice = engine::PlayerNotices::Take()) {
            ShowNotice(*notice);
        }
    }
    if (engine::Input::touchCount() == 0) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) {
        return;
    }
    const engine::GameObject* hit = engine::EventSystem::current().RaycastTop(touch.position);
    if (hit && hit->name == BACKGROUND_NAME) {
        MoveNotice(MOVE_SECONDS, sPos);
    }
}

void NotifiManager::ShowNotice() {
    ShowNotice(REWARD_TEXT);
}

void NotifiManager::ShowNotice(const std::string& text) {
    if (message) {
        message->text = text;
    }
    // A notice shown at time 10 starts back at 13 and is home at 14, when the next may come. An
    // early tap does not shorten this.
    freeAt_ = engine::Time::time() + SHOWN_SECONDS + MOVE_SECONDS;
    MoveNotice(MOVE_SECONDS, sPos - SHOWN_OFFSET);
    if (audio && AudioSwitches::isSound == 1) {
        audio->Play();
    }
    Invoke("HideNotice", SHOWN_SECONDS, [this] { HideNotice(); });
}

void NotifiManager::HideNotice() {
    MoveNotice(MOVE_SECONDS, sPos);
}

void NotifiManager::MoveNotice(float time, float target) {
    if (notifi) {
        StartCoroutine(MoveSteps(time, target));
    }
}

engine::Routine NotifiManager::MoveSteps(float time, float target) {
    const float start = notifi->anchoredPosition.y;
    float elapsed = 0;
    while (elapsed <= time) {
        elapsed += engine::Time::deltaTime();
        // The banner can be destroyed between frames, so it is checked again before each use.
        if (!notifi) {
            co_return;
        }
        const float share = engine::EaseValue(curve, elapsed / time);
        // With start 100 and target -137, half the way gives -18.5.
        notifi->anchoredPosition = {0, start + (target - start) * share};
        co_await engine::NextFrame();
    }
}
