/*
 * Plays a clip on a pooled object and schedules its return in the same call, so the delay counts
 * from the start of playback.
 */
#include "infra/Sound.h"

#include "infra/PoolsSound.h"

void Sound::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
}

void Sound::PlaySound(engine::AudioClipPtr audioClip, float volume, bool isLoop) {
    PoolsSound* pool = PoolsSound::instance.get();
    if (!audioClip) {
        if (pool) {
            pool->PoolObject(this, 0);
        }
        return;
    }
    audioSource->clip = audioClip;
    audioSource->SetVolume(volume);
    audioSource->loop = isLoop;
    audioSource->Play();
    // Without a pool the clip still plays, but nothing takes the object back.
    if (!isLoop && pool) {
        pool->PoolObject(this, audioClip->length);
    }
}

void Sound::RemapReferences(const engine::CloneMap& map) {
    audioSource = map.Remap(audioSource);
}
