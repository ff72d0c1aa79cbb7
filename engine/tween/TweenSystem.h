#pragma once
// The engine's hooks into the tween library: advanced once a frame, emptied on reset.

namespace engine {

void UpdateTweens();
void ClearTweens();

}  // namespace engine
