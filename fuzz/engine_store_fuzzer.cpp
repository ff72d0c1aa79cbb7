// Loads arbitrary bytes as the engine's own store file (engine-storage.json). A file the store
// cannot read must be logged and set aside byte for byte, and the store must start empty. A
// file it reads must give back every integer, float and text it holds, and what the store
// saves must load again to the same values; a value it cannot hold (a list, a number out of its
// range) may be dropped, but only once the file as it was is kept aside.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/EngineStorage.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::EngineStorage;

using fuzz::Fail;

struct Folder {
    Folder() : path(fuzz::MakeMemoryFolder("tessera-engine-store-fuzz")), platform(Config(path)) {
        engine::Log::SetSink([this](const engine::LogLine& line) {
            errors += line.level == engine::LogLevel::Error ? 1 : 0;
        });
        engine::SetPlatform(&platform);
    }
    ~Folder() { fs::remove_all(path); }

    static engine::DesktopPlatformConfig Config(const std::string& folder) {
        engine::DesktopPlatformConfig config;
        config.dataDir = folder;
        config.deviceId = "fuzz";
        return config;
    }

    std::string path;
    engine::DesktopPlatform platform;
    int errors = 0;
};

using Value = std::variant<int, float, std::string>;

// The values of `json` the store can hold as they are: integers of an int, finite floats, texts.
std::map<std::string, Value> Readable(const nlohmann::json& json) {
    std::map<std::string, Value> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                         : value.get<int64_t>() >= INT32_MIN &&
                                                               value.get<int64_t>() <= INT32_MAX;
            if (fits) {
                values[key] = static_cast<int>(value.get<int64_t>());
            }
        } else if (value.is_number_float()) {
            if (std::isfinite(static_cast<float>(value.get<double>()))) {
                values[key] = static_cast<float>(value.get<double>());
            }
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        }
    }
    return values;
}

// Floats as the store holds them (single precision), everything else exactly.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number_float() && b.is_number_float()) {
        return a.get<float>() == b.get<float>() ||
               (std::isnan(a.get<float>()) && std::isnan(b.get<float>()));
    }
    return a == b;
}

bool Holds(const std::map<std::string, Value>& values) {
    for (const auto& [key, value] : values) {
        if (!EngineStorage::HasKey(key)) {
            return false;
        }
        if (const int* number = std::get_if<int>(&value)) {
            // A fallback other than the value (flipping a bit never overflows, as + 1 would at
            // INT32_MAX): only a held value gives the value back.
            if (EngineStorage::GetInt(key, *number ^ 1) != *number) {
                return false;
            }
        } else if (const float* real = std::get_if<float>(&value)) {
            const float held = EngineStorage::GetFloat(key, NAN);
            if (!(held == *real || (std::isnan(held) && std::isnan(*real)))) {
                return false;
            }
        } else if (EngineStorage::GetString(key, "\x01") != std::get<std::string>(value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const std::string content(reinterpret_cast<const char*>(data), size);
    fs::remove_all(folder.path);
    fs::create_directories(folder.path);
    const std::string path = EngineStorage::FilePath();
    std::ofstream(path, std::ios::binary) << content;
    folder.errors = 0;

    EngineStorage::Unload();
    const bool any = EngineStorage::HasKey("\x01");  // loads the file
    const auto json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (any || folder.errors == 0) {
            Fail("an unreadable store file was not logged or not left aside");
        }
        if (engine::DurableFile::ReadWhole(path + ".damaged").value_or("") != content) {
            Fail("an unreadable store file was not kept as it was");
        }
        return 0;
    }
    const auto values = Readable(json);
    if (!Holds(values)) {
        Fail("the store does not give back what its file holds");
    }
    EngineStorage::Save();
    const auto saved =
        nlohmann::json::parse(engine::DurableFile::ReadWhole(path).value_or(""), nullptr, false);
    if (!saved.is_object()) {
        Fail("the store saved a file it cannot read");
    }
    for (const auto& [key, value] : json.items()) {
        const bool kept = saved.contains(key) && SameValue(saved[key], value);
        if (!kept && engine::DurableFile::ReadWhole(path + ".damaged").value_or("") != content) {
            Fail("a save dropped the value under \"" + key + "\" and kept no copy of the file");
        }
    }
    EngineStorage::Unload();
    if (!Holds(values)) {
        Fail("what the store saved does not load again");
    }
    return 0;
}
