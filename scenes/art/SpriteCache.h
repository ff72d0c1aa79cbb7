#pragma once
// The generated sprites and the cache folder that keeps their pixels between starts. Every
// sprite has its size and borders at once (from the cache's header, or measured from its recipe
// without drawing) and its pixels when first asked for: read from "<folder>/sprites.cache" when
// that was made by these painters (kArtRecipeHash) and the sprite's entry is whole, else drawn
// then. What was drawn is added to the cache later, off the frame (engine::CacheShelf). A
// damaged or stale cache, or a damaged entry, is drawn again, never trusted.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/CacheShelf.h"

class SpriteShelf {
public:
    // The shelf over the cache in `cacheFolder`. Its sprites hold it until their pixels are
    // read; it does not hold them.
    static std::shared_ptr<SpriteShelf> Open(const std::string& cacheFolder);

    // The sprites of SpriteRecipes(), in that order; once.
    std::vector<engine::SpritePtr> TakeSprites() { return std::move(sprites_); }

    // The cache: StoreSoon() after a frame, Store() at exit (see engine::CacheShelf).
    engine::CacheShelf& cache() { return cache_; }
    // Sprites whose pixels were drawn, not read from the cache, so far.
    int DrawnCount() const { return cache_.PutCount(); }

private:
    explicit SpriteShelf(const std::string& path);
    std::vector<std::uint32_t> Pixels(std::size_t index);

    engine::CacheShelf cache_;
    std::vector<engine::SpritePtr> sprites_;
};

// The sprites over `cacheFolder` (SpriteShelf::Open(cacheFolder)->TakeSprites()).
std::vector<engine::SpritePtr> LoadOrDrawSprites(const std::string& cacheFolder);
