#pragma once
// File operations for stored data. Replacing a file is atomic and durable: the new text goes to
// a uniquely named temporary file in the same folder, is synced to disk and renamed over the
// target, and the folder is synced, so a process killed at any moment leaves either the old
// file or the new one. Every store of the game writes through here.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::DurableFile {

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

// Moves a damaged file out of the way of the next write, for someone to look at: to
// "<path>.damaged", or "<path>.damaged.2", ".3", ... when earlier ones exist, so a file set
// aside never replaces one set aside before. The new name, or the system's reason on failure
// (the file then stays where it is).
struct SetAsideResult {
    std::string newPath;  // empty on failure
    std::string failure;
};
SetAsideResult SetAside(const std::string& path);

// Keeps a copy of the file under the next free numbered ".damaged" name (as SetAside picks it)
// and leaves the file in place.
SetAsideResult CopyAside(const std::string& path);

// Called after each change made here (a file replaced, removed, renamed or set aside), on the
// thread that made it. Where the data folder lives in memory until it is copied to lasting
// storage (the browser's IndexedDB), the hook starts that copy; empty removes it.
void SetChangeHook(std::function<void()> hook);

}  // namespace engine::DurableFile
