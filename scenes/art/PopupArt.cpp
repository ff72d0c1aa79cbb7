// Pictures of the end-of-game popups: the revive offer's dial (also the advert pre-roll's) and
// the new-best celebration.

#include <cmath>

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"

namespace {

// A stopwatch face the countdown digit sits in: a gold rim with twelve ticks and a crown button.
engine::SpritePtr ReviveDial() {
    // Fills stack in call order, each over the last, so the crown button and its stem come first:
    // the rim's ink disc, whose top is at y = 140 - 107 = 33, then hides the stem's lower end.
    SpriteCanvas canvas(240, 260);
    const Vec2 centre{120, 140};
    const float radius = 104;
    canvas.Fill(SdfShape::RoundedRect({102, 8, 138, 34}, 8), Tone(Palette::GOLD, -0.2f));
    canvas.Fill(SdfShape::RoundedRect({112, 26, 128, 44}, 4), Tone(Palette::GOLD, -0.35f));
    canvas.Fill(SdfShape::Circle(centre + Vec2{0, 6}, radius), Rgba{0, 0, 0, 0.4f}, 10);
    // Three pixels wider than the gold disc painted over it, so only a thin dark ring stays
    // visible.
    canvas.Fill(SdfShape::Circle(centre, radius + 3), Palette::INK);
    canvas.Fill(SdfShape::Circle(centre, radius),
                Brush::Vertical(centre.y - radius, centre.y + radius, Tone(Palette::GOLD, 0.35f),
                                Tone(Palette::GOLD, -0.35f)));
    // 104 - 14 = 90, which leaves a gold rim 14 pixels wide. DialFill repeats this radius as
    // kFace.
    const float face = radius - 14;
    canvas.Fill(SdfShape::Circle(centre, face),
                Brush::Radial(centre + Vec2{0, -30}, {face * 1.3f, face * 1.3f},
                              {{0, Hex(0x4C44B0)}, {1, Hex(0x1A1748)}}));
    for (int k = 0; k < 12; ++k) {
        const float a = k * 30 * engine::kDegToRad;
        const Vec2 along{std::cos(a), std::sin(a)};
        // Every third tick, at 0, 90, 180 and 270 degrees, is longer and thicker: it runs from
        // radius 74 to 86, the others from 80 to 86. The round ends add half the stroke width, 2.5
        // at most, so the ticks stay inside the face.
        const float inner = k % 3 == 0 ? face - 16 : face - 10;
        canvas.Fill(SdfShape::Segment(centre + along * inner, centre + along * (face - 4),
                                      k % 3 == 0 ? 5.0f : 3.0f),
                    Rgba{1, 1, 1, 0.55f});
    }
    // A gloss on the upper face. The gradient runs from y = 64 to 112, exactly the ellipse's
    // height (88 - 24 to 88 + 24), so it has faded out at the lower edge.
    canvas.Fill(
        SdfShape::Ellipse(centre + Vec2{0, -52}, 58, 24),
        Brush::Vertical(centre.y - 76, centre.y - 28, Rgba{1, 1, 1, 0.22f}, Rgba{1, 1, 1, 0}));
    return canvas.ToSprite(SpriteNames::REVIVE_DIAL, kUiPixelsPerUnit);
}

// The part of a dial's face left to count, cut radially as the count runs out: a gold disc
// the size of the revive dial's face, the face showing through it a little.
engine::SpritePtr DialFill() {
    // Must equal `face` in ReviveDial, or the disc no longer covers the dial's face; a new radius
    // there has to be repeated here.
    constexpr float kFace = 90;  // the revive dial's face
    SpriteCanvas canvas(2 * kFace, 2 * kFace);
    const Vec2 centre = canvas.Center();
    // One pixel short of the canvas edge, which leaves room for the anti-aliased rim.
    canvas.Fill(SdfShape::Circle(centre, kFace - 1),
                Brush::Radial(centre + Vec2{0, -30}, {kFace * 1.4f, kFace * 1.4f},
                              {{0, WithAlpha(Tone(Palette::GOLD, 0.3f), 0.9f)},
                               {1, WithAlpha(Tone(Palette::GOLD, -0.3f), 0.9f)}}));
    return canvas.ToSprite(SpriteNames::DIAL_FILL, kUiPixelsPerUnit);
}

// Light rays around the new best, swelling behind it.
engine::SpritePtr NewBestRays() {
    SpriteCanvas canvas(560, 560);
    const Vec2 centre = canvas.Center();
    constexpr int kRays = 16;
    // Half a ray's angle: 180 / 16 * 0.45 = 5.06 degrees. A ray is thus about 10.1 degrees wide in
    // a step of 22.5, and the gaps are slightly wider than the rays.
    const float half = 180.0f / kRays * 0.45f;
    for (int k = 0; k < kRays; ++k) {
        const float mid = k * 360.0f / kRays;
        std::vector<Vec2> ray = {centre};
        for (float a : {mid - half, mid + half}) {
            const float r = a * engine::kDegToRad;
            ray.push_back(centre + Vec2{std::cos(r), std::sin(r)} * 280);
        }
        // The gold reaches zero alpha at 280, half the canvas side, so neither the rays' straight
        // outer ends nor the canvas border shows.
        canvas.Fill(SdfShape::Polygon(ray),
                    Brush::Radial(centre, {280, 280},
                                  {{0, WithAlpha(Palette::GOLD, 0.75f)},
                                   {0.6f, WithAlpha(Palette::GOLD, 0.3f)},
                                   {1, WithAlpha(Palette::GOLD, 0)}}),
                    3);
    }
    // Painted last to cover the point where all the rays meet.
    canvas.Fill(SdfShape::Circle(centre, 120),
                Brush::Radial(centre, {120, 120},
                              {{0, Rgba{1, 0.95f, 0.7f, 0.8f}}, {1, Rgba{1, 0.9f, 0.5f, 0}}}),
                40);
    return canvas.ToSprite(SpriteNames::NEW_BEST_RAYS, kUiPixelsPerUnit);
}

// A crown over the new best.
engine::SpritePtr Crown() {
    SpriteCanvas canvas(220, 170);
    const std::vector<Vec2> outline = {{22, 140}, {14, 44},  {66, 92},  {110, 22},
                                       {154, 92}, {206, 44}, {198, 140}};
    SdfShape crown = SdfShape::Polygon(outline).Grown(4);
    SdfShape band = SdfShape::RoundedRect({24, 122, 196, 156}, 8);
    // Joined into one shape so that shadow and outline run round both parts without a seam between
    // them.
    SdfShape whole = crown.Union(band);
    canvas.Fill(whole.Moved({0, 6}), Rgba{0, 0, 0, 0.4f}, 8);
    canvas.Fill(whole.Grown(4), Palette::INK);
    canvas.Fill(whole,
                Brush::Vertical(22, 156, Tone(Palette::GOLD, 0.45f), Tone(Palette::GOLD, -0.3f)));
    // The gradient above covered the band too; this repaints it darker to set it off from the
    // points.
    canvas.Fill(band, Tone(Palette::GOLD, -0.2f));
    const auto& c = Palette::CELL;
    for (auto [x, color] :
         {std::pair{62.0f, c[3]}, std::pair{110.0f, c[0]}, std::pair{158.0f, c[1]}}) {
        // y = 139 is the middle of the band (122 to 156).
        canvas.Fill(SdfShape::Circle({x, 139}, 10), Palette::INK);
        canvas.Fill(SdfShape::Circle({x, 139}, 8),
                    Brush::Vertical(131, 147, Tone(color, 0.4f), Tone(color, -0.3f)));
    }
    // The same points as the tips in `outline`; move them together.
    for (Vec2 tip : {Vec2{14, 44}, Vec2{110, 22}, Vec2{206, 44}}) {
        canvas.Fill(SdfShape::Circle(tip, 12), Palette::INK);
        canvas.Fill(SdfShape::Circle(tip, 9), Tone(Palette::GOLD, 0.3f));
    }
    return canvas.ToSprite(SpriteNames::NEW_BEST_CROWN, kUiPixelsPerUnit);
}

// A gold star that bursts out of the new best.
engine::SpritePtr NewBestStar() {
    SpriteCanvas canvas(64, 64);
    const Vec2 c = canvas.Center();
    // 26 + 2, then 3 of ink, reaches 31 of the 32 pixels from centre to edge; a larger star would
    // be clipped.
    SdfShape star = SdfShape::Star(c, 5, 26, 11).Grown(2);
    canvas.Fill(star.Grown(3), Palette::INK);
    canvas.Fill(star,
                Brush::Radial(c + Vec2{-6, -8}, {34, 34},
                              {{0, Hex(0xFFF6B0)}, {0.5f, Palette::GOLD}, {1, Hex(0xE08A10)}}));
    canvas.Fill(SdfShape::Circle(c + Vec2{-6, -7}, 4), Rgba{1, 1, 1, 0.7f}, 3);
    return canvas.ToSprite(SpriteNames::NEW_BEST_STAR, kUiPixelsPerUnit);
}

// A four-pointed glint with a soft halo, for celebrations.
engine::SpritePtr Twinkle() {
    SpriteCanvas canvas(44, 44);
    const Vec2 c = canvas.Center();
    canvas.Fill(SdfShape::Circle(c, 9), WithAlpha(Hex(0xFFE27A), 0.6f), 10);
    // The smaller white star on top leaves the yellow showing only at the rim and the tips.
    canvas.Fill(SdfShape::Star(c, 4, 21, 4, -90), Hex(0xFFE9A0));
    canvas.Fill(SdfShape::Star(c, 4, 12, 2.5f, -90), Rgba{1, 1, 1, 1});
    return canvas.ToSprite(SpriteNames::TWINKLE, kUiPixelsPerUnit);
}

}  // namespace

// Paints nothing itself: each closure paints when called. A recipe may run more than once, first
// under MeasureOnly for its size and later for its pixels, perhaps on a worker thread, so the
// painters keep their state in locals.
void DrawPopupSprites(SpriteList& out) {
    out.push_back([=] { return ReviveDial(); });
    out.push_back([=] { return DialFill(); });
    out.push_back([=] { return NewBestRays(); });
    out.push_back([=] { return Crown(); });
    out.push_back([=] { return NewBestStar(); });
    out.push_back([=] { return Twinkle(); });
}
