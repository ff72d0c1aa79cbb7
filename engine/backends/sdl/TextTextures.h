#pragma once
// Text drawn with SDL2_ttf into pictures, white, so one picture serves every tint (the colour is
// applied when it is drawn). A text's picture is a sprite, drawn like any other (atlas pages,
// copies kept at the size it is drawn at); a texture of its own is made only for direct
// drawing. Pictures are kept by (text, point size, bold, wrap width, alignment), the least
// recently used dropped beyond kCapacity.
//
// The font is DejaVu Sans from fonts-dejavu-core, or the file named by the setting
// "font_path"; without one the constructor throws with a message that says what to install.

#include <SDL.h>      // SDL_Renderer, SDL_Texture
#include <SDL_ttf.h>  // TTF_Font

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/Sprite.h"

namespace engine {

enum class LineAlignment { Left, Center, Right };

class TextTextures {
public:
    static constexpr std::size_t kCapacity = 256;
    static constexpr int kMaxPointSize = 400;

    explicit TextTextures(SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Texture {
        SpritePtr sprite;                       // the text's pixels
        int width = 0, height = 0;              // pixels
        mutable SDL_Texture* direct = nullptr;  // made by Direct()
    };

    // `wrapWidth` in pixels (0: lines break at '\n' only). Nothing for empty text or on error.
    const Texture* Get(const std::string& text, int pointSize, bool bold, int wrapWidth,
                       LineAlignment alignment);
    // A texture of `texture` alone, for drawing it straight with SDL; nullptr on error.
    SDL_Texture* Direct(const Texture& texture);
    // Textures made or freed since the last call (a cached frame showing them is stale).
    bool TakeChanged() { return std::exchange(changed_, false); }
    // The point size whose line is `pixels` tall, and the other way round.
    float PointSizeForLineHeight(float pixels) const { return pixels / lineHeightPerPoint_; }
    float LineHeight(int pointSize) const { return pointSize * lineHeightPerPoint_; }

private:
    struct Entry {
        std::string key;
        Texture texture;
    };
    TTF_Font* Open(const std::string& path) const;
    Texture Render(const std::string& text, int pointSize, bool bold, int wrapWidth,
                   LineAlignment alignment);

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;  // nullptr: regular_ with the bold style
    float lineHeightPerPoint_ = 1;
    bool changed_ = false;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
