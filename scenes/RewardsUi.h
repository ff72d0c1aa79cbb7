#pragma once
// The reward screens of the play scene, built into its canvas: the red-envelope popup with the
// envelope panel inside, the cash-out screens (Chinese and overseas) and their entry button in
// the header, and the stamina bar with its out-of-stamina panel.

#include "board/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

struct RewardsUiRefs {
    engine::Ref<engine::GameObject> TiXianCanvas;        // cash-out screen, Chinese region
    engine::Ref<engine::GameObject> TiXianHaiWaiCanvas;  // cash-out screen, elsewhere
    engine::Ref<engine::GameObject> TiXianObj;           // the entry to the cash-out screen
};

// `header` is the play scene's header, where the cash-out entry goes.
RewardsUiRefs BuildRewardsUi(engine::GameObject& canvas, engine::GameObject& header,
                             const SessionRef& session);
