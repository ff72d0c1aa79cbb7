#include "rewards/Cash.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/FloatChars.h"
#include "infra/GameRandom.h"

namespace Cash {

namespace {

struct Band {
    double upTo;  // the band holds balances above the previous band's edge, up to this one
    float min, max;
};

constexpr std::array<Band, 11> kBands{{
    {20, 20.0f, 23.0f},
    {30, 1.0f, 1.5f},
    {50, 1.0f, 1.2f},
    {55, 0.5f, 0.7f},
    {60, 0.2f, 0.5f},
    {65, 0.1f, 0.2f},
    {70, 0.05f, 0.1f},
    {75, 0.02f, 0.05f},
    {80, 0.02f, 0.03f},
    {94, 0.01f, 0.03f},
    {96, 0.01f, 0.02f},
}};

constexpr float kOneCent = 0.01f;

}  // namespace

double DrawEnvelope(double balance) {
    if (balance < 0) {
        return kOneCent;
    }
    for (const Band& band : kBands) {
        if (balance <= band.upTo) {
            return GameRandom::Range(band.min, band.max);
        }
    }
    return kOneCent;
}

double RoundToCents(double amount) {
    // nearbyint follows the default rounding mode, to nearest with ties to even.
    return std::nearbyint(amount * 100) / 100;
}

double Credit(double balance, double amount) {
    return RoundToCents(balance + amount);
}

std::string EnvelopeText(double amount) {
    std::array<char, 32> digits{};
    char* end = engine::ShortestFloatToChars(digits.data(), digits.data() + digits.size(), amount);
    return "$" + std::string(digits.data(), end);
}

std::string BalanceText(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

}  // namespace Cash
