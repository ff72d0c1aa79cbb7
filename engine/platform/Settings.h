#pragma once
// Deployment settings: server addresses, app keys, links, the preferences key prefix.
// Read from JSON files at start (defaults in assets/settings.json, then the player's own file);
// later files override earlier ones. Values are texts; numbers and booleans are read as texts;
// a list of texts (a JSON array of strings) is kept as a list.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    // Merges a JSON object file into the settings. A missing file is no error (returns false);
    // a malformed one changes nothing and returns false, with the reason in `problem` when
    // given, else logged as an error.
    static bool LoadFile(const std::string& path, std::string* problem = nullptr);
    static std::optional<std::string> Find(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback);
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static bool GetBool(const std::string& key, bool fallback);
    // A list setting; empty when the key is missing or not a list.
    static std::vector<std::string> GetList(const std::string& key);
    static void Set(const std::string& key, const std::string& value);
    static void SetList(const std::string& key, std::vector<std::string> values);
    static void Clear();

private:
    static std::map<std::string, std::string>& Values();
    static std::map<std::string, std::vector<std::string>>& Lists();
};

}  // namespace engine
