/*
 * Builds the play UI, then a Manager that gets its `bot` transform from a separate object and its
 * other references from the UI.
 */
#include "tests/support/UiScene.h"

#include "engine/core/GameObject.h"
#include "play/Manager.h"
#include "scenes/GamePlayUi.h"

namespace tessera::test {

void BuildUiWithController() {
    const GamePlayUiRefs ui = BuildGamePlayUi();
    engine::GameObject* tray = engine::GameObject::Create("bot");
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<Manager>();
    manager->bot = &tray->transform();
    ui.WireInto(*manager);
}

}  // namespace tessera::test
