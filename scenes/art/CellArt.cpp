// Board cells: the six jewels, the empty net, the preview ghost, the crack and the grey blocks
// of the game's end.

#include <cmath>

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"

namespace {

constexpr float kInset = 3;  // gap to the neighbouring cell, each side
constexpr float kRadius = 20;

// Leaves 120 of the cell's 126 px, from 3 to 123, so blocks in neighbouring cells stand 6 px
// apart.
PixelBox CellBox() {
    return PixelBox{0, 0, kCellPixels, kCellPixels}.Inset(kInset);
}

// The blurred disc goes first so that the sharp star stays crisp on top of its glow.
void PaintTwinkle(SpriteCanvas& canvas, Vec2 at, float size) {
    canvas.Fill(SdfShape::Circle(at, size * 0.55f), Rgba{1, 1, 1, 0.45f}, size * 0.9f);
    canvas.Fill(SdfShape::Star(at, 4, size, size * 0.22f, -90), Rgba{1, 1, 1, 0.95f});
}

engine::SpritePtr Jewel(const char* name, Rgba base) {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PaintJewel(canvas, CellBox(), base);
    return canvas.ToSprite(name, kWorldPixelsPerUnit);
}

// The glyph of colour index `k` in colour-blind mode, white on a soft dark halo so it reads on
// the lightest jewel too. Shapes differ in outline, not only in size.
SdfShape Glyph(std::size_t k, Vec2 c) {
    constexpr float r = 26;  // the glyph spans about 40 % of the cell
    // Indexes follow Palette::CELL. Index 5 and anything above it fall to the star, so a further
    // colour would need a case of its own to be told apart.
    switch (k) {
        case 0:
            return SdfShape::Circle(c, r * 0.62f).Outline(8);  // a ring: no solid blob alike
        case 1:
            return SdfShape::Polygon(
                {c + Vec2{0, -r}, c + Vec2{r * 0.95f, r * 0.7f}, c + Vec2{-r * 0.95f, r * 0.7f}});
        case 2:
            return SdfShape::RoundedRect(
                {c.x - r * 0.76f, c.y - r * 0.76f, c.x + r * 0.76f, c.y + r * 0.76f}, 2);
        case 3:
            return SdfShape::Polygon(
                {c + Vec2{0, -r}, c + Vec2{r * 0.8f, 0}, c + Vec2{0, r}, c + Vec2{-r * 0.8f, 0}});
        case 4:
            return SdfShape::Segment(c + Vec2{-r * 0.75f, -r * 0.75f},
                                     c + Vec2{r * 0.75f, r * 0.75f}, 9)
                .Union(SdfShape::Segment(c + Vec2{-r * 0.75f, r * 0.75f},
                                         c + Vec2{r * 0.75f, -r * 0.75f}, 9));
        default:
            return SdfShape::Star(c, 5, r, r * 0.45f);
    }
}

engine::SpritePtr GlyphJewel(std::size_t k) {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PaintJewel(canvas, CellBox(), Palette::CELL[k]);
    const SdfShape glyph = Glyph(k, canvas.Center() + Vec2{0, 3});
    // The halo is the same shape grown by 3 px and has to be filled before the white glyph, or it
    // would darken it.
    canvas.Fill(glyph.Grown(3), WithAlpha(Palette::INK, 0.45f), 3);
    canvas.Fill(glyph, Rgba{1, 1, 1, 1});
    return canvas.ToSprite(SpriteNames::CELL_GLYPH[k], kWorldPixelsPerUnit);
}

engine::SpritePtr Net() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PixelBox box = CellBox();
    // A recess: dark upper rim, lit lower rim, a flat floor.
    canvas.Fill(SdfShape::RoundedRect(box, kRadius - 2),
                Brush::Vertical(box.top, box.bottom, Hex(0x110F33), Hex(0x433D9E)));
    // The 3 px left uncovered around the floor are the visible rim. The floor's radius is smaller
    // by the same 3 px, 15 against 18, so the rim keeps its width round the corners.
    PixelBox floor = box.Inset(3);
    canvas.Fill(SdfShape::RoundedRect(floor, kRadius - 5),
                Brush::Vertical(floor.top, floor.bottom, Hex(0x241F5E), Hex(0x2B266E)));
    canvas.Fill(SdfShape::RoundedRect(floor, kRadius - 5).Outline(1.5f), Rgba{1, 1, 1, 0.04f});
    return canvas.ToSprite(SpriteNames::NET, kWorldPixelsPerUnit);
}

// Both fills are opaque: a white block of 120 px and a slightly darker middle of 92 px.
engine::SpritePtr Shadow() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PixelBox box = CellBox();
    canvas.Fill(SdfShape::RoundedRect(box, kRadius), Rgba{1, 1, 1, 1});
    canvas.Fill(SdfShape::RoundedRect(box.Inset(14), kRadius - 10), Rgba{0.85f, 0.85f, 0.9f, 1});
    return canvas.ToSprite(SpriteNames::CELL_SHADOW, kWorldPixelsPerUnit);
}

// Jagged cracks running out from a point of impact, with a few branches; a glow over the cell
// tells the player the line is about to go.
engine::SpritePtr Crack() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PixelBox box = CellBox();
    canvas.Fill(SdfShape::RoundedRect(box, kRadius), Rgba{1, 1, 1, 0.16f});
    canvas.Fill(SdfShape::RoundedRect(box.Inset(2), kRadius - 2).Outline(3), Rgba{1, 1, 1, 0.5f});

    // The fixed seed gives the same crack on each run. Numbers are drawn in sequence, so adding,
    // removing or reordering a Range call changes the lines that follow.
    ArtRandom random(7);
    Vec2 impact{kCellPixels * 0.46f, kCellPixels * 0.54f};
    std::vector<std::vector<Vec2>> lines;
    const int rays = 7;
    for (int k = 0; k < rays; ++k) {
        // Rays lie 360 / 7, about 51 degrees, apart and sway by up to 14 either way, so neighbours
        // keep at least 23 degrees between their directions.
        float angle = (360.0f * k / rays + random.Range(-14, 14)) * engine::kDegToRad;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        Vec2 side{-dir.y, dir.x};
        std::vector<Vec2> line{impact};
        float reach = random.Range(44, 62);
        // Points start 12 px out and follow every 9 to 14 px, moved sideways by up to 5 px for the
        // jagged look. With these ranges a ray gets three to six points besides the impact.
        for (float along = 12; along < reach; along += random.Range(9, 14)) {
            line.push_back(impact + dir * along + side * random.Range(-5, 5));
        }
        lines.push_back(line);
        // Rays 0, 2, 4 and 6 branch. The size check keeps the middle point from being the impact
        // itself.
        if (k % 2 == 0 && line.size() > 2) {  // a branch off the middle of the ray
            Vec2 from = line[line.size() / 2];
            // The direction is not normalised, so a branch that leans far to the side comes out
            // longer, up to about 27 px instead of 20.
            Vec2 branchDir = dir + side * random.Range(-0.9f, 0.9f);
            lines.push_back({from, from + branchDir * random.Range(14, 20)});
        }
    }
    // Rays may run up to 62 px from the impact, which is only about 58 px from the left edge, so
    // the lines are clipped to the block.
    SdfShape cell = SdfShape::RoundedRect(box.Inset(4), kRadius - 4);
    // The dark edges of all lines are laid before any white, in a loop of their own; in a single
    // loop, a later line's dark edge would cross the white of earlier ones.
    for (const auto& line : lines) {
        canvas.Fill(SdfShape::Polyline(line, 6).Intersect(cell), WithAlpha(Palette::INK, 0.35f), 2);
    }
    for (const auto& line : lines) {
        canvas.Fill(SdfShape::Polyline(line, 2.6f).Intersect(cell), Rgba{1, 1, 1, 0.95f});
    }
    canvas.Fill(SdfShape::Circle(impact, 9), Rgba{1, 1, 1, 0.7f}, 10);
    return canvas.ToSprite(SpriteNames::CRACK, kWorldPixelsPerUnit);
}

// The grey block, optionally stamped with the mark of the variant that ended.
enum class EndMark { None, Bomb, Clock };

engine::SpritePtr EndBlock(const char* name, EndMark mark) {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PaintJewel(canvas, CellBox(), Palette::GREY);
    Vec2 c = canvas.Center() + Vec2{0, 3};
    // A darker tone of the block's own grey, slightly transparent, so that the jewel's shading
    // shows through the mark.
    Rgba stamp = WithAlpha(Tone(Palette::GREY, -0.45f), 0.85f);
    // EndMark::None matches neither branch and leaves the block plain.
    if (mark == EndMark::Bomb) {
        canvas.Fill(SdfShape::Circle(c + Vec2{0, 4}, 22), stamp);
        canvas.Fill(SdfShape::RoundedRect({c.x + 8, c.y - 26, c.x + 22, c.y - 12}, 3), stamp);
        canvas.Fill(SdfShape::Arc(c + Vec2{30, -18}, 12, 180, 260, 4), stamp);
    } else if (mark == EndMark::Clock) {
        canvas.Fill(SdfShape::Circle(c, 26).Outline(7), stamp);
        canvas.Fill(SdfShape::Polyline({c + Vec2{0, -15}, c, c + Vec2{11, 6}}, 6), stamp);
    }
    return canvas.ToSprite(name, kWorldPixelsPerUnit);
}

}  // namespace

void PaintJewel(SpriteCanvas& canvas, PixelBox box, Rgba base) {
    // Radius and bevel follow the shorter side, while the rim stays 3 px: a 120 px cell gets 20.4
    // and 12.6, the icon's 94 px jewel about 16 and 9.9. Below about 18 px the bevel's corner
    // radius, radius - 3, would turn negative.
    float radius = std::min(box.Width(), box.Height()) * 0.17f;
    float bevel = std::min(box.Width(), box.Height()) * 0.105f;
    PixelBox inner = box.Inset(3);
    PixelBox face = box.Inset(3 + bevel);

    // The layers go from the outside in: this fill covers the whole box, and what the next ones
    // leave uncovered remains as the rim and the bevel.
    canvas.Fill(SdfShape::RoundedRect(box, radius), Tone(base, -0.6f));
    // Tones fall from top to left, right and bottom, as if light came from the upper left.
    canvas.Fill(SdfShape::RoundedRect(inner, radius - 3),
                Brush::Bevel(inner, Tone(base, 0.55f), Tone(base, 0.22f), Tone(base, -0.2f),
                             Tone(base, -0.42f)));
    SdfShape faceShape = SdfShape::RoundedRect(face, radius * 0.5f);
    canvas.Fill(faceShape,
                Brush::Vertical(face.top, face.bottom, Tone(base, 0.2f), Tone(base, -0.14f)));
    canvas.Fill(faceShape.Outline(1.5f), WithAlpha(Tone(base, -0.35f), 0.5f));
    // Fades to fully transparent white, so the light spot has no visible edge on the face.
    canvas.Fill(faceShape, Brush::Radial({face.Center().x, face.top + face.Height() * 0.3f},
                                         {face.Width() * 0.6f, face.Height() * 0.5f},
                                         {{0, Rgba{1, 1, 1, 0.22f}}, {1, Rgba{1, 1, 1, 0}}}));

    // Gloss: a soft lens over the upper half of the face.
    float glossBottom = face.top + face.Height() * 0.5f;
    SdfShape lens = SdfShape::Ellipse({face.Center().x, face.top + face.Height() * 0.12f},
                                      face.Width() * 0.62f, face.Height() * 0.4f);
    // Shrinking the face by 2.5 px before the cut keeps the gloss clear of the face's edge and its
    // outline.
    canvas.Fill(faceShape.Grown(-2.5f).Intersect(lens),
                Brush::Vertical(face.top, glossBottom, Rgba{1, 1, 1, 0.5f}, Rgba{1, 1, 1, 0.04f}));
    PaintTwinkle(canvas, {box.left + box.Width() * 0.2f, box.top + box.Height() * 0.19f},
                 box.Width() * 0.085f);
}

// Only queues recipes; nothing is drawn until they are run.
void DrawCellSprites(SpriteList& out) {
    for (std::size_t k = 0; k < SpriteNames::CELL_FRONT.size(); ++k) {
        // Captures k by value because the recipe runs after the loop has moved on. CELL_FRONT,
        // CELL_GLYPH and Palette::CELL share this index, so they need the same order and length.
        out.push_back([=] { return Jewel(SpriteNames::CELL_FRONT[k], Palette::CELL[k]); });
        out.push_back([=] { return GlyphJewel(k); });
    }
    out.push_back([=] { return Net(); });
    out.push_back([=] { return Shadow(); });
    out.push_back([=] { return Crack(); });
    out.push_back([=] { return EndBlock(SpriteNames::BLOCK_END, EndMark::None); });
    out.push_back([=] { return EndBlock(SpriteNames::BLOCK_END_BOMB, EndMark::Bomb); });
    out.push_back([=] { return EndBlock(SpriteNames::BLOCK_END_TIME, EndMark::Clock); });
}
