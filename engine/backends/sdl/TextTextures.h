#pragma once
// Text drawn with SDL2_ttf into pictures, white, so one picture serves every tint (the colour is
// applied when it is drawn). A text's picture is a sprite, drawn like any other (atlas pages,
// copies kept at the size it is drawn at); a texture of its own is made only for direct
// drawing. Pictures are kept by (text, point size, bold, wrap width, alignment) while the
// texture budget (TextureBudget) has room, the least recently drawn let go first.
//
// Pictures drawn in earlier runs come from the cache folder (TextPictureCache), so the text
// renderer is loaded and the font opened only when a text is first shown that no earlier run
// drew; the pictures used and drawn in a run are stored for the next when it ends. Without the
// text renderer (its library missing) such texts are blank, said once in the log.
//
// The font is DejaVu Sans from fonts-dejavu-core, or the file named by the setting
// "font_path"; without one the constructor throws with a message that says what to install.

#include <SDL.h>      // SDL_Renderer, SDL_Texture
#include <SDL_ttf.h>  // TTF_Font

#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/backends/sdl/TextPictureCache.h"
#include "engine/backends/sdl/TextureBudget.h"
#include "engine/backends/sdl/TtfLibrary.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class LineAlignment { Left, Center, Right };

class TextTextures {
public:
    static constexpr int kMaxPointSize = 400;

    // `cacheFolder` empty: nothing kept between runs. `library`: the text renderer's soname.
    // `budget` counts the pictures and must outlive them.
    TextTextures(SDL_Renderer* renderer, const std::string& cacheFolder, TextureBudget& budget,
                 std::string library = TtfLibrary::kSoname);
    ~TextTextures();  // stores this run's pictures for the next when one was drawn anew
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Texture {
        SpritePtr sprite;                       // the text's pixels
        int width = 0, height = 0;              // pixels
        mutable SDL_Texture* direct = nullptr;  // made by Direct()
        mutable TextureBudget::Id directId = 0;
    };

    // `wrapWidth` in pixels (0: lines break at '\n' only). Nothing for empty text or on error.
    const Texture* Get(const std::string& text, int pointSize, bool bold, int wrapWidth,
                       LineAlignment alignment);
    // A texture of `texture` alone, for drawing it straight with SDL; nullptr on error.
    SDL_Texture* Direct(const Texture& texture);
    // Textures made or freed since the last call (a cached frame showing them is stale).
    bool TakeChanged() { return std::exchange(changed_, false); }
    // The point size of the band `pointSize` falls in: the smallest of a ladder of sizes, each
    // at most an eighth larger than the one before, that is not smaller. A text whose size
    // changes from frame to frame (a popup growing) is drawn from its band's picture, scaled
    // down by the blit, so each band is drawn once instead of each size.
    static int BandPointSize(int pointSize);
    // The point size whose line is `pixels` tall, and the other way round.
    float PointSizeForLineHeight(float pixels) { return pixels / LineHeightPerPoint(); }
    float LineHeight(int pointSize) { return pointSize * LineHeightPerPoint(); }

private:
    struct Entry {
        std::string key;
        Texture texture;
        TextureBudget::Id id = 0;
    };
    void LetGo(const std::string& key);       // the budget's call
    void FreeDirect(const Texture& texture);  // the texture Direct() made; also the budget's call
    struct Fonts {
        const TtfLibrary* ttf = nullptr;
        TTF_Font* regular = nullptr;
        TTF_Font* bold = nullptr;  // nullptr: regular with the bold style
    };
    // The text renderer with the fonts open, loaded on first use; nullptr (said once) when the
    // library or the font cannot be loaded.
    const Fonts* OpenFonts();
    float LineHeightPerPoint();  // as stored with the cached pictures, else the font's
    SpritePtr Render(const std::string& text, int pointSize, bool bold, int wrapWidth,
                     LineAlignment alignment);

    SDL_Renderer* renderer_;
    TextureBudget& budget_;
    std::string regularPath_, boldPath_;  // boldPath_ empty: no bold face
    std::string library_;
    std::optional<Fonts> fonts_;  // set once tried; ttf nullptr when it failed
    TextPictureCache cache_;
    bool changed_ = false;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
