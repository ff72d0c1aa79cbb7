/*
 * Lists the players asked to sound until a real device exists, then starts them on it in the order
 * they asked.
 */
#include "engine/audio/HeldAudioDevice.h"

namespace engine {

void HeldAudioDevice::Play(AudioSource& source) {
    // Removing an earlier entry first keeps a player from being listed, and later started, twice.
    Stop(source);
    held_.emplace_back(&source);
}

void HeldAudioDevice::Stop(AudioSource& source) {
    std::erase_if(held_, [&](const Ref<AudioSource>& held) { return held.Id() == source.Id(); });
}

void HeldAudioDevice::HandTo(AudioDevice* device) {
    SetAudioDevice(device);
    std::vector<Ref<AudioSource>> held = std::move(held_);
    held_.clear();
    if (!device) {
        return;
    }
    for (const Ref<AudioSource>& ref : held) {
        AudioSource* source = ref.get();
        if (!source || !(source->isPlaying() || source->isPaused())) {
            continue;
        }
        // A paused player is started and then paused at once, so the device already knows it when
        // UnPause comes.
        device->Play(*source);
        if (source->isPaused()) {
            device->Pause(*source);
        }
    }
}

}  // namespace engine
