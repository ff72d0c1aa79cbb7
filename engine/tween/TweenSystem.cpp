/*
 * Forwards the engine's frame and reset hooks to the one TweenManager.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/tween/TweenManager.h"

namespace engine {

void UpdateTweens() {
    TweenManager::Get().Update();
}

void ClearTweens() {
    TweenManager::Get().Clear();
}

}  // namespace engine
