#pragma once
// `tessera prefs ...`: reads and edits the preferences store from the command line.
// See infra/PrefsTool.h for the commands, options and exit codes.

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "prefs"; returns the process exit code.
int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
