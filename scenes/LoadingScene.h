#pragma once
// The loading scene "Loading", the first scene: the title and the mascot over the background,
// and the progress bar of the play scene loading behind it (LoadManager).

#include "board/GameSession.h"

void BuildLoadingScene(const SessionRef& session);
