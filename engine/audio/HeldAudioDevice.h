#pragma once
// Stands in for a sound output that opens later (the page opens its audio after the first
// frame): keeps the players asked to sound meanwhile, then hands them to the real device, so
// a sound asked for early still plays and music asked for early still starts.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace engine {

class HeldAudioDevice : public AudioDevice {
public:
    void Play(AudioSource& source) override;
    // A player keeps its own paused state, which is read as the players are handed over.
    void Pause(AudioSource&) override {}
    void UnPause(AudioSource&) override {}
    void Stop(AudioSource& source) override;
    void SetVolume(AudioSource&) override {}  // a device reads the level as it starts a player
    void Forget(AudioSource& source) override { Stop(source); }

    // Installs `device` (nullptr: silent) and has it sound the players still playing or
    // paused; a one-shot whose length has passed meanwhile is not started late.
    void HandTo(AudioDevice* device);

private:
    std::vector<Ref<AudioSource>> held_;  // in the order they were asked to play
};

}  // namespace engine
