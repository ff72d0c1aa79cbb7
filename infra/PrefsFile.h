#pragma once
// File operations of the preferences store. Replacing a file is atomic and durable: the new
// text goes to a temporary file in the same folder, is synced to disk and renamed over the
// target, so a process killed at any moment leaves either the old file or the new one.

#include <optional>
#include <string>
#include <string_view>

namespace Utilities::PrefsFile {

bool Exists(const std::string& path);

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path);

struct WriteError {
    bool opening;         // the temporary file could not be created
    std::string message;  // the system's reason
};

// Replaces (or creates) the file with exactly `data`. On failure the target is untouched and
// no temporary file is left behind.
std::optional<WriteError> ReplaceWhole(const std::string& path, std::string_view data);

// Deletes the file; a missing file is no error. The system's reason on failure.
std::optional<std::string> Remove(const std::string& path);

// Renames the file to `newPath`, replacing any file there. The system's reason on failure.
std::optional<std::string> Rename(const std::string& path, const std::string& newPath);

}  // namespace Utilities::PrefsFile
