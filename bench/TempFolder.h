#pragma once
// A folder of the benchmarks' own under the temporary folder.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of its own under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        if (!mkdtemp(path_.data())) {
            std::abort();
        }
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_ = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
};
