#pragma once
// The generated sprites and the cache folder that keeps their pixels between starts. Every
// sprite has its size and borders at once (from the cache's header, or measured from its recipe
// without drawing) and its pixels when first asked for: read from "<folder>/sprites.cache" when
// that was made by these painters (kArtRecipeHash) and the sprite's entry is whole, else drawn
// then, or ahead once a scene took the sprite (Sprite::Prepare), in the order the scenes take
// them: on worker threads, or where there are none between frames (engine::SpareTime). What was
// drawn is added to the cache later, off the frame (engine::CacheShelf). A damaged or stale cache,
// or a damaged entry, is drawn again, never trusted.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/CacheShelf.h"

class SpriteShelf : public std::enable_shared_from_this<SpriteShelf> {
public:
    // The shelf over the cache in `cacheFolder` (empty: in memory only). Its sprites hold it
    // until their pixels are read; it does not hold them.
    static std::shared_ptr<SpriteShelf> Open(const std::string& cacheFolder);
    ~SpriteShelf();  // StopDrawingAhead()

    // The sprites of SpriteRecipes(), in that order; once.
    std::vector<engine::SpritePtr> TakeSprites() { return std::move(sprites_); }

    // Queues every sprite not drawn nor in the cache to be drawn ahead, after those queued.
    void DrawAllAhead();
    // Waits until nothing is queued or being drawn ahead.
    void WaitUntilDrawn();
    // Drops what is waiting to be drawn ahead and waits for what is being drawn: afterwards no
    // worker runs, and a sprite is drawn on the thread that needs its pixels.
    void StopDrawingAhead();

    // The cache: StoreSoon() after a frame, Store() at exit (see engine::CacheShelf).
    engine::CacheShelf& cache() { return cache_; }
    // Sprites whose pixels were drawn, not read from the cache, so far.
    int DrawnCount() const { return cache_.PutCount(); }

private:
    enum class Drawing : char { No, Queued, Running, Done };

    explicit SpriteShelf(const std::string& path);
    std::vector<std::uint32_t> Pixels(std::size_t index);
    void DrawAhead(std::size_t index);
    std::vector<std::uint32_t> Draw(std::size_t index);  // also into the cache; any thread
    void Work();                                         // a worker's loop

    engine::CacheShelf cache_;
    std::vector<engine::SpritePtr> sprites_;
    std::mutex mutex_;  // guards what follows
    std::condition_variable changed_;
    std::vector<Drawing> drawing_;
    std::deque<std::size_t> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// The sprites over `cacheFolder` (SpriteShelf::Open(cacheFolder)->TakeSprites()).
std::vector<engine::SpritePtr> LoadOrDrawSprites(const std::string& cacheFolder);
