#pragma once
// The play scene's UI with a play controller behind it (no board, no pieces), wired as the play
// scene wires it: for tests of popups, rewards and adverts that need no drag.

namespace tessera::test {

void BuildUiWithController();

}  // namespace tessera::test
