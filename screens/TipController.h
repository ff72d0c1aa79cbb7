#pragma once
// The popup that introduces the variant's item (the bomb, or the extra-time clock) the first
// time a game of that variant starts. The tip counts as seen, and is stored so, the moment it
// opens.

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "play/PlayScreens.h"

class TipController : public engine::Behaviour<TipController>, public ItemTipPopup {
public:
    static inline engine::Ref<TipController> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<engine::GameObject> frame;  // the panel
    engine::Ref<engine::Image> blackImage;  // the dimmer
    engine::Ref<engine::Image> icon;        // the item
    engine::Ref<engine::Image> txt;         // the caption (artwork, not text)
    engine::SpritePtr bombIcon, bombTxt;    // bomb variant
    engine::SpritePtr timeIcon, timeTxt;    // timed variant

    void Awake() override;  // a second copy destroys its own object
    void Start() override;  // picks the variant's sprites

    // Opens (no popup but this one, the tip stored as seen) or closes the tip.
    void SetActive(bool isActive) override;
};
