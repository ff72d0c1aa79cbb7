/*
 * Turns a string and its style into a white picture, looking first among the pictures in memory,
 * then in the cache of earlier runs, and rendering with SDL_ttf only when both miss. The pictures
 * sit in recent_, and index_ holds iterators into that list, so the two must change together. The
 * texture budget decides when a picture goes and calls back into LetGo or FreeDirect. The
 * destructor takes back those callbacks and hands the remaining pictures to the cache.
 */
#include "engine/backends/sdl/TextTextures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/backends/sdl/SpriteTextures.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kMeasuringPoints = 100;
// Before any picture is cached or the font is open: texts are blank then anyway.
constexpr float kUnmeasuredLineHeight = 1;

// What tells one font file from another without opening it: the text renderer it is drawn with,
// and its path, size and time of change.
std::string FontIdentity(const std::string& path) {
    // With an error_code these calls report failure without throwing, so a file that cannot be
    // read still yields an identity.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto changed = std::filesystem::last_write_time(path, error);
    return path + "|" + std::to_string(size) + "|" +
           std::to_string(static_cast<long long>(changed.time_since_epoch().count()));
}

// Computed without loading the text renderer: the version numbers come from the SDL_ttf headers at
// compile time.
std::string FontKey(const std::string& regular, const std::string& bold) {
    return "ttf " + std::to_string(SDL_TTF_MAJOR_VERSION) + "." +
           std::to_string(SDL_TTF_MINOR_VERSION) + "." + std::to_string(SDL_TTF_PATCHLEVEL) + "|" +
           FontIdentity(regular) + "|" + (bold.empty() ? "no bold" : FontIdentity(bold));
}

std::string RegularFont() {
    const auto setting = Settings::Find("font_path");
    std::string regular =
        setting && !setting->empty() ? *setting : std::string(kDejaVuFolder) + "DejaVuSans.ttf";
    if (!std::filesystem::is_regular_file(regular)) {
        throw std::runtime_error("text: font " + regular +
                                 " not found; install fonts-dejavu-core or set \"font_path\" "
                                 "in the settings to a TrueType font");
    }
    return regular;
}

// The bold face goes only with the default regular font. With "font_path" set the result is empty,
// and Render makes bold from the chosen font rather than mixing in DejaVu.
std::string BoldFont() {
    const auto setting = Settings::Find("font_path");
    const std::string bold = std::string(kDejaVuFolder) + "DejaVuSans-Bold.ttf";
    return (!setting || setting->empty()) && std::filesystem::is_regular_file(bold) ? bold : "";
}

}  // namespace

// Members are initialised in the order they are declared, so cache_ has to stay declared after the
// two font paths its key is built from.
TextTextures::TextTextures(SDL_Renderer* renderer, const std::string& cacheFolder,
                           TextureBudget& budget, std::string library)
    : renderer_(renderer),
      budget_(budget),
      regularPath_(RegularFont()),
      boldPath_(BoldFont()),
      library_(std::move(library)),
      cache_(cacheFolder.empty() ? "" : cacheFolder + "/texts.cache",
             FontKey(regularPath_, boldPath_)) {}

TextTextures::~TextTextures() {
    std::vector<std::pair<std::string, SpritePtr>> pictures;
    for (Entry& entry : recent_) {
        pictures.emplace_back(entry.key, entry.texture.sprite);
        FreeDirect(entry.texture);
        // The budget outlives this object and its callbacks capture `this`, so each id has to be
        // removed here.
        budget_.Remove(entry.id);
    }
    if (auto error = cache_.Store(pictures)) {
        Log::Warning("text: cannot keep the texts' pictures: " + *error);
    }
    if (fonts_ && fonts_->ttf) {
        for (TTF_Font* font : {fonts_->regular, fonts_->bold}) {
            if (font) {
                fonts_->ttf->CloseFont(font);
            }
        }
        fonts_->ttf->Quit();
    }
}

const TextTextures::Fonts* TextTextures::OpenFonts() {
    if (fonts_) {
        return fonts_->ttf ? &*fonts_ : nullptr;
    }
    // Records the attempt before anything can fail: a later call finds fonts_ set with a null ttf
    // and returns at once, without trying or logging again.
    fonts_.emplace();
    const TtfLibrary* ttf = TtfLibrary::Load(library_);
    if (!ttf) {
        Log::Error("text: no text renderer (" + library_ +
                   "); texts not drawn in an earlier run are blank");
        return nullptr;
    }
    if (ttf->Init() != 0) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError() +
                   "; texts not drawn in an earlier run are blank");
        return nullptr;
    }
    Fonts fonts{ttf, ttf->OpenFont(regularPath_.c_str(), kMeasuringPoints), nullptr};
    if (!fonts.regular) {
        Log::Error("text: cannot open font " + regularPath_ + ": " + TTF_GetError() +
                   "; texts not drawn in an earlier run are blank");
        // Balances Init here, since the destructor sees a null ttf after this failure and calls no
        // Quit.
        ttf->Quit();
        return nullptr;
    }
    if (!boldPath_.empty()) {
        // If this fails, bold stays nullptr and Render uses the regular font with the bold style.
        fonts.bold = ttf->OpenFont(boldPath_.c_str(), kMeasuringPoints);
    }
    ttf->SetFontSize(fonts.regular, kMeasuringPoints);
    // FontHeight is a whole number of pixels, so measuring at 100 points keeps the rounding small:
    // a height of 117 gives 1.17 per point, and LineHeight(20) is then 23.4.
    cache_.SetLineHeightPerPoint(static_cast<float>(ttf->FontHeight(fonts.regular)) /
                                 kMeasuringPoints);
    fonts_ = fonts;
    return &*fonts_;
}

float TextTextures::LineHeightPerPoint() {
    if (!cache_.LineHeightPerPoint()) {
        OpenFonts();
    }
    // The fallback is not zero, which matters because PointSizeForLineHeight divides by this
    // value.
    return cache_.LineHeightPerPoint().value_or(kUnmeasuredLineHeight);
}

int TextTextures::BandPointSize(int pointSize) {
    constexpr int kSmallest = 4;
    int band = kSmallest;
    while (band < pointSize) {
        // Adds an eighth, rounded to the nearest whole size: from 12 the ladder runs 14, 16, 18,
        // 20, 23, so 21 points fall in band 23. Sizes under 4 get 4, and the result is capped at
        // kMaxPointSize.
        band = std::max(band + 1, (band * 9 + 4) / 8);
    }
    return std::min(band, kMaxPointSize);
}

const TextTextures::Texture* TextTextures::Get(const std::string& text, int pointSize, bool bold,
                                               int wrapWidth, LineAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    // Done before the key is built, so sizes that are drawn alike share one picture: 0 and 1, or
    // 500 and 400.
    pointSize = std::clamp(pointSize, 1, kMaxPointSize);
    wrapWidth = std::max(wrapWidth, 0);
    std::string key = text;
    // Separates the text from the numbers; otherwise "a1" at 2 points and "a" at 12 points would
    // give the same key. The alignment goes in as its enum value, so reordering LineAlignment
    // changes what keys stored by earlier runs mean.
    key += '\0';
    key += std::to_string(pointSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
           std::to_string(static_cast<int>(alignment));
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without copying it, so the iterator in index_ and pointers
        // returned earlier stay valid.
        recent_.splice(recent_.begin(), recent_, it->second);
        budget_.Use(it->second->id);
        return it->second->texture.sprite ? &it->second->texture : nullptr;
    }
    SpritePtr sprite = cache_.Find(key);
    if (!sprite && (sprite = Render(text, pointSize, bold, wrapWidth, alignment))) {
        cache_.Add(key, *sprite);
    }
    // A text that failed to render is kept too, with no sprite and 0 bytes, so it is not rendered
    // again on every frame while its entry lasts.
    Texture texture;
    if (sprite) {
        texture = {sprite, sprite->width, sprite->height};
    }
    const std::size_t bytes = static_cast<std::size_t>(texture.width) * texture.height * 4;
    // The callback holds its own copy of the key, as the local one is gone when the budget calls.
    // The budget lets go only when a frame ends, and not of what that frame used, so the returned
    // pointer lasts through the current frame.
    recent_.push_front({key, std::move(texture), budget_.Add(bytes, [this, key] { LetGo(key); })});
    changed_ = true;
    index_[key] = recent_.begin();
    return recent_.front().texture.sprite ? &recent_.front().texture : nullptr;
}

// The budget has already dropped the entry's id when it calls this. The direct texture is freed
// before the erase, which destroys the only pointer to it.
void TextTextures::LetGo(const std::string& key) {
    if (auto it = index_.find(key); it != index_.end()) {
        FreeDirect(it->second->texture);
        recent_.erase(it->second);
        index_.erase(it);
        changed_ = true;
    }
}

void TextTextures::FreeDirect(const Texture& texture) {
    if (texture.direct) {
        SDL_DestroyTexture(std::exchange(texture.direct, nullptr));
        budget_.Remove(texture.directId);  // nothing when the budget lets it go itself
        changed_ = true;
    }
}

// Needs a texture with a sprite, as Get returns it. After a failed creation `direct` is still
// null, so the next call tries again.
SDL_Texture* TextTextures::Direct(const Texture& texture) {
    if (!texture.direct) {
        const Sprite& sprite = *texture.sprite;
        texture.direct = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
        if (!texture.direct) {
            return nullptr;
        }
        SDL_UpdateTexture(texture.direct, nullptr, sprite.Pixels().data(), sprite.width * 4);
        SDL_SetTextureBlendMode(texture.direct, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.direct, ScaleModeFor(renderer_));
        // The callback keeps a reference to `texture`, so pass the object Get returned and not a
        // copy that may die sooner. This is a second budget item: the SDL texture can be let go
        // while the sprite stays.
        texture.directId = budget_.Add(static_cast<std::size_t>(sprite.width) * sprite.height * 4,
                                       [this, &texture] { FreeDirect(texture); });
        changed_ = true;
    }
    budget_.Use(texture.directId);
    return texture.direct;
}

SpritePtr TextTextures::Render(const std::string& text, int pointSize, bool bold, int wrapWidth,
                               LineAlignment alignment) {
    const Fonts* fonts = OpenFonts();
    if (!fonts) {
        return nullptr;
    }
    const TtfLibrary& ttf = *fonts->ttf;
    TTF_Font* font = bold && fonts->bold ? fonts->bold : fonts->regular;
    ttf.SetFontSize(font, pointSize);
    // The font object is shared and keeps its settings between calls, so size, style and alignment
    // are set for every text.
    ttf.SetFontStyle(font, bold && !fonts->bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    ttf.SetFontWrappedAlign(font, alignment == LineAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == LineAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn =
        ttf.RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    // 0xAARRGGBB words, as sprites hold them.
    SDL_Surface* surface =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed drawing needs no branch of its own here.
    SDL_FreeSurface(drawn);
    if (!surface) {
        Log::Warning("text: cannot draw \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = text;
    sprite->width = surface->w;
    sprite->height = surface->h;
    sprite->pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width times 4, while
        // the sprite's rows follow each other without padding.
        std::memcpy(&sprite->pixels[static_cast<std::size_t>(y) * surface->w],
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
    return sprite;
}

}  // namespace engine
