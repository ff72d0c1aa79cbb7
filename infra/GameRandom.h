#pragma once
// The game's one source of random numbers, uniform. `--seed N` seeds it so a run can be
// replayed exactly. Integer ranges [a, b) exclude b; float ranges include both ends.
//
// The engine's output is fixed by the C++ standard, but the standard distributions are not:
// each standard library maps it to ranges its own way (the browser build's libc++ differs from
// the desktop's libstdc++). So the mapping is spelled out here, as the desktop has always drawn
// it: the same seed deals the same game in every build.

#include <cmath>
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
        const auto span =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
    }
    // A float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) {
            return min;
        }
        const float top = std::nextafter(max, max + 1);
        return UnitFloat() * (top - min) + min;
    }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
    // Uniform in [0, span), span > 0: the high half of draw x span, redrawn while the low half
    // falls in the 2^32 mod span values that would favour some results (Lemire's method).
    static std::uint32_t Below(std::uint32_t span) {
        std::uint64_t product = std::uint64_t{Engine()()} * span;
        auto low = static_cast<std::uint32_t>(product);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = std::uint64_t{Engine()()} * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }
    // Uniform in [0, 1): one draw over 2^32, in float arithmetic, kept below 1.
    static float UnitFloat() {
        const float unit = static_cast<float>(Engine()()) / 4294967296.0f;
        return unit >= 1 ? std::nextafter(1.0f, 0.0f) : unit;
    }
};
