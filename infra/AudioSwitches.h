#pragma once
// The player's two audio switches (1: on), which the sound effects and the music honour. They
// belong to the sound layer; the game's shared flags (Data::isSound, Data::isMusic) name the same
// two values.

#include <cstdint>

struct AudioSwitches {
    static inline int32_t isSound = 0;  // 1: sound effects on
    static inline int32_t isMusic = 0;  // 1: music on
};
