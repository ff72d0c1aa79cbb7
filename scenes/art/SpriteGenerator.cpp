/*
 * Gathers the painters' sprite recipes into one list, built on first use, and runs them singly or
 * all together. The order of the Draw calls fixes the order of the list, which drawing and
 * registering then follow.
 */
#include "scenes/art/SpriteGenerator.h"

#include <utility>

#include "engine/core/Resources.h"
#include "scenes/art/ArtPainters.h"

const std::vector<SpriteRecipe>& SpriteRecipes() {
    // Never destroyed: sprites may still be drawn on worker threads while the process exits.
    static const SpriteList& recipes = *new SpriteList([] {
        SpriteList list;
        DrawCellSprites(list);
        DrawItemSprites(list);
        DrawScreenSprites(list);
        DrawIconSprites(list);
        DrawLabelSprites(list);
        DrawPopupSprites(list);
        DrawLeaderBoardSprites(list);
        DrawMenuSprites(list);
        DrawRewardSprites(list);
        return list;
    }());
    return recipes;
}

engine::SpritePtr MeasureSprite(const SpriteRecipe& recipe) {
    // Must be alive while the recipe runs, since the canvases made meanwhile are the ones that
    // only measure.
    SpriteCanvas::MeasureOnly measuring;
    return recipe();
}

std::vector<engine::SpritePtr> DrawAllSprites() {
    std::vector<engine::SpritePtr> sprites;
    for (const SpriteRecipe& recipe : SpriteRecipes()) {
        sprites.push_back(recipe());
    }
    return sprites;
}

void GenerateSprites() {
    for (engine::SpritePtr& sprite : DrawAllSprites()) {
        engine::Resources::AddSprite(std::move(sprite));
    }
}
