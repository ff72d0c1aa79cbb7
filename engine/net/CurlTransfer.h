#pragma once
// Internal to engine/net: one request on its own libcurl easy handle. Holds what the request
// sends and collects what comes back; the multi handle in CurlTransfers.cpp drives it.

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/net/CurlLibrary.h"
#include "engine/net/Http.h"
#include "engine/net/Transfers.h"

namespace engine {

class CurlTransfer {
public:
    // Throws std::bad_alloc when libcurl cannot make a handle (out of memory).
    CurlTransfer(const CurlLibrary& curl, HttpExchange request, HttpCallback callback,
                 TransferLimits limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return handle_; }
    // The exchange once libcurl reports the transfer done with result.
    HttpExchange Finish(CURLcode result);
    // The exchange of a transfer libcurl refused to start.
    HttpExchange Fail(const std::string& error);
    HttpCallback TakeCallback() { return std::move(callback_); }

private:
    static size_t AppendBody(char* data, size_t size, size_t count, void* transfer);

    const CurlLibrary& curl_;
    CURL* handle_;
    HttpExchange exchange_;
    HttpCallback callback_;
    std::size_t maxBody_;
    bool tooLarge_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
