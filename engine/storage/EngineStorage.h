#pragma once
// The engine's own small key-value store (integers, floats, texts), kept in its own file
// "<data folder>/engine-storage.json", separate from the game's preferences store.
// Values change in memory; Save() writes the file durably (DurableFile: a kill at any moment
// leaves the old file or the new one) when a value changed since the file was read or last
// written: storing the value a key already holds changes nothing. Loaded on first use; a damaged
// file is set aside under a numbered ".damaged" name and the store starts empty. A value the store
// cannot hold (a list, a number beyond an int or a float) is left out, and the file as it was is
// copied aside under such a name before the first save writes over it.

#include <map>
#include <string>
#include <variant>

namespace engine {

class EngineStorage {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Save();
    // Forgets the in-memory values; the next use loads the file again (tests, data-dir change).
    static void Unload();

    static std::string FilePath();

private:
    using Value = std::variant<int, float, std::string>;
    struct Store {
        bool loaded = false;
        bool keepBeforeSaving = false;  // the load dropped a value: copy the file aside first
        bool changed = false;           // values differ from the file's
        std::map<std::string, Value> values;
    };
    static void Set(const std::string& key, Value value);
    static Store& Raw();
    static Store& Loaded();
};

}  // namespace engine
