/*
 * Filters, measures and shortens names by decoding their UTF-8 into code points, each with its
 * place in the original bytes. Clean, Utf16Length and Clip all work on that list, so they count
 * characters rather than bytes. Text is copied from the original by byte range and never encoded
 * again, so no character is cut in half.
 */
#include "screens/PlayerName.h"

#include <optional>
#include <vector>

namespace {

// `at` and `length` are a byte range in the decoded string, valid only together with that string.
struct Character {
    std::size_t at, length;
    char32_t point;
};

// The characters of `text`; invalid sequences (bad bytes, overlong forms, surrogates) are left
// out.
std::vector<Character> Decode(const std::string& text) {
    std::vector<Character> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The high bits of the first byte give the length: 0xC3 starts two bytes. Zero means that
        // no character can start here, as with a stray continuation byte.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        std::optional<char32_t> point;
        if (length > 0 && at + length <= text.size()) {
            // The mask keeps the payload bits of the first byte, and each following byte adds six.
            // For C3 A9 that is 0x03, then 0x03 << 6 | 0x29 = 0xE9.
            char32_t value = length == 1 ? lead : lead & (0x7F >> length);
            bool valid = true;
            for (std::size_t i = 1; i < length && valid; ++i) {
                const auto next = static_cast<unsigned char>(text[at + i]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            // The smallest value that needs each length, indexed by length. C0 80 decodes to 0,
            // below 0x80, and is refused as overlong.
            static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= SMALLEST[length] && value <= 0x10FFFF &&
                !(value >= 0xD800 && value <= 0xDFFF)) {
                point = value;
            }
        }
        if (point) {
            out.push_back({at, length, *point});
            at += length;
        } else {
            // Only one byte is skipped, so a good character after a broken start survives: C3 41
            // still yields the A.
            ++at;
        }
    }
    return out;
}

bool Unsafe(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool bidi = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || bidi;
}

}  // namespace

std::string PlayerName::Clean(const std::string& name) {
    std::vector<Character> kept;
    for (const Character& c : Decode(name)) {
        if (!Unsafe(c.point)) {
            kept.push_back(c);
        }
    }
    // Trimming comes after the filter, so spaces that stood behind a removed character go too, and
    // before the cut, so leading spaces do not use up the limit.
    std::size_t first = 0, last = kept.size();
    while (first < last && kept[first].point == ' ') {
        ++first;
    }
    while (last > first && kept[last - 1].point == ' ') {
        --last;
    }
    last = std::min(last, first + MAX_CHARACTERS);
    std::string out;
    for (std::size_t i = first; i < last; ++i) {
        out.append(name, kept[i].at, kept[i].length);
    }
    return out;
}

std::size_t PlayerName::Utf16Length(const std::string& name) {
    std::size_t units = 0;
    for (const Character& c : Decode(name)) {
        // A code point from 0x10000 up takes a surrogate pair: "a" and U+1F600 together count 3.
        units += c.point >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string PlayerName::Clip(const std::string& name, std::size_t characters) {
    const std::vector<Character> all = Decode(name);
    if (all.size() <= characters) {
        return name;
    }
    if (characters == 0) {
        return "";
    }
    // The first character to go; the ellipsis takes its place in the count. "Samantha" clipped to
    // 5 becomes "Sama…".
    const Character& end = all[characters - 1];
    return name.substr(0, end.at) + "\u2026";
}
