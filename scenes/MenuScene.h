#pragma once
// The menu scene "Menu": the mascot and the title on the upper table, the variant buttons and
// the small buttons (leaderboard, rate, share, settings) on the lower one, the settings and
// leaderboard popups, and the fade to black before the play scene loads.

#include "board/GameSession.h"

void BuildMenuScene(const SessionRef& session);
