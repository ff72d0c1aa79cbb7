#pragma once
// The player's two audio switches (1: on), which the sound effects and the music honour. They are
// the player's stored settings for the whole process: each scene's session reads them from the
// preferences when it starts, and the settings popup changes and stores them.

#include <cstdint>

struct AudioSwitches {
    static inline int32_t isSound = 0;  // 1: sound effects on
    static inline int32_t isMusic = 0;  // 1: music on
};
