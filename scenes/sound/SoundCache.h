#pragma once
// The synthesised sounds kept in the cache folder, so that a start synthesises nothing: when
// the cache was made by these recipes (kSoundRecipeHash) and its header is whole, each clip is
// registered with its length only and its samples are read when a device first plays it; else
// everything is synthesised and written to the cache.

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct FolderClip {
    std::string folder;  // SoundNames::EFFECTS_FOLDER or MUSIC_FOLDER
    engine::AudioClipPtr clip;
};

// Clips this long or longer are made on a worker thread (the music loops).
inline constexpr float kBackgroundClipSeconds = 4;

// Every clip of SynthesizeEffects() and SynthesizeMusic(), from "<cacheFolder>/sounds.cache"
// when that is usable.
std::vector<FolderClip> LoadOrSynthesizeSounds(const std::string& cacheFolder);

// The same in two steps, so that other work runs while the sounds are synthesised: the
// constructor reads the cache's header or, when it cannot be used, starts synthesising (and
// writing the cache) on a worker thread; Take() waits for the clips and logs, on its own thread,
// what was done.
class PendingSounds {
public:
    explicit PendingSounds(const std::string& cacheFolder);
    std::vector<FolderClip> Take();

private:
    struct Made {
        std::vector<FolderClip> clips;
        std::optional<std::string> writeFailure;
    };
    std::string path_;
    std::string why_;  // why the cache was not used
    std::optional<std::vector<FolderClip>> cached_;
    std::future<Made> made_;
};
