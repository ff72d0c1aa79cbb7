// The reward screens: the big red envelope closed and in the pieces it opens in (two kinds of
// contents), the
// titles of the envelope popup and the cash-out screen, and the coin, star and stamina icons.

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/RewardSpriteNames.h"
#include "scenes/art/WordArt.h"

namespace {

// Paints the envelope whole and in pieces, two titles and three icons, and queues them as painters
// for later calls. The envelope painters share one coordinate system, the 300 x 380 picture of the
// closed envelope, and take their measures from EnvelopeBody where they follow its outline. Each
// piece painter also takes an offset, which EnvelopePart computes to bring the piece into a sprite
// of its own. Since the pieces keep the closed picture's coordinates, they fit together again when
// placed by their centres.
constexpr int kEnvelopeWidth = 300;
constexpr int kEnvelopeHeight = 380;
constexpr int kIconPixels = 112;

const Rgba kEnvelopeLight = Hex(0xFF5A5E);
const Rgba kEnvelopeDeep = Hex(0xC8162A);
const Rgba kEnvelopeRim = Hex(0x6E0A16);

// The box runs from 18, 24 to 282, 362, and the margin leaves room for the rim that grows 5 pixels
// outwards. The centres and sizes in DrawEnvelopeParts are plain numbers based on this box, so
// they have to follow when it changes.
PixelBox EnvelopeBody() {
    return {18, 24, kEnvelopeWidth - 18.0f, kEnvelopeHeight - 18.0f};
}

void PaintEnvelopeBody(SpriteCanvas& canvas) {
    PixelBox body = EnvelopeBody();
    SdfShape shape = SdfShape::RoundedRect(body, 28);
    // Order matters: the shadow lies lowest, the grown shape then shows only as a rim around the
    // body, and the gold line goes on top.
    canvas.Fill(shape.Moved({0, 8}), Rgba{0, 0, 0, 0.45f}, 14);
    canvas.Fill(shape.Grown(5), kEnvelopeRim);
    canvas.Fill(shape, Brush::Vertical(body.top, body.bottom, kEnvelopeLight, kEnvelopeDeep));
    canvas.Fill(SdfShape::RoundedRect(body.Inset(10), 20).Outline(3),
                WithAlpha(Palette::GOLD, 0.55f));
}

// The rim adds 4 pixels to the given radius, so a caller must leave radius + 4 free around the
// centre. The highlight sits a third of the radius up and to the left.
void PaintGoldSeal(SpriteCanvas& canvas, Vec2 at, float radius) {
    canvas.Fill(SdfShape::Circle(at, radius + 4), Hex(0x9A4A08));
    canvas.Fill(SdfShape::Circle(at, radius),
                Brush::Radial(at + Vec2{-radius / 3, -radius / 3}, {radius * 1.6f, radius * 1.6f},
                              {{0, Hex(0xFFF0A0)}, {0.6f, Palette::GOLD}, {1, Hex(0xE08A10)}}));
    canvas.Fill(SdfShape::Circle(at, radius * 0.72f).Outline(3), WithAlpha(Hex(0xA85A08), 0.6f));
}

// The flap over the top of the envelope, with the seal at its tip on the outside; `o` moves it.
void PaintEnvelopeFlap(SpriteCanvas& canvas, Vec2 o, bool outside) {
    PixelBox body = EnvelopeBody();
    SdfShape bodyShape = SdfShape::RoundedRect(
        {body.left + o.x, body.top + o.y, body.right + o.x, body.bottom + o.y}, 28);
    const float flapTip = body.top + 170;
    // The sides run straight down to y 154 and then slope to the tip at 150, 194. Cutting with the
    // body shape gives the upper corners the same rounding as the envelope behind, so nothing
    // sticks out there.
    SdfShape flap =
        SdfShape::Polygon({Vec2{body.left, body.top} + o, Vec2{body.right, body.top} + o,
                           Vec2{body.right, body.top + 130} + o,
                           Vec2{kEnvelopeWidth / 2.0f, flapTip} + o,
                           Vec2{body.left, body.top + 130} + o})
            .Intersect(bodyShape);
    // The inner side gets the same two dark reds as the envelope's back, and neither shadow nor
    // seal.
    if (!outside) {
        canvas.Fill(flap,
                    Brush::Vertical(body.top + o.y, flapTip + o.y, Hex(0xA8101E), Hex(0x7A0A16)));
        return;
    }
    canvas.Fill(flap.Moved({0, 6}), Rgba{0.3f, 0, 0.05f, 0.4f}, 8);
    canvas.Fill(flap, Brush::Vertical(body.top + o.y, flapTip + o.y, Hex(0xEE3446), Hex(0xB0122A)));
    // The seal hangs over the tip: its centre is at y 188 and its rim ends at 188 + 46 = 234. The
    // flap's sprite has to be tall enough for the seal, not just for the flap.
    PaintGoldSeal(canvas, Vec2{kEnvelopeWidth / 2.0f, flapTip - 6} + o, 42);
}

engine::SpritePtr EnvelopeClosed() {
    SpriteCanvas canvas(kEnvelopeWidth, kEnvelopeHeight);
    PaintEnvelopeBody(canvas);
    PaintEnvelopeFlap(canvas, {}, true);
    return canvas.ToSprite(RewardSpriteNames::ENVELOPE_CLOSED, kUiPixelsPerUnit);
}

// The open envelope in pieces, in the pixels of the closed one moved by `o`: the inside of its
// back, the light behind the contents, a light card rising out of it where the amount is
// written, and the pocket in front. The envelope's skeleton (assets/Skeleton/envelope_open.json)
// places them by the centres in DrawEnvelopeParts.
void PaintEnvelopeBack(SpriteCanvas& canvas, Vec2 o) {
    PixelBox body = EnvelopeBody();
    SdfShape back = SdfShape::RoundedRect(
        {body.left + o.x, body.top + o.y, body.right + o.x, body.bottom + o.y}, 28);
    // Shadow, rim and corner radius equal those of the closed envelope, so the outline stays the
    // same when the open pieces replace it. The front piece has no shadow of its own.
    canvas.Fill(back.Moved({0, 8}), Rgba{0, 0, 0, 0.45f}, 14);
    canvas.Fill(back.Grown(5), kEnvelopeRim);
    canvas.Fill(back,
                Brush::Vertical(body.top + o.y, body.bottom + o.y, Hex(0xA8101E), Hex(0x7A0A16)));
}

void PaintEnvelopeGlow(SpriteCanvas& canvas, Vec2 o) {
    const Vec2 c = Vec2{kEnvelopeWidth / 2.0f, 120} + o;
    // The light fades to nothing at 130, its full radius, so a sprite of 264 pixels holds it with
    // 2 to spare on each side.
    canvas.Fill(SdfShape::Circle(c, 130),
                Brush::Radial(c, {130, 130},
                              {{0, Rgba{1, 0.95f, 0.6f, 0.85f}}, {1, Rgba{1, 0.8f, 0.3f, 0}}}));
}

void PaintEnvelopeCard(SpriteCanvas& canvas, Vec2 o) {
    PixelBox body = EnvelopeBody();
    // The card covers 44 to 256 across and 84 to 234 down. Its sprite is centred at y 162, 3 below
    // the card's middle, which leaves more room underneath for the shadow.
    PixelBox card{body.left + 26 + o.x, body.top + 60 + o.y, body.right - 26 + o.x,
                  body.top + 210 + o.y};
    canvas.Fill(SdfShape::RoundedRect(card, 16).Moved({0, 4}), Rgba{0, 0, 0, 0.3f}, 6);
    canvas.Fill(SdfShape::RoundedRect(card, 16),
                Brush::Vertical(card.top, card.bottom, Hex(0xFFFBEF), Hex(0xFFE9B8)));
}

void PaintEnvelopeFront(SpriteCanvas& canvas, Vec2 o) {
    PixelBox body = EnvelopeBody();
    PixelBox pocket{body.left + o.x, body.top + 130 + o.y, body.right + o.x, body.bottom + o.y};
    // The ellipse is centred on the pocket's top edge and cuts a hollow that is 46 pixels deep in
    // the middle, down to y 200, and about 22 deep at the sides. The contents and the card can
    // show through it.
    SdfShape front =
        SdfShape::RoundedRect(pocket, 28)
            .Subtract(SdfShape::Ellipse({kEnvelopeWidth / 2.0f + o.x, pocket.top}, 150, 46));
    canvas.Fill(front.Grown(5), kEnvelopeRim);
    canvas.Fill(front, Brush::Vertical(pocket.top, pocket.bottom, kEnvelopeLight, kEnvelopeDeep));
    // Without the intersection the gold line would also run across the hollow, where there is no
    // pocket.
    canvas.Fill(SdfShape::RoundedRect(pocket.Inset(10), 20).Outline(3).Intersect(front),
                WithAlpha(Palette::GOLD, 0.55f));
}

void PaintCoins(SpriteCanvas& canvas, Vec2 o) {
    // Later coins are painted over earlier ones. The last coin's rim starts at y -3, above the
    // envelope's picture, which works because the offset for this piece adds 8.
    const Vec2 coins[] = {{70, 70}, {150, 44}, {230, 70}, {110, 34}, {195, 30}};
    for (Vec2 at : coins) {
        at = at + o;
        canvas.Fill(SdfShape::Ellipse(at, 30, 30).Grown(3), Hex(0x9A4A08));
        canvas.Fill(
            SdfShape::Circle(at, 30),
            Brush::Radial(at + Vec2{-9, -9}, {44, 44},
                          {{0, Hex(0xFFF6B0)}, {0.55f, Palette::GOLD}, {1, Hex(0xD07A08)}}));
        canvas.Fill(SdfShape::Circle(at, 20).Outline(3), WithAlpha(Hex(0xA85A08), 0.7f));
    }
}

void PaintNotes(SpriteCanvas& canvas, Vec2 o) {
    const float angles[] = {-16, -4, 9};
    const float xs[] = {105, 150, 195};
    for (int k = 0; k < 3; ++k) {
        PixelBox note{xs[k] - 52 + o.x, 10 + o.y, xs[k] + 52 + o.x, 130 + o.y};
        Vec2 pivot = note.Center();
        // Each note turns around its own centre, and the pale circle below turns around that same
        // point by the same angle, so it stays on the note's long axis. The gradient is not
        // turned.
        SdfShape shape = SdfShape::RoundedRect(note, 8).Rotated(pivot, angles[k]);
        canvas.Fill(shape.Grown(3), Hex(0x1E5A22));
        canvas.Fill(shape, Brush::Vertical(note.top, note.bottom, Hex(0x8EE27A), Hex(0x3FA048)));
        canvas.Fill(SdfShape::Circle(pivot + Vec2{0, -18}, 20).Rotated(pivot, angles[k]),
                    WithAlpha(Hex(0xE8FFD8), 0.8f));
    }
}

// One piece alone on a sprite of `size` pixels centred on `centre` of the envelope's picture.
template <class Paint>
engine::SpritePtr EnvelopePart(const char* name, Paint paint, Vec2 centre, Vec2 size) {
    SpriteCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
    // The offset moves `centre` to the middle of the sprite. For the front piece it is 142 - 150 =
    // -8 and 113 - 258 = -145, so the pocket's top at 154 lands at 9. What falls outside `size` is
    // not in the sprite.
    paint(canvas, size * 0.5f - centre);
    return canvas.ToSprite(name, kUiPixelsPerUnit);
}

void DrawEnvelopeParts(SpriteList& out) {
    using R = RewardSpriteNames;
    const Vec2 whole{kEnvelopeWidth, kEnvelopeHeight};
    // Here centre and size are those of the whole picture, so the offset is zero and the back lies
    // pixel for pixel where the closed envelope does.
    out.push_back(
        [=] { return EnvelopePart(R::ENVELOPE_BACK, PaintEnvelopeBack, whole * 0.5f, whole); });
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_GLOW, PaintEnvelopeGlow, {150, 120}, {264, 264});
    });
    // Coins and notes have the same centre and size, so either can take the other's place without
    // being moved.
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_COINS, PaintCoins, {150, 70}, {240, 156});
    });
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_NOTES, PaintNotes, {150, 70}, {240, 156});
    });
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_CARD, PaintEnvelopeCard, {150, 162}, {224, 168});
    });
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_FRONT, PaintEnvelopeFront, {150, 258}, {284, 226});
    });
    // EnvelopePart calls its painter with a canvas and an offset only, so the choice of side is
    // bound in advance. Both sides use the same frame.
    auto flap = [](bool outside) {
        return [outside](SpriteCanvas& canvas, Vec2 o) { PaintEnvelopeFlap(canvas, o, outside); };
    };
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_FLAP, flap(true), {150, 133}, {284, 234});
    });
    out.push_back([=] {
        return EnvelopePart(R::ENVELOPE_FLAP_INSIDE, flap(false), {150, 133}, {284, 234});
    });
}

engine::SpritePtr Title(const char* name, const char* text) {
    // Weight and shadow are left at the defaults of WordArtStyle.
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
    // The glyph paints the whole icon, its dark rim included, and has 56 pixels from the centre to
    // the border. The star comes closest with 50 + 4 = 54.
    glyph(canvas, canvas.Center());
    return canvas.ToSprite(name, kUiPixelsPerUnit);
}

}  // namespace

void DrawRewardSprites(SpriteList& out) {
    out.push_back([=] { return EnvelopeClosed(); });
    DrawEnvelopeParts(out);
    out.push_back([=] { return Title(RewardSpriteNames::ENVELOPE_TITLE, "LUCKY ENVELOPE"); });
    out.push_back([=] { return Title(RewardSpriteNames::CASH_OUT_TITLE, "CASH OUT"); });
    out.push_back([=] {
        return Icon(RewardSpriteNames::ICON_CASH, [](SpriteCanvas& canvas, Vec2 c) {
            PaintGoldSeal(canvas, c, 44);
            canvas.Fill(SdfShape::Segment(c + Vec2{0, -30}, c + Vec2{0, 30}, 7), Hex(0xA85A08));
            // The two arcs have centres 20 pixels apart and form an S: the upper one is open at
            // the lower right, the lower one at the upper left, and their ends meet in the middle
            // on the bar.
            canvas.Fill(SdfShape::Arc(c + Vec2{0, -10}, 14, 100, 340, 8), Hex(0xA85A08));
            canvas.Fill(SdfShape::Arc(c + Vec2{0, 10}, 14, -80, 160, 8), Hex(0xA85A08));
        });
    });
    out.push_back([=] {
        return Icon(RewardSpriteNames::ICON_STAR, [](SpriteCanvas& canvas, Vec2 c) {
            SdfShape star = SdfShape::Star(c, 5, 50, 23);
            canvas.Fill(star.Grown(4), Palette::INK);
            // The gradient ends at 40, not 50, because the lower points of an upright five-pointed
            // star reach only 50 * cos 36, about 40, below its centre.
            canvas.Fill(star, Brush::Vertical(c.y - 50, c.y + 40, Hex(0xFFF0A0), Palette::GOLD));
        });
    });
    out.push_back([=] {
        return Icon(RewardSpriteNames::ICON_STAMINA, [](SpriteCanvas& canvas, Vec2 c) {
            canvas.Fill(SdfShape::Circle(c, 50), Palette::INK);
            canvas.Fill(SdfShape::Circle(c, 45),
                        Brush::Vertical(c.y - 45, c.y + 45, Hex(0x5ED3FF), Hex(0x1E7AD0)));
            // The points come in pairs mirrored through the centre, such as 8, -36 and -8, 36,
            // which keeps the bolt balanced in the disc. Move both points of a pair together.
            SdfShape bolt =
                SdfShape::Polygon({c + Vec2{8, -36}, c + Vec2{-20, 6}, c + Vec2{-2, 6},
                                   c + Vec2{-8, 36}, c + Vec2{20, -6}, c + Vec2{2, -6}});
            canvas.Fill(bolt.Grown(2), Palette::GOLD);
        });
    });
}
