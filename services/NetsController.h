#pragma once
// A placeholder component that holds one scene-object template nothing uses yet.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NetsController : public engine::Behaviour<NetsController> {
public:
    engine::Ref<engine::GameObject> netPrefabs;
};
