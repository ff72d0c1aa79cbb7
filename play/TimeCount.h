#pragma once
// The countdown of the timed variant: a bar and a number above the board, shown while a timed
// game runs. A tick once a second (the first 2 s after it starts, at most one scheduled) takes
// a second off, plays the warning sounds and ages the extra-time items; the tick after the one
// that reaches 0 shows the time-up label and ends the game 1 s later. Extra-time items that
// reach the bar add their seconds (never above maxTime), with a small label.
//
// Ticks are timed calls of this component: they follow the game's time scale.

#include <cstdint>

#include "board/GameSession.h"
#include "board/PlayControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class TimeCount : public engine::Behaviour<TimeCount>, public TimeBar {
public:
    static inline engine::Ref<TimeCount> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    static constexpr float kBarWidth = 2.52f;  // world units, when full
    static constexpr float kBarHeight = 0.32f;

    engine::Ref<engine::GameObject> frame;  // the display; shown while active
    engine::Ref<engine::TextMesh> txtTime;  // the seconds left
    engine::Ref<engine::TextMesh> addTime;  // template of the seconds-gained label
    // The bar, drawn at a set size; full, it is centred on its parent.
    engine::Ref<engine::SpriteRenderer> sprRender;
    float countTimeLeft = 0;     // seconds left (whole numbers in practice)
    float maxTime = 120;         // the start value and the cap
    int32_t countPlaySound = 0;  // ticks since the last warning below 10 s

    void Awake() override;  // a second copy destroys its own object

    // Shows the countdown at `seconds` and starts it (isActive), or hides it.
    void SetActive(bool isActive, float seconds);
    // Stops the tick, or starts it again (the next one 2 s later).
    void PauseTime(bool isPause);
    // Pauses or resumes the countdown of a timed game; nothing in the other variants.
    static void PauseInTimedGame(bool isPause);
    // Shows `seconds` gained over the bar, then adds them unless the game has ended.
    void AddTime(int32_t seconds) override;
    // One second passes (the tick).
    void StepTime();

    // The world point on the bar that extra-time items fly to.
    engine::Vec3 FlyTarget() const override;

private:
    void StartTick();
    void ShowTime();
    void ShowNumber(float seconds);
    void ShowBar(float seconds);
    void PlayWarning();
};
