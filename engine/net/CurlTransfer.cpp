#include "engine/net/CurlTransfer.h"

#include <new>

namespace engine {

CurlTransfer::CurlTransfer(const CurlLibrary& curl, HttpExchange request, HttpCallback callback,
                           TransferLimits limits)
    : curl_(curl),
      handle_(curl.easy_init()),
      exchange_(std::move(request)),
      callback_(std::move(callback)),
      maxBody_(limits.maxBody) {
    if (!handle_) {
        throw std::bad_alloc();
    }
    curl_.easy_setopt(handle_, CURLOPT_URL, exchange_.url.c_str());
    // Only web URLs: a settings value such as file:///... must not read local files.
    curl_.easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    // No signals in the game's process (libcurl would use SIGALRM for resolver timeouts).
    curl_.easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
    curl_.easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS,
                      static_cast<long>(limits.connect.count()));
    curl_.easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorText_);
    // An announced answer over the limit fails before its body is read; AppendBody stops the
    // others, so a huge answer costs neither memory nor frame time.
    curl_.easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
    curl_.easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlTransfer::AppendBody);
    curl_.easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    if (exchange_.method == "POST") {
        // Copied: plain CURLOPT_POSTFIELDS would keep pointing into our string.
        curl_.easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, exchange_.requestBody.c_str());
    }
}

CurlTransfer::~CurlTransfer() {
    curl_.easy_cleanup(handle_);
}

size_t CurlTransfer::AppendBody(char* data, size_t size, size_t count, void* transfer) {
    auto* self = static_cast<CurlTransfer*>(transfer);
    std::string& body = self->exchange_.response.body;
    if (body.size() + size * count > self->maxBody_) {
        self->tooLarge_ = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    body.append(data, size * count);
    return size * count;
}

HttpExchange CurlTransfer::Finish(CURLcode result) {
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        return Fail("the answer is larger than " + std::to_string(maxBody_) + " bytes");
    }
    if (result != CURLE_OK) {
        return Fail(errorText_[0] != '\0' ? errorText_ : curl_.easy_strerror(result));
    }
    curl_.easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &exchange_.response.status);
    return std::move(exchange_);
}

HttpExchange CurlTransfer::Fail(const std::string& error) {
    // A half-received answer is no answer: callers see status 0 and the reason only.
    exchange_.response = HttpResponse{0, "", error};
    return std::move(exchange_);
}

}  // namespace engine
