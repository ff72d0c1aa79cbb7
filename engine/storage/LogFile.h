#pragma once
// The log file of the data folder: each line as the console shows it, after the UTC time it was
// written (FormatLogTime). Each line is appended and flushed as it comes, so a crash
// keeps every line before it. Bounded: a line that would take the file past maxBytes first
// turns it into "<path>.1" (replacing the older one), and a new file starts; the log never
// holds more than about twice maxBytes.

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

class LogFile {
public:
    static constexpr std::size_t kDefaultMaxBytes = 1 << 20;

    // Appends to the file at `path`. A file that cannot be opened says so once and takes no
    // lines; the console still shows what it shows.
    explicit LogFile(std::string path, std::size_t maxBytes = kDefaultMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Append(const LogLine& line);
    const std::string& path() const { return path_; }
    std::string rotatedPath() const { return path_ + ".1"; }

private:
    void Open(const char* mode);
    void Rotate();

    std::string path_;
    std::size_t maxBytes_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
