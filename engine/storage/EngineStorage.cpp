/*
 * Keeps one process-wide map of typed values, loaded from a JSON file by the first access and
 * written back by Save. The getters, setters, HasKey, DeleteKey and Save reach the map through
 * Loaded, which reads the file once and remembers that it did. Two flags steer Save: one says the
 * values differ from the file, the other that loading left something out and the file must be
 * copied aside first. There is no locking here, so calls from several threads need their own.
 */
#include "engine/storage/EngineStorage.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DurableFile.h"

namespace engine {

std::string EngineStorage::FilePath() {
    return Platform().PersistentDataPath() + "/engine-storage.json";
}

namespace {

// The value as the store holds it; nothing for a value it cannot hold without changing it.
std::optional<std::variant<int, float, std::string>> Holdable(const nlohmann::json& value) {
    using Limits = std::numeric_limits<int>;
    // Unsigned has to be tested first, because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        return number <= static_cast<uint64_t>(Limits::max())
                   ? std::optional<std::variant<int, float, std::string>>(static_cast<int>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        return number >= Limits::min() && number <= Limits::max()
                   ? std::optional<std::variant<int, float, std::string>>(static_cast<int>(number))
                   : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The test is made on the narrowed value: 1e39 is finite as a double but infinite as a
        // float.
        if (!std::isfinite(static_cast<float>(number))) {
            return std::nullopt;  // beyond a float: it would be saved as null
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

EngineStorage::Store& EngineStorage::Raw() {
    static Store store;
    return store;
}

EngineStorage::Store& EngineStorage::Loaded() {
    Store& store = Raw();
    if (store.loaded) {
        return store;
    }
    // Set before reading, so a missing or damaged file is not tried again on every access; only
    // Unload clears it.
    store.loaded = true;
    const std::string path = FilePath();
    if (!DurableFile::Exists(path)) {
        return store;
    }
    const auto text = DurableFile::ReadWhole(path);
    // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
    // test catches along with a valid file whose top level is not an object.
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || json.is_discarded() || !json.is_object()) {
        const auto kept = DurableFile::SetAside(path);
        Log::Error("engine storage: " + path + " is damaged; " +
                   (kept.newPath.empty() ? "setting it aside failed: " + kept.failure
                                         : "kept as " + kept.newPath) +
                   "; starting empty");
        return store;
    }
    for (auto& [key, value] : json.items()) {
        if (auto held = Holdable(value)) {
            // Written straight into the map rather than through Set, so loading does not mark the
            // store as changed.
            store.values[key] = *held;
        } else {
            // Edited by hand or left by another version: the next save would drop it.
            Log::Error("engine storage: \"" + key + "\" in " + path +
                       " is not an integer, float or text the store can hold; the file is kept "
                       "as it is under a \".damaged\" name before the next save");
            store.keepBeforeSaving = true;
        }
    }
    return store;
}

// The stored type must match exactly: a key holding the float 2.0 gives the fallback here, not 2.
// GetFloat and GetString are as strict.
int EngineStorage::GetInt(const std::string& key, int fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                         : fallback;
}

float EngineStorage::GetFloat(const std::string& key, float fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<float>(it->second)
               ? std::get<float>(it->second)
               : fallback;
}

std::string EngineStorage::GetString(const std::string& key, const std::string& fallback) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : fallback;
}

void EngineStorage::Set(const std::string& key, Value value) {
    Store& store = Loaded();
    // try_emplace leaves an existing entry alone, so the old value is still there to compare with.
    // The comparison includes the type: putting the int 1 over the float 1.0 is a change.
    auto [it, added] = store.values.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = std::move(value);
        store.changed = true;
    }
}

void EngineStorage::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void EngineStorage::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void EngineStorage::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool EngineStorage::HasKey(const std::string& key) {
    return Loaded().values.contains(key);
}

void EngineStorage::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    // Deleting a key that is not there leaves the flag alone and causes no write.
    if (store.values.erase(key) > 0) {
        store.changed = true;
    }
}

void EngineStorage::Save() {
    Store& store = Loaded();
    // A value dropped by the load is reason enough to write, even when nothing was set since.
    if (!store.changed && !store.keepBeforeSaving) {
        return;  // the file holds these values already
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : store.values) {
        // Not a structured binding: clang 14 (the fuzz build) cannot capture one.
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    const std::string path = FilePath();
    if (store.keepBeforeSaving) {
        const auto kept = DurableFile::CopyAside(path);
        // A failed copy stops the save only while the file still exists, since writing would then
        // destroy the dropped values. If the file has gone, there is nothing left to keep.
        if (kept.newPath.empty() && DurableFile::Exists(path)) {
            Log::Error("engine storage: keeping " + path + " failed: " + kept.failure +
                       "; values not saved");
            return;
        }
        // Cleared as soon as the copy is made, so later saves do not each add another ".damaged"
        // file.
        store.keepBeforeSaving = false;
        if (!kept.newPath.empty()) {
            Log::Warning("engine storage: " + path + " kept as " + kept.newPath);
        }
    }
    if (auto error = DurableFile::ReplaceWhole(path, json.dump(2))) {
        Log::Error("engine storage: cannot write " + path + ": " + error->message +
                   "; values not saved");
        return;  // still to be written
    }
    store.changed = false;
}

void EngineStorage::Unload() {
    // Changes not yet saved are lost. The static object is assigned in place, so references to the
    // store stay valid, but iterators into its map do not.
    Raw() = Store{};
}

}  // namespace engine
