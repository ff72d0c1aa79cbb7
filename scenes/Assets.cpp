#include "scenes/Assets.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "scenes/art/SpriteCache.h"
#include "scenes/sound/SoundCache.h"

namespace {

struct Shelves {
    std::shared_ptr<SpriteShelf> sprites;
    std::shared_ptr<SoundShelf> sounds;
};

Shelves& Made() {
    static Shelves shelves;
    return shelves;
}

}  // namespace

void GenerateAssetsOnce() {
    static const bool generated = [] {
        const std::string cache = engine::Platform().TemporaryCachePath();
        Made().sprites = SpriteShelf::Open(cache);
        for (engine::SpritePtr& sprite : Made().sprites->TakeSprites()) {
            engine::Resources::AddSprite(std::move(sprite));
        }
        Made().sounds = SoundShelf::Open(cache);
        for (FolderClip& entry : Made().sounds->TakeClips()) {
            engine::Resources::AddAudioClip(entry.folder, std::move(entry.clip));
        }
        // What a frame drew or synthesised is added to the caches after it, on worker threads.
        engine::Engine::Get().AddFrameSystem({[] {
                                                  Made().sprites->cache().StoreSoon();
                                                  Made().sounds->cache().StoreSoon();
                                              },
                                              [] {}});
        return true;
    }();
    (void)generated;
}

void StoreGeneratedAssets() {
    if (Made().sprites) {
        Made().sprites->cache().Store();
        Made().sounds->cache().Store();
    }
}
