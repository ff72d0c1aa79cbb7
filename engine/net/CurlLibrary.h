#pragma once
// Internal to engine/net: libcurl, loaded at the first request rather than at start, so a run
// that never goes online neither maps it nor its many dependencies. Main thread only.

#include <curl/curl.h>  // the types and constants; the functions come from the loaded library

#include <string>

namespace engine {

struct CurlLibrary {
    static constexpr const char* kSoname = "libcurl.so.4";

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    // The functions of `soname` (loaded once), or nullptr, logged, when it cannot be loaded or
    // lacks one of them.
    static const CurlLibrary* Load(const std::string& soname = kSoname);
};

// The library the HTTP client loads at its first request; tests name a missing one.
std::string& CurlSoname();

}  // namespace engine
