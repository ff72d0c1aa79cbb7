// Backgrounds, the board frame, popup panels, buttons and bars. Everything that is stretched is
// nine-slice: its corners and rim lie inside the borders, its middle is flat along the stretch.

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"

namespace {

engine::SpritePtr Background() {
    SpriteCanvas canvas(180, 320);
    PixelBox frame = canvas.Frame();
    canvas.Fill(SdfShape::RoundedRect(frame, 0),
                Brush::Vertical(0, frame.bottom, Palette::GROUND_TOP, Palette::GROUND_BOTTOM));
    canvas.Fill(SdfShape::RoundedRect(frame, 0),
                Brush::Radial({90, 40}, {150, 130},
                              {{0, WithAlpha(Hex(0x8A6CFF), 0.3f)}, {1, Rgba{0.5f, 0.4f, 1, 0}}}));
    // Faint out-of-focus lights.
    ArtRandom random(11);
    for (int k = 0; k < 18; ++k) {
        // Braces evaluate left to right, so a light's numbers are drawn as x, y, radius, then
        // opacity. Another draw added in this loop would shift the lights after it.
        Vec2 at{random.Range(0, 180), random.Range(0, 320)};
        float radius = random.Range(1.5f, 5);
        // The softness equals the radius, so a light is full up to half its radius, half as strong
        // at its edge and gone at one and a half: radius 4 fades between 2 and 6 pixels from the
        // centre.
        canvas.Fill(SdfShape::Circle(at, radius), Rgba{0.8f, 0.8f, 1, random.Range(0.04f, 0.12f)},
                    radius);
    }
    return canvas.ToSprite(SpriteNames::BACKGROUND, 25);
}

engine::SpritePtr BoardFrame() {
    SpriteCanvas canvas(120, 120);
    PixelBox outer = canvas.Frame().Inset(1);
    // The rim is 10 pixels wide and the radius drops by the same 10, from 34 to 24, which keeps
    // both corners around one centre, 35 pixels in and within the 48-pixel slice border.
    PixelBox inner = outer.Inset(10);
    canvas.Fill(SdfShape::RoundedRect(outer, 34),
                Brush::Vertical(outer.top, outer.bottom, Hex(0x6A62D8), Hex(0x2A2478)));
    canvas.Fill(SdfShape::RoundedRect(outer.Inset(2), 32).Outline(2), Rgba{1, 1, 1, 0.18f});
    canvas.Fill(SdfShape::RoundedRect(inner.Inset(-2), 26), Hex(0x0E0C2C));
    canvas.Fill(SdfShape::RoundedRect(inner, 24), Palette::BOARD);
    // Inner shadow under the top rim.
    canvas.Fill(
        SdfShape::RoundedRect(inner, 24).Subtract(SdfShape::RoundedRect(inner, 24).Moved({0, 5})),
        Rgba{0, 0, 0, 0.35f}, 4);
    return canvas.ToSprite(SpriteNames::BOARD_FRAME, kWorldPixelsPerUnit, {48, 48, 48, 48});
}

// Filled by position in DrawScreenSprites: the three colours share a type, so reordering them here
// swaps them there without a compile error.
struct PanelLook {
    const char* name;
    Rgba top, bottom, rim;
};

engine::SpritePtr Panel(const PanelLook& look) {
    SpriteCanvas canvas(160, 160);
    // The shadow uses up this margin: moved down 5 and softened by 10, it reaches 5 + 5 pixels
    // below the body, to the canvas edge at 160.
    PixelBox body = canvas.Frame().Inset(10);
    SdfShape shape = SdfShape::RoundedRect(body, 34);
    canvas.Fill(shape.Moved({0, 5}), Rgba{0, 0, 0, 0.4f}, 10);
    canvas.Fill(shape.Grown(3), Palette::INK);
    canvas.Fill(shape, Brush::Vertical(body.top, body.bottom, look.top, look.bottom));
    canvas.Fill(SdfShape::RoundedRect(body.Inset(4), 30).Outline(3), look.rim);
    canvas.Fill(SdfShape::RoundedRect(body.Inset(8), 26)
                    .Intersect(SdfShape::RoundedRect({0, 0, 160, body.top + 22}, 0)),
                Brush::Vertical(body.top, body.top + 22, Rgba{1, 1, 1, 0.16f}, Rgba{1, 1, 1, 0}));
    return canvas.ToSprite(look.name, kUiPixelsPerUnit, {56, 56, 56, 56});
}

// A raised pill: a darker lip below the face, so the button looks pressable.
engine::SpritePtr Button(const char* name, Rgba base) {
    SpriteCanvas canvas(200, 100);
    PixelBox face{6, 6, 194, 84};
    PixelBox lip{6, 14, 194, 94};
    SdfShape faceShape = SdfShape::RoundedRect(face, 34);
    SdfShape lipShape = SdfShape::RoundedRect(lip, 34);
    // Face and lip are one shape 8 pixels apart, and their union grown by 3 ends at y 97, inside
    // the 100-pixel canvas.
    canvas.Fill(faceShape.Union(lipShape).Grown(3), WithAlpha(Palette::INK, 0.9f));
    canvas.Fill(lipShape, Tone(base, -0.5f));
    canvas.Fill(faceShape,
                Brush::Vertical(face.top, face.bottom, Tone(base, 0.3f), Tone(base, -0.12f)));
    // The outline straddles the edge by 1 pixel each way; the intersection keeps the inner half,
    // so the dark surround is not lightened.
    canvas.Fill(faceShape.Outline(2).Intersect(faceShape), WithAlpha(Tone(base, 0.55f), 0.8f));
    // The gloss runs from y 12 to 42, above the slice line at 44, so it keeps its height when the
    // button is stretched. RoundedRect cuts its radius of 26 to 15, half that height.
    PixelBox gloss = face.Inset(6);
    canvas.Fill(
        SdfShape::RoundedRect({gloss.left, gloss.top, gloss.right, face.top + 36}, 26),
        Brush::Vertical(gloss.top, face.top + 36, Rgba{1, 1, 1, 0.45f}, Rgba{1, 1, 1, 0.05f}));
    return canvas.ToSprite(name, kUiPixelsPerUnit, {48, 44, 48, 44});
}

engine::SpritePtr BarBack() {
    SpriteCanvas canvas(96, 44);
    PixelBox box = canvas.Frame().Inset(2);
    SdfShape pill = SdfShape::RoundedRect(box, 18);
    canvas.Fill(pill, Brush::Vertical(box.top, box.bottom, Hex(0x0A0826), Hex(0x3A3490)));
    canvas.Fill(SdfShape::RoundedRect(box.Inset(2.5f), 16),
                Brush::Vertical(box.top, box.bottom, Hex(0x15123E), Hex(0x221E58)));
    return canvas.ToSprite(SpriteNames::BAR_BACK, kUiPixelsPerUnit, {20, 20, 20, 20});
}

engine::SpritePtr BarFill() {
    SpriteCanvas canvas(96, 44);
    // Inset by 5 against the back's 2 on an equal canvas, so 3 pixels of the back show round the
    // fill when both are drawn at the same size and place.
    PixelBox box = canvas.Frame().Inset(5);
    SdfShape pill = SdfShape::RoundedRect(box, 15);
    Rgba base = Palette::CELL[1];
    canvas.Fill(pill, Brush::Vertical(box.top, box.bottom, Tone(base, 0.45f), Tone(base, -0.3f)));
    canvas.Fill(SdfShape::RoundedRect({box.left + 6, box.top + 3, box.right - 6, box.top + 12}, 5),
                Rgba{1, 1, 1, 0.45f}, 2);
    return canvas.ToSprite(SpriteNames::BAR_FILL, kUiPixelsPerUnit, {20, 20, 20, 20});
}

engine::SpritePtr Pixel() {
    SpriteCanvas canvas(8, 8);
    // With the box 1 pixel larger on each side, the anti-aliased edge falls outside the canvas and
    // the border pixels come out fully white.
    canvas.Fill(SdfShape::RoundedRect(canvas.Frame().Inset(-1), 0), Rgba{1, 1, 1, 1});
    return canvas.ToSprite(SpriteNames::PIXEL, kUiPixelsPerUnit);
}

}  // namespace

// Appends recipes only; nothing is painted until one is called. The lambdas use no locals, so they
// capture nothing and stay valid after this function returns.
void DrawScreenSprites(SpriteList& out) {
    out.push_back([=] { return Background(); });
    out.push_back([=] { return BoardFrame(); });
    out.push_back([=] { return Pixel(); });
    out.push_back([=] {
        return Panel({SpriteNames::PANEL, Hex(0x4C44B0), Hex(0x2A2472), Hex(0x7A70E8, 0.8f)});
    });
    out.push_back([=] {
        return Panel({SpriteNames::PANEL_LIGHT, Hex(0xFFFFFF), Hex(0xE2DDFA), Hex(0xFFFFFF, 0.9f)});
    });
    out.push_back([=] { return Button(SpriteNames::BUTTON_GREEN, Palette::CELL[1]); });
    out.push_back([=] { return Button(SpriteNames::BUTTON_BLUE, Palette::CELL[0]); });
    out.push_back([=] { return Button(SpriteNames::BUTTON_ORANGE, Palette::CELL[5]); });
    out.push_back([=] { return Button(SpriteNames::BUTTON_RED, Palette::CELL[3]); });
    out.push_back([=] { return Button(SpriteNames::BUTTON_PURPLE, Palette::CELL[4]); });
    out.push_back([=] { return Button(SpriteNames::BUTTON_GREY, Palette::GREY); });
    out.push_back([=] { return BarBack(); });
    out.push_back([=] { return BarFill(); });
}
