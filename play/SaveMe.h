#pragma once
// The revive offer at a dead end. This build makes no offer: every dead end is declined at
// once, which ends the game, refills the allowances for the next one and asks for an
// interstitial.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class SaveMe : public engine::Behaviour<SaveMe> {
public:
    static inline engine::Ref<SaveMe> instance;

    engine::Ref<engine::Image> imageShadow;    // full-screen dimmer
    engine::Ref<engine::RectTransform> Frame;  // the popup panel
    float count_down = 7;                      // seconds left on the offer
    bool isClickNoThank = false;               // the offer was declined

    void Awake() override;  // a second copy destroys its own object

    // Called at a dead end with a positive score: declines at once.
    void Show();
    // Declines: the game is over, without a revive.
    void ButtonNoThank();
    // Closes the popup.
    void Hide();
};
