// The reward screens: the big red envelope closed and open (two pictures of its contents), the
// titles of the envelope popup and the cash-out screen, and the coin, star and stamina icons.

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/RewardSpriteNames.h"
#include "scenes/art/WordArt.h"

namespace {

constexpr int kEnvelopeWidth = 300;
constexpr int kEnvelopeHeight = 380;
constexpr int kIconPixels = 112;

const Rgba kEnvelopeLight = Hex(0xFF5A5E);
const Rgba kEnvelopeDeep = Hex(0xC8162A);
const Rgba kEnvelopeRim = Hex(0x6E0A16);

PixelBox EnvelopeBody() {
    return {18, 24, kEnvelopeWidth - 18.0f, kEnvelopeHeight - 18.0f};
}

void PaintEnvelopeBody(SpriteCanvas& canvas) {
    PixelBox body = EnvelopeBody();
    SdfShape shape = SdfShape::RoundedRect(body, 28);
    canvas.Fill(shape.Moved({0, 8}), Rgba{0, 0, 0, 0.45f}, 14);
    canvas.Fill(shape.Grown(5), kEnvelopeRim);
    canvas.Fill(shape, Brush::Vertical(body.top, body.bottom, kEnvelopeLight, kEnvelopeDeep));
    canvas.Fill(SdfShape::RoundedRect(body.Inset(10), 20).Outline(3),
                WithAlpha(Palette::GOLD, 0.55f));
}

void PaintGoldSeal(SpriteCanvas& canvas, Vec2 at, float radius) {
    canvas.Fill(SdfShape::Circle(at, radius + 4), Hex(0x9A4A08));
    canvas.Fill(SdfShape::Circle(at, radius),
                Brush::Radial(at + Vec2{-radius / 3, -radius / 3}, {radius * 1.6f, radius * 1.6f},
                              {{0, Hex(0xFFF0A0)}, {0.6f, Palette::GOLD}, {1, Hex(0xE08A10)}}));
    canvas.Fill(SdfShape::Circle(at, radius * 0.72f).Outline(3), WithAlpha(Hex(0xA85A08), 0.6f));
}

engine::SpritePtr EnvelopeClosed() {
    SpriteCanvas canvas(kEnvelopeWidth, kEnvelopeHeight);
    PaintEnvelopeBody(canvas);
    PixelBox body = EnvelopeBody();
    SdfShape bodyShape = SdfShape::RoundedRect(body, 28);
    const float flapTip = body.top + 170;
    SdfShape flap = SdfShape::Polygon({{body.left, body.top},
                                       {body.right, body.top},
                                       {body.right, body.top + 100},
                                       {kEnvelopeWidth / 2.0f, flapTip},
                                       {body.left, body.top + 100}})
                        .Intersect(bodyShape);
    canvas.Fill(flap.Moved({0, 6}), Rgba{0.3f, 0, 0.05f, 0.4f}, 8);
    canvas.Fill(flap, Brush::Vertical(body.top, flapTip, Hex(0xEE3446), Hex(0xB0122A)));
    PaintGoldSeal(canvas, {kEnvelopeWidth / 2.0f, flapTip - 6}, 42);
    return canvas.ToSprite(RewardSpriteNames::ENVELOPE_CLOSED, kUiPixelsPerUnit);
}

// The open envelope: its flap folded back above it and a light card rising out of it, where the
// amount is written. `contents` paints what shows above the card.
template <class Contents>
engine::SpritePtr EnvelopeOpen(const char* name, Contents contents) {
    SpriteCanvas canvas(kEnvelopeWidth, kEnvelopeHeight);
    PixelBox body = EnvelopeBody();
    PixelBox pocket{body.left, body.top + 130, body.right, body.bottom};
    SdfShape back = SdfShape::RoundedRect(body, 28);
    canvas.Fill(back.Moved({0, 8}), Rgba{0, 0, 0, 0.45f}, 14);
    canvas.Fill(back.Grown(5), kEnvelopeRim);
    canvas.Fill(back, Brush::Vertical(body.top, body.bottom, Hex(0xA8101E), Hex(0x7A0A16)));
    // Light behind the contents.
    canvas.Fill(SdfShape::Circle({kEnvelopeWidth / 2.0f, 120}, 130),
                Brush::Radial({kEnvelopeWidth / 2.0f, 120}, {130, 130},
                              {{0, Rgba{1, 0.95f, 0.6f, 0.85f}}, {1, Rgba{1, 0.8f, 0.3f, 0}}}));
    contents(canvas);
    PixelBox card{body.left + 26, body.top + 60, body.right - 26, body.top + 210};
    canvas.Fill(SdfShape::RoundedRect(card, 16).Moved({0, 4}), Rgba{0, 0, 0, 0.3f}, 6);
    canvas.Fill(SdfShape::RoundedRect(card, 16),
                Brush::Vertical(card.top, card.bottom, Hex(0xFFFBEF), Hex(0xFFE9B8)));
    SdfShape front = SdfShape::RoundedRect(pocket, 28)
                         .Subtract(SdfShape::Ellipse({kEnvelopeWidth / 2.0f, pocket.top}, 150, 46));
    canvas.Fill(front.Grown(5), kEnvelopeRim);
    canvas.Fill(front, Brush::Vertical(pocket.top, pocket.bottom, kEnvelopeLight, kEnvelopeDeep));
    canvas.Fill(SdfShape::RoundedRect(pocket.Inset(10), 20).Outline(3).Intersect(front),
                WithAlpha(Palette::GOLD, 0.55f));
    PaintGoldSeal(canvas, {kEnvelopeWidth / 2.0f, pocket.bottom - 70}, 30);
    return canvas.ToSprite(name, kUiPixelsPerUnit);
}

void PaintCoins(SpriteCanvas& canvas) {
    const Vec2 coins[] = {{70, 70}, {150, 44}, {230, 70}, {110, 34}, {195, 30}};
    for (Vec2 at : coins) {
        canvas.Fill(SdfShape::Ellipse(at, 30, 30).Grown(3), Hex(0x9A4A08));
        canvas.Fill(
            SdfShape::Circle(at, 30),
            Brush::Radial(at + Vec2{-9, -9}, {44, 44},
                          {{0, Hex(0xFFF6B0)}, {0.55f, Palette::GOLD}, {1, Hex(0xD07A08)}}));
        canvas.Fill(SdfShape::Circle(at, 20).Outline(3), WithAlpha(Hex(0xA85A08), 0.7f));
    }
}

void PaintNotes(SpriteCanvas& canvas) {
    const float angles[] = {-16, -4, 9};
    const float xs[] = {105, 150, 195};
    for (int k = 0; k < 3; ++k) {
        PixelBox note{xs[k] - 52, 10, xs[k] + 52, 130};
        Vec2 pivot = note.Center();
        SdfShape shape = SdfShape::RoundedRect(note, 8).Rotated(pivot, angles[k]);
        canvas.Fill(shape.Grown(3), Hex(0x1E5A22));
        canvas.Fill(shape, Brush::Vertical(note.top, note.bottom, Hex(0x8EE27A), Hex(0x3FA048)));
        canvas.Fill(SdfShape::Circle(pivot + Vec2{0, -18}, 20).Rotated(pivot, angles[k]),
                    WithAlpha(Hex(0xE8FFD8), 0.8f));
    }
}

engine::SpritePtr Title(const char* name, const char* text) {
    WordArtStyle style;
    style.capHeight = 56;
    style.colors = {Palette::GOLD, Hex(0xFFE27A)};
    style.outline = Palette::INK;
    return DrawWordArt(name, text, style, kUiPixelsPerUnit);
}

// A round icon: a dark disc rim and a glyph painted by `glyph` around the centre.
template <class Glyph>
engine::SpritePtr Icon(const char* name, Glyph glyph) {
    SpriteCanvas canvas(kIconPixels, kIconPixels);
    glyph(canvas, canvas.Center());
    return canvas.ToSprite(name, kUiPixelsPerUnit);
}

}  // namespace

void DrawRewardSprites(SpriteList& out) {
    out.push_back(EnvelopeClosed());
    out.push_back(EnvelopeOpen(RewardSpriteNames::ENVELOPE_OPEN, PaintCoins));
    out.push_back(EnvelopeOpen(RewardSpriteNames::ENVELOPE_OPEN_B, PaintNotes));
    out.push_back(Title(RewardSpriteNames::ENVELOPE_TITLE, "LUCKY ENVELOPE"));
    out.push_back(Title(RewardSpriteNames::CASH_OUT_TITLE, "CASH OUT"));
    out.push_back(Icon(RewardSpriteNames::ICON_CASH, [](SpriteCanvas& canvas, Vec2 c) {
        PaintGoldSeal(canvas, c, 44);
        canvas.Fill(SdfShape::Segment(c + Vec2{0, -30}, c + Vec2{0, 30}, 7), Hex(0xA85A08));
        canvas.Fill(SdfShape::Arc(c + Vec2{0, -10}, 14, 100, 340, 8), Hex(0xA85A08));
        canvas.Fill(SdfShape::Arc(c + Vec2{0, 10}, 14, -80, 160, 8), Hex(0xA85A08));
    }));
    out.push_back(Icon(RewardSpriteNames::ICON_STAR, [](SpriteCanvas& canvas, Vec2 c) {
        SdfShape star = SdfShape::Star(c, 5, 50, 23);
        canvas.Fill(star.Grown(4), Palette::INK);
        canvas.Fill(star, Brush::Vertical(c.y - 50, c.y + 40, Hex(0xFFF0A0), Palette::GOLD));
    }));
    out.push_back(Icon(RewardSpriteNames::ICON_STAMINA, [](SpriteCanvas& canvas, Vec2 c) {
        canvas.Fill(SdfShape::Circle(c, 50), Palette::INK);
        canvas.Fill(SdfShape::Circle(c, 45),
                    Brush::Vertical(c.y - 45, c.y + 45, Hex(0x5ED3FF), Hex(0x1E7AD0)));
        SdfShape bolt = SdfShape::Polygon({c + Vec2{8, -36}, c + Vec2{-20, 6}, c + Vec2{-2, 6},
                                           c + Vec2{-8, 36}, c + Vec2{20, -6}, c + Vec2{2, -6}});
        canvas.Fill(bolt.Grown(2), Palette::GOLD);
    }));
}
