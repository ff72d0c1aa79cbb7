#include "scenes/Assets.h"

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "scenes/art/SpriteCache.h"
#include "scenes/sound/SoundCache.h"

void GenerateAssetsOnce() {
    static const bool generated = [] {
        const std::string cache = engine::Platform().TemporaryCachePath();
        // Without caches (a first start) the sounds are synthesised while the sprites are drawn.
        PendingSounds sounds(cache);
        for (engine::SpritePtr& sprite : LoadOrDrawSprites(cache)) {
            engine::Resources::AddSprite(std::move(sprite));
        }
        for (FolderClip& entry : sounds.Take()) {
            engine::Resources::AddAudioClip(entry.folder, std::move(entry.clip));
        }
        return true;
    }();
    (void)generated;
}
