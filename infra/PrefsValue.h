#pragma once
// The six value types of the preferences store: their type names in the file, their text
// forms, and reading a value back from a type name and a text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Utilities {

// A stored value; its type is the alternative it holds.
using PrefsValue = std::variant<std::string, int32_t, bool, float, int64_t, double>;

// "System.String", "System.Int32", "System.Boolean", "System.Single", "System.Int64" or
// "System.Double": the name written in an entry's third field.
std::string_view TypeName(const PrefsValue& value);

bool IsSupportedTypeName(std::string_view typeName);

// The value as an entry's second field holds it, before escaping: the text itself, decimal
// integers, "True"/"False", floats in general form with at most 7 (32-bit) or 15 (64-bit)
// significant digits.
std::string TextForm(const PrefsValue& value);

// Reads a text form back by its type name. Numbers and booleans may have blanks around them,
// booleans any letter case, integers a sign. nullopt for an unsupported type name or a text that
// is not a value of that type (out of range included).
std::optional<PrefsValue> GetTypeValue(std::string_view typeName, std::string_view value);

}  // namespace Utilities
