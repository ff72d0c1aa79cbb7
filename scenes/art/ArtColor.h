#pragma once
// Colours of the art generator: straight (not premultiplied) RGBA, each channel 0..1, and the
// few colour operations the painters use to derive light, shade and rim tones from one base.

#include <algorithm>
#include <cstdint>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha of 0..1.
constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

constexpr Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

constexpr Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Towards white (t > 0) or towards a deeper, more saturated version of the colour (t < 0); the
// shade keeps its hue instead of turning muddy as a plain mix with black would.
inline Rgba Tone(Rgba c, float t) {
    if (t >= 0) {
        return Mix(c, {1, 1, 1, c.a}, std::min(t, 1.0f));
    }
    float k = std::min(-t, 1.0f);
    float peak = std::max({c.r, c.g, c.b});
    auto deepen = [&](float v) {
        float saturated = peak > 0 ? v * v / peak : v;  // pulls weak channels down first
        return (v + (saturated - v) * k) * (1 - 0.55f * k);
    };
    return {deepen(c.r), deepen(c.g), deepen(c.b), c.a};
}
