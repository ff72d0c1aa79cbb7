#pragma once
// PlayerPrefs: the game's persistent typed key-value store. One process-wide table, loaded on
// first use from "/PlayerPrefs.txt" in the persistent data folder (or from the DES-enciphered
// "/AdvancedPlayerPrefs.txt" when that exists), written back only by Flush. Callers flush
// right after each change; a change nobody flushes is lost when the process ends.
//
// Values are text, 32/64-bit integers, booleans and 32/64-bit floats; a value's type is the type
// of the setter that stored it last. Typed getters never convert: without a default, a value of
// another type raises InvalidCastException; with a default, it gives the default (logged once a
// key) and stays stored. GetString alone converts, by taking the text form.
//
// Damaged files never stop the store: unusable entries are skipped with a log line (a leading
// UTF-8 byte-order mark, which an editor may add, is read as nothing). Loading
// changes no file; the first flush after a damaged load first keeps the file as it was under a
// numbered ".damaged" name (a secure file that cannot be deciphered, a plain file with entries
// that were dropped), so the next write loses nothing for good.
// Main thread only.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "infra/DesCipher.h"
#include "infra/PrefsCodec.h"
#include "infra/PrefsValue.h"

namespace Utilities {

class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PrefsEntry {
    std::string key;
    std::string typeName;  // "System.Int32", ...
    std::string value;     // text form
};

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static bool HasKey(const std::string& key);

    // Add or replace the value and its type; mark the table changed.
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static void SetLong(const std::string& key, int64_t value);
    static void SetDouble(const std::string& key, double value);
    static void SetValue(const std::string& key, const PrefsValue& value);

    // Getters without a default: a missing key gives nullopt / 0 / false / 0.0 and changes
    // nothing. Getters with a default: a missing key gets the default stored (table changed); a
    // value of another type gives the default and is left as it is.
    // A key loaded without a value (unsupported type in the file) counts as missing.
    static std::optional<std::string> GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int32_t GetInt(const std::string& key);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static int64_t GetLong(const std::string& key);
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static float GetFloat(const std::string& key);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue);
    static double GetDouble(const std::string& key);
    static double GetDouble(const std::string& key, double defaultValue);

    // Marks the table changed even when the key is missing.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // When anything changed since the last load or flush: writes the whole table to the plain
    // file (or the secure file in secure mode), atomically, then deletes the other file. Without
    // a change, touches no file. False when writing failed; the table then stays marked changed
    // and the next flush tries again. The first failure is logged with the system's reason and
    // told to the player (engine::PlayerNotices); later ones only when the reason changes, and
    // the first success after them is logged and told too.
    static bool Flush();

    // What the player is told (engine::PlayerNotices) when the file read was damaged, and when
    // writing fails and works again.
    static inline const std::string DAMAGED_FILE_NOTICE = "Damaged saved data was kept aside";
    static inline const std::string NOT_SAVING_NOTICE = "Progress is not being saved";
    static inline const std::string SAVING_AGAIN_NOTICE = "Progress is being saved again";

    // Secure mode: later flushes write the secure file. Writes nothing by itself.
    static void EnableEncryption(bool enabled);
    static bool WasReadPlayerPrefsFileEncrypted();

    // Every key that holds a value, sorted by key.
    static std::vector<PrefsEntry> Entries();

    // Forgets the in-memory table, the secure mode and a failure of the last flush; the next
    // access loads the file again (with the persistent data folder and device identifier of
    // that moment). Unflushed changes are lost.
    static void Unload();

private:
    static void EnsureLoaded();
    static void Load();
    static std::optional<std::string> ReadSecureFile();
    static std::optional<std::string> ReadPlainFile();
    static void KeepBeforeWriting(const std::string& path, const std::string& problem);
    // Each returns what went wrong, for the log, or nullopt.
    static std::optional<std::string> KeepDamagedFiles();
    static std::optional<std::string> Write();
    static void NoteWriteState(const std::optional<std::string>& failure);
    static const PrefsValue* Find(const std::string& key);
    template <typename T>
    static T GetTyped(const std::string& key);
    template <typename T>
    static T GetTyped(const std::string& key, T defaultValue);

    static bool loaded;
    static PrefsTable playerPrefsHashtable;
    static bool hashTableChanged;
    static std::string fileName;
    static std::string secureFileName;
    static DesKeyBytes bytes;
    static bool wasEncrypted;
    static bool securityModeEnabled;
    static std::vector<std::string> keepBeforeWriting;  // damaged files to keep at the next flush
    static std::optional<std::string> writeFailure;     // the last flush's failure, if it failed
};

}  // namespace Utilities
