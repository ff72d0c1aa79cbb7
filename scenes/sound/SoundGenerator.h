#pragma once
// The game's sounds, synthesised in code once at start (names in SoundNames.h).

#include <vector>

#include "engine/audio/Audio.h"

// One clip for each name of SoundNames::EFFECTS, in that order: 44.1 kHz, short, peaks just
// under full scale, silent at both ends.
std::vector<engine::AudioClipPtr> SynthesizeEffects();
// One loop for each name of SoundNames::MUSIC: 22.05 kHz, its end running on into its start.
std::vector<engine::AudioClipPtr> SynthesizeMusic();

// Synthesises everything and registers it with engine::Resources::AddAudioClip, effects in
// the folder "Sounds" and music in "Music".
void GenerateSounds();
