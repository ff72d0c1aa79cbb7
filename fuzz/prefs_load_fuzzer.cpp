// Loads arbitrary bytes as a preferences file. The store must come up, keep working, and write
// back a file that loads to the same entries (32/64-bit floats: the same type, since their text
// form keeps only 7/15 significant digits).
//
// The first byte chooses how the rest reaches the store: 0 as the plain file, 1 as the secure
// file as it is, 2 as the secure file's deciphered text (enciphered with the store's key here).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "fuzz/FuzzSupport.h"
#include "infra/DesCipher.h"
#include "infra/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Utilities::PlayerPrefs;
using Utilities::PrefsEntry;

struct Store {
    Store() : folder(fuzz::MakeMemoryFolder("tessera-prefs-fuzz")), platform(Config(folder)) {
        engine::Log::SetSink([](const engine::LogLine&) {});
        engine::SetPlatform(&platform);
    }
    ~Store() { fs::remove_all(folder); }

    static engine::DesktopPlatformConfig Config(const std::string& folder) {
        engine::DesktopPlatformConfig config;
        config.dataDir = folder;
        config.deviceId = "fuzz";
        return config;
    }

    void Present(int mode, const std::string& content) const {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string plain = folder + "/PlayerPrefs.txt";
        const std::string secure = folder + "/AdvancedPlayerPrefs.txt";
        switch (mode) {
            case 0:
                std::ofstream(plain, std::ios::binary) << content;
                break;
            case 1:
                std::ofstream(secure, std::ios::binary) << content;
                break;
            default:
                std::ofstream(secure, std::ios::binary)
                    << Utilities::DesCipher({'T', 'S', 'R', 'A', 'f', 'u', 'z', 'z'})
                           .Encrypt(content);
                break;
        }
    }

    std::string folder;
    engine::DesktopPlatform platform;
};

bool IsFloating(const std::string& typeName) {
    return typeName == "System.Single" || typeName == "System.Double";
}

bool SameEntries(const std::vector<PrefsEntry>& a, const std::vector<PrefsEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].typeName != b[i].typeName ||
            (!IsFloating(a[i].typeName) && a[i].value != b[i].value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store store;
    if (size == 0) {
        return 0;
    }
    store.Present(data[0] % 3, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    PlayerPrefs::Unload();
    const std::vector<PrefsEntry> loaded = PlayerPrefs::Entries();
    // Deleting a key the file does not hold changes nothing but marks the table changed.
    std::string absent = "\x01";
    while (PlayerPrefs::HasKey(absent)) {
        absent += '\x01';
    }
    PlayerPrefs::DeleteKey(absent);
    if (!PlayerPrefs::Flush()) {
        std::abort();
    }
    PlayerPrefs::Unload();
    if (!SameEntries(loaded, PlayerPrefs::Entries())) {
        std::abort();
    }
    return 0;
}
