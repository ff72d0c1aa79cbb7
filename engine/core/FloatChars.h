#pragma once
// Floating-point std::from_chars and std::to_chars. The browser build's C++ library (libc++ 14)
// has none of them; there they are made of the C functions the standard defines them by, so
// both builds read and write the same texts (the C locale: the game never sets another).

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars(first, last, value, std::chars_format::general).
template <typename Float>
std::from_chars_result FloatFromChars(const char* first, const char* last, Float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    const std::string text(first, last);
    // strtod also takes blanks, a "+" and hexadecimal, which from_chars refuses.
    if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string::npos) {
        return {first, std::errc::invalid_argument};
    }
    char* end = nullptr;
    errno = 0;
    if constexpr (std::is_same_v<Float, float>) {
        value = std::strtof(text.c_str(), &end);
    } else {
        value = std::strtod(text.c_str(), &end);
    }
    const auto read = static_cast<std::size_t>(end - text.c_str());
    if (read == 0) {
        return {first, std::errc::invalid_argument};
    }
    return {first + read, errno == ERANGE ? std::errc::result_out_of_range : std::errc{}};
#endif
}

// std::to_chars(first, last, value, std::chars_format::general, significantDigits): printf's
// "%.*g". The end of the text.
template <typename Float>
char* FloatToChars(char* first, char* last, Float value, int significantDigits) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::general, significantDigits).ptr;
#else
    const int written = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g",
                                      significantDigits, static_cast<double>(value));
    return first + std::clamp(written, 0, static_cast<int>(last - first) - 1);
#endif
}

// std::to_chars(first, last, value): the shortest text that reads back as the same value.
inline char* ShortestFloatToChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value).ptr;
#else
    char* end = first;
    for (int digits = 1; digits <= 17; ++digits) {
        end = FloatToChars(first, last, value, digits);
        if (std::strtod(std::string(first, end).c_str(), nullptr) == value) {
            break;
        }
    }
    return end;
#endif
}

}  // namespace engine
