/*
 * Keeps each player's state and timing by the real-time clock and passes its actions on to the
 * installed device, if there is one. Whether a sound is still playing is worked out from the clock
 * and the clip length, never asked of the device.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

namespace {
AudioDevice*& Installed() {
    static AudioDevice* device = nullptr;
    return device;
}
}  // namespace

AudioDevice* CurrentAudioDevice() {
    return Installed();
}

void SetAudioDevice(AudioDevice* device) {
    Installed() = device;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* device = CurrentAudioDevice()) {
        device->SetVolume(*this);
    }
}

void AudioSource::Play() {
    // Without a clip the player stays stopped and the device is not called. Playing again restarts
    // the timing from zero.
    playing_ = clip != nullptr;
    paused_ = false;
    startedAt_ = Time::unscaledTime();
    if (auto* device = CurrentAudioDevice(); device && clip) {
        device->Play(*this);
    }
}

void AudioSource::Pause() {
    if (!playing_ || paused_) {
        return;
    }
    paused_ = true;
    pausedAt_ = Time::unscaledTime();
    if (auto* device = CurrentAudioDevice()) {
        device->Pause(*this);
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    // Shifts the start by the pause's length. Played at 10, paused at 12 and resumed at 15, the
    // start becomes 13, so 2 seconds still count as played.
    startedAt_ += Time::unscaledTime() - pausedAt_;
    if (auto* device = CurrentAudioDevice()) {
        device->UnPause(*this);
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (auto* device = CurrentAudioDevice()) {
        device->Stop(*this);
    }
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) {
        return false;
    }
    return loop || Time::unscaledTime() - startedAt_ < clip->Length();
}

void AudioSource::OnDestroy() {
    if (auto* device = CurrentAudioDevice()) {
        device->Forget(*this);
    }
}

}  // namespace engine
