#pragma once
// The countdown of the timed variant (Data::idTypeGame 9): a number and a bar above the board,
// shown while a timed game runs. This build shows the seconds a game starts with; the
// once-a-second tick that counts them down is not part of it yet.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class TimeCount : public engine::Behaviour<TimeCount> {
public:
    static inline engine::Ref<TimeCount> instance;

    static constexpr float kBarWidth = 2.52f;  // world units, when full
    static constexpr float kBarHeight = 0.32f;

    engine::Ref<engine::GameObject> frame;  // the display; shown while active
    engine::Ref<engine::TextMesh> txtTime;  // the seconds left
    // The bar, drawn at a set size; full, it is centred on its parent.
    engine::Ref<engine::SpriteRenderer> sprRender;
    float countTimeLeft = 0;  // seconds left (whole numbers in practice)
    float maxTime = 120;      // the start value and the cap

    void Awake() override;  // a second copy destroys its own object

    // Shows the countdown at `seconds` (isActive) or hides it.
    void SetActive(bool isActive, float seconds);
    // Stops or resumes the countdown while a popup is open. Nothing ticks yet, so there is
    // nothing to stop.
    void PauseTime(bool isPause);

private:
    void ShowTime();
};
