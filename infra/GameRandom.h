#pragma once
// The game's one source of random numbers, uniform. `--seed N` seeds it so a run can be
// replayed exactly. Integer ranges [a, b) exclude b; float ranges include both ends.

#include <cstdint>
#include <random>

class GameRandom {
public:
    static void Seed(std::uint32_t seed) { Engine().seed(seed); }
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    // A float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) {
            return min;
        }
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(Engine());
    }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
};
