// Words as pictures: the variant titles, the logo, the end labels over the board, the praise
// after a multi-line clear and the captions of the item tips.

#include <array>

#include "scenes/art/ArtPainters.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"
#include "scenes/art/WordArt.h"

namespace {

// Builds word pictures in one shared look and queues them as painters that return finished
// sprites. Style derives outline, shadow offset and softness from the cap height, so a word keeps
// its proportions at another size; at 56 the outline is 6.16 pixels. Most words go straight
// through DrawWordArt, while the praise words go through Praise, which measures, shrinks if needed
// and adds twinkles. DrawLabelSprites only fills the list; painting happens when an entry is
// called.
WordArtStyle Style(float capHeight, std::vector<Rgba> colors) {
    WordArtStyle style;
    style.capHeight = capHeight;
    style.weight = 1.55f;
    style.colors = std::move(colors);
    style.outline = Palette::INK;
    style.outlineWidth = capHeight * 0.11f;
    style.shadow = {0, 0, 0, 0.45f};
    style.shadowOffset = {0, capHeight * 0.1f};
    style.shadowSoftness = capHeight * 0.12f;
    return style;
}

std::vector<Rgba> Rainbow() {
    const auto& c = Palette::CELL;
    return {c[5], c[0], c[1], c[2], c[4], c[3], Palette::GOLD};
}

// The word with twinkles around it, for the praise after a clear, at most `maxWidth` pixels wide
// so that it stays on the screen where the floating score may put it.
engine::SpritePtr Praise(const char* name, std::string_view word, std::vector<Rgba> colors,
                         float maxWidth) {
    constexpr float kCapHeight = 72;
    const float room = 26;  // around the word for the twinkles
    // The colours are copied here, not moved, because the shrinking branch below may need them for
    // a second style.
    WordArtStyle style = Style(kCapHeight, colors);
    Vec2 size = MeasureWordArt(word, style);
    if (size.x + 2 * room > maxWidth) {
        const float slack = 4;  // the measured size is rounded up to whole pixels
        // Width grows in step with cap height, so one scaling is enough. With a measured width of
        // 700 and maxWidth 600, the new height is 72 * (600 - 52 - 4) / 700, about 56; the word
        // becomes about 544 wide and the sprite about 596. Words that already fit keep 72 and are
        // never enlarged.
        style = Style(kCapHeight * (maxWidth - 2 * room - slack) / size.x, std::move(colors));
        size = MeasureWordArt(word, style);
    }
    SpriteCanvas canvas(static_cast<int>(size.x + 2 * room), static_cast<int>(size.y + 2 * room));
    PaintWordArt(canvas, word, {room, room}, style);
    Rgba glint{1, 1, 1, 0.95f};
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // Positions are tied to the canvas corners, so the twinkles follow a word of whatever length.
    // Each star stays inside the margin: the third sits 20 pixels from the right edge with a
    // radius of 9.
    for (auto [at, radius] : {std::pair{Vec2{room + 4, room + 6}, 16.0f},
                              std::pair{Vec2{w - room - 10, h - room - 4}, 13.0f},
                              std::pair{Vec2{w - room + 6, room + 14}, 9.0f},
                              std::pair{Vec2{room - 8, h - room - 12}, 8.0f}}) {
        canvas.Fill(SdfShape::Circle(at, radius * 0.3f), Rgba{1, 1, 1, 0.5f}, radius);
        canvas.Fill(SdfShape::Star(at, 4, radius, radius * 0.2f), glint);
    }
    return canvas.ToSprite(name, kWorldPixelsPerUnit);
}

}  // namespace

void DrawLabelSprites(SpriteList& out) {
    const auto& c = Palette::CELL;
    // The capture is by value because the painter can run after this function has returned.
    out.push_back([=] {
        return DrawWordArt(SpriteNames::TITLE_CLASSIC, "CLASSIC", Style(56, {Palette::GOLD}),
                           kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::TITLE_8X8, "8x8", Style(56, {c[0]}), kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::TITLE_TIMED, "TIMED", Style(56, {c[1]}), kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::TITLE_BOMBS, "BOMBS", Style(56, {Hex(0xFF6A3A)}),
                           kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::LOGO, "TESSERA", Style(84, Rainbow()), kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::LABEL_NEW_BEST, "NEW BEST!", Style(60, {Palette::GOLD}),
                           kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::TIP_BOMB_TEXT, "CLEAR THE BOMBS\nBEFORE THEY BLOW!",
                           Style(30, {Hex(0xFFF1C8)}), kUiPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::TIP_TIME_TEXT, "CLEAR THE CLOCKS\nFOR EXTRA TIME!",
                           Style(30, {Hex(0xFFF1C8)}), kUiPixelsPerUnit);
    });

    // The end labels and the praise use the world scale, unlike the titles and tips above, which
    // use the UI scale.
    out.push_back([=] {
        return DrawWordArt(SpriteNames::END_NO_MOVES, "NO MORE MOVES", Style(64, {c[5]}),
                           kWorldPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::END_TIME_UP, "TIME'S UP!", Style(64, {c[0]}),
                           kWorldPixelsPerUnit);
    });
    out.push_back([=] {
        return DrawWordArt(SpriteNames::END_BOMB, "BOOM!", Style(80, {Hex(0xFF5A2A)}),
                           kWorldPixelsPerUnit);
    });

    // Words, colours and PRAISE names are matched by index. A longer PRAISE needs a new word and
    // colour set here too, since the array would otherwise fill up with null pointers and empty
    // vectors.
    const std::array<const char*, SpriteNames::PRAISE.size()> words = {"GOOD", "GREAT", "AMAZING",
                                                                       "EXCELLENT", "UNBELIEVABLE"};
    const std::array<std::vector<Rgba>, SpriteNames::PRAISE.size()> colours = {
        std::vector<Rgba>{c[1]}, {c[0]}, {c[2]}, Rainbow(), {Palette::GOLD, c[5]}};
    for (std::size_t k = 0; k < words.size(); ++k) {
        // The limit is half a width in world units, so it is doubled and turned into pixels at the
        // same scale that Praise gives its sprite.
        const float maxWidth = 2 * SpriteNames::PraiseHalfWidthLimit(k) * kWorldPixelsPerUnit;
        out.push_back(
            [=] { return Praise(SpriteNames::PRAISE[k], words[k], colours[k], maxWidth); });
    }
}
