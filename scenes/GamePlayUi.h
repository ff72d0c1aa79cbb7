#pragma once
// The play scene's screen-space UI (a 720 x 1280 design canvas): the header above the board,
// the refresh indicators below the tray, the popups (settings, item tip, revive offer, game
// over, new best, leaderboard, red envelope, cash-out, stamina), the short notices and the
// full-screen fade; and the advertising facade. It wires the fields and buttons of its own
// components and hands back the objects the play controller refers to.

#include <vector>

#include "board/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/RewardsUi.h"

// Where the refresh indicators sit, so the scene can put the tray's refresh button (a world
// collider) under them: the centre, in world units at the camera's orthographic size 6.4. Left
// of the first slot, outside every slot's column: touch rays rise from far below the tray, so
// a button under a slot would catch the touches meant for that slot's piece.
inline constexpr float kRefreshButtonWorldX = -3.05f;
inline constexpr float kRefreshButtonWorldY = -5.0f;

class Manager;

struct GamePlayUiRefs {
    engine::Ref<engine::GameObject> RedenvelopeIcon;  // the header's red-envelope button
    engine::Ref<engine::GameObject> TipText;          // "no video" notice
    std::vector<engine::Ref<engine::GameObject>> ChangeCountText;  // element k: k refreshes left
    engine::Ref<engine::GameObject> RefreshButton2;  // the refresh button with none left
    engine::Ref<engine::Text> RmbText;               // cash balance
    engine::Ref<engine::Text> StarText;              // stars
    engine::Ref<engine::Image> blackOut;             // full-screen fade, inactive
    RewardsUiRefs rewards;                           // cash-out screens and their entry

    // The refresh button with none left and the count badges, placed on the player's side.
    engine::Ref<engine::RectTransform> refreshIndicators;

    // Hands the play controller the UI objects it drives.
    void WireInto(Manager& manager) const;
};

// Builds the UI into the scene being built. Needs the generated sprites (GenerateSprites).
GamePlayUiRefs BuildGamePlayUi(const SessionRef& session);
