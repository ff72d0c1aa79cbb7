#pragma once
// The preferences file text: entries separated by " ; ", each entry three fields separated by
// " : " (escaped key, escaped value text, type name). Escaping puts a backslash before every
// separator character and doubles backslashes, so a field never holds " ; " or " : ".
// Reading damaged text never fails: unusable entries are logged and skipped.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "infra/PrefsValue.h"

namespace Utilities {

// A key holds a value, or none when its entry named an unsupported type or held a text that is
// not a value of its type. Keys without a value are not written.
using PrefsTable = std::unordered_map<std::string, std::optional<PrefsValue>>;

inline constexpr std::string_view PARAMETERS_SEPERATOR = ";";
inline constexpr std::string_view KEY_VALUE_SEPERATOR = ":";

// Backslashes doubled, then a backslash before each ";", then before each ":".
std::string EscapeNonSeperators(std::string_view inputToEscape);
// The reverse, in the reverse order.
std::string DeEscapeNonSeperators(std::string_view inputToDeEscape);

// Entries in the table's iteration order; an empty table gives an empty text.
std::string Serialize(const PrefsTable& table);

// Entries with fewer than three fields are dropped (warning); of two entries with the same key
// the later one wins; a fourth field and beyond are ignored (warning); an unsupported type name
// or a value text that does not parse leaves the key without a value (error). `lostSomething`,
// when given, tells whether the text held anything the table cannot write back.
PrefsTable Deserialize(std::string_view serializedInput, bool* lostSomething = nullptr);

}  // namespace Utilities
