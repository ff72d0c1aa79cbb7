#pragma once
// The surface a software renderer draws into, drawn into directly where SDL's own software
// drawing is slower (see SoftwareBlend): blended blits of streaming textures (tinted, scaled or
// not), their plain unscaled copies and blended fills. The results are SDL's own, pixel for pixel;
// the rest is left to SDL. The surface is an image of our own (offscreen) or a window's surface,
// which SDL's software renderer draws into and shows.

#include <SDL.h>  // SDL_Renderer, SDL_Surface, SDL_Window, SDL_Texture, SDL_Rect, SDL_Color

#include <cstdint>
#include <optional>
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
    // The surface of `window` when `renderer` is SDL's software renderer drawing into it (else
    // nullopt): taken anew at each frame, as a resize replaces it.
    static std::optional<SoftwareTarget> OfWindow(SDL_Renderer* renderer, SDL_Window* window);

    // Takes the target for the frame about to be drawn; false when SDL must draw all of it: a
    // render target, scale, viewport or clip set, or a surface of another format or size than
    // the renderer's output.
    bool BeginFrame();

    // Blends `source` of `texture`, tinted, into `target`, or only into its pixels inside
    // `part` (the same pixels there); false when SDL must draw it (a texture that cannot be
    // read).
    bool Blend(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color tint,
               const SDL_Rect* part = nullptr);
    // Copies `source` of `texture` unscaled into `target` (the same size), as a blit without
    // blending or tint does; false when SDL must draw it. A window's surface lacks the
    // textures' alpha, so SDL converts every pixel: copying rows is several times faster.
    bool Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target);
    // Blends a turned picture of `texture`, nearest texel at each pixel centre, tinted; false
    // when SDL must draw it. Its edges and texels may differ from SDL's triangles by a pixel.
    bool BlendTurned(SDL_Texture* texture, const TurnedPicture& picture, SDL_Color tint);
    // Blends `color` over `target`; false when SDL must draw it.
    bool Fill(const SDL_Rect& target, SDL_Color color);

private:
    std::uint32_t* Pixel(int x, int y) const;
    int Pitch() const;

    SoftwareTarget(SDL_Renderer* renderer, SDL_Window* window)
        : renderer_(renderer), window_(window) {}
    bool Usable() const { return usable_; }

    SDL_Renderer* renderer_;
    SDL_Window* window_ = nullptr;  // whose surface is the target, if any
    SDL_Surface* surface_ = nullptr;
    bool usable_ = false;                // for this frame
    std::vector<std::uint32_t> picked_;  // a turned picture's row
};

}  // namespace engine
