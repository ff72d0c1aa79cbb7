#pragma once
// Draws one frame of the loaded scenes with an SDL renderer: the main camera's background, the
// world's sprites and texts sorted by depth, then the screen-space canvases on top.
//
// World order: the larger world z first (the smaller z is nearer and drawn on top); equal z by
// sortingOrder (higher on top), then by wake order. A SpriteMask clips the sprites and texts
// below it to its sprite's screen box. UI order: see engine/ui/UiLayout.h (VisitUi).

#include <SDL.h>  // SDL_Renderer, SDL_Texture, SDL_Vertex

#include <optional>
#include <vector>

#include "engine/backends/sdl/SpriteMesh.h"
#include "engine/backends/sdl/SpriteTextures.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, TextTextures& text);

    // Draws into the renderer's target, which is Screen::width() x Screen::height() pixels.
    void Draw();

private:
    void DrawWorld(const Camera& camera);
    void DrawSprite(const SpriteRenderer& renderer, const Camera& camera);
    void DrawTextMesh(const TextMesh& text, const Camera& camera);
    std::optional<UiRect> MaskClipOf(const GameObject& object, const Camera& camera) const;
    void DrawImage(const Image& image, const UiPlacement& placement, const UiRect* clip);
    void DrawText(const Text& text, const UiPlacement& placement, const UiRect* clip);
    // Draws triangles given in screen pixels from the bottom-left.
    void Submit(SDL_Texture* texture, const Mesh& mesh, Color color, const UiRect* clip);

    SDL_Renderer* renderer_;
    TextTextures& text_;
    SpriteTextures sprites_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
