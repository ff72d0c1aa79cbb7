/*
 * Sizes and paints styled words. The style's margin ties the steps together: the measured size
 * includes it on both sides and painting insets the letters by it, which leaves room for outline
 * and shadow. Drawing a sprite measures first, makes a canvas of that size and paints from its
 * corner; a measuring canvas skips the painting but still has the right size.
 */
#include "scenes/art/WordArt.h"

#include <algorithm>
#include <cmath>

#include "scenes/art/BlockFont.h"

float WordArtStyle::Margin() const {
    // The larger shadow offset counts on all sides, so the text stays centred. The defaults give 6
    // + 8 + 6 + 2 = 22 pixels a side.
    return outlineWidth + shadowSoftness +
           std::max(std::abs(shadowOffset.x), std::abs(shadowOffset.y)) + 2;
}

Vec2 MeasureWordArt(std::string_view text, const WordArtStyle& style) {
    Vec2 size = BlockFont::Measure(text, style.capHeight, style.weight);
    float margin = style.Margin();
    return {std::ceil(size.x + 2 * margin), std::ceil(size.y + 2 * margin)};
}

void PaintWordArt(SpriteCanvas& canvas, std::string_view text, Vec2 topLeft,
                  const WordArtStyle& style) {
    if (canvas.Measuring()) {
        return;
    }
    float margin = style.Margin();
    std::vector<PlacedGlyph> glyphs = BlockFont::Layout(
        text, {topLeft.x + margin, topLeft.y + margin}, style.capHeight, style.weight, margin);
    // In pixels: weight 1.5 at cap height 64 gives 16.
    float stroke = style.weight * style.capHeight / 6;

    // Back to front, one layer at a time over all letters, so an outline never covers the face
    // of its neighbour.
    for (const PlacedGlyph& g : glyphs) {
        canvas.Fill(g.shape.Grown(style.outlineWidth).Moved(style.shadowOffset), style.shadow,
                    style.shadowSoftness);
    }
    for (const PlacedGlyph& g : glyphs) {
        canvas.Fill(g.shape.Grown(style.outlineWidth), style.outline);
    }
    for (const PlacedGlyph& g : glyphs) {
        // Colours repeat: of three, letter 4 takes index 1. The list must not be empty.
        Rgba base = style.colors[g.letter % style.colors.size()];
        float top = g.capBox.top - stroke / 2;
        float bottom = g.capBox.bottom + stroke / 2;
        canvas.Fill(g.shape, Brush::Linear(
                                 {0, top}, {0, bottom},
                                 {{0, Tone(base, 0.45f)}, {0.45f, base}, {1, Tone(base, -0.45f)}}));
    }
    if (style.gloss <= 0) {
        return;
    }
    for (const PlacedGlyph& g : glyphs) {
        float top = g.capBox.top - stroke / 2;
        float split = g.capBox.top + g.capBox.Height() * 0.42f;
        SdfShape upper = SdfShape::RoundedRect(
            {g.capBox.left - stroke, top - stroke, g.capBox.right + stroke, split}, 0);
        // Shrinking by 0.16 of a stroke leaves a rim of face colour round the highlight.
        canvas.Fill(g.shape.Grown(-stroke * 0.16f).Intersect(upper),
                    Brush::Vertical(top, split, {1, 1, 1, style.gloss}, {1, 1, 1, 0.08f}));
    }
}

engine::SpritePtr DrawWordArt(std::string name, std::string_view text, const WordArtStyle& style,
                              float pixelsPerUnit) {
    Vec2 size = MeasureWordArt(text, style);
    SpriteCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
    PaintWordArt(canvas, text, {0, 0}, style);
    return canvas.ToSprite(std::move(name), pixelsPerUnit);
}
