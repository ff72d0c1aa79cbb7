#pragma once
// Our own display font: bold rounded capitals, digits and a little punctuation, each glyph a
// few strokes with round ends. Glyphs are drawn as distance fields, so any size is crisp and an
// outline is just a wider band. Lower-case letters are shown as capitals, except 'x', a small
// times sign (as in "8x8").

#include <string_view>
#include <vector>

#include "scenes/art/SdfShape.h"

// One glyph placed on the canvas.
struct PlacedGlyph {
    SdfShape shape;   // the glyph's strokes, already at their pixel position and weight
    int letter;       // index among the visible glyphs of the text
    PixelBox capBox;  // its line's cap-height band (baseline to cap line) across the text
};

class BlockFont {
public:
    BlockFont() = delete;

    // `capHeight` in pixels; `weight` is the stroke width in sixths of the cap height.
    // The size of the text's box: lines are centred in it, strokes included.
    static Vec2 Measure(std::string_view text, float capHeight, float weight);
    // Each glyph's distances are sampled once on the pixel grid: exact within `reach` pixels of
    // its strokes, at least `reach` beyond (all a painter needs for bands up to that width).
    static std::vector<PlacedGlyph> Layout(std::string_view text, Vec2 topLeft, float capHeight,
                                           float weight, float reach);
};
