#include "infra/PrefsTool.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Settings.h"
#include "infra/PlayerPrefs.h"
#include "infra/Product.h"

namespace Utilities {

namespace {

constexpr int kDone = 0;
constexpr int kWriteFailed = 1;
// Also returned for a key that get or delete cannot find and for a value that does not fit its
// type, not just for a malformed command line.
constexpr int kBadUsage = 2;

constexpr std::string_view kUsage =
    "usage: tessera prefs [--secure] [--data-dir DIR] [--device-id ID] COMMAND\n"
    "  dump                 every entry as key, type name and value, sorted by key, one a line\n"
    "  get KEY              the value stored under KEY\n"
    "  set KEY TYPE VALUE   store VALUE under KEY; TYPE is System.String, System.Int32,\n"
    "                       System.Boolean, System.Single, System.Int64 or System.Double\n"
    "  delete KEY           remove KEY\n"
    "In dump's output and in KEY and VALUE, \\n is a line break, \\t a tab, \\\\ a backslash.\n";

// dump writes one entry a line with tab-separated fields, so line breaks, tabs and the escape
// character itself are written as escapes; the same escapes are read back in keys and values.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Reads from left to right, consuming a backslash together with the character after it. Two
// backslashes followed by n therefore give a backslash and an n, not a line break. A backslash at
// the end, or before any other character, makes the whole text unusable.
std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                plain += '\\';
                break;
            case 'n':
                plain += '\n';
                break;
            case 't':
                plain += '\t';
                break;
            default:
                return std::nullopt;
        }
    }
    return plain;
}

struct ToolOptions {
    bool secure = false;
    engine::DesktopPlatformConfig platform;
    // words[0] is the command name, words[1] the key where the command takes one.
    std::vector<std::string> words;  // the command and its arguments
};

std::ostream& Fail(std::ostream& err) {
    return err << "tessera prefs: ";
}

std::optional<ToolOptions> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    ToolOptions options;
    options.platform.folderName = Product::kDataFolder;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--secure") {
            options.secure = true;
        } else if (word == "--data-dir" || word == "--device-id") {
            if (i + 1 == args.size()) {
                Fail(err) << word << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            (word == "--data-dir" ? options.platform.dataDir : options.platform.deviceId) =
                args[++i];
        } else {
            options.words.push_back(word);
        }
    }
    return options;
}

int FlushStore(const ToolOptions& options, std::ostream& err) {
    // The mode comes from --secure alone, not from the file that was loaded. Changing an
    // enciphered store without the option therefore writes the plain file and deletes the secure
    // one; with the option, a plain store becomes a secure one.
    PlayerPrefs::EnableEncryption(options.secure);
    if (!PlayerPrefs::Flush()) {
        Fail(err) << "the preferences file could not be written (see the log)\n";
        return kWriteFailed;
    }
    return kDone;
}

// The key named on the command line, unescaped; nullopt (with the reason told) when unusable.
std::optional<std::string> KeyArgument(const ToolOptions& options, std::ostream& err) {
    // words[1] exists because RunPrefsTool has checked the argument count before running the
    // command.
    const auto key = Unescape(options.words[1]);
    if (!key) {
        Fail(err) << "the key \"" << options.words[1]
                  << "\" has a backslash that is not \\n, \\t or \\\\\n";
    } else if (key->empty()) {
        Fail(err) << "the key is empty\n";
        // An empty key is still a present optional, so it needs its own nullopt; after a bad
        // escape, key already is one.
        return std::nullopt;
    }
    return key;
}

int Dump(const ToolOptions&, std::ostream& out, std::ostream&) {
    for (const PrefsEntry& entry : PlayerPrefs::Entries()) {
        // The type name goes out as it is, since no supported name contains a tab or line break.
        out << Escape(entry.key) << '\t' << entry.typeName << '\t' << Escape(entry.value) << '\n';
    }
    return kDone;
}

int Get(const ToolOptions& options, std::ostream& out, std::ostream& err) {
    const auto key = KeyArgument(options, err);
    if (!key) {
        return kBadUsage;
    }
    // This getter takes the text form of a value of any type and stores nothing for a missing key,
    // so get needs no flush.
    const auto value = PlayerPrefs::GetString(*key);
    if (!value) {
        Fail(err) << "no value stored under \"" << options.words[1] << "\"\n";
        return kBadUsage;
    }
    // Written without escapes, unlike in dump: a value with a line break spans two lines.
    out << *value << '\n';
    return kDone;
}

int Set(const ToolOptions& options, std::ostream&, std::ostream& err) {
    const auto key = KeyArgument(options, err);
    if (!key) {
        return kBadUsage;
    }
    const std::string& typeName = options.words[2];
    const std::string& escapedText = options.words[3];
    // With unknown names ruled out here, an empty result from GetTypeValue below can only mean
    // that the text does not parse as that type.
    if (!IsSupportedTypeName(typeName)) {
        Fail(err) << "unknown type \"" << typeName << "\"\n" << kUsage;
        return kBadUsage;
    }
    const auto text = Unescape(escapedText);
    if (!text) {
        Fail(err) << "the value \"" << escapedText
                  << "\" has a backslash that is not \\n, \\t or \\\\\n";
        return kBadUsage;
    }
    const auto value = GetTypeValue(typeName, *text);
    if (!value) {
        Fail(err) << "\"" << escapedText << "\" is not a " << typeName << " value\n";
        return kBadUsage;
    }
    PlayerPrefs::SetValue(*key, *value);
    return FlushStore(options, err);
}

int Delete(const ToolOptions& options, std::ostream&, std::ostream& err) {
    const auto key = KeyArgument(options, err);
    if (!key) {
        return kBadUsage;
    }
    // DeleteKey marks the table changed even for a missing key, so without this test a mistyped
    // key would rewrite the file and report success.
    if (!PlayerPrefs::HasKey(*key)) {
        Fail(err) << "no key \"" << options.words[1] << "\"\n";
        return kBadUsage;
    }
    PlayerPrefs::DeleteKey(*key);
    return FlushStore(options, err);
}

struct Command {
    std::string_view name;
    size_t arguments;
    bool writes;  // false: it makes no folder either
    int (*run)(const ToolOptions& options, std::ostream& out, std::ostream& err);
};

constexpr std::array<Command, 4> kCommands = {{
    {"dump", 0, false, &Dump},
    {"get", 1, false, &Get},
    {"set", 3, true, &Set},
    {"delete", 1, true, &Delete},
}};

// The store reads the installed platform's folder and device identifier when it loads, so it is
// unloaded on both sides of the run; the previous platform comes back afterwards.
class InstalledPlatform {
public:
    explicit InstalledPlatform(engine::PlatformServices& platform)
        : previous_(engine::PlatformInstalled()) {
        PlayerPrefs::Unload();
        engine::SetPlatform(&platform);
    }
    ~InstalledPlatform() {
        PlayerPrefs::Unload();
        engine::SetPlatform(previous_);
    }
    InstalledPlatform(const InstalledPlatform&) = delete;
    InstalledPlatform& operator=(const InstalledPlatform&) = delete;

private:
    engine::PlatformServices* previous_;
};

}  // namespace

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto options = ParseOptions(args, err);
    if (!options) {
        return kBadUsage;
    }
    if (options->words.empty()) {
        err << kUsage;
        return kBadUsage;
    }
    const auto command = std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) {
        return c.name == options->words.front();
    });
    if (command == kCommands.end()) {
        Fail(err) << "unknown command \"" << options->words.front() << "\"\n" << kUsage;
        return kBadUsage;
    }
    if (options->words.size() != command->arguments + 1) {
        Fail(err) << command->name << " takes " << command->arguments << " argument(s)\n" << kUsage;
        return kBadUsage;
    }
    // As the game does: the data folder's settings may name the device, which keys the secure
    // file, so they are read before the platform that keeps the identifier is made.
    engine::DesktopPlatformConfig config = options->platform;
    engine::Settings::LoadFile(engine::DesktopPlatform::FoldersOf(config).data + "/settings.json");
    config.makeFolders = command->writes;
    engine::DesktopPlatform platform(config);
    InstalledPlatform installed(platform);
    return command->run(*options, out, err);
}

}  // namespace Utilities
