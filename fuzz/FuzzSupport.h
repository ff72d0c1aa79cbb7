#pragma once
// What every fuzz target shares: a data folder in memory, and stopping on a broken invariant.

#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// A new folder under /dev/shm when the system has one (every round writes and syncs files),
// else under the temporary folder; `name` starts its name.
inline std::string MakeMemoryFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern;
}

// Stops the fuzzer: an invariant did not hold. The line goes where the sanitizers report, which
// stays open under -close_fd_mask.
[[noreturn]] inline void Fail(const std::string& what) {
    __sanitizer_report_error_summary(("fuzz invariant: " + what).c_str());
    std::abort();
}

}  // namespace fuzz
