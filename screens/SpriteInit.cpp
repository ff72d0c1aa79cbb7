/*
 * Chooses between two pictures once, at start; without a CountryManager the non-Chinese one is
 * used, and without a renderer nothing happens.
 */
#include "screens/SpriteInit.h"

#include "ads/CountryManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void SpriteInit::Start() {
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        return;
    }
    const CountryManager* region = CountryManager::instance.get();
    renderer->sprite = region && region->IsChinese ? spriteCN : sprite;
}
