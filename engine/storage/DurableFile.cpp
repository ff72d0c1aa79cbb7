/*
 * Builds file replacement and the keeping of damaged files from a few POSIX steps whose order
 * carries the guarantee: write, sync, close, rename, then sync the folder. Failures come back as
 * the system's text, read from errno before a cleanup call can change it. Each successful change
 * ends in the change hook, either directly or through SyncFolderOf.
 */
#include "engine/storage/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine::DurableFile {

namespace {

// A local static is built on first use, so the hook can be set or called even while other globals
// are still being initialized.
std::function<void()>& ChangeHook() {
    static std::function<void()> hook;
    return hook;
}

void NotifyChanged() {
    if (ChangeHook()) {
        ChangeHook()();
    }
}

std::string SystemReason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write() may take only part of the data: if 4096 of 10000 bytes go out, the loop comes
        // round with the remaining 5904.
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, otherwise a descriptor that takes nothing would loop
        // forever.
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes, syncs to disk and closes; the reason of the first failure.
std::optional<std::string> WriteDurably(int fd, std::string_view data) {
    std::optional<std::string> failure;
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) {
        failure = SystemReason();
    }
    // The descriptor is closed even after a failed write or sync, but the earlier reason is kept
    // because it is the cause.
    if (::close(fd) != 0 && !failure) {
        failure = SystemReason();
    }
    return failure;
}

// Makes a rename in the folder durable. Best effort: some file systems cannot sync a folder,
// and the rename itself has already happened.
void SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.json" has an empty parent path, which stands for the current
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // Runs even when the folder could not be opened, since the change itself has been made.
    NotifyChanged();
}

std::string AsideName(const std::string& path, int number) {
    // Number 1 gives "x.damaged" and number 2 gives "x.damaged.2".
    return path + ".damaged" + (number == 1 ? "" : "." + std::to_string(number));
}

constexpr int kMostAsideCopies = 1000;

}  // namespace

bool Exists(const std::string& path) {
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 64 * 1024> buffer;
    ssize_t count;
    // read() returns 0 at the end of the file, so an empty file gives an empty string and not
    // nullopt.
    while ((count = ::read(fd, buffer.data(), buffer.size())) != 0) {
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer.data(), static_cast<size_t>(count));
    }
    ::close(fd);
    return text;
}

std::optional<WriteError> ReplaceWhole(const std::string& path, std::string_view data) {
    std::string temporary = path + ".tmp-XXXXXX";
    // mkstemp writes the unique name over the X's in place, so the string must be modifiable and
    // is used afterwards for the rename or the cleanup.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return WriteError{true, SystemReason()};
    }
    std::optional<std::string> failure = WriteDurably(fd, data);
    // The rename waits until the data is on disk; done earlier, a power cut could leave the
    // target's name on incomplete content.
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = SystemReason();
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return WriteError{false, *failure};
    }
    SyncFolderOf(path);
    return std::nullopt;
}

std::optional<std::string> Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        NotifyChanged();
        return std::nullopt;
    }
    if (errno == ENOENT) {
        return std::nullopt;
    }
    return SystemReason();
}

std::optional<std::string> Rename(const std::string& path, const std::string& newPath) {
    if (::rename(path.c_str(), newPath.c_str()) == 0) {
        NotifyChanged();
        return std::nullopt;
    }
    return SystemReason();
}

SetAsideResult SetAside(const std::string& path) {
    for (int number = 1; number <= kMostAsideCopies; ++number) {
        const std::string aside = AsideName(path, number);
        // link() refuses to replace an existing name, so an earlier copy is never lost.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // Between link() and unlink() both names lead to the same file, so a kill here loses
            // nothing. If the old name cannot be removed, the new one is taken back.
            if (::unlink(path.c_str()) != 0) {
                const std::string failure = SystemReason();
                ::unlink(aside.c_str());
                return {"", failure};
            }
            SyncFolderOf(path);
            return {aside, ""};
        }
        if (errno == EPERM || errno == ENOSYS || errno == EMLINK) {
            // No hard links on this file system (the browser's): one thread, so a name found
            // free is still free when the rename lands.
            if (Exists(aside)) {
                continue;
            }
            if (::rename(path.c_str(), aside.c_str()) != 0) {
                return {"", SystemReason()};
            }
            SyncFolderOf(path);
            return {aside, ""};
        }
        // EEXIST means this number is taken and the next is tried; another error would not go away
        // with a different number.
        if (errno != EEXIST) {
            return {"", SystemReason()};
        }
    }
    return {"", "too many damaged copies"};
}

SetAsideResult CopyAside(const std::string& path) {
    const auto data = ReadWhole(path);
    if (!data) {
        return {"", SystemReason()};
    }
    for (int number = 1; number <= kMostAsideCopies; ++number) {
        const std::string aside = AsideName(path, number);
        // O_EXCL refuses an existing name, so an earlier copy is never lost.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return {"", SystemReason()};
        }
        // A partly written copy is deleted, so it neither passes for a full one nor uses up a
        // number.
        if (auto failure = WriteDurably(fd, *data)) {
            ::unlink(aside.c_str());
            return {"", *failure};
        }
        // The copy's name only adds a suffix to the path, so both share the folder synced here.
        SyncFolderOf(path);
        return {aside, ""};
    }
    return {"", "too many damaged copies"};
}

void SetChangeHook(std::function<void()> hook) {
    ChangeHook() = std::move(hook);
}

}  // namespace engine::DurableFile
