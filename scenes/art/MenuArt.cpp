// The loading screen and the menu: the mascot (a stack of jewel cells with a face), the small
// boards on the variant buttons and the panels the menu's two tables sit on.

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"

namespace {

// The mascot: three jewel cells in an L, the big one with eyes, cheeks and a smile, waving.
engine::SpritePtr Character() {
    SpriteCanvas canvas(300, 300);
    const auto& c = Palette::CELL;
    canvas.Fill(SdfShape::Ellipse({150, 282}, 120, 14), Rgba{0, 0, 0, 0.35f}, 8);
    PaintJewel(canvas, {20, 150, 110, 240}, c[0]);   // small cell, bottom left
    PaintJewel(canvas, {190, 150, 280, 240}, c[1]);  // small cell, bottom right
    PixelBox body{70, 40, 230, 200};
    PaintJewel(canvas, body, c[5]);
    // Face.
    for (float x : {120.0f, 180.0f}) {
        canvas.Fill(SdfShape::Ellipse({x, 105}, 15, 19), Rgba{1, 1, 1, 1});
        canvas.Fill(SdfShape::Circle({x + 3, 109}, 9), Palette::INK);
        canvas.Fill(SdfShape::Circle({x + 6, 104}, 3.5f), Rgba{1, 1, 1, 1});
    }
    for (float x : {100.0f, 200.0f}) {
        canvas.Fill(SdfShape::Ellipse({x, 140}, 13, 8), WithAlpha(c[2], 0.55f), 4);
    }
    canvas.Fill(SdfShape::Arc({150, 128}, 22, 20, 160, 6), Palette::INK);
    // A waving arm with a white glove.
    canvas.Fill(SdfShape::Segment({228, 120}, {262, 70}, 16), Tone(c[5], -0.35f));
    canvas.Fill(SdfShape::Circle({264, 64}, 16).Grown(3), Palette::INK);
    canvas.Fill(SdfShape::Circle({264, 64}, 16), Rgba{1, 1, 1, 1});
    // Sparkles.
    for (auto [at, r] : {std::pair{Vec2{40, 60}, 14.0f}, std::pair{Vec2{260, 150}, 10.0f},
                         std::pair{Vec2{60, 120}, 8.0f}}) {
        canvas.Fill(SdfShape::Star(at, 4, r, r * 0.22f), WithAlpha(Palette::GOLD, 0.95f));
    }
    return canvas.ToSprite(SpriteNames::MENU_CHARACTER, kUiPixelsPerUnit);
}

// A small board of `n` x `n` cells with a few jewels on it, for a variant button.
engine::SpritePtr MiniBoard(const char* name, int n, std::initializer_list<int> filled,
                            Rgba jewel) {
    SpriteCanvas canvas(72, 72);
    PixelBox box = canvas.Frame().Inset(3);
    canvas.Fill(SdfShape::RoundedRect(box, 10).Grown(2), Palette::INK);
    canvas.Fill(SdfShape::RoundedRect(box, 10), Palette::BOARD);
    const float pitch = (box.Width() - 8) / n;
    int index = 0;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column, ++index) {
            const float x = box.left + 4 + column * pitch, y = box.top + 4 + row * pitch;
            PixelBox cell{x + 0.6f, y + 0.6f, x + pitch - 0.6f, y + pitch - 0.6f};
            bool lit = false;
            for (int k : filled) {
                lit = lit || k == index;
            }
            canvas.Fill(SdfShape::RoundedRect(cell, 1.5f), lit ? jewel : Rgba{1, 1, 1, 0.12f});
        }
    }
    return canvas.ToSprite(name, kUiPixelsPerUnit);
}

// The bottom table: a light glass card behind the buttons, nine-slice.
engine::SpritePtr Table() {
    SpriteCanvas canvas(160, 160);
    PixelBox body = canvas.Frame().Inset(6);
    SdfShape shape = SdfShape::RoundedRect(body, 40);
    canvas.Fill(shape,
                Brush::Vertical(body.top, body.bottom, Rgba{1, 1, 1, 0.14f}, Rgba{1, 1, 1, 0.05f}));
    canvas.Fill(shape.Outline(3), Rgba{1, 1, 1, 0.22f});
    return canvas.ToSprite(SpriteNames::MENU_TABLE, kUiPixelsPerUnit, {56, 56, 56, 56});
}

// The loading bar's fill at the bar's own size, so a partial fill crops it instead of squashing
// its rounded ends.
engine::SpritePtr LoadingFill() {
    SpriteCanvas canvas(472, 36);
    PixelBox box = canvas.Frame().Inset(1);
    SdfShape pill = SdfShape::RoundedRect(box, 16);
    Rgba base = Palette::CELL[1];
    canvas.Fill(pill, Brush::Vertical(box.top, box.bottom, Tone(base, 0.45f), Tone(base, -0.3f)));
    canvas.Fill(
        SdfShape::RoundedRect({box.left + 10, box.top + 4, box.right - 10, box.top + 12}, 4),
        Rgba{1, 1, 1, 0.45f}, 2);
    return canvas.ToSprite(SpriteNames::LOADING_BAR_FILL, kUiPixelsPerUnit);
}

}  // namespace

void DrawMenuSprites(SpriteList& out) {
    const auto& c = Palette::CELL;
    out.push_back([=] { return Character(); });
    out.push_back([=] {
        return MiniBoard(SpriteNames::MENU_BOARD_10, 10, {0, 1, 10, 11, 44, 45, 46, 47, 99}, c[5]);
    });
    out.push_back([=] {
        return MiniBoard(SpriteNames::MENU_BOARD_8, 8, {0, 8, 9, 27, 28, 35, 36, 63}, c[0]);
    });
    out.push_back([=] {
        return MiniBoard(SpriteNames::MENU_BOARD_TIMED, 8, {2, 3, 4, 5, 10, 18, 26, 62}, c[1]);
    });
    out.push_back([=] {
        return MiniBoard(SpriteNames::MENU_BOARD_BOMBS, 8, {0, 7, 27, 28, 35, 36, 56, 63}, c[3]);
    });
    out.push_back([=] { return Table(); });
    out.push_back([=] { return LoadingFill(); });
}
