/*
 * Plays a one-shot effect, checking the switch, the pool and the clip first, so that no pooled
 * object is taken for a sound that cannot play.
 */
#include "infra/SoundManager.h"

#include "infra/AudioSwitches.h"
#include "infra/PoolsSound.h"

void SoundManager::PlaySound(const std::string& name, float volume) {
    if (AudioSwitches::isSound != 1) {
        return;
    }
    PoolsSound* pool = PoolsSound::instance.get();
    if (!pool) {
        return;
    }
    engine::AudioClipPtr clip = pool->FindClip(name);
    if (!clip) {
        return;
    }
    if (Sound* sound = pool->GetObjectForType("Sound", false, true)) {
        sound->PlaySound(clip, volume, false);
    }
}
