#pragma once
// The painters of the generated sprites, one per family, and what they share.

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "scenes/art/SpriteCanvas.h"
#include "scenes/art/SpriteGenerator.h"

// The recipes of a family, each drawing one sprite (capturing what it needs by value).
using SpriteList = std::vector<SpriteRecipe>;

constexpr float kWorldPixelsPerUnit = 150;  // 1.5 pixels per design pixel
constexpr float kUiPixelsPerUnit = 100;     // one pixel per design pixel
constexpr int kCellPixels = 126;            // 0.84 units, the 8 x 8 board's pitch

void DrawCellSprites(SpriteList& out);         // jewels, net, shadow, crack, end blocks
void DrawItemSprites(SpriteList& out);         // bomb, star, envelope, rocket, clock, hand, effects
void DrawScreenSprites(SpriteList& out);       // background, board frame, panels, buttons, bars
void DrawIconSprites(SpriteList& out);         // round icon buttons
void DrawLabelSprites(SpriteList& out);        // titles, end labels, praise, captions
void DrawPopupSprites(SpriteList& out);        // revive dial, new-best celebration
void DrawLeaderBoardSprites(SpriteList& out);  // table rows, own row, avatar badge
void DrawMenuSprites(SpriteList& out);         // the loading screen and the menu: figure, buttons
void DrawRewardSprites(SpriteList& out);       // envelope popup, cash-out, stamina

// A bevelled jewel filling `box`: deep rim, four lit bevel faces, a gradient face, a glossy
// highlight and a twinkle.
void PaintJewel(SpriteCanvas& canvas, PixelBox box, Rgba base);

// A small deterministic random source, so that every run draws the same pixels.
class ArtRandom {
public:
    explicit ArtRandom(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ >> 8) / 16777216.0f;
    }
    float Range(float min, float max) { return min + (max - min) * Next(); }

private:
    std::uint32_t state_;
};
