// Texts' pictures kept between runs: a run that shows only texts drawn before neither loads the
// text renderer nor opens the font, and shows the very pixels drawn before; a damaged or stale
// file is never trusted and is rebuilt; a missing text renderer leaves new texts blank, said once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/sdl/SoftwareScene.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::LineAlignment;
using tessera::test::ReadFile;
using tessera::test::WriteFile;

constexpr const char* kMissingRenderer = "libSDL2_ttf-missing.so.0";

struct Text {
    std::string text;
    int points;
    bool bold;
    int wrap;
    LineAlignment alignment;
};
const std::vector<Text> kTexts = {
    {"LOADING...", 34, true, 0, LineAlignment::Center},
    {"0.00%", 30, false, 0, LineAlignment::Right},
    {"A longer line that wraps in its box", 24, false, 150, LineAlignment::Left},
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

class TextPictureCacheTest : public tessera::test::GameTest {
protected:
    TextPictureCacheTest() { fs::create_directories(cache_); }

    // One run of the text drawing: the pictures of `texts` (empty: blank) and the line height.
    struct Run {
        std::vector<std::optional<Picture>> pictures;
        float lineHeight = 0;
    };
    // Each text is drawn in a frame of its own, the pictures kept within `budgetBytes`.
    Run Draw(const std::vector<Text>& texts,
             const std::string& renderer = engine::TtfLibrary::kSoname,
             std::size_t budgetBytes = engine::TextureBudget::kDefaultMegabytes << 20) {
        engine::TextureBudget budget(budgetBytes);
        engine::TextTextures text(image_.renderer, cache_, budget, renderer);
        Run run;
        run.lineHeight = text.LineHeight(100);
        for (const Text& t : texts) {
            const auto* texture = text.Get(t.text, t.points, t.bold, t.wrap, t.alignment);
            if (!texture) {
                run.pictures.push_back(std::nullopt);
            } else {
                run.pictures.push_back(
                    Picture{texture->width, texture->height, texture->sprite->Pixels()});
            }
            budget.EndFrame();
        }
        return run;
    }
    int LinesLogged(const std::string& text) const {
        const auto& lines = const_cast<TextPictureCacheTest*>(this)->backend().logLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find(text) != std::string::npos;
        }));
    }
    std::string File() const { return cache_ + "/texts.cache"; }

    std::string cache_ = dataDir().File("cache");
    tessera::test::SoftwareImage image_{64, 64};
};

TEST_F(TextPictureCacheTest, KnownTextsComeBackIdenticalWithoutTheTextRenderer) {
    const Run drawn = Draw(kTexts);
    for (const auto& picture : drawn.pictures) {
        ASSERT_TRUE(picture);
        EXPECT_GT(picture->width * picture->height, 0);
    }
    const Run cached = Draw(kTexts, kMissingRenderer);
    EXPECT_EQ(cached.pictures, drawn.pictures);
    EXPECT_EQ(cached.lineHeight, drawn.lineHeight);
    EXPECT_EQ(LinesLogged(kMissingRenderer), 0) << "the text renderer was looked for";

    // A text no earlier run drew needs the renderer: without it the text is blank, said once.
    const Run fresh = Draw({{"NEW BEST", 40, true, 0, LineAlignment::Center},
                            {"1234", 40, true, 0, LineAlignment::Center},
                            kTexts[0]},
                           kMissingRenderer);
    EXPECT_FALSE(fresh.pictures[0]);
    EXPECT_FALSE(fresh.pictures[1]);
    EXPECT_EQ(fresh.pictures[2], drawn.pictures[0]);
    EXPECT_EQ(LinesLogged("text: no text renderer (" + std::string(kMissingRenderer) + ")"), 1);
}

TEST_F(TextPictureCacheTest, ARunThatDrawsNothingNewWritesNothing) {
    Draw(kTexts);
    const std::string written = ReadFile(File());
    const auto when = fs::last_write_time(File());
    Draw({kTexts[1]});
    Draw(kTexts, kMissingRenderer);
    EXPECT_EQ(fs::last_write_time(File()), when);
    EXPECT_EQ(ReadFile(File()), written);

    // A new text is added to what was kept, not in its place.
    Draw({{"MORE", 20, false, 0, LineAlignment::Center}});
    EXPECT_EQ(Draw(kTexts, kMissingRenderer).pictures, Draw(kTexts).pictures);
}

// The loading screen's progress alone shows some 500 texts, each for one frame: each is kept,
// though its picture has long left the pictures in use by the end of the run.
TEST_F(TextPictureCacheTest, EveryTextDrawnInARunIsKeptNotOnlyTheLastOnes) {
    constexpr int kTextsShown = 556;
    constexpr std::size_t kBudgetOfAFew = 16 << 10;  // a few dozen of these pictures
    std::vector<Text> many;
    for (int i = 0; i < kTextsShown; ++i) {
        many.push_back({std::to_string(i / 10) + "." + std::to_string(i % 10) + "0%", 12, false, 0,
                        LineAlignment::Right});
    }
    const Run drawn = Draw(many, engine::TtfLibrary::kSoname, kBudgetOfAFew);
    EXPECT_EQ(Draw(many, kMissingRenderer).pictures, drawn.pictures);
}

struct Damage {
    const char* name;
    std::function<void(const std::string& file, const std::string& font)> apply;
};

class TextPictureCacheDamageTest : public TextPictureCacheTest,
                                   public ::testing::WithParamInterface<Damage> {};

// Whatever happened to the file, the texts shown are the ones the font draws, and the next run
// finds a whole file again.
TEST_P(TextPictureCacheDamageTest, IsNeverTrustedAndIsRebuilt) {
    const std::string font = dataDir().File("font.ttf");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
    engine::Settings::Set("font_path", font);
    const Run drawn = Draw(kTexts);
    GetParam().apply(File(), font);

    const Run untrusted = Draw(kTexts, kMissingRenderer);
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        EXPECT_TRUE(!untrusted.pictures[i] || untrusted.pictures[i] == drawn.pictures[i])
            << "text " << i << " shown from a damaged file";
    }
    EXPECT_EQ(Draw(kTexts).pictures, drawn.pictures);
    EXPECT_EQ(Draw(kTexts, kMissingRenderer).pictures, drawn.pictures) << "not rebuilt";
}

void FlipByte(const std::string& file, std::size_t fromEnd) {
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), fromEnd);
    bytes[bytes.size() - 1 - fromEnd] ^= 0x10;
    WriteFile(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, TextPictureCacheDamageTest,
    ::testing::Values(
        Damage{"LastPayload",
               [](const std::string& file, const std::string&) { FlipByte(file, 0); }},
        Damage{"Header",
               [](const std::string& file, const std::string&) {
                   std::string bytes = ReadFile(file);
                   bytes[24] ^= 0x01;
                   WriteFile(file, bytes);
               }},
        Damage{"CutShort",
               [](const std::string& file, const std::string&) {
                   const std::string bytes = ReadFile(file);
                   WriteFile(file, bytes.substr(0, bytes.size() / 2));
               }},
        Damage{"Gone", [](const std::string& file, const std::string&) { fs::remove(file); }},
        // Another font file under the same name: pictures of the old one would be wrong.
        Damage{"FontChanged",
               [](const std::string&, const std::string& font) {
                   fs::last_write_time(font, fs::last_write_time(font) - std::chrono::hours(24));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's window without the text renderer: it keeps running, its texts blank.
class TextsWithoutTheRendererTest : public tessera::test::GameTest {};

TEST_F(TextsWithoutTheRendererTest, TheBackendKeepsRunningAndTheLogSaysWhy) {
    {
        engine::SdlBackend sdl({.offscreen = true, .ttfLibrary = kMissingRenderer},
                               backend().platform());
        auto* eye = engine::GameObject::Create("camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        auto* label = engine::GameObject::Create("label")->AddComponent<engine::TextMesh>();
        label->text = "never drawn before";
        for (int i = 0; i < 3; ++i) {
            sdl.Frame(1.0 / 60);
        }
        EXPECT_TRUE(sdl.SaveScreenshot(dataDir().File("shot.png")));
    }
    EXPECT_TRUE(backend().Logged("text: no text renderer"));
}

}  // namespace
