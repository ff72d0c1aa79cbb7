#pragma once
// The grey block put behind each occupied cell when the game ends; the cell fades out over it.

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class BlockEndGame : public engine::Behaviour<BlockEndGame> {
public:
    SessionRef session;  // the game of this scene, handed by its builder
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void RemapReferences(const engine::CloneMap& map) override;

    // Just behind the cell, at the variant's cell scale, then a child of the cell.
    void SetTranform(engine::Transform& cell);
    void SetSprite(engine::SpritePtr sprite);
};
