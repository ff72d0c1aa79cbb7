// Round icon buttons: a raised disc with a white pictogram.

#include <cmath>

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"

namespace {

constexpr int kIconPixels = 112;
// With radius 48, a lip 6 pixels lower and an outline of 3, the button spans rows 1 to 109 of the
// 112. The centre sits above the picture's middle to leave room for the lip.
constexpr Vec2 kCenter{56, 52};  // centre of the disc's face
constexpr float kGlyph = 27;     // pictograms are designed in [-1, 1], this many pixels a unit

// Maps a design point to canvas pixels, with y growing downwards: P(0, -1) is (56, 25).
Vec2 P(float x, float y) {
    return kCenter + Vec2{x, y} * kGlyph;
}
// Scales a length only. Positions go through P, which also adds the centre.
float U(float units) {
    return units * kGlyph;
}

SdfShape Speaker() {
    return SdfShape::Polygon({P(-0.85f, -0.3f), P(-0.4f, -0.3f), P(0.05f, -0.72f), P(0.05f, 0.72f),
                              P(-0.4f, 0.3f), P(-0.85f, 0.3f)})
        .Grown(U(0.08f));
}

// Both waves share the middle of the cone's mouth as their centre and open 50 degrees either side
// of straight right.
SdfShape SoundOn() {
    return Speaker()
        .Union(SdfShape::Arc(P(0.05f, 0), U(0.45f), -50, 50, U(0.17f)))
        .Union(SdfShape::Arc(P(0.05f, 0), U(0.82f), -50, 50, U(0.17f)));
}

SdfShape SoundOff() {
    return Speaker()
        .Union(SdfShape::Segment(P(0.38f, -0.32f), P(0.92f, 0.32f), U(0.2f)))
        .Union(SdfShape::Segment(P(0.38f, 0.32f), P(0.92f, -0.32f), U(0.2f)));
}

SdfShape Note() {
    // Each head is rotated about its own centre, so it tilts without moving.
    SdfShape heads =
        SdfShape::Ellipse(P(-0.45f, 0.56f), U(0.3f), U(0.22f))
            .Rotated(P(-0.45f, 0.56f), -20)
            .Union(
                SdfShape::Ellipse(P(0.52f, 0.4f), U(0.3f), U(0.22f)).Rotated(P(0.52f, 0.4f), -20));
    // Each stem stands 0.27 to the right of its head's centre, just within the head's half-width
    // of 0.3, so the two join.
    SdfShape stems = SdfShape::Segment(P(-0.18f, 0.5f), P(-0.18f, -0.55f), U(0.15f))
                         .Union(SdfShape::Segment(P(0.79f, 0.34f), P(0.79f, -0.75f), U(0.15f)));
    SdfShape beam =
        SdfShape::Polygon({P(-0.25f, -0.5f), P(0.86f, -0.8f), P(0.86f, -0.5f), P(-0.25f, -0.2f)});
    return heads.Union(stems).Union(beam.Grown(U(0.04f)));
}

SdfShape Gear() {
    SdfShape gear = SdfShape::Circle(kCenter, U(0.64f));
    // Eight teeth, 45 degrees apart. Each reaches from the centre out to 0.95, so it overlaps the
    // disc of radius 0.64 without a seam.
    for (int k = 0; k < 8; ++k) {
        gear = gear.Union(SdfShape::RoundedRect({kCenter.x - U(0.17f), kCenter.y - U(0.95f),
                                                 kCenter.x + U(0.17f), kCenter.y},
                                                U(0.07f))
                              .Rotated(kCenter, 45.0f * k));
    }
    // The hole is cut last, because the teeth run to the centre and would fill it again.
    return gear.Subtract(SdfShape::Circle(kCenter, U(0.27f)));
}

SdfShape Podium() {
    // Only one coordinate of each P call is used; the zero is a filler. The steps share a bottom
    // at 0.82 and differ in top and width.
    auto step = [](float left, float top, float right) {
        return SdfShape::RoundedRect({P(left, 0).x, P(0, top).y, P(right, 0).x, P(0, 0.82f).y},
                                     U(0.08f));
    };
    return step(-0.92f, 0.05f, -0.36f)
        .Union(step(-0.28f, -0.35f, 0.28f))
        .Union(step(0.36f, 0.3f, 0.92f))
        .Union(SdfShape::Star(P(0, -0.78f), 5, U(0.3f), U(0.13f)).Grown(U(0.03f)));
}

SdfShape Share() {
    // The links run a to b and b to c, so b on the left is the joint.
    Vec2 a = P(0.5f, -0.58f), b = P(-0.52f, 0), c = P(0.5f, 0.58f);
    return SdfShape::Circle(a, U(0.27f))
        .Union(SdfShape::Circle(b, U(0.27f)))
        .Union(SdfShape::Circle(c, U(0.27f)))
        .Union(SdfShape::Segment(a, b, U(0.14f)))
        .Union(SdfShape::Segment(b, c, U(0.14f)));
}

SdfShape RateStar() {
    return SdfShape::Star(P(0, 0.06f), 5, U(0.88f), U(0.42f)).Grown(U(0.07f));
}

SdfShape House() {
    SdfShape roof =
        SdfShape::Polygon({P(-0.92f, -0.02f), P(0, -0.86f), P(0.92f, -0.02f)}).Grown(U(0.06f));
    SdfShape body = SdfShape::RoundedRect(
        {P(-0.6f, 0).x, P(0, -0.2f).y, P(0.6f, 0).x, P(0, 0.82f).y}, U(0.08f));
    // The door extends to 1.0, past the body's bottom at 0.82, so the cut opens the lower edge
    // instead of leaving a closed window.
    SdfShape door =
        SdfShape::RoundedRect({P(-0.19f, 0).x, P(0, 0.3f).y, P(0.19f, 0).x, P(0, 1.0f).y}, U(0.1f));
    return roof.Union(body).Subtract(door);
}

SdfShape Cross() {
    return SdfShape::Segment(P(-0.6f, -0.6f), P(0.6f, 0.6f), U(0.3f))
        .Union(SdfShape::Segment(P(-0.6f, 0.6f), P(0.6f, -0.6f), U(0.3f)));
}

SdfShape Refresh() {
    // The sweep of 280 degrees leaves an 80 degree gap on the right. The arrowhead is derived from
    // the same end angle and radius, so it stays attached when these change.
    const float from = 40, to = 320, radius = U(0.62f);
    SdfShape arc = SdfShape::Arc(kCenter, radius, from, to, U(0.22f));
    float a = to * engine::kDegToRad;
    Vec2 radial{std::cos(a), std::sin(a)};
    Vec2 along{-radial.y, radial.x};  // the arc's direction of travel at its end
    Vec2 end = kCenter + radial * radius;
    // A triangle whose tip lies ahead of the arc's end and whose base straddles the stroke at
    // right angles to the direction of travel.
    SdfShape head = SdfShape::Polygon(
                        {end + along * U(0.42f), end + radial * U(0.34f), end - radial * U(0.34f)})
                        .Grown(U(0.04f));
    return arc.Union(head);
}

SdfShape Play() {
    return SdfShape::Polygon({P(-0.4f, -0.66f), P(0.72f, 0), P(-0.4f, 0.66f)}).Grown(U(0.1f));
}

// The power symbol: a ring open at the top with a bar through the gap.
SdfShape Power() {
    // The sweep from -50 to 230 leaves a gap from 230 to 310, centred on 270, which is straight up
    // because y grows downwards.
    return SdfShape::Arc(kCenter, U(0.62f), -50, 230, U(0.2f))
        .Union(SdfShape::Segment(P(0, -0.9f), P(0, -0.15f), U(0.2f)));
}

// A shield with a tick: the privacy policy.
SdfShape Shield() {
    SdfShape shield = SdfShape::Polygon({P(0, -0.9f), P(0.72f, -0.6f), P(0.62f, 0.25f), P(0, 0.9f),
                                         P(-0.62f, 0.25f), P(-0.72f, -0.6f)})
                          .Grown(U(0.06f));
    SdfShape tick = SdfShape::Polyline({P(-0.32f, 0), P(-0.06f, 0.28f), P(0.36f, -0.3f)}, U(0.17f));
    // The glyph is filled in a single white, so the tick can only show as a hole through which the
    // disc is seen.
    return shield.Subtract(tick);
}

SdfShape Slash() {
    return SdfShape::Segment(P(-0.85f, -0.85f), P(0.85f, 0.85f), U(0.2f));
}

engine::SpritePtr Icon(const char* name, Rgba base, const SdfShape& pictogram,
                       bool slashed = false) {
    // Layers are painted back to front: ink outline, lip, face, rim light, gloss, glyph shadow,
    // glyph. Changing the order would hide some of them.
    SpriteCanvas canvas(kIconPixels, kIconPixels);
    SdfShape face = SdfShape::Circle(kCenter, 48);
    // The same disc 6 pixels lower; once the face covers it, only a crescent remains visible at
    // the bottom.
    SdfShape lip = SdfShape::Circle(kCenter + Vec2{0, 6}, 48);
    canvas.Fill(face.Union(lip).Grown(3), WithAlpha(Palette::INK, 0.9f));
    canvas.Fill(lip, Tone(base, -0.5f));
    canvas.Fill(face, Brush::Vertical(kCenter.y - 48, kCenter.y + 48, Tone(base, 0.32f),
                                      Tone(base, -0.15f)));
    // Intersecting with the face keeps the rim light from spilling onto the lip and the outline.
    canvas.Fill(face.Outline(2).Intersect(face), WithAlpha(Tone(base, 0.6f), 0.8f));
    // The ellipse covers rows 8 to 44, the same span as its gradient, so the gloss has almost
    // faded at its lower edge.
    canvas.Fill(
        SdfShape::Ellipse(kCenter + Vec2{0, -26}, 34, 18),
        Brush::Vertical(kCenter.y - 44, kCenter.y - 8, Rgba{1, 1, 1, 0.4f}, Rgba{1, 1, 1, 0.03f}));

    // A wider slash is cut out before the real one is added, leaving a gap of U(0.12), about 3.2
    // pixels, on each side. Without it the white slash would merge with the white pictogram.
    SdfShape glyph =
        slashed ? pictogram.Subtract(Slash().Grown(U(0.12f))).Union(Slash()) : pictogram;
    canvas.Fill(glyph.Moved({0, 3}), WithAlpha(Tone(base, -0.7f), 0.55f), 3);
    canvas.Fill(glyph, Rgba{1, 1, 1, 1});
    return canvas.ToSprite(name, kUiPixelsPerUnit);
}

}  // namespace

void DrawIconSprites(SpriteList& out) {
    // Nothing is painted here: each entry paints its icon when called. The colours are captured by
    // value because the entries stay in the list after this function returns.
    const Rgba blue = Palette::CELL[0], green = Palette::CELL[1], pink = Palette::CELL[2],
               red = Palette::CELL[3], purple = Palette::CELL[4], orange = Palette::CELL[5];
    out.push_back([=] { return Icon(SpriteNames::ICON_SOUND_ON, blue, SoundOn()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_SOUND_OFF, Palette::GREY, SoundOff()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_MUSIC_ON, blue, Note()); });
    // Reuses the note with a slash over it, whereas the muted speaker has a pictogram of its own.
    out.push_back([=] { return Icon(SpriteNames::ICON_MUSIC_OFF, Palette::GREY, Note(), true); });
    out.push_back([=] { return Icon(SpriteNames::ICON_SETTINGS, purple, Gear()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_LEADERBOARD, orange, Podium()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_SHARE, green, Share()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_RATE, pink, RateStar()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_HOME, blue, House()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_CLOSE, red, Cross()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_REFRESH, green, Refresh()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_PLAY, green, Play()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_EXIT, red, Power()); });
    out.push_back([=] { return Icon(SpriteNames::ICON_POLICY, purple, Shield()); });
}
