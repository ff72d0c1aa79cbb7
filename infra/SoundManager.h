#pragma once
// Named sound effects, honouring the sound switch (AudioSwitches::isSound). Each effect plays once
// on an object taken from the sound pool (PoolsSound) and goes back when the clip ends.

#include <string>

class SoundManager {
public:
    SoundManager() = delete;

    // Plays the clip `name` of "Sounds" once at `volume` (0..1) if AudioSwitches::isSound is 1.
    // Without a sound pool, or with no clip of that name, nothing plays and no object is taken.
    static void PlaySound(const std::string& name, float volume);
};
