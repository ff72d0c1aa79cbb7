#include "scenes/art/SpriteGenerator.h"

#include <utility>

#include "engine/core/Resources.h"
#include "scenes/art/ArtPainters.h"

std::vector<engine::SpritePtr> DrawAllSprites() {
    SpriteList sprites;
    DrawCellSprites(sprites);
    DrawItemSprites(sprites);
    DrawScreenSprites(sprites);
    DrawIconSprites(sprites);
    DrawLabelSprites(sprites);
    DrawPopupSprites(sprites);
    DrawLeaderBoardSprites(sprites);
    DrawMenuSprites(sprites);
    DrawRewardSprites(sprites);
    return sprites;
}

void GenerateSprites() {
    for (engine::SpritePtr& sprite : DrawAllSprites()) {
        engine::Resources::AddSprite(std::move(sprite));
    }
}
