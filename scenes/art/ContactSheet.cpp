/*
 * Turns sprites in memory into PNG files, either singly or as a grid of captioned tiles. The grid
 * is painted back to front on one canvas: the background first, then for each sprite a tile, a
 * shrunken copy and its caption. The finished canvas becomes a sprite itself and goes through the
 * same writer as a single one, so failures are logged and reported in one place.
 */
#include "scenes/art/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteCanvas.h"
#include "scenes/art/SpriteGenerator.h"
#include "scenes/art/WordArt.h"

namespace {

constexpr int kPicture = 256;  // largest side of a picture on the sheet
constexpr int kLabel = 40;
constexpr int kPad = 12;
constexpr int kTile = kPicture + 2 * kPad;
constexpr int kColumns = 7;

// Alpha sits in the top byte. Its shift needs no mask because the value is unsigned and zeros move
// in from above.
Rgba Unpack(std::uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
            (argb >> 24) / 255.0f};
}

// Box-filtered copy of the sprite into a w x h rectangle at (x0, y0).
void DrawScaled(SpriteCanvas& sheet, const engine::Sprite& sprite, int x0, int y0, int w, int h) {
    const std::vector<std::uint32_t>& pixels = sprite.Pixels();
    for (int y = 0; y < h; ++y) {
        // Source rows averaged into this output row. Shrinking 300 rows to 256, row 5 covers
        // source rows 5 and 6 (1500/256 to 1800/256). The max keeps at least one row in the range
        // when the division gives an empty one.
        int sy0 = y * sprite.height / h, sy1 = std::max(sy0 + 1, (y + 1) * sprite.height / h);
        for (int x = 0; x < w; ++x) {
            int sx0 = x * sprite.width / w, sx1 = std::max(sx0 + 1, (x + 1) * sprite.width / w);
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    Rgba c = Unpack(pixels[static_cast<std::size_t>(sy) * sprite.width + sx]);
                    // Colour is weighted by alpha so that the hidden colour of transparent pixels
                    // does not bleed into the edges.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            // The test also prevents a division by zero. Colour is divided by the summed alpha but
            // alpha by the pixel count: one opaque red pixel among three clear ones gives pure red
            // at alpha 0.25.
            if (a > 0) {
                float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
                sheet.Blend(x0 + x, y0 + y, {r / a, g / a, b / a, a / n});
            }
        }
    }
}

}  // namespace

bool WritePng(const std::string& path, const engine::Sprite& image) {
    // Bytes are stored one by one as R, G, B, A, so the result does not depend on the machine's
    // byte order.
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t argb = image.pixels[i];
        rgba[i * 4 + 0] = (argb >> 16) & 0xFF;
        rgba[i * 4 + 1] = (argb >> 8) & 0xFF;
        rgba[i * 4 + 2] = argb & 0xFF;
        rgba[i * 4 + 3] = argb >> 24;
    }
    if (auto error = engine::PngFile::Write(
            path, {image.width, image.height, engine::PngFile::Channels::Rgba, rgba.data(),
                   static_cast<std::size_t>(image.width) * 4})) {
        engine::Log::Error("art: " + *error);
        return false;
    }
    return true;
}

bool WriteContactSheet(const std::string& path, const std::vector<engine::SpritePtr>& sprites) {
    // Rounds up: 15 sprites give (15 + 6) / 7 = 3 rows.
    int rowsOfTiles = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    int tileHeight = kTile + kLabel;
    // An empty list still gets one row, so the canvas never has zero height.
    SpriteCanvas sheet(kColumns * kTile, std::max(1, rowsOfTiles) * tileHeight);
    sheet.Fill(SdfShape::RoundedRect(sheet.Frame(), 0),
               Brush::Vertical(0, static_cast<float>(sheet.Height()), Palette::GROUND_TOP,
                               Palette::GROUND_BOTTOM));

    WordArtStyle caption;
    caption.capHeight = 11;
    caption.weight = 1.2f;
    caption.colors = {Rgba{0.92f, 0.92f, 1, 1}};
    caption.outline = Palette::INK;
    caption.outlineWidth = 1.5f;
    caption.shadow = {};
    caption.shadowSoftness = 0;
    caption.shadowOffset = {};
    caption.gloss = 0;

    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const engine::Sprite& sprite = *sprites[i];
        float left = static_cast<float>(static_cast<int>(i) % kColumns * kTile);
        // The division must come before the multiplication: sprite 9 lands in column 2, row 1, at
        // (560, 320).
        float top = static_cast<float>(static_cast<int>(i) / kColumns * tileHeight);
        PixelBox tile{left + 4, top + 4, left + kTile - 4, top + tileHeight - 4};
        sheet.Fill(SdfShape::RoundedRect(tile, 10), Rgba{1, 1, 1, 0.05f});

        // The 1.0 in the min stops small sprites from being enlarged; a 512x128 one is halved to
        // 256x64.
        float scale =
            std::min({1.0f, float(kPicture) / sprite.width, float(kPicture) / sprite.height});
        // A very thin sprite could otherwise round down to nothing: 2000x3 scales to a height of
        // 0.38.
        int w = std::max(1, static_cast<int>(sprite.width * scale));
        int h = std::max(1, static_cast<int>(sprite.height * scale));
        DrawScaled(sheet, sprite, static_cast<int>(left) + (kTile - w) / 2,
                   static_cast<int>(top) + (kTile - h) / 2, w, h);

        std::string text =
            sprite.name + " " + std::to_string(sprite.width) + "x" + std::to_string(sprite.height);
        Vec2 size = MeasureWordArt(text, caption);
        PaintWordArt(sheet, text, {left + (kTile - size.x) / 2, top + kTile}, caption);
    }
    return WritePng(path, *sheet.ToSprite("contact_sheet", 1));
}

bool WriteContactSheet(const std::string& path) {
    return WriteContactSheet(path, DrawAllSprites());
}
