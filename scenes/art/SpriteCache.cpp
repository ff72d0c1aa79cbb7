#include "scenes/art/SpriteCache.h"

#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/CacheFile.h"
#include "scenes/RecipeHash.h"
#include "scenes/art/SpriteGenerator.h"

namespace {

constexpr int kMaxSide = 4096;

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

std::string Encode(const engine::Sprite& sprite) {
    std::string bytes(sprite.pixels.size() * 4, '\0');
    std::memcpy(bytes.data(), sprite.pixels.data(), bytes.size());
    return bytes;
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

// The key also names the layout of the records, which is this machine's.
std::string Key() {
    return std::string(kArtRecipeHash) + "/sprite-v2/" + std::to_string(sizeof(SpriteHead));
}

std::vector<engine::SpritePtr> DrawAndStore(const std::string& path) {
    std::vector<engine::SpritePtr> sprites = DrawAllSprites();
    std::vector<engine::CacheEntry> entries;
    for (const engine::SpritePtr& sprite : sprites) {
        entries.push_back({Describe(*sprite), Encode(*sprite)});
    }
    if (auto failure = engine::WriteCacheFile(path, Key(), entries)) {
        engine::Log::Warning("art: cannot write the sprite cache " + path + ": " + *failure);
    }
    return sprites;
}

// Where the cached sprites' pixels come from: the file, or, once a payload was found damaged,
// the sprites drawn again then (and written to a new file).
struct PixelSource {
    engine::CacheFile file;
    std::string path;
    std::vector<engine::SpritePtr> drawn;

    std::vector<std::uint32_t> Pixels(std::size_t index, const engine::Sprite& sprite) {
        if (drawn.empty()) {
            std::string why;
            const auto bytes = file.Payload(index, why);
            const std::size_t count = static_cast<std::size_t>(sprite.width) * sprite.height;
            if (bytes && bytes->size() == count * 4) {
                std::vector<std::uint32_t> pixels(count);
                std::memcpy(pixels.data(), bytes->data(), bytes->size());
                return pixels;
            }
            engine::Log::Warning("art: sprite cache " + path + ": " +
                                 (bytes ? "damaged (sprite \"" + sprite.name + "\")" : why) +
                                 "; drawing the sprites");
            drawn = DrawAndStore(path);
        }
        for (const engine::SpritePtr& made : drawn) {
            if (made->name == sprite.name) {
                return made->pixels;
            }
        }
        return {};
    }
};

std::optional<std::vector<engine::SpritePtr>> Load(const std::string& path, std::string& why) {
    auto file = engine::CacheFile::Open(path, Key(), why);
    if (!file) {
        return std::nullopt;
    }
    auto source = std::make_shared<PixelSource>(PixelSource{std::move(*file), path, {}});
    std::vector<engine::SpritePtr> sprites;
    for (std::size_t i = 0; i < source->file.size(); ++i) {
        std::shared_ptr<engine::Sprite> sprite = Parse(source->file.Meta(i));
        if (!sprite) {
            why = "damaged (sprite " + std::to_string(i) + ")";
            return std::nullopt;
        }
        // The sprite holds its source, not the other way round: no cycle.
        sprite->readPixels = [source, i, raw = sprite.get()] { return source->Pixels(i, *raw); };
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace

std::vector<engine::SpritePtr> LoadOrDrawSprites(const std::string& cacheFolder) {
    const std::string path = cacheFolder + "/sprites.cache";
    std::string why;
    if (auto sprites = Load(path, why)) {
        return std::move(*sprites);
    }
    engine::Log::Info("art: sprite cache " + path + ": " + why + "; drawing the sprites");
    return DrawAndStore(path);
}
