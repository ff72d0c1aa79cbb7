#include "infra/PrefsValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <type_traits>

#include "engine/core/FloatChars.h"

namespace Utilities {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

// The result is a view into the caller's characters, so it must not outlive them. For "  12 " the
// first kept index is 2 and the last is 3, giving a length of 2; text made only of blanks gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Only `text` is folded, and only A to Z, so `lowerCase` must already be in lower case. Both ends
// are passed to std::equal, so texts of different lengths compare unequal.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(
        text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
        [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

// Decimal (or general-form float) text with an optional sign, read whole.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes "-" but not "+"; a "+" may not be followed by another sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    Number number{};
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<Number>) {
        result = engine::FloatFromChars(text.data(), end, number);
    } else {
        result = std::from_chars(text.data(), end, number);
    }
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

template <typename T>
std::optional<PrefsValue> ParseAs(std::string_view text) {
    std::optional<T> parsed;
    if constexpr (std::is_same_v<T, std::string>) {
        // Strings are stored as given, blanks included; only the other types are trimmed.
        parsed = std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        parsed = ParseBool(text);
    } else {
        parsed = ParseNumber<T>(text);
    }
    if (!parsed) {
        return std::nullopt;
    }
    // Naming the alternative fixes the stored type, leaving no choice to the variant's converting
    // constructor.
    return PrefsValue(std::in_place_type<T>, std::move(*parsed));
}

struct ValueType {
    std::string_view name;
    std::optional<PrefsValue> (*parse)(std::string_view text);
};

// Alternative I of PrefsValue is written as `name`.
template <size_t I>
constexpr ValueType Alternative(std::string_view name) {
    return {name, &ParseAs<std::variant_alternative_t<I, PrefsValue>>};
}

// The row order must follow PrefsValue's alternatives, because TypeName uses the variant's index
// directly. A new alternative needs its own row: the array grows with the variant, and a row left
// out would have an empty name and a null parser.
constexpr std::array<ValueType, std::variant_size_v<PrefsValue>> kValueTypes = {
    Alternative<0>("System.String"),  Alternative<1>("System.Int32"),
    Alternative<2>("System.Boolean"), Alternative<3>("System.Single"),
    Alternative<4>("System.Int64"),   Alternative<5>("System.Double"),
};

const ValueType* FindValueType(std::string_view typeName) {
    const auto found = std::find_if(kValueTypes.begin(), kValueTypes.end(),
                                    [&](const ValueType& type) { return type.name == typeName; });
    return found == kValueTypes.end() ? nullptr : &*found;
}

template <typename Float>
std::string GeneralForm(Float value, int significantDigits) {
    std::array<char, 64> buffer{};
    return std::string(buffer.data(),
                       engine::FloatToChars(buffer.data(), buffer.data() + buffer.size(), value,
                                            significantDigits));
}

}  // namespace

std::string_view TypeName(const PrefsValue& value) {
    return kValueTypes[value.index()].name;
}

bool IsSupportedTypeName(std::string_view typeName) {
    return FindValueType(typeName) != nullptr;
}

std::string TextForm(const PrefsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Booleans need their own branch, since the integer fallback would write them as
                // "1" and "0".
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float>) {
                return GeneralForm(v, 7);
            } else if constexpr (std::is_same_v<T, double>) {
                return GeneralForm(v, 15);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

std::optional<PrefsValue> GetTypeValue(std::string_view typeName, std::string_view value) {
    const ValueType* type = FindValueType(typeName);
    return type ? type->parse(value) : std::nullopt;
}

}  // namespace Utilities
