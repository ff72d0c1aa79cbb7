#pragma once
// A pooled square drawn over a board cell: the translucent preview of a dragged piece, or the
// full-size colour that covers a cleared cell until its burst reaches it. Scaled by the
// variant's cell scale and placed just in front of the cell.

#include <cstdint>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

class CellShadown : public engine::Behaviour<CellShadown> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    engine::Ref<engine::SpriteRenderer> spr;
    engine::Ref<engine::Transform> mTransform;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Stays until its caller returns it to the shadow pool (move previews).
    void SetTranform(float scale, engine::Vec3 position);
    // Goes back to the shadow pool after |delta| x 0.1 s (at once for 0).
    void SetTranform(float scale, engine::Vec3 position, int delta);
    // Goes back to the shadow pool after `delta` seconds (at once for 0).
    void SetTranform(float scale, engine::Vec3 position, float delta);

    // Shows the cell face of colour `idSprite`, tinted.
    void SetSprite(int32_t idSprite, engine::Color color);
};
