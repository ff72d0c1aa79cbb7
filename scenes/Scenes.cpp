/*
 * Ties each scene name to its build function; a load by name has to use exactly these strings.
 */
#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"

void RegisterScenes() {
    engine::Engine& engine = engine::Engine::Get();
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
    engine.RegisterScene("Menu", BuildMenuScene);
}
