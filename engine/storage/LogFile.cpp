/*
 * Appends formatted lines to an open stream while counting its bytes, and rotates before a line
 * that would pass the limit. A null file_ means logging to the file has stopped, and Append then
 * drops lines.
 */
#include "engine/storage/LogFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/storage/DurableFile.h"

namespace engine {

LogFile::LogFile(std::string path, std::size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
    Open("a");
    if (!file_) {
        Log::Warning("log: cannot write " + path_ + ": " + std::strerror(errno) +
                     "; the log stays on the console");
    }
}

LogFile::~LogFile() {
    if (file_) {
        std::fclose(file_);
    }
}

void LogFile::Open(const char* mode) {
    file_ = std::fopen(path_.c_str(), mode);
    if (!file_) {
        return;
    }
    // Counts what an existing file already holds, so the limit spans restarts.
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    size_ = size > 0 ? static_cast<std::size_t>(size) : 0;
}

// Rename returns a reason only on failure, which selects "w" and empties the file; after success
// "a" creates a new one.
void LogFile::Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    // Where the older lines cannot be moved aside they go, so the file stays bounded.
    Open(DurableFile::Rename(path_, rotatedPath()) ? "w" : "a");
}

void LogFile::Append(const LogLine& line) {
    if (!file_) {
        return;
    }
    const std::string text = FormatLogTime(line.time) + " " + FormatLogLine(line) + "\n";
    // With a limit of 100 and 90 bytes held, 10 more fit but 11 rotate. An empty file takes a line
    // of any length.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        Rotate();
        if (!file_) {
            return;
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) == text.size()) {
        size_ += text.size();
    }
    std::fflush(file_);
}

}  // namespace engine
