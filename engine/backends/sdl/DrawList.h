#pragma once
// One frame's drawing as a list of SDL calls, built first and submitted afterwards, so that
//  - a frame equal to the one on screen need not be drawn again,
//  - whatever an opaque full-screen picture covers is skipped,
//  - consecutive triangles of one texture go to SDL in a single call.
// Given the software renderer's target surface, upright blended blits and blended fills are
// drawn by SoftwareTarget instead (faster than SDL's software blending, the same pixels).
// Rectangles and points are in SDL's target pixels (y down).

#include <SDL.h>  // SDL_Renderer, SDL_Texture, SDL_Vertex

#include <span>
#include <vector>

#include "engine/backends/sdl/SoftwareTarget.h"

namespace engine {

class DrawList {
public:
    // Starts an empty frame on a `width` x `height` target cleared to `background`.
    void Clear(int width, int height, SDL_Color background);

    // A blit of `source` of `texture` into `target` (whole pixels), turned clockwise about its
    // centre by `quarterTurns` x 90 degrees after an optional vertical flip. `opaque`: the
    // source pixels are all fully opaque; else `hides`, the part of the target it covers with
    // opaque pixels (empty: none).
    void AddCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                 SDL_Color tint, bool opaque, int quarterTurns = 0, bool flipVertically = false,
                 const SDL_Rect& hides = {});
    // A rectangle of plain colour.
    void AddFill(const SDL_Rect& target, SDL_Color color);
    // Triangles, three vertices each; `texture` may be nullptr (plain colour). `turned`: the
    // same picture as one turned rectangle, which a software target may draw itself.
    void AddTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                      const TurnedPicture* turned = nullptr);

    // The same calls as `other`, so the same pixels.
    bool operator==(const DrawList& other) const;

    // Draws the frame into the renderer's target; `direct`: that target, when the renderer
    // draws in software (nullptr: everything through SDL).
    void Submit(SDL_Renderer* renderer, SoftwareTarget* direct = nullptr) const;

    std::size_t CommandCount() const { return commands_.size(); }

private:
    enum class Kind { Copy, Fill, Triangles };
    struct Command {
        Kind kind;
        SDL_Texture* texture;
        SDL_Color tint;
        SDL_Rect source, target;  // Copy, Fill
        int quarterTurns;
        bool flipVertically;
        bool opaque;
        int firstVertex, vertexCount;  // Triangles
        int turned;                    // Triangles: index in turned_, or -1
        SDL_Rect hides;                // Copy: opaque part of a blended picture
        bool operator==(const Command& other) const;
    };
    // Whether `command` hides everything drawn before it.
    bool CoversTarget(const Command& command) const;
    void SubmitCopy(SDL_Renderer* renderer, const Command& command) const;
    // A copy or fill, through `direct` where it can.
    void SubmitRectangle(SDL_Renderer* renderer, SoftwareTarget* direct,
                         const Command& command) const;
    // A copy or fill but for its part under the opaque rectangle of `above` that hides most of
    // it (a fill, an unscaled upright copy or a blend drawn directly is cut around that part;
    // others are drawn whole unless wholly hidden).
    void SubmitUnhidden(SDL_Renderer* renderer, SoftwareTarget* direct, const Command& command,
                        std::span<const SDL_Rect> above) const;
    // The opaque rectangle of `command` large enough to be worth cutting others around, or an
    // empty one.
    static SDL_Rect Hides(const Command& command);
    static constexpr int kMinHidingArea = 32 * 32;
    // A large scaled blit reaching past the target, drawn as bands; false: not such a blit.
    bool SubmitInBands(SDL_Renderer* renderer, const Command& command) const;
    // Draws a blend through `direct`; false for the calls SDL must draw.
    static bool DrawnDirectly(SoftwareTarget* direct, const Command& command);

    int width_ = 0, height_ = 0;
    SDL_Color background_{};
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<TurnedPicture> turned_;
};

}  // namespace engine
