/*
 * Keeps the settings in two process-wide maps, one of texts and one of lists, filled by LoadFile
 * and the setters. Numbers and booleans are stored as text and converted at each read, so a bad
 * value shows up when it is read, not when it is loaded. The maps are separate: a list and a text
 * under one key do not replace each other. Nothing here locks.
 */
#include "engine/platform/Settings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"

namespace engine {

std::map<std::string, std::string>& Settings::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

namespace {
// An empty array passes, so `[]` in a later file replaces an earlier list with an empty one.
bool IsListOfTexts(const nlohmann::json& value) {
    if (!value.is_array()) {
        return false;
    }
    for (const auto& element : value) {
        if (!element.is_string()) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool Settings::LoadFile(const std::string& path, std::string* problem) {
    std::ifstream in(path);
    if (!in) {
        if (problem) {
            *problem = path + " cannot be read";
        }
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string syntax;
    auto json = ParseJson(text.str(), &syntax);
    // Checked before the first write, which is why a malformed file leaves the settings untouched.
    if (json.is_discarded() || !json.is_object()) {
        const std::string why = path + (json.is_discarded() ? " is not valid JSON (" + syntax + ")"
                                                            : " is not a JSON object");
        if (problem) {
            *problem = why;
        } else {
            Log::Error("settings: " + why + "; ignored");
        }
        return false;
    }
    // Merged key by key: {"a":1,"b":2} followed by {"b":3} leaves a as "1" and b as "3". A value
    // of an unsupported shape is skipped and the rest still counts.
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) {
            Values()[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            Values()[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number() || value.is_null()) {
            // A null is stored as an empty text, so the key exists: Get returns "" and GetBool
            // false, not their fallbacks.
            Values()[key] = value.is_null() ? "" : value.dump();
        } else if (IsListOfTexts(value)) {
            Lists()[key] = value.get<std::vector<std::string>>();
        } else {
            Log::Warning("settings: " + key + " in " + path + " is not a plain value; ignored");
        }
    }
    return true;
}

std::map<std::string, std::vector<std::string>>& Settings::Lists() {
    static std::map<std::string, std::vector<std::string>> lists;
    return lists;
}

std::optional<std::string> Settings::Find(const std::string& key) {
    auto it = Values().find(key);
    if (it == Values().end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    return Find(key).value_or(fallback);
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto value = Find(key);
    if (!value) {
        return fallback;
    }
    try {
        // Throws when the text does not begin with a number or the number does not fit an int;
        // both end in the fallback.
        return std::stoi(*value);
    } catch (const std::exception&) {
        Log::Warning("settings: " + key + " is not a whole number; using the default");
        return fallback;
    }
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto value = Find(key);
    if (!value) {
        return fallback;
    }
    try {
        std::size_t used = 0;
        const float number = std::stof(*value, &used);
        // The whole text must be the number: for "2.5s" stof uses 3 of 4 characters and the value
        // is refused. stof also accepts "inf" and "nan", which isfinite turns away.
        if (used == value->size() && std::isfinite(number)) {
            return number;
        }
    } catch (const std::exception&) {
    }
    Log::Warning("settings: " + key + " is not a number; using the default");
    return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto value = Find(key);
    if (!value) {
        return fallback;
    }
    // The fallback serves a missing key only; another text, such as "yes" or "TRUE", reads as
    // false.
    return *value == "true" || *value == "1";
}

std::vector<std::string> Settings::GetList(const std::string& key) {
    auto it = Lists().find(key);
    return it == Lists().end() ? std::vector<std::string>{} : it->second;
}

void Settings::Set(const std::string& key, const std::string& value) {
    Values()[key] = value;
}

void Settings::SetList(const std::string& key, std::vector<std::string> values) {
    Lists()[key] = std::move(values);
}

// Copies made earlier, such as a TestAdSettings, keep their values.
void Settings::Clear() {
    Values().clear();
    Lists().clear();
}

}  // namespace engine
