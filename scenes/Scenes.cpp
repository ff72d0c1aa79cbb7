#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/GamePlayScene.h"

void RegisterScenes() { engine::Engine::Get().RegisterScene("GamePlay", BuildGamePlayScene); }
