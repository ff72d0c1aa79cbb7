#pragma once
// Styled words in the block font: a soft drop shadow, a dark outline, a face that runs from a
// light to a deep tone of each letter's colour, and a glossy highlight on the upper half.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "scenes/art/ArtColor.h"
#include "scenes/art/SpriteCanvas.h"

struct WordArtStyle {
    float capHeight = 64;      // pixels
    float weight = 1.5f;       // stroke width in sixths of the cap height
    std::vector<Rgba> colors;  // letter colours, used in turn
    Rgba outline;
    float outlineWidth = 6;  // pixels beyond the face
    Rgba shadow{0, 0, 0, 0.5f};
    Vec2 shadowOffset{0, 6};
    float shadowSoftness = 8;
    float gloss = 0.5f;  // opacity of the highlight at its top

    // Room the outline and shadow need around the letters.
    float Margin() const;
};

// The size in pixels of the word art's canvas.
Vec2 MeasureWordArt(std::string_view text, const WordArtStyle& style);
// Paints the text with the top-left corner of its box (margin included) at `topLeft`.
void PaintWordArt(SpriteCanvas& canvas, std::string_view text, Vec2 topLeft,
                  const WordArtStyle& style);
// A sprite of just the text.
engine::SpritePtr DrawWordArt(std::string name, std::string_view text, const WordArtStyle& style,
                              float pixelsPerUnit);
