// Tessera: command line, settings, backend choice, the frame loop.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PrefsCommand.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

int RunCommand(int argc, char** argv) {
    const ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.commandLine) {
        std::cerr << "tessera: " << parsed.error << " (tessera --help lists the options)\n";
        return 2;
    }
    const CommandLine& line = *parsed.commandLine;
    engine::Log::SetVerbose(line.options.verbose);
    switch (line.action) {
        case CommandLine::Action::Help:
            std::cout << UsageText();
            return 0;
        case CommandLine::Action::Prefs:
            // The store's key prefix is a deployment setting.
            engine::Settings::LoadFile(AssetsFolder(line.options) + "/settings.json");
            return RunPrefsCommand(line.prefsArgs, std::cout, std::cerr);
        case CommandLine::Action::ResetAdId:
            return ResetAdvertisingId(line.options);
        case CommandLine::Action::Play:
            break;
    }
    return RunGame(line.options);
}

}  // namespace

int main(int argc, char** argv) {
    const int exitCode = RunCommand(argc, argv);
#ifdef __EMSCRIPTEN__
    // A page's main() returns with the game still running in it; a refused start ends the
    // module instead, so the page learns the status (Module.onExit) and shows why.
    if (exitCode != 0) {
        emscripten_force_exit(exitCode);
    }
#endif
    return exitCode;
}
