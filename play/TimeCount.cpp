/*
 * Drives the countdown with a single repeating call. Each StepTime lowers countTimeLeft, redraws
 * the number and the bar, lets TimedWarning pick a sound and tells the board to age its extra-time
 * items. SetActive, PauseTime and StepTime start or cancel that call, while countTimeLeft stays
 * untouched by a pause, so a resume carries on from the same second. When the time runs out, the
 * session is marked paused and Manager ends the game.
 */
#include "play/TimeCount.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/Cells.h"
#include "board/Data.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"
#include "play/Manager.h"
#include "play/TimedWarning.h"

namespace {

const char* const kTick = "StepTime";
constexpr float kFirstTick = 2;  // seconds after a start or a resume
constexpr float kTickPeriod = 1;
constexpr float kGameOverDelay = 1;
constexpr float kSoundVolume = 0.3f;
constexpr engine::Vec3 kLabelStart{1.35f, 0.05f, -0.2f};  // in the frame
constexpr float kLabelTopY = 0.52f;
constexpr float kLabelSeconds = 0.5f;
constexpr float kFlyTargetZ = -5;  // in front of the board and the bar

}  // namespace

void TimeCount::Awake() {
    // Only the copy that wins the registration becomes the TimeBar.
    if (RegisterSceneInstance(instance, *this)) {
        TimeBar::Register(*this, *this);
    }
}

void TimeCount::StartTick() {
    // Cancelling first keeps one schedule when a start follows a start without a pause between.
    CancelInvoke(kTick);
    InvokeRepeating(kTick, kFirstTick, kTickPeriod, [this] { StepTime(); });
}

void TimeCount::SetActive(bool isActive, float seconds) {
    if (frame) {
        frame->SetActive(isActive);
    }
    ShowNumber(seconds);
    CancelInvoke(kTick);
    if (!isActive) {
        return;
    }
    ShowBar(maxTime);
    StartTick();
    countTimeLeft = seconds;
    ShowBar(countTimeLeft);
}

void TimeCount::PauseTime(bool isPause) {
    if (isPause) {
        CancelInvoke(kTick);
    } else {
        StartTick();
    }
}

void TimeCount::PauseInTimedGame(bool isPause) {
    TimeCount* countdown = instance.get();
    if (countdown && countdown->session->idTypeGame == Data::VARIANT_TIMED) {
        countdown->PauseTime(isPause);
    }
}

void TimeCount::StepTime() {
    // Tested before the subtraction, so 0 stays on display for one tick. From 120, the first tick
    // at 2 s shows 119, 0 appears at 121 s and this branch runs at 122 s.
    if (countTimeLeft <= 0) {
        CancelInvoke(kTick);
        session->isPauseGame = true;
        if (Manager* manager = Manager::instance.get()) {
            manager->EndGameSoon(kGameOverDelay);
        }
        return;
    }
    countTimeLeft -= 1;
    ShowTime();
    PlayWarning();
    if (Cells* board = Cells::instance.get()) {
        board->CheckAddTime();
    }
}

void TimeCount::PlayWarning() {
    // From 10 the countdown clip plays at 10, 6 and 2: the counter runs 0, 1, 2, 3 over 10 to 7,
    // and the 3 triggers the sound at 6.
    const TimedWarning::Tick tick = TimedWarning::AfterTick(countTimeLeft, countPlaySound);
    if (tick.sound) {
        SoundManager::PlaySound(tick.sound, kSoundVolume);
    }
    countPlaySound = tick.ticksSinceWarn;
}

void TimeCount::AddTime(int32_t seconds) {
    if (!addTime || !frame) {
        return;
    }
    engine::TextMesh* label = engine::Instantiate(*addTime, &frame->transform());
    label->transform().localPosition = kLabelStart;
    label->text = std::to_string(seconds);
    label->gameObject().SetActive(true);
    // The label flies for half a second, in which either object may be destroyed, so the callback
    // checks both references.
    const engine::Ref<TimeCount> self(this);
    const engine::Ref<engine::TextMesh> shown(label);
    engine::Tween::LocalMoveY(label->transform(), kLabelTopY, kLabelSeconds)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self, shown, seconds] {
            // The game's state is read on landing, not at the call. With a maxTime of 120, 115
            // plus 10 gives 120.
            if (self && !self->session->isGameOver) {
                self->countTimeLeft =
                    std::min(self->countTimeLeft + static_cast<float>(seconds), self->maxTime);
                self->ShowTime();
            }
            if (shown) {
                engine::Destroy(&shown->gameObject());
            }
        });
}

engine::Vec3 TimeCount::FlyTarget() const {
    const engine::Transform* bar = sprRender ? &sprRender->transform()
                                   : frame   ? &frame->transform()
                                             : &transform();
    const engine::Vec3 at = bar->position();
    return {at.x, at.y, kFlyTargetZ};
}

void TimeCount::ShowTime() {
    ShowNumber(countTimeLeft);
    ShowBar(countTimeLeft);
}

void TimeCount::ShowNumber(float seconds) {
    if (txtTime) {
        // The general number format: whole seconds without decimals ("120", "7").
        char digits[32];
        std::snprintf(digits, sizeof digits, "%g", seconds);
        txtTime->text = digits;
    }
}

void TimeCount::ShowBar(float seconds) {
    if (sprRender) {
        // A quarter of the time gives width 0.63 and x -0.945, which keeps the left edge at -1.26,
        // where the full bar has it.
        const float share = maxTime > 0 ? seconds / maxTime : 0;
        const float width = share * kBarWidth;
        sprRender->size = {width, kBarHeight};
        // The bar shrinks toward its left end.
        sprRender->transform().localPosition.x = (width - kBarWidth) / 2;
    }
}
