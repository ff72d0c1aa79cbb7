#pragma once
// What the SDL backend's tests draw into without a display: an image of their own with SDL's
// software renderer, and the scene renderer with its picture stores drawing into one, as the
// game's offscreen runs do, through a camera on the world's middle.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/SpriteTextures.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/backends/sdl/TextureBudget.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace tessera::test {

// An ARGB image a software renderer draws into; SDL's video stays up (dummy driver) while it
// lives.
struct SoftwareImage {
    SoftwareImage(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareImage() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SoftwareImage(const SoftwareImage&) = delete;
    SoftwareImage& operator=(const SoftwareImage&) = delete;

    // Every pixel, 0xAARRGGBB, rows from the top, once what was drawn has reached the image.
    std::vector<std::uint32_t> Pixels() const {
        SDL_RenderFlush(renderer);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            pixels.insert(pixels.end(), row, row + surface->w);
        }
        return pixels;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The scene renderer drawing into an image of its own, its pictures under a budget of
// `budgetBytes`. Given the image's surface, as the game's offscreen image: blends may be drawn
// straight in.
struct SoftwareScene {
    SoftwareScene(int width, int height,
                  std::size_t budgetBytes = engine::TextureBudget::kDefaultMegabytes << 20)
        : budget(budgetBytes),
          image(width, height),
          sprites(image.renderer, budget),
          text(image.renderer, "", budget),
          scene(image.renderer, sprites, text, budget,
                engine::SoftwareTarget(image.renderer, image.surface)) {}

    engine::TextureBudget budget;  // outlives the pictures
    SoftwareImage image;
    engine::SpriteTextures sprites;
    engine::TextTextures text;
    engine::SceneRenderer scene;
};

// The main camera, in front of the world's middle, showing `unitsHigh` world units from the
// screen's bottom to its top, on black.
inline engine::Camera& AddMiddleCamera(float unitsHigh) {
    auto* eye = engine::GameObject::Create("camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 0, -10};
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = unitsHigh / 2;
    camera->backgroundColor = engine::Color::Black();
    return *camera;
}

}  // namespace tessera::test
