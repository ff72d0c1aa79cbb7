#pragma once
// The revive offer at a dead end: seven seconds (real time, whatever the game's time scale) to
// watch a rewarded video that clears half of the board. The countdown running out, the decline
// button and the back key end the game; so does a dead end with no revive left, without the
// offer ever opening.

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

class SaveMe : public engine::Behaviour<SaveMe> {
public:
    static inline engine::Ref<SaveMe> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    static constexpr float kOfferSeconds = 7;

    engine::Ref<engine::Image> imageShadow;       // full-screen dimmer
    engine::Ref<engine::RectTransform> Frame;     // the popup panel
    engine::Ref<engine::Text> DaoJiShiText;       // the countdown digit
    float count_down = kOfferSeconds;             // seconds left on the offer
    engine::Ref<engine::Slider> countDownSlider;  // progress of the offer, 0 to 1
    engine::Ref<engine::Text> CountText;          // the revives left
    engine::Tween Tween;                          // the bar's; its end declines the offer
    engine::Tween Tween1;                         // the countdown's
    bool isCountDown = false;                     // the digit follows count_down
    bool isClickNoThank = false;                  // the offer was declined

    void Awake() override;   // a second copy destroys its own object
    void Update() override;  // the digit, while the countdown runs

    // Opens the offer at a dead end, or declines at once when no revive is left.
    void Show();
    // The video button: stops the countdown and asks for a rewarded video.
    void ButtonOK();
    // The video paid out: half of the board clears and the game goes on.
    void CallBack();
    // Declines: the game is over, the allowances are refilled for the next one.
    void ButtonNoThank();
    // Closes the popup.
    void Hide();

private:
    void ShowDigit(int digit);
    void ShowRevivesLeft();
    // Runs the offer's countdown and bar from where they stand to the end, which declines.
    void StartCountdown();
    void StopCountdown();
};
