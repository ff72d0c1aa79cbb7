#pragma once
// Draws one frame of the loaded scenes with an SDL renderer: the main camera's background, the
// world's sprites and texts sorted by depth, then the screen-space canvases on top.
//
// World order: the larger world z first (the smaller z is nearer and drawn on top); equal z by
// sortingOrder (higher on top), then by wake order. A SpriteMask clips the sprites and texts
// below it to its sprite's screen box. UI order: see engine/ui/UiLayout.h (VisitUi).
//
// Upright rectangles (also turned by quarter turns or mirrored) are blitted; only turned,
// clipped or radially filled shapes become triangles. Nothing is drawn when the frame would
// be the same as the one already in the target. Textures are kept under `budget`; when a new
// scene is shown, what its first frame does not draw is let go.
//
// Between frames, with time to spare, it makes the pictures of the screens the game asked to
// be drawn ahead (engine/render/DrawAhead.h): their sprites' textures and their texts'
// pictures, at the size they are placed at and at the size bands they pass through while they
// open, so those first frames only draw.

#include <SDL.h>  // SDL_Renderer, SDL_Texture, SDL_Vertex

#include <chrono>
#include <optional>
#include <vector>

#include "engine/backends/sdl/DrawList.h"
#include "engine/backends/sdl/SpriteMesh.h"
#include "engine/backends/sdl/SpriteTextures.h"
#include "engine/backends/sdl/TextSizeBands.h"
#include "engine/backends/sdl/TextTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawAhead.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class SceneRenderer {
public:
    // `sprites` and `text` upload the pictures, under `budget`. `direct`: the renderer's target
    // when it is a software renderer's surface; some blends are then drawn into it directly.
    SceneRenderer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& text,
                  TextureBudget& budget, std::optional<SoftwareTarget> direct = std::nullopt);

    // Draws into the renderer's target, which is Screen::width() x Screen::height() pixels,
    // unless the target already shows this frame (`force`: draw anyway, as after the target
    // was lost). Returns whether it drew.
    bool Draw(bool force = false);
    // SDL calls of the last frame built (benchmarks).
    std::size_t LastCommandCount() const { return frame_.CommandCount(); }
    // Makes pictures of the screens waiting to be drawn ahead until `until`; what is left waits
    // for the next call. Call between frames.
    void DrawAhead(std::chrono::steady_clock::time_point until);

private:
    // Makes what `screen` draws while time is left; false when time ran out first.
    bool PrepareScreen(const DrawAhead::Screen& screen,
                       std::chrono::steady_clock::time_point until);
    // Makes the pictures `text` is drawn from as `screen` opens; false when time ran out first.
    bool PrepareText(const Text& text, const UiPlacement& placement,
                     const DrawAhead::Screen& screen, std::chrono::steady_clock::time_point until);
    void DrawWorld(const Camera& camera);
    void DrawSprite(const SpriteRenderer& renderer, const Camera& camera);
    void DrawTextMesh(const TextMesh& text, const Camera& camera);
    std::optional<UiRect> MaskClipOf(const GameObject& object, const Camera& camera) const;
    // The screen box of an active mask's sprite.
    static UiRect MaskBox(const SpriteMask& mask, const Camera& camera);
    void DrawImage(const Image& image, const UiPlacement& placement, const UiRect* clip);
    void DrawText(const Text& text, const UiPlacement& placement, const UiRect* clip);
    // The point size `text` placed at `placement` is shown at (0: not shown).
    static int PointsAsked(const Text& text, const UiPlacement& placement);
    const TextTextures::Texture* TextPicture(const Text& text, const UiPlacement& placement,
                                             TextSizeBands::Size size);
    void AddText(const Text& text, const UiPlacement& placement,
                 const TextTextures::Texture& texture, int points, const UiRect* clip);
    // Adds `mesh` (screen pixels from the bottom-left) showing `region` (nullptr: plain
    // colour) to the frame. `quads`: the mesh is AddQuad's rectangles, which may be blitted.
    void Add(const SpriteRegion* region, const Mesh& mesh, bool quads, Color color,
             const UiRect* clip);
    // Adds one rectangle of a quad mesh as a blit or fill; false when it needs triangles.
    bool AddUpright(const SpriteRegion* region, const MeshVertex* quad, SDL_Color tint,
                    const UiRect* clip);
    // `turned`: the same picture as one turned rectangle (a software target draws it itself).
    void AddTriangles(const SpriteRegion* region, const MeshVertex* vertices, std::size_t count,
                      SDL_Color tint, const UiRect* clip, const TurnedPicture* turned = nullptr);
    // A quad of AddQuad's order showing `region`, in the target's pixels, cut to `clip`.
    static TurnedPicture TurnedOf(const SpriteRegion& region, const MeshVertex* quad,
                                  const UiRect* clip);

    SDL_Renderer* renderer_;
    std::optional<SoftwareTarget> direct_;  // with a software renderer's target surface
    SpriteTextures& sprites_;
    TextTextures& text_;
    TextureBudget& budget_;
    const void* scene_ = nullptr;  // the scene of the last frame drawn
    TextSizeBands textSizes_;
    std::vector<SDL_Vertex> vertices_;
    DrawList frame_;                          // being built
    DrawList ahead_;                          // what drawing screens ahead builds, never shown
    std::vector<DrawAhead::Screen> waiting_;  // screens to draw ahead, oldest first
    DrawList shown_;                          // in the target
    bool hasShown_ = false;
    std::vector<UiRect> activeMasks_;  // this frame's, for VisibleInsideMask sprites
};

}  // namespace engine
