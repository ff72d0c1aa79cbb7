#pragma once
// The command line of `tessera`: what to run and with which options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool offscreen = false;         // no window: software rendering, fixed 1/60 s steps
    std::optional<double> seconds;  // stop after this long (game time offscreen, real in a window)
    std::string screenshot;         // PNG of the last frame, written when the run ends
    std::string dataDir;            // empty: the XDG data and cache homes
    std::string deviceId;           // empty: setting "device_id", else /etc/machine-id
    std::string settingsFile;       // read after the defaults and the data folder's settings
    std::string assetsDir;          // empty: $TESSERA_ASSETS, else the build's assets folder
    std::optional<int> variant;     // 8, 9, 10 or 11: start in its play scene, not loading
    bool startInMenu = false;       // start in the menu scene, not loading
    int width = 720;                // the window's or offscreen image's size, pixels
    int height = 1280;
    bool sizeGiven = false;             // --size: the window's remembered size is not used
    std::optional<std::uint32_t> seed;  // the game's random numbers, for a repeatable run
    std::string script;                 // a replay of touches and keys (engine/input/InputScript.h)
    std::string dumpState;              // where to write the game's state when the run ends
    bool developerKeys = false;  // --dev: T, X, P and E work (board file, game over, tip, stamina)
    std::string deepLink;        // the deferred app link the desktop social stand-in delivers
    bool verbose = false;        // --verbose: the console shows every log line, traces too
};

struct CommandLine {
    enum class Action { Play, Help, Prefs, ResetAdId };
    Action action = Action::Play;
    GameOptions options;
    std::vector<std::string> prefsArgs;  // the words after "prefs"
};

struct ParsedCommandLine {
    std::optional<CommandLine> commandLine;
    std::string error;  // set when commandLine is not
};

// `args` without the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
// What --help prints.
const std::string& UsageText();
