#pragma once
// The table of board sprites: cell faces by colour index, the empty cell, the item cells of the
// bomb and timed variants and the end labels. A passive scene singleton the board reads.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class MyResources : public engine::Behaviour<MyResources> {
public:
    static inline engine::Ref<MyResources> instance;

    std::vector<engine::SpritePtr> spriteCellFront;  // cell faces, by colour index 0..5
    engine::SpritePtr spriteCellFrontSlive;
    engine::SpritePtr spriteCellBomb;         // end block of the bomb variant
    engine::SpritePtr spriteNet;              // an empty cell
    engine::SpritePtr spriteCellTime;         // end block of the timed variant
    std::vector<engine::SpritePtr> endsName;  // end labels: no moves, time up, bomb

    void Awake() override { instance = this; }

    // The cell face of colour `idSprite`, or nullptr for an index outside the table.
    engine::SpritePtr CellFront(int idSprite) const {
        if (idSprite < 0 || idSprite >= static_cast<int>(spriteCellFront.size())) {
            return nullptr;
        }
        return spriteCellFront[idSprite];
    }
};
