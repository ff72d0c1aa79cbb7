#pragma once
// The synthesised sounds kept in the cache folder, so that a start synthesises nothing: when
// the cache was made by these recipes (kSoundRecipeHash) and its header is whole, each clip is
// registered with its length only and its samples are read when a device first plays it; else
// everything is synthesised and written to the cache.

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
