#pragma once
// The game's sounds, synthesised in code (names in SoundNames.h). Each clip has its own recipe,
// so that one can be made alone, when first needed, on any thread.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/audio/Audio.h"

// One clip being made a short step at a time, so that a build without worker threads can spread
// a long one over frames (engine::SpareTime): `steps` in order, then `finish` gives the clip.
class SoundMaking {
public:
    using Part = std::function<void()>;
    SoundMaking(std::vector<Part> steps, std::function<engine::AudioClipPtr()> finish);

    // Does the next step; true once the clip is made (Clip()).
    bool Step();
    const engine::AudioClipPtr& Clip() const { return clip_; }

private:
    std::vector<Part> steps_;
    std::size_t next_ = 0;
    std::function<engine::AudioClipPtr()> finish_;
    engine::AudioClipPtr clip_;
};

struct SoundRecipe {
    const char* folder;  // SoundNames::EFFECTS_FOLDER or MUSIC_FOLDER
    const char* name;
    int sampleRate;                      // of the clip it makes
    std::function<SoundMaking()> start;  // the same samples from every making

    engine::AudioClipPtr Make() const;  // every step now
};

// The effects, one for each name of SoundNames::EFFECTS in that order: 44.1 kHz, short, peaks
// just under full scale, silent at both ends.
std::vector<SoundRecipe> EffectRecipes();
// The loops, one for each name of SoundNames::MUSIC: 22.05 kHz, the end running on into the start.
std::vector<SoundRecipe> MusicRecipes();

// Every clip of the recipes above, made now.
std::vector<engine::AudioClipPtr> SynthesizeEffects();
std::vector<engine::AudioClipPtr> SynthesizeMusic();

// Synthesises everything and registers it with engine::Resources::AddAudioClip, effects in
// the folder "Sounds" and music in "Music".
void GenerateSounds();
