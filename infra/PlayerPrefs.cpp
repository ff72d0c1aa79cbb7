#include "infra/PlayerPrefs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "infra/PrefsFile.h"

namespace Utilities {

bool PlayerPrefs::loaded = false;
PrefsTable PlayerPrefs::playerPrefsHashtable;
bool PlayerPrefs::hashTableChanged = false;
std::string PlayerPrefs::fileName;
std::string PlayerPrefs::secureFileName;
DesKeyBytes PlayerPrefs::bytes{};
bool PlayerPrefs::wasEncrypted = false;
bool PlayerPrefs::securityModeEnabled = false;

namespace {

constexpr size_t kKeyPartLength = 4;

// The first four characters of `text`, padded with '0' when it is shorter.
void CopyKeyPart(std::string_view text, uint8_t* destination) {
    for (size_t i = 0; i < kKeyPartLength; ++i) {
        destination[i] = static_cast<uint8_t>(i < text.size() ? text[i] : '0');
    }
}

// The setting's prefix, then the device's identifier: the same device always gets the same key,
// and no two devices are likely to share one.
DesKeyBytes BuildKeyBytes() {
    const std::string prefix = engine::Settings::Get("prefs_key_prefix", "TSRA");
    if (prefix.size() != kKeyPartLength) {
        engine::Log::Warning("PlayerPrefs: the setting prefs_key_prefix should have 4 characters");
    }
    DesKeyBytes key{};
    CopyKeyPart(prefix, key.data());
    CopyKeyPart(engine::Platform().DeviceUniqueIdentifier(), key.data() + kKeyPartLength);
    return key;
}

// One trailing line feed, and then one carriage return before it, are not part of the text.
void DropTrailingLineBreak(std::string& text) {
    if (text.ends_with('\n')) {
        text.pop_back();
        if (text.ends_with('\r')) {
            text.pop_back();
        }
    }
}

}  // namespace

void PlayerPrefs::EnsureLoaded() {
    if (!loaded) {
        Load();
    }
}

void PlayerPrefs::Load() {
    playerPrefsHashtable.clear();
    hashTableChanged = false;
    const std::string folder = engine::Platform().PersistentDataPath();
    fileName = folder + "/PlayerPrefs.txt";
    secureFileName = folder + "/AdvancedPlayerPrefs.txt";
    bytes = BuildKeyBytes();
    securityModeEnabled = false;

    // The secure file wins over the plain one; an unreadable secure file is moved aside and the
    // plain file, when there is one, is the best copy left.
    std::optional<std::string> serializedInput = ReadSecureFile();
    wasEncrypted = serializedInput.has_value();
    if (!serializedInput) {
        serializedInput = ReadPlainFile();
    }
    if (serializedInput) {
        DropTrailingLineBreak(*serializedInput);
        playerPrefsHashtable = Deserialize(*serializedInput);
    }
    loaded = true;
}

std::optional<std::string> PlayerPrefs::ReadSecureFile() {
    if (!PrefsFile::Exists(secureFileName)) {
        return std::nullopt;
    }
    const auto cryptedString = PrefsFile::ReadWhole(secureFileName);
    if (!cryptedString) {
        MoveAside(secureFileName, "cannot be read");
        return std::nullopt;
    }
    auto text = DesCipher(bytes).Decrypt(*cryptedString);
    if (!text) {
        MoveAside(secureFileName, "is not Base64 or does not decrypt with this device's key");
    }
    return text;
}

std::optional<std::string> PlayerPrefs::ReadPlainFile() {
    if (!PrefsFile::Exists(fileName)) {
        return std::nullopt;
    }
    auto text = PrefsFile::ReadWhole(fileName);
    if (!text) {
        MoveAside(fileName, "cannot be read");
    }
    return text;
}

// Keeps an unreadable file out of the way of the next flush, for someone to look at.
void PlayerPrefs::MoveAside(const std::string& path, const std::string& problem) {
    const std::string aside = path + ".damaged";
    if (auto failure = PrefsFile::Rename(path, aside)) {
        engine::Log::Error("PlayerPrefs: " + path + " " + problem + "; moving it to " + aside +
                           " failed: " + *failure);
    } else {
        engine::Log::Error("PlayerPrefs: " + path + " " + problem + "; moved to " + aside +
                           ", its entries are not loaded");
    }
}

const PrefsValue* PlayerPrefs::Find(const std::string& key) {
    EnsureLoaded();
    const auto found = playerPrefsHashtable.find(key);
    return found != playerPrefsHashtable.end() && found->second ? &*found->second : nullptr;
}

template <typename T>
T PlayerPrefs::GetTyped(const std::string& key) {
    const PrefsValue* value = Find(key);
    if (!value) {
        return T{};
    }
    if (const T* typed = std::get_if<T>(value)) {
        return *typed;
    }
    throw InvalidCastException("PlayerPrefs: \"" + key + "\" holds a " +
                               std::string(TypeName(*value)) + ", not a " +
                               std::string(TypeName(PrefsValue(std::in_place_type<T>))));
}

template <typename T>
T PlayerPrefs::GetTyped(const std::string& key, T defaultValue) {
    if (!Find(key)) {
        SetValue(key, PrefsValue(std::in_place_type<T>, defaultValue));
        return defaultValue;
    }
    return GetTyped<T>(key);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return playerPrefsHashtable.contains(key);
}

void PlayerPrefs::SetValue(const std::string& key, const PrefsValue& value) {
    EnsureLoaded();
    playerPrefsHashtable[key] = value;
    hashTableChanged = true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, PrefsValue(std::in_place_type<std::string>, value));
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    SetValue(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    SetValue(key, value);
}
void PlayerPrefs::SetBool(const std::string& key, bool value) {
    SetValue(key, value);
}
void PlayerPrefs::SetLong(const std::string& key, int64_t value) {
    SetValue(key, value);
}
void PlayerPrefs::SetDouble(const std::string& key, double value) {
    SetValue(key, value);
}

std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
    const PrefsValue* value = Find(key);
    return value ? std::optional(TextForm(*value)) : std::nullopt;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (const PrefsValue* value = Find(key)) {
        return TextForm(*value);
    }
    SetString(key, defaultValue);
    return defaultValue;
}

int32_t PlayerPrefs::GetInt(const std::string& key) {
    return GetTyped<int32_t>(key);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return GetTyped(key, defaultValue);
}
int64_t PlayerPrefs::GetLong(const std::string& key) {
    return GetTyped<int64_t>(key);
}
int64_t PlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    return GetTyped(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key) {
    return GetTyped<float>(key);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped(key, defaultValue);
}
bool PlayerPrefs::GetBool(const std::string& key) {
    return GetTyped<bool>(key);
}
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return GetTyped(key, defaultValue);
}
double PlayerPrefs::GetDouble(const std::string& key) {
    return GetTyped<double>(key);
}
double PlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    return GetTyped(key, defaultValue);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    playerPrefsHashtable.erase(key);
    hashTableChanged = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    playerPrefsHashtable.clear();
    hashTableChanged = true;
}

bool PlayerPrefs::Flush() {
    EnsureLoaded();
    if (!hashTableChanged) {
        return true;
    }
    const std::string serializedOutput = Serialize(playerPrefsHashtable);
    const std::string& target = securityModeEnabled ? secureFileName : fileName;
    const std::string& other = securityModeEnabled ? fileName : secureFileName;
    const std::string data =
        securityModeEnabled ? DesCipher(bytes).Encrypt(serializedOutput) : serializedOutput;

    if (auto error = PrefsFile::ReplaceWhole(target, data)) {
        engine::Log::Warning(error->opening
                                 ? "PlayerPrefs::Flush() opening file for writing failed: " + target
                                 : "PlayerPrefs::Flush() writing file failed: " + target + ": " +
                                       error->message);
        return false;
    }
    // Only now that the new file is safely in place may the other one go.
    if (auto failure = PrefsFile::Remove(other)) {
        engine::Log::Warning("PlayerPrefs::Flush() deleting file failed: " + other + ": " +
                             *failure);
        return false;
    }
    hashTableChanged = false;
    return true;
}

void PlayerPrefs::EnableEncryption(bool enabled) {
    EnsureLoaded();
    securityModeEnabled = enabled;
}

bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
    EnsureLoaded();
    return wasEncrypted;
}

std::vector<PrefsEntry> PlayerPrefs::Entries() {
    EnsureLoaded();
    std::vector<PrefsEntry> entries;
    for (const auto& [key, value] : playerPrefsHashtable) {
        if (value) {
            entries.push_back({key, std::string(TypeName(*value)), TextForm(*value)});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return entries;
}

void PlayerPrefs::Unload() {
    loaded = false;
    playerPrefsHashtable.clear();
}

}  // namespace Utilities
