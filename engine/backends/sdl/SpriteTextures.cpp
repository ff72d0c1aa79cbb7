#include "engine/backends/sdl/SpriteTextures.h"

#include <cstddef>

#include "engine/core/Log.h"

namespace engine {

SpriteTextures::~SpriteTextures() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

SDL_Texture* SpriteTextures::Get(const SpritePtr& sprite) {
    if (!sprite) {
        return nullptr;
    }
    auto it = entries_.find(sprite.get());
    // A dead entry at this address belonged to an older sprite that was freed.
    if (it != entries_.end() && it->second.sprite.expired()) {
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
        }
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        it = entries_.emplace(sprite.get(), Entry{sprite, Make(*sprite)}).first;
    }
    return it->second.texture;
}

void SpriteTextures::DropUnused() {
    std::erase_if(entries_, [](const auto& item) {
        const Entry& entry = item.second;
        if (!entry.sprite.expired()) {
            return false;
        }
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
        return true;
    });
}

SDL_Texture* SpriteTextures::Make(const Sprite& sprite) const {
    const std::size_t expected = static_cast<std::size_t>(sprite.width) * sprite.height;
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixels.size() != expected) {
        Log::Error("render: sprite \"" + sprite.name + "\" has " +
                   std::to_string(sprite.pixels.size()) + " pixels for " +
                   std::to_string(sprite.width) + "x" + std::to_string(sprite.height) +
                   "; not drawn");
        return nullptr;
    }
    // 0xAARRGGBB words are SDL's ARGB8888.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (!texture) {
        Log::Error("render: no texture for sprite \"" + sprite.name + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, sprite.pixels.data(), sprite.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine
