#include "scenes/art/SpriteCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SpareTime.h"
#include "engine/core/Threads.h"
#include "scenes/RecipeHash.h"
#include "scenes/art/SpriteGenerator.h"

namespace {

constexpr int kMaxSide = 4096;
// Threads that draw ahead: a screen's few large pictures at once, without taking the machine.
constexpr unsigned kMaxWorkers = 3;

// An entry's description, read with the file's header: all a scene needs before drawing.
struct SpriteHead {
    std::int32_t width, height;
    float pixelsPerUnit;
    float border[4];
};

std::string Describe(const engine::Sprite& sprite) {
    const SpriteHead head{sprite.width,
                          sprite.height,
                          sprite.pixelsPerUnit,
                          {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]}};
    std::string meta(sizeof head, '\0');
    std::memcpy(meta.data(), &head, sizeof head);
    return meta + sprite.name;
}

// A sprite of the description `meta`, without its pixels; nullptr when it makes no sense.
std::shared_ptr<engine::Sprite> Parse(const std::string& meta) {
    SpriteHead head{};
    if (meta.size() <= sizeof head) {
        return nullptr;
    }
    std::memcpy(&head, meta.data(), sizeof head);
    if (head.width <= 0 || head.height <= 0 || head.width > kMaxSide || head.height > kMaxSide) {
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = meta.substr(sizeof head);
    sprite->width = head.width;
    sprite->height = head.height;
    sprite->pixelsPerUnit = head.pixelsPerUnit;
    std::memcpy(sprite->border, head.border, sizeof head.border);
    return sprite;
}

// The key also names the layout of the records, which is this machine's. One entry per
// recipe, in the recipes' order; an empty payload is a sprite not drawn yet.
std::string Key() {
    return std::string(kArtRecipeHash) + "/sprite-v3/" + std::to_string(sizeof(SpriteHead));
}

// The sprites described by `file`, one per recipe; empty when one makes no sense.
std::vector<std::shared_ptr<engine::Sprite>> ReadHeads(const engine::CacheFile& file,
                                                       std::string& why) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (std::size_t i = 0; i < file.size(); ++i) {
        std::shared_ptr<engine::Sprite> sprite = Parse(file.Meta(i));
        const std::uint64_t bytes = sprite ? 4ull * sprite->width * sprite->height : 0;
        if (!sprite || (file.PayloadBytes(i) != 0 && file.PayloadBytes(i) != bytes)) {
            why = "damaged (sprite " + std::to_string(i) + ")";
            return {};
        }
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace

SpriteShelf::SpriteShelf(const std::string& path) : cache_(path, Key(), "art", "sprite cache") {}

std::shared_ptr<SpriteShelf> SpriteShelf::Open(const std::string& cacheFolder) {
    const std::string path = cacheFolder.empty() ? "" : cacheFolder + "/sprites.cache";
    std::shared_ptr<SpriteShelf> shelf(new SpriteShelf(path));
    std::string why;
    std::vector<std::shared_ptr<engine::Sprite>> heads;
    if (const auto file = shelf->cache_.Open(SpriteRecipes().size(), why)) {
        heads = ReadHeads(*file, why);
    }
    if (heads.empty()) {
        engine::Log::Diagnostic(
            engine::LogLevel::Info,
            "art: sprite cache " + path + ": " + why + "; drawing each sprite when first needed");
        std::vector<std::string> metas;
        for (const SpriteRecipe& recipe : SpriteRecipes()) {
            heads.push_back(std::make_shared<engine::Sprite>(*MeasureSprite(recipe)));
            metas.push_back(Describe(*heads.back()));
        }
        shelf->cache_.Start(std::move(metas));
    }
    shelf->drawing_.assign(heads.size(), Drawing::No);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // The sprite holds the shelf, not the other way round: no cycle.
        heads[i]->readPixels = [shelf, i] { return shelf->Pixels(i); };
        if (!shelf->cache_.Has(i)) {
            heads[i]->prepare = [shelf, i] { shelf->DrawAhead(i); };
        }
        shelf->sprites_.push_back(std::move(heads[i]));
    }
    return shelf;
}

SpriteShelf::~SpriteShelf() {
    StopDrawingAhead();
}

void SpriteShelf::StopDrawingAhead() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const std::size_t index : queue_) {
            drawing_[index] = Drawing::No;
        }
        queue_.clear();
        workers.swap(workers_);
    }
    changed_.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void SpriteShelf::DrawAllAhead() {
    for (std::size_t i = 0; i < drawing_.size(); ++i) {
        if (!cache_.Has(i)) {
            DrawAhead(i);
        }
    }
}

void SpriteShelf::WaitUntilDrawn() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] {
        return queue_.empty() &&
               std::find(drawing_.begin(), drawing_.end(), Drawing::Running) == drawing_.end();
    });
}

void SpriteShelf::DrawAhead(std::size_t index) {
    if (!engine::kHasThreads) {
        // Between frames, in the order asked for, unless a scene took it first (Pixels).
        engine::SpareTime::Add([weak = weak_from_this(), index] {
            if (const auto shelf = weak.lock();
                shelf && !shelf->stopping_ && !shelf->cache_.Has(index)) {
                shelf->Draw(index);
            }
            return true;
        });
        return;
    }
    std::lock_guard lock(mutex_);
    if (stopping_ || drawing_[index] != Drawing::No) {
        return;
    }
    drawing_[index] = Drawing::Queued;
    queue_.push_back(index);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (workers_.size() < std::min(kMaxWorkers, cores) && workers_.size() < queue_.size()) {
        workers_.emplace_back([this] { Work(); });  // the destructor joins it
    }
    changed_.notify_one();
}

void SpriteShelf::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const std::size_t index = queue_.front();
        queue_.pop_front();
        drawing_[index] = Drawing::Running;
        lock.unlock();
        Draw(index);
        lock.lock();
        drawing_[index] = Drawing::Done;
        changed_.notify_all();
        if (queue_.empty() &&
            std::find(drawing_.begin(), drawing_.end(), Drawing::Running) == drawing_.end()) {
            // A screen's batch is drawn: into the cache now, off the main thread.
            lock.unlock();
            cache_.StoreHere();
            lock.lock();
        }
    }
}

std::vector<std::uint32_t> SpriteShelf::Draw(std::size_t index) {
    const engine::SpritePtr drawn = SpriteRecipes()[index]();
    cache_.Put(index, Describe(*drawn), engine::PayloadOf(drawn->pixels));
    return drawn->pixels;
}

std::vector<std::uint32_t> SpriteShelf::Pixels(std::size_t index) {
    {
        std::unique_lock lock(mutex_);
        if (drawing_[index] == Drawing::Queued) {  // needed now: drawn here, not ahead
            std::erase(queue_, index);
            drawing_[index] = Drawing::No;
        }
        changed_.wait(lock, [&] { return drawing_[index] != Drawing::Running; });
    }
    const auto bytes = cache_.Read(index);  // drawn ahead, or in the file (size checked)
    if (!bytes) {
        return Draw(index);
    }
    return engine::ValuesOf<std::uint32_t>(*bytes);
}

std::vector<engine::SpritePtr> LoadOrDrawSprites(const std::string& cacheFolder) {
    return SpriteShelf::Open(cacheFolder)->TakeSprites();
}
