#pragma once
// The two music players (background music and the revive offer's music), kept across scene
// loads. The music switch (AudioSwitches::isMusic) keeps music from starting; pausing, resuming and
// stopping always work. An empty player reference does nothing.

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

class MusicManager : public engine::Behaviour<MusicManager> {
public:
    static inline engine::Ref<MusicManager> instance;
    // The level the background music plays at, wherever it is started.
    static constexpr float kBackgroundVolume = 0.5f;

    engine::Ref<engine::AudioSource> audioSourceBG;    // background music
    engine::Ref<engine::AudioSource> audioSourceSave;  // music of the revive offer

    // Registers (or destroys this redundant copy).
    void Awake() override;

    // If AudioSwitches::isMusic is 1: starts the player, then sets its volume (0..1).
    void Play(const engine::Ref<engine::AudioSource>& audioSource, float volume);
    void Pause(const engine::Ref<engine::AudioSource>& audioSource);
    void UnPause(const engine::Ref<engine::AudioSource>& audioSource);
    void Stop(const engine::Ref<engine::AudioSource>& audioSource);
    bool IsPlaying(const engine::Ref<engine::AudioSource>& audioSource) const;
};
