#pragma once
// The game's sounds, synthesised in code (names in SoundNames.h). Each clip has its own recipe,
// so that one can be made alone, when first needed, on any thread.

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"

struct SoundRecipe {
    const char* folder;  // SoundNames::EFFECTS_FOLDER or MUSIC_FOLDER
    const char* name;
    int sampleRate;                              // of the clip it makes
    std::function<engine::AudioClipPtr()> make;  // the same samples on every call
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
