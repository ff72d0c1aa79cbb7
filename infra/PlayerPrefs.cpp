#include "infra/PlayerPrefs.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/storage/DurableFile.h"

namespace Utilities {

bool PlayerPrefs::loaded = false;
PrefsTable PlayerPrefs::playerPrefsHashtable;
bool PlayerPrefs::hashTableChanged = false;
std::string PlayerPrefs::fileName;
std::string PlayerPrefs::secureFileName;
DesKeyBytes PlayerPrefs::bytes{};
bool PlayerPrefs::wasEncrypted = false;
bool PlayerPrefs::securityModeEnabled = false;
std::vector<std::string> PlayerPrefs::keepBeforeWriting;
std::optional<std::string> PlayerPrefs::writeFailure;

namespace {

namespace DurableFile = engine::DurableFile;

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
    // A wrong length only warns, since CopyKeyPart cuts or pads it: "AB" acts as "AB00". Another
    // prefix gives another key, and a secure file written under the old one is then normally
    // reported as damaged.
    if (prefix.size() != kKeyPartLength) {
        engine::Log::Warning("PlayerPrefs: the setting prefs_key_prefix should have 4 characters");
    }
    DesKeyBytes key{};
    CopyKeyPart(prefix, key.data());
    CopyKeyPart(engine::Platform().DeviceUniqueIdentifier(), key.data() + kKeyPartLength);
    return key;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An editor may put a UTF-8 byte-order mark before the text; it is not part of the first key.
bool DropByteOrderMark(std::string& text) {
    if (!text.starts_with(kByteOrderMark)) {
        return false;
    }
    text.erase(0, kByteOrderMark.size());
    return true;
}

// One trailing line feed, and then one carriage return before it, are not part of the text.
void DropTrailingLineBreak(std::string& text) {
    // "a\r\n" becomes "a" and "a\n\n" becomes "a\n", while "a\r" stays as it is.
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
    keepBeforeWriting.clear();

    // The secure file wins over the plain one; when the secure file is unreadable the plain file,
    // if there is one, is the best copy left.
    std::optional<std::string> serializedInput = ReadSecureFile();
    wasEncrypted = serializedInput.has_value();
    if (!serializedInput) {
        serializedInput = ReadPlainFile();
    }
    if (serializedInput) {
        if (DropByteOrderMark(*serializedInput)) {
            engine::Log::Info("PlayerPrefs: " + (wasEncrypted ? secureFileName : fileName) +
                              " starts with a UTF-8 byte-order mark; read without it");
        }
        DropTrailingLineBreak(*serializedInput);
        bool lostSomething = false;
        playerPrefsHashtable = Deserialize(*serializedInput, &lostSomething);
        if (lostSomething) {
            KeepBeforeWriting(wasEncrypted ? secureFileName : fileName,
                              "holds entries that cannot be loaded");
        }
    }
    loaded = true;
}

std::optional<std::string> PlayerPrefs::ReadSecureFile() {
    if (!DurableFile::Exists(secureFileName)) {
        return std::nullopt;
    }
    const auto cryptedString = DurableFile::ReadWhole(secureFileName);
    if (!cryptedString) {
        KeepBeforeWriting(secureFileName, "cannot be read");
        return std::nullopt;
    }
    // Empty content decrypts to empty text, not nullopt, so it counts as loaded and the plain file
    // is not consulted.
    auto text = DesCipher(bytes).Decrypt(*cryptedString);
    if (!text) {
        KeepBeforeWriting(secureFileName,
                          "is not Base64 or does not decrypt with this device's key");
    }
    return text;
}

std::optional<std::string> PlayerPrefs::ReadPlainFile() {
    if (!DurableFile::Exists(fileName)) {
        return std::nullopt;
    }
    auto text = DurableFile::ReadWhole(fileName);
    // The caller gets nullopt for a missing file as well, but only an unreadable one is noted as
    // damaged.
    if (!text) {
        KeepBeforeWriting(fileName, "cannot be read");
    }
    return text;
}

// Loading only notes the damage, so that reading the store never changes a file.
void PlayerPrefs::KeepBeforeWriting(const std::string& path, const std::string& problem) {
    engine::Log::Error("PlayerPrefs: " + path + " " + problem +
                       "; it is kept as it is under a \".damaged\" name before the next write");
    engine::PlayerNotices::Post(DAMAGED_FILE_NOTICE);
    keepBeforeWriting.push_back(path);
}

// A copy under a new numbered name, for someone to look at; a file that cannot even be read
// is moved out of the way instead.
std::optional<std::string> PlayerPrefs::KeepDamagedFiles() {
    while (!keepBeforeWriting.empty()) {
        const std::string& path = keepBeforeWriting.back();
        auto kept = DurableFile::CopyAside(path);
        if (kept.newPath.empty()) {
            kept = DurableFile::SetAside(path);
        }
        if (kept.newPath.empty() && DurableFile::Exists(path)) {
            return "PlayerPrefs: keeping " + path + " failed: " + kept.failure +
                   "; not writing over it";
        }
        if (!kept.newPath.empty()) {
            engine::Log::Warning("PlayerPrefs: " + path + " kept as " + kept.newPath);
        }
        keepBeforeWriting.pop_back();
    }
    return std::nullopt;
}

// An entry can exist without a value: the result is then null, although HasKey says true. The
// pointer leads into the table, so use it before the entry is changed or removed.
const PrefsValue* PlayerPrefs::Find(const std::string& key) {
    EnsureLoaded();
    const auto found = playerPrefsHashtable.find(key);
    return found != playerPrefsHashtable.end() && found->second ? &*found->second : nullptr;
}

// A missing key gives the type's zero value and stores nothing. The stored type must match
// exactly: a long 5 read with GetInt throws, although the number would fit.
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

// A value of another type (edited by hand, or left by another version) must not stop the game:
// the caller gets its default, and the stored value stays for whoever put it there.
template <typename T>
T PlayerPrefs::GetTyped(const std::string& key, T defaultValue) {
    const PrefsValue* value = Find(key);
    if (!value) {
        // Storing the default marks the table as changed, so merely reading a missing key can make
        // the next Flush write.
        SetValue(key, PrefsValue(std::in_place_type<T>, defaultValue));
        return defaultValue;
    }
    if (const T* typed = std::get_if<T>(value)) {
        return *typed;
    }
    // Each T has its own set, so a key is reported once for each type wrongly asked of it; Unload
    // does not reset this.
    static std::set<std::string> reported;
    if (reported.insert(key).second) {
        engine::Log::Warning("PlayerPrefs: \"" + key + "\" holds a " +
                             std::string(TypeName(*value)) + ", not a " +
                             std::string(TypeName(PrefsValue(std::in_place_type<T>))) +
                             "; using the default and leaving the stored value as it is");
    }
    return defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return playerPrefsHashtable.contains(key);
}

void PlayerPrefs::SetValue(const std::string& key, const PrefsValue& value) {
    // Must come before the assignment: a later first load would clear the table and lose the new
    // value.
    EnsureLoaded();
    playerPrefsHashtable[key] = value;
    hashTableChanged = true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, PrefsValue(std::in_place_type<std::string>, value));
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    // The argument's type selects the stored type, so SetInt and SetLong of the same number leave
    // different entries for the typed getters.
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

// Any stored type is returned in its text form, so unlike the other getters this one has no type
// mismatch. A missing key gives nullopt and stores nothing.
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
    // Without this, the load inside Flush would bring the old values back and reset the change
    // flag, and nothing would be deleted.
    EnsureLoaded();
    playerPrefsHashtable.clear();
    hashTableChanged = true;
}

bool PlayerPrefs::Flush() {
    EnsureLoaded();
    if (!hashTableChanged) {
        return true;
    }
    std::optional<std::string> failure = Write();
    NoteWriteState(failure);
    if (failure) {
        return false;
    }
    hashTableChanged = false;
    return true;
}

std::optional<std::string> PlayerPrefs::Write() {
    if (std::optional<std::string> failure = KeepDamagedFiles()) {
        return failure;
    }
    std::string serializedOutput = Serialize(playerPrefsHashtable);
    // A first key that itself begins with the mark would lose it to the reader: one more mark
    // in front is the one the reader drops.
    if (serializedOutput.starts_with(kByteOrderMark)) {
        serializedOutput.insert(0, kByteOrderMark);
    }
    const std::string& target = securityModeEnabled ? secureFileName : fileName;
    const std::string& other = securityModeEnabled ? fileName : secureFileName;
    const std::string data =
        securityModeEnabled ? DesCipher(bytes).Encrypt(serializedOutput) : serializedOutput;

    if (auto error = DurableFile::ReplaceWhole(target, data)) {
        return (error->opening ? "PlayerPrefs::Flush() opening file for writing failed: "
                               : "PlayerPrefs::Flush() writing file failed: ") +
               target + ": " + error->message;
    }
    // Only now that the new file is safely in place may the other one go.
    if (auto failure = DurableFile::Remove(other)) {
        return "PlayerPrefs::Flush() deleting file failed: " + other + ": " + *failure;
    }
    return std::nullopt;
}

// Callers flush after every change, so a folder that cannot be written would fail every few
// seconds: the log and the player hear of it when it starts and when it ends, not each time.
void PlayerPrefs::NoteWriteState(const std::optional<std::string>& failure) {
    if (failure == writeFailure) {
        return;
    }
    if (failure) {
        engine::Log::Warning(*failure + "; progress is not being saved");
        if (!writeFailure) {
            engine::PlayerNotices::Post(NOT_SAVING_NOTICE);
        }
    } else {
        engine::Log::Info("PlayerPrefs: writing works again; progress is being saved");
        engine::PlayerNotices::Post(SAVING_AGAIN_NOTICE);
    }
    writeFailure = failure;
}

void PlayerPrefs::EnableEncryption(bool enabled) {
    // Load resets the mode, so loading after the assignment would undo it.
    EnsureLoaded();
    // Switching is not a change in itself: the file takes the other form at the next Flush that
    // has something to write.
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
    // Sorting by key makes the result independent of the table's own order.
    std::sort(entries.begin(), entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return entries;
}

void PlayerPrefs::Unload() {
    loaded = false;
    playerPrefsHashtable.clear();
    writeFailure.reset();
}

}  // namespace Utilities
