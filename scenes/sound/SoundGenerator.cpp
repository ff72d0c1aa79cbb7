/*
 * Runs a recipe as a queue of steps: each Step() call does one, and the call after the last builds
 * the clip, so Make() can run straight through what other callers spread out.
 */
#include "scenes/sound/SoundGenerator.h"

#include <utility>

#include "engine/core/Resources.h"
#include "scenes/sound/SoundNames.h"

SoundMaking::SoundMaking(std::vector<Part> steps, std::function<engine::AudioClipPtr()> finish)
    : steps_(std::move(steps)), finish_(std::move(finish)) {}

bool SoundMaking::Step() {
    if (next_ < steps_.size()) {
        steps_[next_++]();
        return false;
    }
    // Later calls return true without finishing again, provided the finish gave a clip.
    if (!clip_) {
        clip_ = finish_();
    }
    return true;
}

engine::AudioClipPtr SoundRecipe::Make() const {
    SoundMaking making = start();
    while (!making.Step()) {
    }
    return making.Clip();
}

void GenerateSounds() {
    for (engine::AudioClipPtr& clip : SynthesizeEffects()) {
        engine::Resources::AddAudioClip(SoundNames::EFFECTS_FOLDER, std::move(clip));
    }
    for (engine::AudioClipPtr& clip : SynthesizeMusic()) {
        engine::Resources::AddAudioClip(SoundNames::MUSIC_FOLDER, std::move(clip));
    }
}
