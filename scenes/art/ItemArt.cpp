// Items on cells (bomb, star, red envelope, rocket, extra-time clock), the guide hand and the
// small effect sprites.

#include <cmath>

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"
#include "scenes/art/WordArt.h"

namespace {

// Unit length (0.36 + 0.64 = 1), so its dot product with a unit normal stays within -1 to 1.
// Negative y points up.
constexpr Vec2 kLight{-0.6f, -0.8f};  // light from the upper left

// A horizontal strip far wider than any canvas here, used to clip other shapes between two
// heights.
SdfShape Band(float top, float bottom) {
    return SdfShape::RoundedRect({-1e4f, top, 1e4f, bottom}, 0);
}

// The ellipse is a fifth as high as it is wide, so a radius of 34 gives a half-height of 6.8.
// Painters call this before the item so that the item covers it.
void PaintGroundShadow(SpriteCanvas& canvas, Vec2 center, float radiusX) {
    canvas.Fill(SdfShape::Ellipse(center, radiusX, radiusX * 0.2f), Rgba{0, 0, 0, 0.3f}, 6);
}

// Facets of a star whose ridges run from the centre to the tips and valleys, each lit by its
// slope towards the light.
Brush StarFacets(Vec2 c, int points, float outer, float inner, float rotation, Rgba lit,
                 Rgba shaded) {
    // Every point has two facets, one on each side of its ridge: five points give ten facets of 36
    // degrees.
    int facets = points * 2;
    float step = 360.0f / facets;
    auto facetColor = [=](int f) {
        // Neighbour lookups can ask for facet -1 or one past the last. C++ keeps the sign in a
        // remainder, so the second step is needed to turn -1 into 9 when there are ten facets.
        f = ((f % facets) + facets) % facets;
        float a0 = (rotation + step * f) * engine::kDegToRad;
        float a1 = (rotation + step * (f + 1)) * engine::kDegToRad;
        // Even facets run from a tip to a valley and odd ones from a valley to a tip. This holds
        // only if `rotation` is the direction of one of the star's tips.
        float r0 = f % 2 == 0 ? outer : inner;
        float r1 = f % 2 == 0 ? inner : outer;
        Vec2 p0{std::cos(a0) * r0, std::sin(a0) * r0};
        Vec2 p1{std::cos(a1) * r1, std::sin(a1) * r1};
        Vec2 edge = p1 - p0;
        // The edge turned by a right angle and scaled to unit length. The two radii must not both
        // be zero, or the edge has no length.
        Vec2 normal = Vec2{edge.y, -edge.x} * (1 / edge.Length());
        Vec2 mid = (p0 + p1) * 0.5f;
        // The perpendicular may point either way; it is flipped when it faces the star's centre,
        // so that shading uses the outward slope.
        if (normal.x * mid.x + normal.y * mid.y < 0) {
            normal = normal * -1;
        }
        // Moves the dot product from -1..1 to 0..1: a facet facing straight up has a product of
        // 0.8 and gets 0.9 of the lit colour.
        float shade = 0.5f + 0.5f * (normal.x * kLight.x + normal.y * kLight.y);
        return Mix(shaded, lit, shade);
    };
    return Brush([=](Vec2 p) {
        Vec2 q = p - c;
        float radius = q.Length();
        float angle = std::atan2(q.y, q.x) / engine::kDegToRad - rotation;
        // atan2 gives -180 to 180, and fmod keeps the sign of its input. Adding two full turns
        // first makes the result fall between 0 and 360, as the facet index requires.
        angle = std::fmod(angle + 720.0f, 360.0f);
        int f = static_cast<int>(angle / step);
        float within = angle - f * step;
        bool nearStart = within < step / 2;
        // Distance in pixels from this point to the nearer of the facet's two bounding ridges,
        // measured at right angles to the ridge.
        float toSeam = radius * std::sin((nearStart ? within : step - within) * engine::kDegToRad);
        // Smooths the seam over one pixel. On the ridge both facets count half; 0.2 pixels away
        // the facet's own colour counts 0.7 and its neighbour's 0.3; from half a pixel on it is
        // pure.
        float own = std::clamp(0.5f + toSeam, 0.5f, 1.0f);
        return Mix(facetColor(nearStart ? f - 1 : f + 1), facetColor(f), own);
    });
}

// The bomb's parts, in the pixels of its 126 x 126 picture moved by `o`: drawn together they
// are the bomb; drawn one to a sprite they are the pieces its skeleton moves.
const Vec2 kBombCentre{60, 70};
// Centre of the arc the fuse follows, not a point on the fuse. With radius 14 the fuse runs from
// (95, 30), next to the cap, to about (112.6, 16.5).
const Vec2 kFuseCentre{109, 30};

// The last point of the fuse's arc, without the offset, which callers add. The arc's arguments
// must match those in PaintBombFuse, or the spark comes away from the fuse's end.
Vec2 BombSparkAt() {
    return ArcPoints(kFuseCentre, 14, 180, 285, 10).back();
}

void PaintBombShadow(SpriteCanvas& canvas, Vec2 o) {
    PaintGroundShadow(canvas, Vec2{62, 112} + o, 34);
}

void PaintBombFuse(SpriteCanvas& canvas, Vec2 o) {
    std::vector<Vec2> fuse = ArcPoints(kFuseCentre + o, 14, 180, 285, 10);
    // The broad ink stroke goes first, so that the narrower one on top leaves a dark edge along
    // both sides.
    canvas.Fill(SdfShape::Polyline(fuse, 8), Palette::INK);
    canvas.Fill(SdfShape::Polyline(fuse, 4.5f), Hex(0xD9B178));
}

void PaintBombGlow(SpriteCanvas& canvas, Vec2 o) {
    canvas.Fill(SdfShape::Circle(BombSparkAt() + o, 10), WithAlpha(Hex(0xFF9A2A), 0.8f), 14);
}

void PaintBombSpark(SpriteCanvas& canvas, Vec2 o) {
    const Vec2 spark = BombSparkAt() + o;
    canvas.Fill(SdfShape::Star(spark, 8, 13, 4, -90), Hex(0xFFD84A));
    // Turned 45 degrees from the star beneath, so its four rays lie along that star's diagonal
    // ones.
    canvas.Fill(SdfShape::Star(spark, 4, 8, 2.2f, -45), Rgba{1, 1, 1, 1});
}

void PaintBombBody(SpriteCanvas& canvas, Vec2 o) {
    const Vec2 c = kBombCentre + o;
    // The ink disc is 3 pixels larger than the one painted over it, and that margin is the
    // outline.
    canvas.Fill(SdfShape::Circle(c, 43), Palette::INK);
    canvas.Fill(SdfShape::Circle(c, 40),
                Brush::Radial(c + Vec2{-14, -16}, {58, 58},
                              {{0, Hex(0x6A7090)}, {0.45f, Hex(0x30344C)}, {1, Hex(0x12131F)}}));
    // The pivot carries the offset as well as the centre. Without it the highlight would swing
    // away from the body when the part is drawn on its own sprite.
    canvas.Fill(SdfShape::Ellipse(Vec2{44, 50} + o, 13, 7).Rotated(Vec2{44, 50} + o, -38),
                Rgba{1, 1, 1, 0.55f}, 3);
    canvas.Fill(SdfShape::Circle(Vec2{36, 66} + o, 3), Rgba{1, 1, 1, 0.35f}, 2);
}

// Metal cap, tilted towards the fuse.
void PaintBombCap(SpriteCanvas& canvas, Vec2 o) {
    // (90, 33) is the middle of this box, so the cap tilts in place. DrawBombParts uses the same
    // point as the cap's centre.
    SdfShape cap = SdfShape::RoundedRect({78 + o.x, 24 + o.y, 102 + o.x, 42 + o.y}, 4)
                       .Rotated(Vec2{90, 33} + o, 40);
    canvas.Fill(cap.Grown(3), Palette::INK);
    canvas.Fill(cap, Brush::Linear(Vec2{80, 26} + o, Vec2{100, 40} + o,
                                   {{0, Hex(0xE6E9F5)}, {1, Hex(0x8A8FA8)}}));
}

engine::SpritePtr Bomb() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    // Fuse and its spark behind the cap.
    for (auto paint : {PaintBombShadow, PaintBombFuse, PaintBombGlow, PaintBombSpark, PaintBombBody,
                       PaintBombCap}) {
        // No offset: the parts land at their places in the whole picture. The list runs from back
        // to front, so the body covers the shadow and the cap covers the fuse's start.
        paint(canvas, {});
    }
    return canvas.ToSprite(SpriteNames::BOMB, kWorldPixelsPerUnit);
}

// One part alone on a sprite of `size` pixels centred on `centre` of the bomb's picture; the
// bomb's skeleton (assets/Skeleton/bomb.json) places the parts by these centres.
engine::SpritePtr BombPart(const char* name, void (*paint)(SpriteCanvas&, Vec2), Vec2 centre,
                           Vec2 size) {
    SpriteCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
    // The offset brings `centre` to the middle of the sprite. For the cap, (20, 20) - (90, 33) =
    // (-70, -13), which moves (90, 33) to (20, 20); the painter itself is the one Bomb uses.
    paint(canvas, size * 0.5f - centre);
    return canvas.ToSprite(name, kWorldPixelsPerUnit);
}

// Each size must hold its part with its outline. The body's ink disc is 86 pixels across in a
// sprite of 90. The cap with its outline is 30x24 before tilting, a diagonal of about 38.4, so it
// fits 40x40 at any angle.
void DrawBombParts(SpriteList& out) {
    out.push_back([=] {
        return BombPart(SpriteNames::BOMB_SHADOW, PaintBombShadow, {62, 112}, {78, 26});
    });
    out.push_back([=] {
        return BombPart(SpriteNames::BOMB_FUSE, PaintBombFuse, {104, 22}, {30, 26});
    });
    out.push_back([=] {
        // Glow and spark share this centre, so they coincide when both sprites are placed at the
        // same point.
        return BombPart(SpriteNames::BOMB_GLOW, PaintBombGlow, BombSparkAt(), {44, 44});
    });
    out.push_back([=] {
        return BombPart(SpriteNames::BOMB_SPARK, PaintBombSpark, BombSparkAt(), {30, 30});
    });
    out.push_back([=] {
        return BombPart(SpriteNames::BOMB_BODY, PaintBombBody, kBombCentre, {90, 90});
    });
    out.push_back([=] {
        return BombPart(SpriteNames::BOMB_CAP, PaintBombCap, {90, 33}, {40, 40});
    });
}

engine::SpritePtr Star() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    Vec2 c{63, 66};
    const float outer = 52, inner = 25;
    PaintGroundShadow(canvas, {63, 114}, 30);
    // The star is made 4 pixels smaller at the tips first, so that growing it brings them back
    // near the nominal radius.
    SdfShape star = SdfShape::Star(c, 5, outer - 4, inner - 2).Grown(4);  // rounded tips
    canvas.Fill(star.Grown(3.5f), Hex(0x8A3A0C));
    // The facets take the nominal radii and place a ridge straight up, which must agree with the
    // way the star's tips point.
    canvas.Fill(star, StarFacets(c, 5, outer, inner, -90, Hex(0xFFF29A), Hex(0xF08A10)));
    // Keeps only the part of the edge line inside the star, so the light rim does not cover the
    // dark outline.
    canvas.Fill(star.Outline(2).Intersect(star), WithAlpha(Hex(0xFFF7C8), 0.5f));
    canvas.Fill(SdfShape::Star(c, 5, outer * 0.42f, inner * 0.42f).Grown(2), Rgba{1, 1, 1, 0.25f},
                3);
    canvas.Fill(SdfShape::Star({44, 42}, 4, 9, 2, -90), Rgba{1, 1, 1, 0.95f});
    return canvas.ToSprite(SpriteNames::STAR, kWorldPixelsPerUnit);
}

engine::SpritePtr RedEnvelope() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    PixelBox body{26, 14, 100, 112};
    SdfShape bodyShape = SdfShape::RoundedRect(body, 12);
    PaintGroundShadow(canvas, {63, 116}, 34);
    canvas.Fill(bodyShape.Grown(3.5f), Hex(0x6E0A16));
    canvas.Fill(bodyShape, Brush::Vertical(body.top, body.bottom, Hex(0xFF5A5E), Hex(0xD01C2C)));
    // The intersection gives the flap the body's rounded top corners; the polygon alone would
    // stick out square.
    SdfShape flap = SdfShape::Polygon({{body.left, body.top},
                                       {body.right, body.top},
                                       {body.right, 46},
                                       {63, 70},
                                       {body.left, 46}})
                        .Intersect(bodyShape);
    // The flap's own shape 3 pixels lower, blurred and painted first, so that it shows as a shadow
    // below the flap's edge.
    canvas.Fill(flap.Moved({0, 3}), Rgba{0.3f, 0, 0.05f, 0.35f}, 4);
    canvas.Fill(flap, Brush::Vertical(body.top, 70, Hex(0xE83040), Hex(0xB8142A)));
    // The band limits the light edge to the part above y = 40, so the envelope looks lit from
    // above.
    canvas.Fill(bodyShape.Outline(3).Intersect(Band(body.top, 40)), Rgba{1, 1, 1, 0.25f});

    // Placed over the flap's point at (63, 70), which it hides.
    Vec2 seal{63, 68};
    canvas.Fill(SdfShape::Circle(seal, 18), Hex(0x9A4A08));
    canvas.Fill(SdfShape::Circle(seal, 15.5f),
                Brush::Radial(seal + Vec2{-5, -6}, {24, 24},
                              {{0, Hex(0xFFF0A0)}, {0.6f, Palette::GOLD}, {1, Hex(0xE08A10)}}));
    canvas.Fill(SdfShape::Circle(seal, 11.5f).Outline(1.5f), WithAlpha(Hex(0xA85A08), 0.6f));
    WordArtStyle dollar;
    dollar.capHeight = 13;
    dollar.weight = 1.6f;
    dollar.colors = {Hex(0xC0600A)};
    // Outline, shadow and gloss are all cleared, leaving a flat sign that reads as stamped into
    // the seal.
    dollar.outline = {};
    dollar.outlineWidth = 0;
    dollar.shadow = {};
    dollar.shadowSoftness = 0;
    dollar.shadowOffset = {};
    dollar.gloss = 0;
    Vec2 size = MeasureWordArt("$", dollar);
    // The position is the text's top left corner, so half of the measured size is taken off to
    // centre it on the seal.
    PaintWordArt(canvas, "$", seal - size * 0.5f, dollar);
    canvas.Fill(SdfShape::Star({88, 26}, 4, 8, 2, -90), Rgba{1, 1, 1, 0.9f});
    return canvas.ToSprite(SpriteNames::RED_ENVELOPE, kWorldPixelsPerUnit);
}

engine::SpritePtr Rocket() {
    SpriteCanvas canvas(72, kCellPixels);
    // Vertical axis of the rocket and half the canvas width. Flame, fins and body are painted in
    // that order, so the body hides the inner ends of the others.
    const float cx = 36;
    // Flame.
    SdfShape flame = SdfShape::Circle({cx, 98}, 10)
                         .Union(SdfShape::Polygon({{cx - 10, 98}, {cx + 10, 98}, {cx, 124}}));
    canvas.Fill(flame.Grown(3), WithAlpha(Hex(0xFF5A1A), 0.6f), 6);
    canvas.Fill(flame, Brush::Vertical(92, 122, Hex(0xFFF3A0), Hex(0xFF7A1A)));
    // Fins.
    SdfShape fins = SdfShape::Polygon({{cx - 12, 64}, {cx - 28, 98}, {cx - 12, 92}})
                        .Union(SdfShape::Polygon({{cx + 12, 64}, {cx + 12, 92}, {cx + 28, 98}}))
                        .Grown(2);
    canvas.Fill(fins.Grown(3), Palette::INK);
    canvas.Fill(fins, Brush::Vertical(64, 98, Hex(0xFF6A70), Hex(0xC8192C)));
    // Body: an ogive, the overlap of two large circles, cut flat at the bottom.
    SdfShape body = SdfShape::Circle({cx + 38, 60}, 58)
                        .Intersect(SdfShape::Circle({cx - 38, 60}, 58))
                        .Intersect(Band(0, 94));
    // Each circle of radius 58 is centred 38 pixels to one side, so the overlap is 20 pixels wide
    // on either side of the axis at y = 60. Its point is sqrt(58² - 38²), about 44 pixels, higher,
    // near y = 16.
    canvas.Fill(body.Grown(3), Palette::INK);
    canvas.Fill(body,
                Brush::Linear({cx - 20, 0}, {cx + 20, 0},
                              {{0, Hex(0xAEB3D0)}, {0.35f, Hex(0xFFFFFF)}, {1, Hex(0x8388A8)}}));
    // The same axis and stops as the body's gradient, so the highlight runs unbroken from the
    // metal into the red parts.
    Brush red = Brush::Linear({cx - 20, 0}, {cx + 20, 0},
                              {{0, Hex(0xE8303E)}, {0.35f, Hex(0xFF7880)}, {1, Hex(0xB01424)}});
    // Nose and base are cut from the body itself and therefore follow its curved sides exactly.
    canvas.Fill(body.Intersect(Band(0, 36)), red);
    canvas.Fill(body.Intersect(Band(84, 94)), red);
    Vec2 window{cx, 56};
    canvas.Fill(SdfShape::Circle(window, 10.5f), Hex(0x4C5478));
    canvas.Fill(
        SdfShape::Circle(window, 7.5f),
        Brush::Radial(window + Vec2{-3, -3}, {11, 11}, {{0, Hex(0xB8F0FF)}, {1, Hex(0x1C88D8)}}));
    canvas.Fill(SdfShape::Circle(window + Vec2{-2.5f, -2.5f}, 2.2f), Rgba{1, 1, 1, 0.9f});
    return canvas.ToSprite(SpriteNames::ROCKET, kWorldPixelsPerUnit);
}

engine::SpritePtr AddTime() {
    SpriteCanvas canvas(kCellPixels, kCellPixels);
    Vec2 c{63, 68};
    PaintGroundShadow(canvas, {63, 116}, 34);
    // Bells and feet behind the body.
    for (float side : {-1.0f, 1.0f}) {
        // Cutting the circle at y = 32 makes a dome with a flat underside; growing it afterwards
        // softens the corners. `side` mirrors the bell and foot about the clock's axis.
        SdfShape bell = SdfShape::Circle({c.x + side * 33, 28}, 15).Intersect(Band(0, 32)).Grown(2);
        canvas.Fill(bell.Grown(3), Palette::INK);
        canvas.Fill(bell, Brush::Vertical(12, 34, Hex(0xFFE27A), Hex(0xF09A18)));
        SdfShape foot = SdfShape::Segment({c.x + side * 28, 104}, {c.x + side * 38, 116}, 9);
        canvas.Fill(foot.Grown(3), Palette::INK);
        canvas.Fill(foot, Hex(0xF09A18));
    }
    // Discs of radius 47, 44, 35 and 33 are stacked, each covering the middle of the one before.
    // What remains visible are rings of 3, 9 and 2 pixels around the dial.
    canvas.Fill(SdfShape::Circle(c, 47), Palette::INK);
    Rgba ring = Palette::CELL[1];
    canvas.Fill(SdfShape::Circle(c, 44),
                Brush::Radial(c + Vec2{-16, -18}, {70, 70},
                              {{0, Tone(ring, 0.45f)}, {0.5f, ring}, {1, Tone(ring, -0.5f)}}));
    canvas.Fill(SdfShape::Circle(c, 35), WithAlpha(Tone(ring, -0.6f), 0.8f));
    canvas.Fill(SdfShape::Circle(c, 33),
                Brush::Vertical(c.y - 33, c.y + 33, Hex(0xFFFFFF), Hex(0xD8DCEC)));
    for (int k = 0; k < 12; ++k) {
        float a = k * 30 * engine::kDegToRad;
        Vec2 dir{std::cos(a), std::sin(a)};
        // Every third mark is longer and thicker: these are the quarters, starting at the right
        // with k = 0. All marks start 29 pixels from the centre and run inwards, so their outer
        // ends line up.
        float length = k % 3 == 0 ? 6.0f : 3.0f;
        canvas.Fill(
            SdfShape::Segment(c + dir * 29, c + dir * (29 - length), k % 3 == 0 ? 3.5f : 2.0f),
            WithAlpha(Hex(0x3A3F5C), 0.75f));
    }
    canvas.Fill(SdfShape::Ellipse(c + Vec2{-14, -20}, 14, 7).Rotated(c + Vec2{-14, -20}, -30),
                Rgba{1, 1, 1, 0.5f}, 3);
    return canvas.ToSprite(SpriteNames::ADD_TIME, kWorldPixelsPerUnit);
}

// A hand pointing up and to the left; the fingertip is the point that touches.
engine::SpritePtr GuideHand() {
    SpriteCanvas canvas(150, 160);
    Vec2 pivot{75, 80};
    const float tilt = -22;
    // The hand is laid out upright and each piece is turned about the same pivot, which keeps them
    // in place relative to each other. A piece added without this would stay upright.
    auto place = [&](SdfShape s) { return s.Rotated(pivot, tilt); };
    SdfShape finger = place(SdfShape::Segment({62, 20}, {62, 84}, 25));
    SdfShape palm = place(SdfShape::RoundedRect({48, 68, 108, 134}, 22));
    SdfShape thumb = place(SdfShape::Segment({54, 110}, {34, 86}, 22));
    std::vector<SdfShape> knuckles = {
        place(SdfShape::Segment({78, 76}, {104, 78}, 22)),
        place(SdfShape::Segment({78, 96}, {106, 97}, 22)),
        place(SdfShape::Segment({78, 115}, {102, 115}, 20)),
    };
    // Joined into one shape so that the outline follows the whole hand and not each finger. The
    // folded fingers therefore have no lines between them until the creases are added.
    SdfShape hand = finger.Union(palm).Union(thumb);
    for (const SdfShape& k : knuckles) {
        hand = hand.Union(k);
    }
    SdfShape cuff = place(SdfShape::RoundedRect({54, 128, 110, 148}, 6));

    canvas.Fill(hand.Grown(4).Moved({4, 6}), Rgba{0, 0, 0, 0.3f}, 8);
    // Painted before the hand, whose palm reaches y = 134 and so overlaps the cuff's top at 128.
    canvas.Fill(cuff.Grown(4), Palette::INK);
    canvas.Fill(cuff, Brush::Vertical(120, 150, Hex(0x7FDBFF), Hex(0x1C88D8)));
    canvas.Fill(hand.Grown(4), Palette::INK);
    // The gradient is given in canvas coordinates and does not turn with `place`.
    canvas.Fill(hand,
                Brush::Linear({40, 20}, {110, 130},
                              {{0, Hex(0xFFF0E0)}, {0.5f, Palette::SKIN}, {1, Hex(0xF0B088)}}));
    // Creases between the folded fingers and the thumb.
    Rgba crease = WithAlpha(Hex(0xC07850), 0.7f);
    // Halfway between the first two folded fingers, at about 76 and 96; the next crease lies
    // between the second and third in the same way.
    canvas.Fill(place(SdfShape::Segment({84, 86.5f}, {102, 87.5f}, 2.5f)), crease);
    canvas.Fill(place(SdfShape::Segment({84, 106}, {102, 106}, 2.5f)), crease);
    canvas.Fill(place(SdfShape::Arc({50, 106}, 12, 200, 290, 2.5f)), crease);
    // The fingernail, centred on the finger's axis at x = 62.
    canvas.Fill(place(SdfShape::RoundedRect({55, 14, 69, 30}, 6)), WithAlpha(Hex(0xFFFFFF), 0.55f));
    canvas.Fill(place(SdfShape::Segment({55, 40}, {55, 70}, 5)), Rgba{1, 1, 1, 0.35f}, 3);
    return canvas.ToSprite(SpriteNames::GUIDE_HAND, kWorldPixelsPerUnit);
}

engine::SpritePtr Spark() {
    SpriteCanvas canvas(64, 64);
    Vec2 c = canvas.Center();
    canvas.Fill(SdfShape::Circle(c, 10), Rgba{1, 1, 1, 0.5f}, 30);
    canvas.Fill(SdfShape::Star(c, 4, 30, 3, -90), Rgba{1, 1, 1, 0.95f}, 1.5f);
    // Half as long and turned 45 degrees, so its rays fall between the long ones.
    canvas.Fill(SdfShape::Star(c, 4, 15, 2, -45), Rgba{1, 1, 1, 0.6f}, 1.5f);
    canvas.Fill(SdfShape::Circle(c, 4.5f), Rgba{1, 1, 1, 1}, 4);
    return canvas.ToSprite(SpriteNames::SPARK, kWorldPixelsPerUnit);
}

// Greys that take the colour of the tint: a bright facet, a mid one and a shaded one.
engine::SpritePtr Shard() {
    SpriteCanvas canvas(40, 40);
    std::vector<Vec2> outline{{7, 15}, {22, 4}, {35, 18}, {19, 35}};
    Vec2 core{20, 18};
    // Covers the whole outline, slightly enlarged. Only three of the four triangles around `core`
    // are painted over it; the one between the last two corners keeps this grey and is the shaded
    // facet.
    canvas.Fill(SdfShape::Polygon(outline).Grown(1), Hex(0xB4B4C4));
    canvas.Fill(SdfShape::Polygon({outline[0], outline[1], core}), Hex(0xFFFFFF));
    canvas.Fill(SdfShape::Polygon({outline[1], outline[2], core}), Hex(0xE4E4EE));
    canvas.Fill(SdfShape::Polygon({outline[3], outline[0], core}), Hex(0xD0D0DC));
    return canvas.ToSprite(SpriteNames::SHARD, kWorldPixelsPerUnit);
}

// A soft band of light, brightest along its middle and fading at both ends.
engine::SpritePtr Flash() {
    SpriteCanvas canvas(64, 640);
    float height = static_cast<float>(canvas.Height());
    Brush across = Brush::Linear({0, 0}, {64, 0},
                                 {{0, Rgba{1, 1, 1, 0}},
                                  {0.3f, Rgba{1, 1, 1, 0.18f}},
                                  {0.5f, Rgba{1, 1, 1, 0.5f}},
                                  {0.7f, Rgba{1, 1, 1, 0.18f}},
                                  {1, Rgba{1, 1, 1, 0}}});
    canvas.Fill(SdfShape::RoundedRect(canvas.Frame(), 0), Brush([=](Vec2 p) {
                    // Rises from 0 to 1 over the first 15% of the height and falls likewise at the
                    // other end. With 640 pixels the ramp is 96 long, so y = 48 gives 0.5.
                    float ends =
                        std::min({1.0f, p.y / (height * 0.15f), (height - p.y) / (height * 0.15f)});
                    Rgba c = across.At(p);
                    // Scales the alpha that the gradient already has, so the two fades multiply.
                    return WithAlpha(c, c.a * ends);
                }));
    // A scale of its own, equal to the picture's width, instead of the one shared by the other
    // items.
    return canvas.ToSprite(SpriteNames::FLASH, 64);
}

}  // namespace

// Only adds entries that paint when called. The whole bomb and its separate parts are both
// included, drawn by the same painters, so a change to one of those shows in both.
void DrawItemSprites(SpriteList& out) {
    out.push_back([=] { return Bomb(); });
    DrawBombParts(out);
    out.push_back([=] { return Star(); });
    out.push_back([=] { return RedEnvelope(); });
    out.push_back([=] { return Rocket(); });
    out.push_back([=] { return AddTime(); });
    out.push_back([=] { return GuideHand(); });
    out.push_back([=] { return Spark(); });
    out.push_back([=] { return Shard(); });
    out.push_back([=] { return Flash(); });
}
