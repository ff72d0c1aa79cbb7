#pragma once
// A pooled crack drawn over a cell of a line the dragged piece would complete, just in front of
// the cell and its preview shadow.

#include <array>
#include <cstdint>
#include <string>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class CrackController : public engine::Behaviour<CrackController> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    // Colour indices of the cells, with the names in mStatus.
    enum class mColor { skyblue, green, pink, red, purple, orange };

    engine::Ref<engine::Transform> mTransform;
    std::array<std::string, 6> mStatus{"skyblue", "green", "pink", "red", "purple", "orange"};

    void Awake() override { mTransform = &transform(); }

    // idSprite is accepted and not used: every crack looks the same.
    void SetTranform(float scale, engine::Vec3 position, int32_t idSprite);
};
