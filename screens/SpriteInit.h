#pragma once
// Picks the regional picture of a sprite when the scene starts: `spriteCN` where the region
// setting is Chinese, `sprite` elsewhere, on the sprite renderer of the same object.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class SpriteInit : public engine::Behaviour<SpriteInit> {
public:
    engine::SpritePtr spriteCN;  // for the Chinese region
    engine::SpritePtr sprite;    // everywhere else

    void Start() override;
};
