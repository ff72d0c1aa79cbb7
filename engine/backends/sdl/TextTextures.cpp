#include "engine/backends/sdl/TextTextures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/backends/sdl/SpriteTextures.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kMeasuringPoints = 100;

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    const auto setting = Settings::Find("font_path");
    const std::string regular =
        setting && !setting->empty() ? *setting : std::string(kDejaVuFolder) + "DejaVuSans.ttf";
    if (!std::filesystem::is_regular_file(regular)) {
        throw std::runtime_error("text: font " + regular +
                                 " not found; install fonts-dejavu-core or set \"font_path\" "
                                 "in the settings to a TrueType font");
    }
    regular_ = Open(regular);
    if (!regular_) {
        throw std::runtime_error("text: cannot open font " + regular + ": " + TTF_GetError());
    }
    if (!setting || setting->empty()) {
        const std::string bold = std::string(kDejaVuFolder) + "DejaVuSans-Bold.ttf";
        if (std::filesystem::is_regular_file(bold)) {
            bold_ = Open(bold);
        }
    }
    TTF_SetFontSize(regular_, kMeasuringPoints);
    lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(regular_)) / kMeasuringPoints;
}

TextTextures::~TextTextures() {
    for (Entry& entry : recent_) {
        if (entry.texture.direct) {
            SDL_DestroyTexture(entry.texture.direct);
        }
    }
    for (TTF_Font* font : {regular_, bold_}) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* TextTextures::Open(const std::string& path) const {
    return TTF_OpenFont(path.c_str(), kMeasuringPoints);
}

const TextTextures::Texture* TextTextures::Get(const std::string& text, int pointSize, bool bold,
                                               int wrapWidth, LineAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    pointSize = std::clamp(pointSize, 1, kMaxPointSize);
    wrapWidth = std::max(wrapWidth, 0);
    std::string key = text;
    key += '\0';
    key += std::to_string(pointSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
           std::to_string(static_cast<int>(alignment));
    if (auto it = index_.find(key); it != index_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second);
        return it->second->texture.sprite ? &it->second->texture : nullptr;
    }
    recent_.push_front({key, Render(text, pointSize, bold, wrapWidth, alignment)});
    changed_ = true;
    index_[key] = recent_.begin();
    while (recent_.size() > kCapacity) {
        Entry& oldest = recent_.back();
        if (oldest.texture.direct) {
            SDL_DestroyTexture(oldest.texture.direct);
        }
        index_.erase(oldest.key);
        recent_.pop_back();
    }
    return recent_.front().texture.sprite ? &recent_.front().texture : nullptr;
}

SDL_Texture* TextTextures::Direct(const Texture& texture) {
    if (!texture.direct) {
        const Sprite& sprite = *texture.sprite;
        texture.direct = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
        if (!texture.direct) {
            return nullptr;
        }
        SDL_UpdateTexture(texture.direct, nullptr, sprite.pixels.data(), sprite.width * 4);
        SDL_SetTextureBlendMode(texture.direct, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.direct, ScaleModeFor(renderer_));
        changed_ = true;
    }
    return texture.direct;
}

TextTextures::Texture TextTextures::Render(const std::string& text, int pointSize, bool bold,
                                           int wrapWidth, LineAlignment alignment) {
    TTF_Font* font = bold && bold_ ? bold_ : regular_;
    TTF_SetFontSize(font, pointSize);
    TTF_SetFontStyle(font, bold && !bold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(font, alignment == LineAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == LineAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    // 0xAARRGGBB words, as sprites hold them.
    SDL_Surface* surface =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(drawn);
    if (!surface) {
        Log::Warning("text: cannot draw \"" + text + "\": " + TTF_GetError());
        return {};
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = text;
    sprite->width = surface->w;
    sprite->height = surface->h;
    sprite->pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(&sprite->pixels[static_cast<std::size_t>(y) * surface->w],
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
    const int width = sprite->width, height = sprite->height;
    return {std::move(sprite), width, height};
}

}  // namespace engine
