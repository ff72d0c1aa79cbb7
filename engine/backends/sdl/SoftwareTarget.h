#pragma once
// The surface a software renderer draws into, blended into directly where SDL's own software
// blending is slower (see SoftwareBlend): blended blits of streaming textures (tinted, scaled or
// not) and blended fills. The results are SDL's own, pixel for pixel; the rest is left to SDL.

#include <SDL.h>  // SDL_Renderer, SDL_Surface, SDL_Texture, SDL_Rect, SDL_Color

#include <cstdint>
#include <vector>

namespace engine {

// A picture turned by any angle (or sheared): where three of its corners land in the target and
// the texture's pixel coordinates there; it shows the texels of `source` only, inside `clip`.
struct TurnedPicture {
    SDL_FPoint at[3];     // target pixels: the origin corner, the next along x, along y
    SDL_FPoint texel[3];  // texture pixel coordinates at those corners
    SDL_Rect source;
    SDL_FRect clip;
    bool operator==(const TurnedPicture& other) const;
};

class SoftwareTarget {
public:
    // `surface`: the target of `renderer`, a software renderer.
    SoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface)
        : renderer_(renderer), surface_(surface) {}

    // Blends `source` of `texture`, tinted, into `target`; false when SDL must draw it (a
    // texture that cannot be read, a scaled blit that leaves the surface).
    bool Blend(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
               SDL_Color tint);
    // Blends a turned picture of `texture`, nearest texel at each pixel centre, tinted; false
    // when SDL must draw it. Its edges and texels may differ from SDL's triangles by a pixel.
    bool BlendTurned(SDL_Texture* texture, const TurnedPicture& picture, SDL_Color tint);
    // Blends `color` over `target`; false when SDL must draw it.
    bool Fill(const SDL_Rect& target, SDL_Color color);

private:
    bool Usable() const;
    std::uint32_t* Pixel(int x, int y) const;
    int Pitch() const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::vector<std::uint32_t> picked_;  // a turned picture's row
};

}  // namespace engine
