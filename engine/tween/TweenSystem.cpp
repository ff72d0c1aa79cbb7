#include "engine/tween/TweenSystem.h"

namespace engine {

void UpdateTweens() {}
void ClearTweens() {}

}  // namespace engine
