#pragma once
// The preferences store from the command line, for players and support:
//   dump                  every entry as key<TAB>type name<TAB>value, sorted by key
//   get KEY               the value's text form
//   set KEY TYPE VALUE    store VALUE as TYPE ("System.String", "System.Int32", ...), flush
//   delete KEY            remove KEY, flush
// In dump's output and in KEY and VALUE, "\n", "\t" and "\\" stand for a line break, a tab and
// a backslash. Read commands never change a file.
// Options, anywhere among the words: --secure (flushes write the secure file), --data-dir DIR,
// --device-id ID (as for the game; without it, "device_id" of the data folder's settings.json).
// Exit codes: 0 done; 2 bad usage, unknown key or type, malformed value (nothing changed); 1 the
// file could not be written.

#include <ostream>
#include <string>
#include <vector>

namespace Utilities {

// `args` are the words after "prefs". Installs its own platform for the run and restores the
// previous one; the store is unloaded before and after.
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Utilities
