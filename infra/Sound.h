#pragma once
// One pooled sound-effect object: plays a clip on its player and, for a one-shot, hands itself
// back to the sound pool once the clip has had time to finish (real time).

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Sound : public engine::Behaviour<Sound> {
public:
    engine::Ref<engine::AudioSource> audioSource;  // the player on this object

    void Awake() override;  // the object survives scene loads
    // A looping sound stays in use until someone returns it; a one-shot returns itself after
    // the clip's length. Without a clip nothing plays and the object goes straight back.
    void PlaySound(engine::AudioClipPtr audioClip, float volume, bool isLoop);

    void RemapReferences(const engine::CloneMap& map) override;
};
