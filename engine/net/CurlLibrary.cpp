/*
 * Fills a table of libcurl functions by symbol name from a library loaded at run time, so that
 * callers go through the table's pointers instead of linking to libcurl.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Load(const std::string& soname) {
    return LoadFunctionTable<CurlLibrary>(
        soname, [](const SharedLibrary& library, CurlLibrary& curl) {
            // The chain stops at the first symbol that fails to bind and the whole table then
            // counts as failed, so callers need not check single pointers. A function added to the
            // struct needs its Bind here too.
            return library.Bind(curl.global_init, "curl_global_init") &&
                   library.Bind(curl.global_cleanup, "curl_global_cleanup") &&
                   library.Bind(curl.easy_init, "curl_easy_init") &&
                   library.Bind(curl.easy_setopt, "curl_easy_setopt") &&
                   library.Bind(curl.easy_getinfo, "curl_easy_getinfo") &&
                   library.Bind(curl.easy_strerror, "curl_easy_strerror") &&
                   library.Bind(curl.easy_cleanup, "curl_easy_cleanup") &&
                   library.Bind(curl.multi_init, "curl_multi_init") &&
                   library.Bind(curl.multi_add_handle, "curl_multi_add_handle") &&
                   library.Bind(curl.multi_remove_handle, "curl_multi_remove_handle") &&
                   library.Bind(curl.multi_perform, "curl_multi_perform") &&
                   library.Bind(curl.multi_info_read, "curl_multi_info_read") &&
                   library.Bind(curl.multi_strerror, "curl_multi_strerror") &&
                   library.Bind(curl.multi_cleanup, "curl_multi_cleanup");
        });
}

}  // namespace engine
