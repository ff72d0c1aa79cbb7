#pragma once
// Press feedback of a button: the "btn" sound, a short pulse of the button (scale 1.1 over
// 0.2 s, there and back), a lock that ignores presses while the pulse runs, and the flag that
// allows or forbids video adverts.
//
//   ButtonClickEffect::Attach(*button, [] { ... });           // the action runs when accepted
//   ButtonClickEffect::Attach(*button, action).oneClick = true;  // works once, then never again
//
// The pulse runs in real time, so a button pressed while the game's time scale is 0 (an advert,
// the stamina panel) unlocks all the same.

#include <functional>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class ButtonClickEffect : public engine::Behaviour<ButtonClickEffect> {
public:
    // The game whose video adverts a press allows or forbids (isDeniAds); none: a plain button.
    SessionRef session;
    bool isClick = false;    // a press is being handled (the pulse runs)
    bool oneClick = false;   // the button works only once
    bool isDeniAds = false;  // pressing it forbids video adverts

    // The feedback of one press; true when the press is accepted, false while locked.
    bool ClickEffect();

    // Adds the effect to the button's object and makes its click run `action` for every press
    // the effect accepts. Returns the effect, for its options.
    static ButtonClickEffect& Attach(engine::Button& button, std::function<void()> action);
};
