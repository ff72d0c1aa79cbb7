#pragma once
// The synthesised sounds and the cache folder that keeps their samples between starts. Every
// clip is registered at once with its name and rate; its samples are made when a device that
// makes sound first needs them: read from "<folder>/sounds.cache" when that was made by these
// recipes (kSoundRecipeHash) and the clip's entry is whole, else synthesised then. A silent game
// (offscreen, no audio device) reads and synthesises nothing. Once a device asked for one clip,
// the others are made on a worker thread, effects first, so that none waits at its first play;
// where there are no threads, a step at a time between frames (engine::SpareTime), and each
// clip tells the device when its samples are ready (AudioClip::samplesReady).
// What was synthesised is added to the cache later, off the frame (engine::CacheShelf).

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/storage/CacheShelf.h"
#include "scenes/sound/SoundGenerator.h"

struct FolderClip {
    std::string folder;  // SoundNames::EFFECTS_FOLDER or MUSIC_FOLDER
    engine::AudioClipPtr clip;
};

class SoundShelf : public std::enable_shared_from_this<SoundShelf> {
public:
    // The shelf over the cache in `cacheFolder` (empty: in memory only). Its clips hold it; it
    // does not hold them.
    static std::shared_ptr<SoundShelf> Open(const std::string& cacheFolder);
    ~SoundShelf();  // StopMakingAhead()

    // Makes no more clips ahead and waits for the one being made: afterwards no worker of the
    // shelf runs, and a clip is made on the thread that needs its samples.
    void StopMakingAhead();

    // The clips of EffectRecipes() then MusicRecipes(); once.
    std::vector<FolderClip> TakeClips() { return std::move(clips_); }

    // Starts making every clip ahead now rather than at a device's first ask (as a player's
    // first sound would find it not made where there are no threads).
    void MakeAheadOnce();

    // The cache: StoreSoon() after a frame, Store() at exit (see engine::CacheShelf).
    engine::CacheShelf& cache() { return cache_; }
    // Clips synthesised, not read from the cache, so far.
    int MadeCount() const { return cache_.PutCount(); }

private:
    explicit SoundShelf(const std::string& path);
    // Clip `index` whole: read from the cache or synthesised; any thread.
    engine::AudioClipPtr Made(std::size_t index);
    void Keep(std::size_t index, engine::AudioClipPtr clip);  // made: for players and the cache
    bool IsMade(std::size_t index);                           // read or made, or in the cache
    // One step of making every clip ahead, from clip `index` on (its making under way in
    // `making`); true once all are made.
    bool MakeAheadStep(std::size_t& index, std::optional<SoundMaking>& making);

    engine::CacheShelf cache_;
    std::vector<FolderClip> clips_;
    std::mutex mutex_;                          // guards made_
    std::vector<engine::AudioClipPtr> made_;    // synthesised here
    std::unique_ptr<std::once_flag[]> making_;  // one per clip
    std::once_flag aheadStarted_;
    std::atomic<bool> stopping_ = false;
    std::future<void> ahead_;
};
