#pragma once
// The 3-second pre-roll before every interstitial: a panel with the seconds left and a radial
// fill running empty, counted in real time so that it runs while the game stands still. It is
// the advert's first moment: while it counts, the game beneath takes no touch and no key (the
// back key on the game-over screen would start the next game under the advert).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class PreShowInter : public engine::Behaviour<PreShowInter> {
public:
    static inline engine::Ref<PreShowInter> instance;

    static constexpr float kCountdownSeconds = 3;

    engine::Ref<engine::GameObject> preShowPanel;
    engine::Ref<engine::Text> countDown_text;  // the whole seconds left
    engine::Ref<engine::Image> countDown_img;  // filled: the fraction left
    float CDnum = 0;                           // seconds left

    void Awake() override;
    void OnDestroy() override;
    // Counts down from 3, then runs action and hides the panel. The count is checked, and the
    // game's input held, from the frame of the call on; the action runs in the first frame that
    // finds it run out.
    void PreShow(std::function<void()> action);
    bool counting() const { return counting_; }

private:
    engine::Routine CountDown(std::function<void()> action);
    void Show(float secondsLeft);
    bool counting_ = false;
};
