/*
 * Draws the whole sprite set once for the suite and checks the resulting pixels against a
 * hand-kept table of names, stretch behaviour and centre opacity. The suite set-up fills a shared
 * list and a name index, and the tests read from these without changing them. Further tests
 * compare sprites with each other, compare a second drawing with the first, and write a contact
 * sheet whose PNG header is read back. The table drives several of the loops and must match the
 * set of drawn names, so adding or removing a sprite means editing the table too.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "scenes/art/ContactSheet.h"
#include "scenes/art/RewardSpriteNames.h"
#include "scenes/art/SpriteGenerator.h"
#include "scenes/art/SpriteNames.h"

namespace {

using S = SpriteNames;
using R = RewardSpriteNames;

// What each sprite must be: whether it stretches (nine-slice) and whether its centre pixel is
// fully opaque (solid pictures) or merely visible (glows, overlays, word art between letters).
enum class Centre { Opaque, Visible, Any };

// One row of the table. nineSlice decides whether all four borders must be above zero or all
// exactly zero; centre picks the alpha test at pixel (width / 2, height / 2): exactly 255, above
// 0, or none.
struct Expected {
    const char* name;
    bool nineSlice;
    Centre centre;
};

// The names are compared with the drawn ones as a set, so the order of rows is free but a missing
// or surplus row fails. A row whose sprite was not drawn also makes Get throw in the tests that
// walk the table.
const std::vector<Expected> kExpected = {
    {S::CELL_SKYBLUE, false, Centre::Opaque},
    {S::CELL_GREEN, false, Centre::Opaque},
    {S::CELL_PINK, false, Centre::Opaque},
    {S::CELL_RED, false, Centre::Opaque},
    {S::CELL_PURPLE, false, Centre::Opaque},
    {S::CELL_ORANGE, false, Centre::Opaque},
    {S::CELL_GLYPH[0], false, Centre::Opaque},
    {S::CELL_GLYPH[1], false, Centre::Opaque},
    {S::CELL_GLYPH[2], false, Centre::Opaque},
    {S::CELL_GLYPH[3], false, Centre::Opaque},
    {S::CELL_GLYPH[4], false, Centre::Opaque},
    {S::CELL_GLYPH[5], false, Centre::Opaque},
    {S::NET, false, Centre::Opaque},
    {S::CELL_SHADOW, false, Centre::Opaque},
    {S::CRACK, false, Centre::Visible},
    {S::BLOCK_END, false, Centre::Opaque},
    {S::BLOCK_END_BOMB, false, Centre::Opaque},
    {S::BLOCK_END_TIME, false, Centre::Opaque},
    {S::BOMB, false, Centre::Opaque},
    {S::BOMB_SHADOW, false, Centre::Visible},
    {S::BOMB_FUSE, false, Centre::Any},
    {S::BOMB_GLOW, false, Centre::Visible},
    {S::BOMB_SPARK, false, Centre::Opaque},
    {S::BOMB_BODY, false, Centre::Opaque},
    {S::BOMB_CAP, false, Centre::Opaque},
    {S::STAR, false, Centre::Opaque},
    {S::RED_ENVELOPE, false, Centre::Opaque},
    {S::ROCKET, false, Centre::Opaque},
    {S::ADD_TIME, false, Centre::Opaque},
    {S::GUIDE_HAND, false, Centre::Opaque},
    {S::SPARK, false, Centre::Opaque},
    {S::SHARD, false, Centre::Opaque},
    {S::FLASH, false, Centre::Visible},
    {S::BOARD_FRAME, true, Centre::Opaque},
    {S::BACKGROUND, false, Centre::Opaque},
    {S::PIXEL, false, Centre::Opaque},
    {S::PANEL, true, Centre::Opaque},
    {S::PANEL_LIGHT, true, Centre::Opaque},
    {S::BUTTON_GREEN, true, Centre::Opaque},
    {S::BUTTON_BLUE, true, Centre::Opaque},
    {S::BUTTON_ORANGE, true, Centre::Opaque},
    {S::BUTTON_RED, true, Centre::Opaque},
    {S::BUTTON_PURPLE, true, Centre::Opaque},
    {S::BUTTON_GREY, true, Centre::Opaque},
    {S::BAR_BACK, true, Centre::Opaque},
    {S::BAR_FILL, true, Centre::Opaque},
    {S::REVIVE_DIAL, false, Centre::Opaque},
    {S::DIAL_FILL, false, Centre::Visible},
    {S::NEW_BEST_RAYS, false, Centre::Visible},
    {S::NEW_BEST_CROWN, false, Centre::Any},
    {S::NEW_BEST_STAR, false, Centre::Opaque},
    {S::TWINKLE, false, Centre::Opaque},
    {S::LB_ROW, true, Centre::Opaque},
    {S::LB_ROW_OWN, true, Centre::Opaque},
    {S::LB_AVATAR, false, Centre::Visible},
    {S::ICON_SOUND_ON, false, Centre::Opaque},
    {S::ICON_SOUND_OFF, false, Centre::Opaque},
    {S::ICON_MUSIC_ON, false, Centre::Opaque},
    {S::ICON_MUSIC_OFF, false, Centre::Opaque},
    {S::ICON_SETTINGS, false, Centre::Opaque},
    {S::ICON_LEADERBOARD, false, Centre::Opaque},
    {S::ICON_SHARE, false, Centre::Opaque},
    {S::ICON_RATE, false, Centre::Opaque},
    {S::ICON_HOME, false, Centre::Opaque},
    {S::ICON_CLOSE, false, Centre::Opaque},
    {S::ICON_REFRESH, false, Centre::Opaque},
    {S::ICON_PLAY, false, Centre::Opaque},
    {S::ICON_EXIT, false, Centre::Opaque},
    {S::ICON_POLICY, false, Centre::Opaque},
    {S::TITLE_CLASSIC, false, Centre::Any},
    {S::TITLE_8X8, false, Centre::Any},
    {S::TITLE_TIMED, false, Centre::Any},
    {S::TITLE_BOMBS, false, Centre::Any},
    {S::LOGO, false, Centre::Any},
    {S::LABEL_NEW_BEST, false, Centre::Any},
    {S::TIP_BOMB_TEXT, false, Centre::Any},
    {S::TIP_TIME_TEXT, false, Centre::Any},
    {S::END_NO_MOVES, false, Centre::Any},
    {S::END_TIME_UP, false, Centre::Any},
    {S::END_BOMB, false, Centre::Any},
    {S::PRAISE_GOOD, false, Centre::Any},
    {S::PRAISE_GREAT, false, Centre::Any},
    {S::PRAISE_AMAZING, false, Centre::Any},
    {S::PRAISE_EXCELLENT, false, Centre::Any},
    {S::PRAISE_UNBELIEVABLE, false, Centre::Any},
    {S::MENU_CHARACTER, false, Centre::Opaque},
    {S::MENU_TABLE, true, Centre::Any},
    {S::LOADING_BAR_FILL, false, Centre::Opaque},
    {S::MENU_BOARD_10, false, Centre::Opaque},
    {S::MENU_BOARD_8, false, Centre::Opaque},
    {S::MENU_BOARD_TIMED, false, Centre::Opaque},
    {S::MENU_BOARD_BOMBS, false, Centre::Opaque},
    {R::ENVELOPE_CLOSED, false, Centre::Opaque},
    {R::ENVELOPE_BACK, false, Centre::Opaque},
    {R::ENVELOPE_GLOW, false, Centre::Visible},
    {R::ENVELOPE_COINS, false, Centre::Any},
    {R::ENVELOPE_NOTES, false, Centre::Any},
    {R::ENVELOPE_CARD, false, Centre::Opaque},
    {R::ENVELOPE_FRONT, false, Centre::Opaque},
    {R::ENVELOPE_FLAP, false, Centre::Opaque},
    {R::ENVELOPE_FLAP_INSIDE, false, Centre::Opaque},
    {R::ENVELOPE_TITLE, false, Centre::Any},
    {R::CASH_OUT_TITLE, false, Centre::Any},
    {R::ICON_CASH, false, Centre::Opaque},
    {R::ICON_STAR, false, Centre::Opaque},
    {R::ICON_STAMINA, false, Centre::Opaque},
};

// The top byte of a pixel is its alpha. Rows are stored one after another, so in a sprite 100
// wide, pixel (3, 2) is at index 203. There is no bounds check: x and y must lie inside the
// sprite.
std::uint32_t Alpha(const engine::Sprite& s, int x, int y) {
    return s.pixels[static_cast<std::size_t>(y) * s.width + x] >> 24;
}

// Gives the largest difference over the four 8-bit channels, alpha included, and not their sum:
// 0xFF102030 against 0xFF142028 differs by 0, 4, 0 and 8, so the result is 8.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Both bytes become int before the subtraction, since an unsigned difference would wrap
        // around whenever b's channel is the larger one.
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    }
    return worst;
}

// Drawing happens once per suite and the tests share the result through static members, so a test
// must treat them as read-only. Resources is cleared after each test instead, so that what
// GenerateSprites registers in one does not reach the next.
class SpritesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sprites_ = DrawAllSprites();
        // A later sprite with the same name replaces the earlier one in the map, so a duplicate
        // leaves byName_ smaller than sprites_.
        for (const engine::SpritePtr& s : sprites_) {
            byName_[s->name] = s;
        }
    }
    // Both containers are static and would otherwise hold their pointers until the program ends.
    static void TearDownTestSuite() {
        sprites_.clear();
        byName_.clear();
    }
    void TearDown() override { engine::Resources::Clear(); }

    // at() throws std::out_of_range for a name that was not drawn. The reference is good for as
    // long as the suite's containers hold the sprite.
    static const engine::Sprite& Get(const std::string& name) { return *byName_.at(name); }

    static inline std::vector<engine::SpritePtr> sprites_;
    static inline std::map<std::string, engine::SpritePtr> byName_;
};

TEST_F(SpritesTest, DrawsEveryNamedSpriteOnceAndNothingElse) {
    std::set<std::string> expected;
    for (const Expected& e : kExpected) {
        expected.insert(e.name);
    }
    // The sizes need a check of their own, since a name drawn twice collapses to one entry in
    // byName_ and the comparison of sets below could not see it.
    EXPECT_EQ(sprites_.size(), byName_.size()) << "duplicate names";
    std::set<std::string> drawn;
    for (const auto& [name, sprite] : byName_) {
        drawn.insert(name);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(SpritesTest, PraisePicturesStayOnTheScreenWhereverTheScorePutsThem) {
    for (std::size_t k = 0; k < S::PRAISE.size(); ++k) {
        const engine::Sprite& praise = Get(S::PRAISE[k]);
        // Pixels divided by pixels per unit gives world units: a picture 400 wide at 100 pixels
        // per unit has a half width of 2. The upper limit is asked for by index, so k must be the
        // picture's place in PRAISE.
        const float halfWidth = praise.width / praise.pixelsPerUnit / 2;
        EXPECT_LE(halfWidth, S::PraiseHalfWidthLimit(k)) << praise.name;
        EXPECT_GT(halfWidth, 0.6f) << praise.name << " is too small to read";
    }
}

TEST_F(SpritesTest, EverySpriteHasASaneSizeAndVisiblePixels) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const engine::Sprite& s = Get(e.name);
        ASSERT_GE(s.width, 8);
        ASSERT_GE(s.height, 8);
        EXPECT_LE(std::max(s.width, s.height), 1024);
        // Stops the test on a mismatch, because the centre pixel read further down relies on a
        // buffer of exactly width times height.
        ASSERT_EQ(s.pixels.size(), static_cast<std::size_t>(s.width) * s.height);
        EXPECT_GT(s.pixelsPerUnit, 0);
        // A pixel counts as visible from alpha 32, about an eighth of full, and more than one in
        // twenty must reach it: over 500 in a 100 x 100 sprite.
        std::size_t visible = std::count_if(s.pixels.begin(), s.pixels.end(),
                                            [](std::uint32_t p) { return (p >> 24) >= 32; });
        EXPECT_GT(visible, s.pixels.size() / 20) << "mostly transparent";

        // With an even size there is no single middle pixel, and this takes the one after the
        // midpoint: (50, 50) in a 100 x 100 sprite. Rows marked Any skip the check, as word art
        // may have a gap there.
        std::uint32_t centre = Alpha(s, s.width / 2, s.height / 2);
        if (e.centre == Centre::Opaque) {
            EXPECT_EQ(centre, 255u);
        } else if (e.centre == Centre::Visible) {
            EXPECT_GT(centre, 0u);
        }
    }
}

// The jewels tile the board: they fill one 8 x 8 pitch (0.84 units), leave a gap at the edges
// and have rounded, transparent corners.
TEST_F(SpritesTest, CellsFillOnePitchWithRoundedCorners) {
    std::vector<const char*> cells(S::CELL_FRONT.begin(), S::CELL_FRONT.end());
    cells.insert(cells.end(), S::CELL_GLYPH.begin(), S::CELL_GLYPH.end());
    cells.insert(cells.end(),
                 {S::NET, S::CELL_SHADOW, S::BLOCK_END, S::BLOCK_END_BOMB, S::BLOCK_END_TIME});
    for (const char* name : cells) {
        SCOPED_TRACE(name);
        const engine::Sprite& s = Get(name);
        EXPECT_NEAR(s.WorldSize().x, 0.84f, 0.005f);
        EXPECT_NEAR(s.WorldSize().y, 0.84f, 0.005f);
        EXPECT_EQ(Alpha(s, 0, 0), 0u);
        EXPECT_EQ(Alpha(s, s.width - 1, s.height - 1), 0u);
        // The middle of row 0 must be clear while row 8 of the same column is already opaque, so
        // the solid part of the picture has to begin somewhere in rows 1 to 8.
        EXPECT_EQ(Alpha(s, s.width / 2, 0), 0u) << "no gap to the neighbour";
        EXPECT_EQ(Alpha(s, s.width / 2, 8), 255u);
    }
}

TEST_F(SpritesTest, TheSixJewelsHaveDistinctColours) {
    std::set<std::uint32_t> centres;
    for (const char* name : S::CELL_FRONT) {
        const engine::Sprite& s = Get(name);
        // The set keeps one entry per exact pixel value, so two jewels with the same centre colour
        // make it smaller than CELL_FRONT.
        centres.insert(s.pixels[static_cast<std::size_t>(s.height / 2) * s.width + s.width / 2]);
    }
    EXPECT_EQ(centres.size(), S::CELL_FRONT.size());
}

// The white mask of a glyphed jewel: its pixels that are near white where the plain jewel's are
// not.
std::vector<bool> GlyphMask(const engine::Sprite& glyphed, const engine::Sprite& plain) {
    std::vector<bool> mask(glyphed.pixels.size());
    for (std::size_t p = 0; p < mask.size(); ++p) {
        // Near white means within 24 of 255 in each channel, alpha included, so 231 and up counts:
        // 0xFFF0F0F0 is 15 away and qualifies, while a transparent pixel does not. The second half
        // leaves out spots where the plain jewel is just as white, so shared highlights are not
        // taken for glyph.
        mask[p] = ChannelDistance(glyphed.pixels[p], 0xFFFFFFFFu) <= 24 &&
                  ChannelDistance(plain.pixels[p], 0xFFFFFFFFu) > 24;
    }
    return mask;
}

// Colour-blind mode: each colour's jewel keeps its colour around a white glyph of its own, so
// two colours never share a shape; the glyph is large enough to read on a 10 x 10 board.
TEST_F(SpritesTest, EachColourCarriesAGlyphOfItsOwn) {
    std::vector<std::vector<bool>> masks;
    // Index k pairs a glyphed jewel with the plain one of the same colour, so CELL_GLYPH and
    // CELL_FRONT must list the colours in the same order.
    for (std::size_t k = 0; k < S::CELL_GLYPH.size(); ++k) {
        SCOPED_TRACE(S::CELL_GLYPH[k]);
        const engine::Sprite& glyphed = Get(S::CELL_GLYPH[k]);
        const engine::Sprite& plain = Get(S::CELL_FRONT[k]);
        // Has to stop here on a mismatch, since GlyphMask reads the plain sprite at the glyphed
        // one's indices.
        ASSERT_EQ(glyphed.pixels.size(), plain.pixels.size());
        masks.push_back(GlyphMask(glyphed, plain));
        const auto white = std::count(masks.back().begin(), masks.back().end(), true);
        // The glyph must cover between 4 and 20 percent of the picture: in 100 x 100 pixels, more
        // than 400 and fewer than 2000.
        EXPECT_GT(white, static_cast<long>(glyphed.pixels.size() / 25)) << "glyph too small";
        EXPECT_LT(white, static_cast<long>(glyphed.pixels.size() / 5)) << "glyph hides the colour";
        // Row 8 at the middle column is the spot that the pitch test requires to be opaque, so it
        // lies on the jewel's rim. Exact equality is asked for, as the glyph must leave that pixel
        // untouched.
        EXPECT_EQ(glyphed.pixels[8 * glyphed.width + glyphed.width / 2],
                  plain.pixels[8 * plain.width + plain.width / 2])
            << "the rim keeps the jewel's colour";
    }
    // b starts after a, so each pair is compared once and no mask meets itself: six masks give 15
    // pairs.
    for (std::size_t a = 0; a < masks.size(); ++a) {
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            std::size_t differing = 0;
            for (std::size_t p = 0; p < masks[a].size(); ++p) {
                // Adds 1 for a pixel that is white in just one of the two glyphs. More than 2
                // percent must differ, which is over 200 of 10,000 pixels. Mask b is read at a's
                // indices, so the glyphed jewels need equal pixel counts.
                differing += masks[a][p] != masks[b][p];
            }
            EXPECT_GT(differing, masks[a].size() / 50)
                << S::CELL_GLYPH[a] << " and " << S::CELL_GLYPH[b] << " look alike";
        }
    }
}

// Stretching a nine-slice sprite repeats its middle column: every row must be flat between the
// left and right borders, or the stretched picture would smear.
TEST_F(SpritesTest, NineSliceSpritesHaveBordersAndAFlatMiddle) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const engine::Sprite& s = Get(e.name);
        const float* b = s.border;  // left, bottom, right, top
        if (!e.nineSlice) {
            EXPECT_TRUE(b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0);
            continue;
        }
        ASSERT_GT(std::min({b[0], b[1], b[2], b[3]}), 0);
        // Strictly less leaves a middle to stretch: borders of 20 and 20 need a width of at least
        // 41. It also keeps the column int(b[0]), read below, inside the row.
        ASSERT_LT(b[0] + b[2], s.width);
        ASSERT_LT(b[1] + b[3], s.height);
        for (int y = 0; y < s.height; ++y) {
            // Each pixel is compared with the row's first middle pixel and not with its neighbour,
            // so a slow gradient cannot creep through in small steps. With borders of 20 in a
            // width of 64, columns 20 to 43 must stay within 2 per channel. Rows are not compared
            // with each other, so shading from top to bottom is allowed.
            std::uint32_t first = s.pixels[static_cast<std::size_t>(y) * s.width + int(b[0])];
            for (int x = static_cast<int>(b[0]); x < s.width - static_cast<int>(b[2]); ++x) {
                ASSERT_LE(
                    ChannelDistance(first, s.pixels[static_cast<std::size_t>(y) * s.width + x]), 2)
                    << "row " << y << " column " << x;
            }
        }
    }
}

// Runs the drawing a second time and compares it with the suite's own, so anything random or
// carried over from the first run shows up as differing pixels.
TEST_F(SpritesTest, GenerateRegistersTheSamePixelsEveryTime) {
    GenerateSprites();
    for (const engine::SpritePtr& drawn : sprites_) {
        SCOPED_TRACE(drawn->name);
        engine::SpritePtr registered = engine::Resources::GetSprite(drawn->name);
        ASSERT_NE(registered, nullptr);
        // Different pointers show that two drawings are compared below, and not one object with
        // itself.
        EXPECT_NE(registered, drawn) << "a fresh drawing";
        EXPECT_EQ(registered->width, drawn->width);
        EXPECT_EQ(registered->Pixels(), drawn->pixels);
    }
}

// Reads back the PNG's size and colour type.
struct PngHeader {
    // These defaults are also the answer for a file that cannot be opened or parsed. Zero sizes
    // and a type of -1, which is no PNG colour type, then fail the caller's comparisons.
    png_uint_32 width = 0, height = 0;
    int colorType = -1;
};

PngHeader ReadPngHeader(const std::string& path) {
    PngHeader header;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return header;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero.
    // The reads are skipped and control falls through to the clean-up, so the structures and the
    // file are released on both paths.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        header.width = png_get_image_width(png, info);
        header.height = png_get_image_height(png, info);
        header.colorType = png_get_color_type(png, info);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return header;
}

TEST_F(SpritesTest, ContactSheetShowsEverySpriteOnAGrid) {
    // Kept in the temporary folder for a look: tessera_contact_sheet.png.
    std::string path = ::testing::TempDir() + "tessera_contact_sheet.png";
    ASSERT_TRUE(WriteContactSheet(path, sprites_));
    PngHeader header = ReadPngHeader(path);
    EXPECT_EQ(header.colorType, PNG_COLOR_TYPE_RGBA);
    // These numbers must agree with the grid that WriteContactSheet lays out, so a change of its
    // columns or tile size has to be repeated here.
    const std::size_t columns = 7, tileWidth = 280, tileHeight = 320;
    EXPECT_EQ(header.width, columns * tileWidth);
    // Rounds the number of rows up so that a partly filled last row counts: 50 sprites give (50 +
    // 6) / 7 = 8 rows, 2560 pixels high.
    EXPECT_EQ(header.height, (sprites_.size() + columns - 1) / columns * tileHeight);
}

TEST_F(SpritesTest, ContactSheetReportsAnUnwritablePath) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors vector, so the previous sink must be back in
    // place before this test returns.
    engine::Log::Sink previous = engine::Log::SetSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    });
    // EXPECT and not ASSERT, because an early return here would skip the line that restores the
    // sink.
    EXPECT_FALSE(WriteContactSheet("/nonexistent-folder/sheet.png", {byName_.at(S::NET)}));
    engine::Log::SetSink(previous);
    // Exactly one error is wanted, and the assertion also guards the access to errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent-folder/sheet.png"), std::string::npos);
}

}  // namespace
