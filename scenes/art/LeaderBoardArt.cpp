// The leaderboard's rows: a soft card for the table rows, a gold-rimmed one for the player's own
// row, and the avatar disc at the start of each row. Rows are nine-slice, stretched sideways.

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"

namespace {

engine::SpritePtr Row(const char* name, Rgba top, Rgba bottom, Rgba rim, float rimWidth) {
    SpriteCanvas canvas(120, 64);
    PixelBox body = canvas.Frame().Inset(3);
    SdfShape card = SdfShape::RoundedRect(body, 20);
    canvas.Fill(card.Moved({0, 2}), Rgba{0, 0, 0, 0.3f}, 3);
    canvas.Fill(card, Brush::Vertical(body.top, body.bottom, top, bottom));
    canvas.Fill(card.Outline(rimWidth).Intersect(card), rim);
    return canvas.ToSprite(name, kUiPixelsPerUnit, {26, 26, 26, 26});
}

// A round badge with a head and shoulders: every player's picture, the game has no avatars.
engine::SpritePtr Avatar() {
    SpriteCanvas canvas(48, 48);
    const Vec2 centre{24, 24};
    SdfShape disc = SdfShape::Circle(centre, 21);
    canvas.Fill(disc.Grown(2), Palette::INK);
    canvas.Fill(
        disc, Brush::Vertical(3, 45, Tone(Palette::CELL[0], 0.25f), Tone(Palette::CELL[4], -0.1f)));
    SdfShape person = SdfShape::Circle({24, 18}, 7).Union(SdfShape::Ellipse({24, 40}, 13, 11));
    canvas.Fill(person.Intersect(disc), Rgba{1, 1, 1, 0.9f});
    return canvas.ToSprite(SpriteNames::LB_AVATAR, kUiPixelsPerUnit);
}

}  // namespace

void DrawLeaderBoardSprites(SpriteList& out) {
    out.push_back([=] {
        return Row(SpriteNames::LB_ROW, Hex(0x5A52C4), Hex(0x3F389A), Hex(0x8C84F0, 0.7f), 2);
    });
    out.push_back([=] {
        return Row(SpriteNames::LB_ROW_OWN, Hex(0xFFE08A), Hex(0xF0A830), Palette::GOLD, 3);
    });
    out.push_back([=] { return Avatar(); });
}
