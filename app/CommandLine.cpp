/*
 * Turns the program's words into a CommandLine or an error text; it prints nothing and runs
 * nothing itself. The first word may choose a subcommand; otherwise the words are read left to
 * right, plain flags directly and options with a value through a table of small functions that
 * check the value and store it in GameOptions. The first bad word ends the parse, and the caller
 * then gets the error without any options. The help text is kept beside the table and has to be
 * changed along with it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "board/Data.h"
#include "engine/input/InputScript.h"

namespace {

// The options' help; SCRIPT_KEYS stands for the key names a script may give.
constexpr const char* kUsage =
    "usage: tessera [options]\n"
    "       tessera prefs COMMAND   read and edit the preferences store (dump, get, set, delete)\n"
    "       tessera ad-id reset [--data-dir DIR]   give this installation a new advertising\n"
    "                               identifier\n"
    "\n"
    "options:\n"
    "  --offscreen           run without a window (software rendering, fixed 1/60 s steps);\n"
    "                        needs --seconds\n"
    "  --seconds N           stop after N seconds (game time offscreen, real time in a window)\n"
    "  --screenshot FILE     write the last frame to FILE as PNG when the run ends\n"
    "  --data-dir DIR        keep saved data in DIR instead of the XDG data and cache homes\n"
    "  --device-id ID        the device identifier to report\n"
    "  --settings FILE       read settings from FILE after assets/settings.json and the data\n"
    "                        folder's settings.json\n"
    "  --assets DIR          read assets from DIR (also $TESSERA_ASSETS)\n"
    "  --variant 8|9|10|11   start straight in that game (classic 8x8, timed, classic 10x10,\n"
    "                        bombs) instead of the loading screen\n"
    "  --menu                start in the menu instead of the loading screen\n"
    "  --size WxH            the window's (or offscreen image's) size in pixels; 720x1280,\n"
    "                        or in a window the size it had when the game last ended\n"
    "  --seed N              seed the game's random numbers, for a repeatable run\n"
    "  --script FILE         replay the touches and keys of FILE, a JSON list of\n"
    "                        {\"t\": s, \"phase\": \"down\"|\"move\"|\"up\", \"x\": wx, \"y\": "
    "wy}\n"
    "                        or {\"t\": s, \"key\": SCRIPT_KEYS}\n"
    "                        (back: the device's back key, f11: full screen, the others\n"
    "                        the --dev keys)\n"
    "                        or {\"t\": s, \"pause\": true|false} (the app put away, which\n"
    "                        saves the game and stops its clocks, and back)\n"
    "                        or {\"t\": s, \"screenshot\": \"FILE.png\"} (that moment's frame);\n"
    "                        t in seconds, x and y in world units\n"
    "  --dump-state FILE     write a JSON summary of the game to FILE when the run ends\n"
    "  --deep-link URI       a deferred app link for the social SDK to deliver (it is on when\n"
    "                        the setting social_app_id is set)\n"
    "  --dev                 developer keys: T writes the board to help_start_3.json in the\n"
    "                        data folder, X ends the game, P shows the item tip, E spends 25\n"
    "                        stamina (nothing in play spends it)\n"
    "  --verbose             show every log line on the console, the components' traces too\n"
    "                        (by default only problems and what a player should know; the\n"
    "                        log file tessera.log in the data folder always has every line)\n"
    "  --help                print this text\n";

// Limits for each side of --size, in pixels; they also keep the later casts to int in range.
constexpr long long kMinSide = 64;
constexpr long long kMaxSide = 8192;

// Accepts the text only if all of it is one decimal number. from_chars takes a leading minus but
// no plus or space, and the end check turns down "12px". Empty text and numbers too big for long
// long give nullopt, so callers have only their own range left to check.
std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Applies the option's value; returns an error text, empty when the value is good.
using ValueOption = std::function<std::string(GameOptions&, const std::string&)>;

// Built on the first call and kept, so the iterators ParseCommandLine gets from it stay valid. A
// new option with a value needs an entry here and a line in kUsage; the parse loop stays as it is.
const std::map<std::string, ValueOption>& ValueOptions() {
    static const std::map<std::string, ValueOption> options{
        {"--seconds",
         [](GameOptions& o, const std::string& v) -> std::string {
             char* end = nullptr;
             const double seconds = std::strtod(v.c_str(), &end);
             // strtod stops at the first character it can't use, so "5s" leaves end on the "s" and
             // is refused, while "1e2" is good and means 100. It also reads "inf" and "nan", which
             // isfinite turns down.
             if (v.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0) {
                 return "--seconds needs a positive number of seconds, not \"" + v + "\"";
             }
             o.seconds = seconds;
             return "";
         }},
        {"--script",
         [](GameOptions& o, const std::string& v) {
             // Stored as given, like the other file, folder and text options: no path is opened or
             // checked during the parse.
             o.script = v;
             return std::string();
         }},
        {"--dump-state",
         [](GameOptions& o, const std::string& v) {
             o.dumpState = v;
             return std::string();
         }},
        {"--screenshot",
         [](GameOptions& o, const std::string& v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--deep-link",
         [](GameOptions& o, const std::string& v) {
             o.deepLink = v;
             return std::string();
         }},
        {"--data-dir",
         [](GameOptions& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--device-id",
         [](GameOptions& o, const std::string& v) {
             o.deviceId = v;
             return std::string();
         }},
        {"--settings",
         [](GameOptions& o, const std::string& v) {
             o.settingsFile = v;
             return std::string();
         }},
        {"--assets",
         [](GameOptions& o, const std::string& v) {
             o.assetsDir = v;
             return std::string();
         }},
        {"--variant",
         [](GameOptions& o, const std::string& v) -> std::string {
             const auto id = WholeNumber(v);
             // Tested as a range, which relies on the variant ids being consecutive. The
             // comparison is made in long long, before the cast to int can cut anything off.
             if (!id || *id < Data::VARIANT_CLASSIC_8 || *id > Data::VARIANT_BOMBS) {
                 return "--variant is one of 8, 9, 10 and 11, not \"" + v + "\"";
             }
             o.variant = static_cast<int>(*id);
             return "";
         }},
        {"--size",
         [](GameOptions& o, const std::string& v) -> std::string {
             const std::size_t x = v.find('x');
             const auto w = WholeNumber(v.substr(0, x));
             // For "720x1280" the x is at 3, so the parts are "720" and "1280". Without an x, npos
             // + 1 would wrap to 0 and "720" would pass as both width and height, hence the test
             // for npos. A second x ends up in the height's text and fails there.
             const auto h = x == std::string::npos ? std::nullopt : WholeNumber(v.substr(x + 1));
             if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) {
                 return "--size is WIDTHxHEIGHT, each from 64 to 8192 pixels, not \"" + v + "\"";
             }
             // Tells a size asked for from the default one, even when both are 720x1280.
             o.sizeGiven = true;
             o.width = static_cast<int>(*w);
             o.height = static_cast<int>(*h);
             return "";
         }},
        {"--seed",
         [](GameOptions& o, const std::string& v) -> std::string {
             const auto seed = WholeNumber(v);
             // Parsed wider than the 32-bit seed, so that 4294967296 is refused here instead of
             // wrapping to 0 in the cast.
             if (!seed || *seed < 0 || *seed > 0xFFFFFFFFLL) {
                 return "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
             }
             o.seed = static_cast<std::uint32_t>(*seed);
             return "";
         }},
    };
    return options;
}

}  // namespace

const std::string& UsageText() {
    // Put together once, on the first call. Taking the key names from InputScript keeps the help
    // in step with what a script accepts; two names a and b come out as "a"|"b".
    static const std::string usage = [] {
        std::string keys;
        for (const std::string& name : engine::InputScript::KeyNames()) {
            keys += (keys.empty() ? "\"" : "|\"") + name + "\"";
        }
        std::string text = kUsage;
        const std::string placeholder = "SCRIPT_KEYS";
        // Replaces only the first occurrence, so kUsage must hold the placeholder exactly once; if
        // it were gone, find would give npos and replace would throw.
        return text.replace(text.find(placeholder), placeholder.size(), keys);
    }();
    return usage;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // A subcommand counts only as the first word; after an option, "prefs" is an unknown option.
    // Its own words are passed on unchecked.
    if (!args.empty() && args.front() == "prefs") {
        line.action = CommandLine::Action::Prefs;
        line.prefsArgs.assign(args.begin() + 1, args.end());
        return {line, ""};
    }
    if (!args.empty() && args.front() == "ad-id") {
        if (args.size() < 2 || args[1] != "reset") {
            return {std::nullopt, "ad-id knows one command: reset"};
        }
        // The words after "reset" are parsed as an ordinary command line, so --data-dir works here
        // as it does for the game. Only a plain Play result becomes ResetAdId: "ad-id reset
        // --help" still asks for help, and an error comes back unchanged.
        ParsedCommandLine rest = ParseCommandLine({args.begin() + 2, args.end()});
        if (rest.commandLine && rest.commandLine->action == CommandLine::Action::Play) {
            rest.commandLine->action = CommandLine::Action::ResetAdId;
        }
        return rest;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Ends the parse at once, so later words are not checked, but a bad word before it has
        // already returned its error.
        if (word == "--help" || word == "-h") {
            line.action = CommandLine::Action::Help;
            return {line, ""};
        }
        if (word == "--offscreen") {
            line.options.offscreen = true;
            continue;
        }
        if (word == "--menu") {
            line.options.startInMenu = true;
            continue;
        }
        if (word == "--dev") {
            line.options.developerKeys = true;
            continue;
        }
        if (word == "--verbose") {
            line.options.verbose = true;
            continue;
        }
        // The whole word must match, so "--seed=5" is unknown; the value has to be a word of its
        // own.
        const auto option = ValueOptions().find(word);
        if (option == ValueOptions().end()) {
            return {std::nullopt, "unknown option \"" + word + "\""};
        }
        if (i + 1 == args.size()) {
            return {std::nullopt, word + " needs a value"};
        }
        // ++i steps over the value so that the loop doesn't read it as an option. The next word is
        // taken whatever it looks like: "--seconds -1" reaches that option's own check and gets
        // its message. An option given twice keeps the later value.
        if (std::string error = option->second(line.options, args[++i]); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    // Checked after the loop, so --seconds may stand before or after --offscreen. Offscreen the
    // frame count is worked out from it, so there has to be a value.
    if (line.options.offscreen && !line.options.seconds) {
        return {std::nullopt, "--offscreen runs for a fixed time: give --seconds N"};
    }
    return {line, ""};
}
