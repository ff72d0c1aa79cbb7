/*
 * Blends rows of 32-bit pixels in integer arithmetic, in a scalar form and, with SSE2, a
 * four-pixel form that has to give the same bytes. WithBlend picks the formula once per call and
 * hands the caller a row function; BlendRow runs it over the pixels, vector steps first and the
 * remainder singly. The block, scaled and picked-row functions differ in how they find their
 * source pixels, while BlendFill brings its own formula to BlendRow. Nothing here clips, so
 * callers pass areas that lie inside their buffers.
 */
#include "engine/backends/sdl/SoftwareBlend.h"

#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kAlphaShift = 24;

// Shifts 0, 8, 16 and 24 give blue, green, red and alpha.
std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// At alpha 128, a source channel of 200 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8) = 100 +
// 49 = 149.
std::uint32_t BlendUntinted(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> kAlphaShift;
    if (alpha == 0) {
        return target;
    }
    if (alpha == 0xFF) {
        return source;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift <= kAlphaShift; shift += 8) {
        // Alpha is weighted by 255, not by itself. Over an opaque target, alpha 128 gives 127 +
        // 126 = 253, so the target's alpha can fall slightly below 255.
        const std::uint32_t weight = shift == kAlphaShift ? 0xFF : alpha;
        const std::uint32_t value =
            (Channel(source, shift) * weight >> 8) + (Channel(target, shift) * (255 - alpha) >> 8);
        out |= (value > 0xFF ? 0xFF : value) << shift;
    }
    return out;
}

// The tint is applied first, and the alpha it leaves weighs both sides: an opaque pixel with
// tint.a 128 blends at 128. An alpha of 0 needs no special case, as the target times 255 / 255 is
// itself.
std::uint32_t BlendTinted(std::uint32_t source, std::uint32_t target, SDL_Color tint) {
    const std::uint32_t alpha = Channel(source, kAlphaShift) * tint.a / 255;
    // Listed blue first to match the pixel's low byte, so that index i belongs to shift 8 * i.
    const std::uint32_t colours[3] = {Channel(source, 0) * tint.b / 255,
                                      Channel(source, 8) * tint.g / 255,
                                      Channel(source, 16) * tint.r / 255};
    std::uint32_t out = (alpha + (255 - alpha) * Channel(target, kAlphaShift) / 255) << kAlphaShift;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t colour = colours[i] * alpha / 255;
        out |= (colour + (255 - alpha) * Channel(target, 8 * i) / 255) << (8 * i);
    }
    return out;
}

#if defined(__SSE2__)

// Four pixels a step, each channel a 16-bit lane (B, G, R, A: lanes 0-3 of a pixel).
constexpr int kStep = 4;

// x / 255 for 0 <= x <= 255 * 255, truncated.
__m128i Div255(__m128i x) {
    // Exact without a division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and the largest
    // input, 65025, gives (65026 + 254) >> 8 = 255. That last sum, 65280, still fits an unsigned
    // 16-bit lane.
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied into its four lanes.
__m128i SpreadAlpha(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// 255 in the alpha lanes only, and in every lane.
__m128i AlphaLanes() {
    // _mm_set_epi16 takes the highest lane first, so these values land in lanes 7 and 3, the
    // alphas of the two pixels.
    return _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
}
__m128i Full() {
    return _mm_set1_epi16(0xFF);
}

// Two pixels widened to 16-bit lanes. OR with 255 sets the alpha lane's source weight to 255, and
// XOR with 255 yields 255 - alpha. Products reach 65025, beyond a signed lane, so the shifts have
// to be the logical ones.
__m128i BlendUntintedHalf(__m128i source, __m128i target) {
    const __m128i alpha = SpreadAlpha(source);
    const __m128i sourceWeight = _mm_or_si128(alpha, AlphaLanes());
    const __m128i targetWeight = _mm_xor_si128(alpha, Full());
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(target, targetWeight), 8));
}

__m128i BlendUntinted4(__m128i source, __m128i target) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(source, kAlphaShift);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF));
    // Runs of opaque or clear pixels (most of a picture) need no arithmetic.
    constexpr int kAllLanes = 0xFFFF;
    if (_mm_movemask_epi8(opaque) == kAllLanes) {
        return source;
    }
    if (_mm_movemask_epi8(clear) == kAllLanes) {
        return target;
    }
    const __m128i blended = _mm_packus_epi16(
        BlendUntintedHalf(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero)),
        BlendUntintedHalf(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero)));
    // In a mixed group, clear and opaque pixels are taken from the target and source unchanged.
    // The formula would alter them: an opaque 255 would come out as 255 * 255 >> 8 = 254.
    const __m128i kept = _mm_or_si128(clear, opaque);
    return _mm_or_si128(_mm_andnot_si128(kept, blended),
                        _mm_or_si128(_mm_and_si128(clear, target), _mm_and_si128(opaque, source)));
}

// The same steps as BlendTinted on two pixels; each division truncates on its own, so merging them
// would change results.
__m128i BlendTintedHalf(__m128i source, __m128i target, __m128i tint) {
    const __m128i tinted = Div255(_mm_mullo_epi16(source, tint));
    const __m128i alpha = SpreadAlpha(tinted);
    // The alpha lane times 255 / 255 stays the alpha.
    const __m128i premultiplied =
        Div255(_mm_mullo_epi16(tinted, _mm_or_si128(alpha, AlphaLanes())));
    return _mm_add_epi16(premultiplied,
                         Div255(_mm_mullo_epi16(target, _mm_xor_si128(alpha, Full()))));
}

__m128i BlendTinted4(__m128i source, __m128i target, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(source, kAlphaShift), zero)) == 0xFFFF) {
        return target;  // clear pixels leave the target as it is
    }
    // Mixed groups need no masks here, unlike the untinted blend: this formula already returns the
    // target where alpha is 0.
    return _mm_packus_epi16(
        BlendTintedHalf(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), tint),
        BlendTintedHalf(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), tint));
}

#endif

// One row of pixels blended by `blend4` four at a time and `blend1` one at a time.
template <typename Blend4, typename Blend1>
void BlendRow(const std::uint32_t* from, std::uint32_t* to, int width, Blend4 blend4,
              Blend1 blend1) {
    int x = 0;
#if defined(__SSE2__)
    // A width of 10 takes two vector steps and leaves two pixels for the loop below. Loads and
    // stores are the unaligned kind because a row may start at any pixel.
    for (; x + kStep <= width; x += kStep) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), blend4(s, d));
    }
#else
    (void)blend4;
#endif
    for (; x < width; ++x) {
        to[x] = blend1(from[x], to[x]);
    }
}

// Calls `blendRow(from, to, width)` with the blend SDL gives a blit tinted by `tint`: `generic`,
// its generic per-pixel code (tinted or scaled blits); else its SIMD blit for untinted ones.
template <typename Use>
void WithBlend(SDL_Color tint, bool generic, Use use) {
    if (!generic && IsUntinted(tint)) {
#if defined(__SSE2__)
        use([](const std::uint32_t* from, std::uint32_t* to, int width) {
            BlendRow(from, to, width, BlendUntinted4, BlendUntinted);
        });
#else
        use([](const std::uint32_t* from, std::uint32_t* to, int width) {
            BlendRow(from, to, width, 0, BlendUntinted);
        });
#endif
        return;
    }
#if defined(__SSE2__)
    // Highest lane first again: blue ends in lane 0, matching the widened pixels.
    const __m128i lanes =
        _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const auto blend4 = [lanes](__m128i s, __m128i d) { return BlendTinted4(s, d, lanes); };
#else
    const int blend4 = 0;
#endif
    const auto blend1 = [tint](std::uint32_t s, std::uint32_t d) {
        return BlendTinted(s, d, tint);
    };
    use([&](const std::uint32_t* from, std::uint32_t* to, int width) {
        BlendRow(from, to, width, blend4, blend1);
    });
}

// Widened before multiplying, so the offset of a far row does not overflow an int.
std::uint32_t* Row(std::uint32_t* pixels, int pitch, int y) {
    return pixels + static_cast<std::ptrdiff_t>(y) * pitch;
}
const std::uint32_t* Row(const std::uint32_t* pixels, int pitch, int y) {
    return pixels + static_cast<std::ptrdiff_t>(y) * pitch;
}

}  // namespace

void BlendPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
                 int targetPitch, int width, int height, SDL_Color tint) {
    WithBlend(tint, false, [&](auto blendRow) {
        for (int y = 0; y < height; ++y) {
            blendRow(Row(source, sourcePitch, y), Row(target, targetPitch, y), width);
        }
    });
}

void BlendPickedRow(const std::uint32_t* picked, std::uint32_t* target, int width, SDL_Color tint) {
    // `generic` is true even for a white tint, so the row gets the / 255 arithmetic rather than
    // the >> 8 one.
    WithBlend(tint, true, [&](auto blendRow) { blendRow(picked, target, width); });
}

// Shrinking 6 pixels to 2 gives a step of 3.0, so positions 0 and 1 read 1.5 and 4.5, pixels 1 and
// 4. For `at` from 0 to targetSize - 1 the result stays below sourceSize; targetSize must not be
// 0. The sums are 64-bit because the shifted sizes can outgrow an int.
int ScaledSourceIndex(int targetSize, int sourceSize, int at) {
    const std::int64_t step = (static_cast<std::int64_t>(sourceSize) << 16) / targetSize;
    return static_cast<int>((step / 2 + at * step) >> 16);
}

void BlendScaledPixels(const std::uint32_t* source, int sourcePitch, int sourceWidth,
                       int sourceHeight, int width, int height, const SDL_Rect& shown,
                       std::uint32_t* target, int targetPitch, SDL_Color tint, ScaledBlend how) {
    if (shown.w <= 0 || shown.h <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return;
    }
    // The column choice is the same for all rows, so it is worked out once. Indices count from the
    // whole scaled block's corner, hence shown.x + x: clipping then does not change which source
    // pixel a target pixel shows.
    std::vector<int> columns(static_cast<std::size_t>(shown.w));
    for (int x = 0; x < shown.w; ++x) {
        columns[static_cast<std::size_t>(x)] = ScaledSourceIndex(width, sourceWidth, shown.x + x);
    }
    std::vector<std::uint32_t> picked(static_cast<std::size_t>(shown.w));
    // ThroughTemporary allows the untinted formula; a tint still leads to the generic one.
    WithBlend(tint, how == ScaledBlend::Scaled, [&](auto blendRow) {
        for (int y = 0; y < shown.h; ++y) {
            const std::uint32_t* from =
                Row(source, sourcePitch, ScaledSourceIndex(height, sourceHeight, shown.y + y));
            for (int x = 0; x < shown.w; ++x) {
                picked[static_cast<std::size_t>(x)] = from[columns[static_cast<std::size_t>(x)]];
            }
            blendRow(picked.data(), Row(target, targetPitch, y), shown.w);
        }
    });
}

// With alpha 51, a colour channel of 100 becomes 20 and a target of 200 keeps 200 * 204 / 255 =
// 160, giving 180. An alpha of 0 leaves the target unchanged.
void BlendFill(std::uint32_t* target, int targetPitch, int width, int height, SDL_Color color) {
    // The colour premultiplied by its alpha, as SDL does before it fills.
    const std::uint32_t alpha = color.a;
    const std::uint32_t premultiplied = alpha << kAlphaShift | (color.r * alpha / 255) << 16 |
                                        (color.g * alpha / 255) << 8 | (color.b * alpha / 255);
    const auto blend1 = [&](std::uint32_t, std::uint32_t d) {
        std::uint32_t out = 0;
        for (int shift = 0; shift <= kAlphaShift; shift += 8) {
            out |= (Channel(premultiplied, shift) + (255 - alpha) * Channel(d, shift) / 255)
                   << shift;
        }
        return out;
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The widened register holds the colour twice, which serves either half of a four-pixel group.
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - alpha));
    const auto half = [&](__m128i d) {
        return _mm_add_epi16(colour, Div255(_mm_mullo_epi16(d, inverse)));
    };
    const auto blend4 = [&](__m128i, __m128i d) {
        return _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
    };
#else
    const int blend4 = 0;
#endif
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = Row(target, targetPitch, y);
        // The target stands in as its own source; both blends ignore that argument.
        BlendRow(to, to, width, blend4, blend1);
    }
}

}  // namespace engine
