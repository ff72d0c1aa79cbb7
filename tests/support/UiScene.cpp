/*
 * Builds the play UI for a session, then a Manager that shares the session and has a bare object
 * as its `bot`, and finally wires the UI into that Manager.
 */
#include "tests/support/UiScene.h"

#include "engine/core/GameObject.h"
#include "play/Manager.h"
#include "scenes/GamePlayUi.h"

namespace tessera::test {

void BuildUiWithController(const SessionRef& session) {
    const GamePlayUiRefs ui = BuildGamePlayUi(session);
    engine::GameObject* tray = engine::GameObject::Create("bot");
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<Manager>();
    manager->session = session;
    manager->bot = &tray->transform();
    ui.WireInto(*manager);
}

}  // namespace tessera::test
