#pragma once
// The table of board sprites: cell faces by colour index (plain, and with a glyph per colour for
// colour-blind mode), the empty cell, the item cells of the bomb and timed variants and the end
// labels. A passive scene singleton the board reads.

#include <vector>

#include "board/PlayerComfort.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "infra/SceneInstance.h"

class MyResources : public engine::Behaviour<MyResources> {
public:
    static inline engine::Ref<MyResources> instance;

    std::vector<engine::SpritePtr> spriteCellFront;  // cell faces, by colour index 0..5
    std::vector<engine::SpritePtr> spriteCellGlyph;  // the same with a glyph each (colour-blind)
    engine::SpritePtr spriteCellFrontSlive;
    engine::SpritePtr spriteCellBomb;         // end block of the bomb variant
    engine::SpritePtr spriteNet;              // an empty cell
    engine::SpritePtr spriteCellTime;         // end block of the timed variant
    std::vector<engine::SpritePtr> endsName;  // end labels: no moves, time up, bomb

    void Awake() override { RegisterSceneInstance(instance, *this); }

    // The cell face of colour `idSprite` (with its glyph in colour-blind mode), or nullptr for
    // an index outside the table.
    engine::SpritePtr CellFront(int idSprite) const {
        const std::vector<engine::SpritePtr>& faces =
            PlayerComfort::IsColourBlind() && !spriteCellGlyph.empty() ? spriteCellGlyph
                                                                       : spriteCellFront;
        if (idSprite < 0 || idSprite >= static_cast<int>(faces.size())) {
            return nullptr;
        }
        return faces[idSprite];
    }
};
