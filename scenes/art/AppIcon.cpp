/*
 * Draws the icon from the bottom up, a blurred shadow, the tile, an inset board and four jewels
 * from PaintJewel, since later fills cover earlier ones.
 */
#include "scenes/art/AppIcon.h"

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"

engine::SpritePtr DrawAppIcon() {
    SpriteCanvas canvas(kAppIconPixels, kAppIconPixels);
    const PixelBox tile = canvas.Frame().Inset(12);
    const SdfShape body = SdfShape::RoundedRect(tile, 48);
    canvas.Fill(body.Moved({0, 6}), Rgba{0, 0, 0, 0.35f}, 10);
    canvas.Fill(body, Brush::Vertical(tile.top, tile.bottom, Hex(0x6A62D8), Hex(0x2A2478)));
    const PixelBox inside = tile.Inset(16);
    canvas.Fill(SdfShape::RoundedRect(inside, 34), Palette::BOARD);
    // A 2 x 2 square of jewels with small gaps.
    const float cell = (inside.Width() - 12) / 2;
    const int colours[4] = {0, 1, 2, 5};
    for (int k = 0; k < 4; ++k) {
        // The 200 px board holds 4 + 94 + 4 + 94 + 4 px, so k = 1 starts at 28 + 4 + 98 = 130.
        const float left = inside.left + 4 + (k % 2) * (cell + 4);
        const float top = inside.top + 4 + (k / 2) * (cell + 4);
        PaintJewel(canvas, {left, top, left + cell, top + cell}, Palette::CELL[colours[k]]);
    }
    return canvas.ToSprite("app_icon", kUiPixelsPerUnit);
}
