#pragma once
// The play scene "GamePlay": camera, board with its overlay pools, effect pools, sound, the
// play controller and the tray. Applies the classic 10 x 10 variant if none is selected yet.

#include "board/GameSession.h"

void BuildGamePlayScene(const SessionRef& session);
