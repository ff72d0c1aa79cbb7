/*
 * Turns the preferences table into one text and back. Serialize escapes each key and value before
 * joining them with spaced separators; Deserialize splits on those same separators first and
 * unescapes the pieces afterwards. That order lets a separator inside a key or value pass through:
 * the key "a ; b" is written as "a \; b", which no longer contains " ; ". Entries that cannot be
 * kept whole are reported through the lost flag while reading goes on.
 */
#include "infra/PrefsCodec.h"

#include <array>
#include <vector>

#include "engine/core/Log.h"

namespace Utilities {

namespace {

// The characters escaping protects, in the order they are escaped.
constexpr std::array<std::string_view, 2> seperators = {PARAMETERS_SEPERATOR, KEY_VALUE_SEPERATOR};

const std::string kEntrySeparator = " " + std::string(PARAMETERS_SEPERATOR) + " ";
const std::string kFieldSeparator = " " + std::string(KEY_VALUE_SEPERATOR) + " ";

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    // The search resumes behind the match in the source text, so inserted text is never searched
    // again; doubling backslashes would not end otherwise.
    for (size_t found; (found = text.find(from, start)) != std::string_view::npos;
         start = found + from.size()) {
        result.append(text.substr(start, found - start)).append(to);
    }
    return result.append(text.substr(start));
}

// Non-overlapping pieces from left to right, empty pieces kept.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string_view::npos;
         start = found + separator.size()) {
        pieces.push_back(text.substr(start, found - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string Escaped(std::string_view separator) {
    std::string escaped(1, '\\');
    return escaped.append(separator);
}

std::optional<PrefsValue> ReadValue(const std::string& key, std::string_view valueText,
                                    std::string_view typeName) {
    // Tested before parsing, so that the log tells an unknown type from a text that does not fit a
    // known one.
    if (!IsSupportedTypeName(typeName)) {
        engine::Log::Error("Unsupported type: " + std::string(typeName));
        return std::nullopt;
    }
    auto value = GetTypeValue(typeName, valueText);
    if (!value) {
        engine::Log::Error("PlayerPrefs::Deserialize() the value of \"" + key + "\" is not a " +
                           std::string(typeName));
    }
    return value;
}

}  // namespace

std::string EscapeNonSeperators(std::string_view inputToEscape) {
    // Backslashes must come first. Done last, this would also double those added before
    // separators: "a;b" would become "a\\;b" and be read back as "a\;b".
    std::string text = ReplaceAll(inputToEscape, "\\", "\\\\");
    for (std::string_view separator : seperators) {
        text = ReplaceAll(text, separator, Escaped(separator));
    }
    return text;
}

// Each separator in escaped text has its own backslash directly before it. The text "\;" is stored
// as "\\\;"; removing that backslash gives "\\;", and halving the pair gives "\;" again.
std::string DeEscapeNonSeperators(std::string_view inputToDeEscape) {
    std::string text(inputToDeEscape);
    for (std::string_view separator : seperators) {
        text = ReplaceAll(text, Escaped(separator), separator);
    }
    return ReplaceAll(text, "\\\\", "\\");
}

std::string Serialize(const PrefsTable& table) {
    std::string serializedOutput;
    for (const auto& [key, value] : table) {
        if (!value) {
            continue;
        }
        // Every written entry contains field separators, so the output is empty only before the
        // first one, even if that entry's key is empty.
        if (!serializedOutput.empty()) {
            serializedOutput += kEntrySeparator;
        }
        serializedOutput += EscapeNonSeperators(key);
        serializedOutput += kFieldSeparator;
        serializedOutput += EscapeNonSeperators(TextForm(*value));
        serializedOutput += kFieldSeparator;
        serializedOutput += TypeName(*value);
    }
    return serializedOutput;
}

PrefsTable Deserialize(std::string_view serializedInput, bool* lostSomething) {
    PrefsTable table;
    bool lost = false;
    for (std::string_view parameterContent : Split(serializedInput, kEntrySeparator)) {
        // Splitting an empty text gives one empty piece; skipping it makes an empty file an empty
        // table with nothing lost.
        if (parameterContent.empty()) {
            continue;
        }
        const auto fields = Split(parameterContent, kFieldSeparator);
        const std::string count = std::to_string(fields.size());
        if (fields.size() < 3) {
            engine::Log::Warning("PlayerPrefs::Deserialize() parameterContent has " + count +
                                 " elements; entry dropped");
            lost = true;
            continue;
        }
        const std::string key = DeEscapeNonSeperators(fields[0]);
        // Creates the key even if its value then fails to parse. A later unreadable entry
        // therefore also replaces a good earlier one, leaving the key without a value.
        auto& value = table[key];
        // Must run before the assignment below, which overwrites the earlier value.
        lost = lost || value.has_value();  // an earlier entry of the same key
        value = ReadValue(key, DeEscapeNonSeperators(fields[1]), fields[2]);
        // Extra fields count as lost because Serialize writes only three.
        lost = lost || !value.has_value() || fields.size() > 3;
        if (fields.size() > 3) {
            engine::Log::Warning("PlayerPrefs::Deserialize() parameterContent has " + count +
                                 " elements");
        }
    }
    if (lostSomething) {
        *lostSomething = lost;
    }
    return table;
}

}  // namespace Utilities
