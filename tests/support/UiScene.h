#pragma once
// The play scene's UI with a play controller behind it (no board, no pieces), wired as the play
// scene wires it: for tests of popups, rewards and adverts that need no drag.

#include "board/GameSession.h"

namespace tessera::test {

void BuildUiWithController(const SessionRef& session);

}  // namespace tessera::test
