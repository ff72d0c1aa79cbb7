/*
 * Synthesises every clip at once and hands each to the engine's resources under its folder,
 * effects before music, giving up its own pointers.
 */
#include "scenes/sound/SoundGenerator.h"

#include <utility>

#include "engine/core/Resources.h"
#include "scenes/sound/SoundNames.h"

void GenerateSounds() {
    for (engine::AudioClipPtr& clip : SynthesizeEffects()) {
        engine::Resources::AddAudioClip(SoundNames::EFFECTS_FOLDER, std::move(clip));
    }
    for (engine::AudioClipPtr& clip : SynthesizeMusic()) {
        engine::Resources::AddAudioClip(SoundNames::MUSIC_FOLDER, std::move(clip));
    }
}
