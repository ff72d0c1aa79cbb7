#pragma once
// Alpha blending onto ARGB8888 pixels with the very results of SDL 2's software renderer, four
// pixels at a time. SDL blends tinted (colour- or alpha-modulated) and scaled blits of
// per-pixel-alpha pictures, and blended fills, with generic per-pixel code 3-5 times slower
// than its untinted blit (itself one pixel at a time, twice the time taken here): the game's
// fading cells, its popups while they grow and their shadows are such draws.
//
// Untinted unscaled blit: each channel (s * a >> 8) + (d * (255 - a) >> 8), alpha
// (s * 255 >> 8) + ...; a source alpha of 0 keeps the target, 255 copies the source.
// Tinted or scaled blit: source channels times the tint / 255, colours times the resulting
// alpha / 255, then source + target * (255 - alpha) / 255. Fill: the colour premultiplied by
// its alpha, plus target * (255 - alpha) / 255. Divisions truncate.

#include <SDL.h>  // SDL_Color

#include <cstdint>

namespace engine {

// Whether a blit tinted by `tint` is untinted: neither colour nor alpha modulated.
inline bool IsUntinted(SDL_Color tint) {
    return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
}

// A `width` x `height` block of source pixels blended onto the target; pitches in pixels.
// `tint` {255, 255, 255, 255} blends untinted.
void BlendPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
                 int targetPitch, int width, int height, SDL_Color tint);

// How SDL blends a picture it scales: by its scaled blit's blend, or, for a blit reaching past
// its target, which it scales whole into a temporary first, by its unscaled blit's.
enum class ScaledBlend { Scaled, ThroughTemporary };

// The part `shown` (relative to the scaled block's top-left corner) of a `sourceWidth` x
// `sourceHeight` block scaled to `width` x `height` (nearest source pixel, picked as SDL picks
// it), blended onto the target at the part's first pixel.
void BlendScaledPixels(const std::uint32_t* source, int sourcePitch, int sourceWidth,
                       int sourceHeight, int width, int height, const SDL_Rect& shown,
                       std::uint32_t* target, int targetPitch, SDL_Color tint, ScaledBlend how);

// A row of source pixels already picked (for a scaled or turned picture) blended onto the
// target as SDL blends a scaled one.
void BlendPickedRow(const std::uint32_t* picked, std::uint32_t* target, int width, SDL_Color tint);

// The source pixel SDL's scaling shows at `at` of `targetSize` pixels from `sourceSize`: steps
// of sourceSize / targetSize in 16.16 fixed point, starting half a step in.
int ScaledSourceIndex(int targetSize, int sourceSize, int at);

// A `width` x `height` block of the target blended with `color`.
void BlendFill(std::uint32_t* target, int targetPitch, int width, int height, SDL_Color color);

}  // namespace engine
