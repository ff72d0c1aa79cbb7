#include "scenes/Assets.h"

#include <memory>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Threads.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "scenes/art/SpriteCache.h"
#include "scenes/sound/SoundCache.h"

namespace {

// Once the first screen is up, the other pictures are drawn ahead (on the workers, or between
// frames where there are none), so that no later screen waits for its own (a screen built at
// once, as the menu after the loading bar, would otherwise draw them in its first frame).
constexpr double kDrawAllAheadAfterSeconds = 0.5;

struct Shelves {
    std::shared_ptr<SpriteShelf> sprites;
    std::shared_ptr<SoundShelf> sounds;
    std::optional<double> drawAllAheadAt;  // real time; cleared once done
};

Shelves& Made() {
    static Shelves shelves;
    return shelves;
}

// What a frame drew or synthesised is added to the caches after it, on worker threads.
void AfterFrame() {
    Shelves& made = Made();
    if (made.drawAllAheadAt && engine::Time::unscaledTime() >= *made.drawAllAheadAt) {
        made.drawAllAheadAt.reset();
        // Without threads a clip not made yet is made in the frame that first plays it: the
        // sounds go first, a move's sound being needed sooner than another screen's pictures.
        if (!engine::kHasThreads && engine::CurrentAudioDevice()) {
            made.sounds->MakeAheadOnce();
        }
        made.sprites->DrawAllAhead();
    }
    made.sprites->cache().StoreSoon();
    made.sounds->cache().StoreSoon();
}

}  // namespace

void GenerateAssetsOnce() {
    static const bool generated = [] {
        const std::string cache = engine::Platform().KeepsMadeAssets()
                                      ? engine::Platform().TemporaryCachePath()
                                      : std::string();
        Made().sprites = SpriteShelf::Open(cache);
        for (engine::SpritePtr& sprite : Made().sprites->TakeSprites()) {
            engine::Resources::AddSprite(std::move(sprite));
        }
        Made().sounds = SoundShelf::Open(cache);
        for (FolderClip& entry : Made().sounds->TakeClips()) {
            engine::Resources::AddAudioClip(entry.folder, std::move(entry.clip));
        }
        Made().drawAllAheadAt = engine::Time::unscaledTime() + kDrawAllAheadAfterSeconds;
        engine::Engine::Get().AddFrameSystem({AfterFrame, [] {}});
        return true;
    }();
    (void)generated;
}

void SettleGeneratedAssets() {
    if (Made().sprites) {
        Made().sprites->WaitUntilDrawn();
        StoreGeneratedAssets();
    }
}

void StoreGeneratedAssets() {
    if (Made().sprites) {
        Made().sprites->cache().Store();
        Made().sounds->cache().Store();
    }
}

void StopGeneratedAssets() {
    if (Made().sprites) {
        Made().sprites->StopDrawingAhead();
        Made().sounds->StopMakingAhead();
        StoreGeneratedAssets();
    }
}
