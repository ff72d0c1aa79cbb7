/*
 * Passes the words and both streams to the preferences tool and returns its exit code.
 */
#include "app/PrefsCommand.h"

#include "infra/PrefsTool.h"

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return Utilities::RunPrefsTool(args, out, err);
}
