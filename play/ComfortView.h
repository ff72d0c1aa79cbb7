#pragma once
// Shows the player's comfort settings (PlayerComfort) in the play scene, at the scene's start and
// again the moment one changes: the tray slots, the refresh button and its indicators on the
// side the player chose, and the board and tray pieces drawn with or without the colour-blind
// glyphs. The lift distance needs nothing here: a piece reads it when it is lifted.

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

class ComfortView : public engine::Behaviour<ComfortView> {
public:
    static inline engine::Ref<ComfortView> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    engine::Ref<engine::Transform> refreshButton;          // the world button, child of the tray
    engine::Ref<engine::RectTransform> refreshIndicators;  // its badges on the canvas

    void Awake() override;  // a second copy destroys its own object
    void Start() override;  // before the first deal: the stored side and look

    void Apply();

private:
    void PlaceRefresh(bool right);
};
