#pragma once
// GPU copies of sprites: one texture per sprite, made the first time it is drawn and kept while
// anything still holds the sprite.

#include <SDL.h>  // SDL_Renderer, SDL_Texture

#include <memory>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite's texture, or nullptr when its pixels are unusable (logged once per sprite).
    SDL_Texture* Get(const SpritePtr& sprite);
    // Frees the textures of sprites nobody holds any more.
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* Make(const Sprite& sprite) const;

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
