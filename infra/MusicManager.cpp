/*
 * Forwards music commands to whichever player the caller passes and keeps no playback state; the
 * switch is read at each Play, so turning it off does not silence a player already running.
 */
#include "infra/MusicManager.h"

#include "infra/AudioSwitches.h"
#include "infra/SceneInstance.h"

void MusicManager::Awake() {
    // The result can be ignored, as a redundant copy has no further set-up here to skip.
    RegisterKeptAcrossLoads(instance, *this);
}

void MusicManager::Play(const engine::Ref<engine::AudioSource>& audioSource, float volume) {
    if (AudioSwitches::isMusic != 1 || !audioSource) {
        return;
    }
    audioSource->Play();
    audioSource->SetVolume(volume);
}

void MusicManager::Pause(const engine::Ref<engine::AudioSource>& audioSource) {
    if (audioSource) {
        audioSource->Pause();
    }
}

void MusicManager::UnPause(const engine::Ref<engine::AudioSource>& audioSource) {
    if (audioSource) {
        audioSource->UnPause();
    }
}

void MusicManager::Stop(const engine::Ref<engine::AudioSource>& audioSource) {
    if (audioSource) {
        audioSource->Stop();
    }
}

bool MusicManager::IsPlaying(const engine::Ref<engine::AudioSource>& audioSource) const {
    return audioSource && audioSource->isPlaying();
}
