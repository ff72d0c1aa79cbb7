/*
 * Backs a board cell with a scaled sprite that becomes its child.
 */
#include "board/BlockEndGame.h"

#include "engine/core/GameObject.h"

void BlockEndGame::RemapReferences(const engine::CloneMap& map) {
    spriteRenderer = map.Remap(spriteRenderer);
}

void BlockEndGame::SetSprite(engine::SpritePtr sprite) {
    spriteRenderer->sprite = std::move(sprite);
}

void BlockEndGame::SetTranform(engine::Transform& cell) {
    engine::Transform& own = transform();
    // The 0.1 in z sets the block behind the cell; position and scale are written before the cell
    // becomes the parent.
    own.SetPosition(cell.position() + engine::Vec3(0, 0, 0.1f));
    own.localScale = engine::Vec3::One() * session->scaleBlockTypeGame;
    own.SetParent(&cell, true);
}
