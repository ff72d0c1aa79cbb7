#pragma once
// The surface a software renderer draws into, blended into directly where SDL's own software
// blending is slower (see SoftwareBlend): blended blits of streaming textures (tinted, scaled or
// not) and blended fills. The results are SDL's own, pixel for pixel; the rest is left to SDL.

#include <SDL.h>  // SDL_Renderer, SDL_Surface, SDL_Texture, SDL_Rect, SDL_Color

#include <cstdint>

namespace engine {

class SoftwareTarget {
public:
    // `surface`: the target of `renderer`, a software renderer.
    SoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface)
        : renderer_(renderer), surface_(surface) {}

    // Blends `source` of `texture`, tinted, into `target`; false when SDL must draw it (a
    // texture that cannot be read, a scaled blit that leaves the surface).
    bool Blend(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
               SDL_Color tint);
    // Blends `color` over `target`; false when SDL must draw it.
    bool Fill(const SDL_Rect& target, SDL_Color color);

private:
    bool Usable() const;
    std::uint32_t* Pixel(int x, int y) const;
    int Pitch() const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
};

}  // namespace engine
