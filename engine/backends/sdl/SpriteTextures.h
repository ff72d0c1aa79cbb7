#pragma once
// GPU copies of sprites, packed into a few shared atlas pages (large sprites get a texture of
// their own). A sprite is uploaded the first time it is drawn and kept while anything still
// holds it and the texture budget (TextureBudget) has room: past it, the pages, textures and
// scaled copies drawn least recently are let go (and made again when next drawn); a page is
// freed at once when none of its sprites is held any more. Once uploaded, a sprite's own
// pixels are let go where they can be read again (all but those of the sprite last worked on,
// which the next calls most often ask about).

#include <SDL.h>  // SDL_Renderer, SDL_Texture, SDL_Rect

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/TextureBudget.h"
#include "engine/render/Sprite.h"

namespace engine {

// How textures of `renderer` are scaled: linearly on a GPU; nearest in software, which samples
// its triangles that way too, so blits and triangles show a picture alike (and blits stay fast).
SDL_ScaleMode ScaleModeFor(SDL_Renderer* renderer);
// How textures of `renderer` are made: streaming in software, where locking one gives its own
// pixels, so blends can read them (DrawList); static on a GPU.
SDL_TextureAccess TextureAccessFor(SDL_Renderer* renderer);

// Where a sprite's pixels are: a texture and the rectangle in it (pixels, top row first).
struct SpriteRegion {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    int textureWidth = 0, textureHeight = 0;
    bool opaque = false;             // every pixel fully opaque
    const Sprite* sprite = nullptr;  // whose pixels these are (nullptr: not a sprite's)
};

// What a part of a picture holds: pixels to blend, opaque pixels, or one colour throughout.
struct RegionLook {
    enum class Kind { Mixed, Opaque, Uniform } kind = Kind::Mixed;
    std::uint32_t color = 0;  // Uniform: 0xAARRGGBB
    // Mixed: a large rectangle of it that is opaque throughout (a panel's edge but for its
    // rounded or shadowed rim), in the texture's pixels; empty when there is none.
    SDL_Rect opaqueCore{};
};

class SpriteTextures {
public:
    // Small pages: a software texture costs its whole size in memory however little it holds,
    // and a screen shows only a few dozen small pictures (four 126-pixel cells fill a page).
    static constexpr int kPageSize = 256;                 // pixels, square
    static constexpr int kMaxPackedSide = 128;            // larger sprites get their own texture
    static constexpr int kMaxScaledPixels = 1280 * 1280;  // up to a whole screen
    // A size is kept scaled once drawn in this many frames running (not while it changes).
    static constexpr int kSettledFrames = 6;
    // Pixels of scaled copies made in one frame at most (at least a row); the rest of a copy
    // is made in the frames after, and it is drawn from once whole.
    static constexpr int kScaledPixelsPerFrame = 256 * 1024;

    // `budget` counts the textures made here and must outlive them.
    SpriteTextures(SDL_Renderer* renderer, TextureBudget& budget);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite's region, or nullptr when its pixels are unusable (logged once per sprite).
    // Valid until the next DropUnused().
    const SpriteRegion* Get(const SpritePtr& sprite);
    // What `source` (pixels of the region's texture, inside its rect) of a region from Get()
    // holds; worked out once per rectangle.
    RegionLook LookOf(const SpriteRegion& region, const SDL_Rect& source);
    // `source` of a region from Get() already scaled to `width` x `height`, so that it is
    // copied rather than scaled while drawn (software renderers only: a GPU scales as it
    // draws): made once that size has been asked for in kSettledFrames frames running (over
    // as many frames as kScaledPixelsPerFrame needs), kept while the budget has room. Nothing
    // until then, for large targets, or on a GPU.
    const SpriteRegion* Scaled(const SpriteRegion& region, const SDL_Rect& source, int width,
                               int height);
    // Frees what only sprites nobody holds any more used; then a new frame starts.
    void DropUnused();
    // Textures made or freed since the last call (a cached frame showing them is stale).
    bool TakeChanged();

    std::size_t PageCount() const { return pages_.size(); }

private:
    struct Page;  // one texture; shared pages are filled shelf by shelf
    struct ScaledCopy {
        SDL_Rect source;
        int width, height;
        std::uint64_t askedInFrame;
        int askedFrames;             // frames running it has been asked for
        std::shared_ptr<Page> page;  // nullptr: not begun
        int rowsMade;                // from the top; whole at `height`
        SpriteRegion region;

        bool Whole() const { return page && rowsMade == height; }

        bool Is(const SDL_Rect& from, int w, int h) const {
            return width == w && height == h && source.x == from.x && source.y == from.y &&
                   source.w == from.w && source.h == from.h;
        }
    };
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        std::shared_ptr<Page> page;  // nullptr: unusable pixels
        SpriteRegion region;
        std::vector<std::pair<SDL_Rect, RegionLook>> looks;
        std::vector<ScaledCopy> scaled;
    };
    // Makes the next rows of `copy`, about `pixels` of them (at least a row, or its texture
    // alone when that is already as much); the work done, in pixels.
    int MakeScaled(const SpritePtr& sprite, const SpriteRegion& region, ScaledCopy& copy,
                   int pixels);
    // Lets go of what a shared page holds (the budget's call).
    void LetGoOfPage(const Page* page);
    // The sprite's pixels, kept in memory until another sprite's are asked for here.
    const std::vector<std::uint32_t>& PixelsOf(const SpritePtr& sprite);
    void LetGoOfPixels();
    Entry Make(const SpritePtr& sprite);
    // A page with room for `w` x `h` and the place in it, or nothing.
    std::shared_ptr<Page> Place(int w, int h, SDL_Rect& at);
    // A texture counted in the budget, which lets it go by `letGo`.
    std::shared_ptr<Page> NewPage(int w, int h, std::function<void()> letGo);

    SDL_Renderer* renderer_;
    TextureBudget& budget_;
    SDL_ScaleMode scaleMode_;
    SDL_TextureAccess access_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<std::shared_ptr<Page>> pages_;  // shared atlas pages with room left
    bool changed_ = false;
    std::uint64_t frame_ = 0;
    int scaledPixelsThisFrame_ = 0;
    std::weak_ptr<const Sprite> holdingPixels_;
    // The sprite whose scaled copy is being made, over frames: its pixels are kept till then.
    std::weak_ptr<const Sprite> scaling_;
};

}  // namespace engine
