#include "scenes/art/SpriteCache.h"

#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/CacheFile.h"
#include "scenes/RecipeHash.h"
#include "scenes/art/SpriteGenerator.h"

namespace {

constexpr int kMaxSide = 4096;

struct SpriteHead {
    std::int32_t width, height;
    float pixelsPerUnit;
    float border[4];
};

std::string Encode(const engine::Sprite& sprite) {
    const SpriteHead head{sprite.width,
                          sprite.height,
                          sprite.pixelsPerUnit,
                          {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]}};
    std::string bytes(sizeof head + sprite.pixels.size() * 4, '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    std::memcpy(bytes.data() + sizeof head, sprite.pixels.data(), sprite.pixels.size() * 4);
    return bytes;
}

engine::SpritePtr Decode(std::string name, const std::string& bytes) {
    SpriteHead head{};
    if (bytes.size() < sizeof head) {
        return nullptr;
    }
    std::memcpy(&head, bytes.data(), sizeof head);
    if (head.width <= 0 || head.height <= 0 || head.width > kMaxSide || head.height > kMaxSide ||
        bytes.size() != sizeof head + static_cast<std::size_t>(head.width) * head.height * 4) {
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = head.width;
    sprite->height = head.height;
    sprite->pixelsPerUnit = head.pixelsPerUnit;
    std::memcpy(sprite->border, head.border, sizeof head.border);
    sprite->pixels.resize(static_cast<std::size_t>(head.width) * head.height);
    std::memcpy(sprite->pixels.data(), bytes.data() + sizeof head, sprite->pixels.size() * 4);
    return sprite;
}

// The key also names the layout of the records, which is this machine's.
std::string Key() {
    return std::string(kArtRecipeHash) + "/sprite-v1/" + std::to_string(sizeof(SpriteHead));
}

std::optional<std::vector<engine::SpritePtr>> Load(const std::string& path, std::string& why) {
    const auto file = engine::CacheFile::Open(path, Key(), why);
    if (!file) {
        return std::nullopt;
    }
    std::vector<engine::SpritePtr> sprites;
    for (std::size_t i = 0; i < file->size(); ++i) {
        const auto bytes = file->Payload(i, why);
        engine::SpritePtr sprite = bytes ? Decode(file->Meta(i), *bytes) : nullptr;
        if (!sprite) {
            why = bytes ? "damaged (sprite \"" + file->Meta(i) + "\")" : why;
            return std::nullopt;
        }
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
    std::vector<engine::SpritePtr> sprites = DrawAllSprites();
    std::vector<engine::CacheEntry> entries;
    for (const engine::SpritePtr& sprite : sprites) {
        entries.push_back({sprite->name, Encode(*sprite)});
    }
    if (auto failure = engine::WriteCacheFile(path, Key(), entries)) {
        engine::Log::Warning("art: cannot write the sprite cache " + path + ": " + *failure);
    }
    return sprites;
}
