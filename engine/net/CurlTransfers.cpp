// The requests in flight on the desktop: one libcurl multi handle, made at the first request,
// driven once a frame. Without libcurl every request fails at once and the game plays offline.
#include <memory>
#include <new>
#include <unordered_map>

#include "engine/net/CurlLibrary.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/Transfers.h"

namespace engine {

// The map owns the transfers, keyed by easy handle because that is what a libcurl message names
// when a transfer is done.
struct Transfers::State {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> running;

    // Loads libcurl and makes the multi handle, once; false while the library cannot be loaded.
    bool Connect() {
        // A set multi handle marks the set-up as complete. It stays null when loading fails, so
        // the next request calls Load again.
        if (multi) {
            return true;
        }
        curl = CurlLibrary::Load(CurlSoname());
        if (!curl) {
            return false;
        }
        curl->global_init(CURL_GLOBAL_DEFAULT);
        multi = curl->multi_init();
        if (!multi) {
            // Balances global_init here, because the destructor calls global_cleanup only when
            // multi is set.
            curl->global_cleanup();
            throw std::bad_alloc();
        }
        return true;
    }
};

Transfers::Transfers() : state_(std::make_unique<State>()) {}

Transfers::~Transfers() {
    // The order matters: easy handles are detached and freed before the multi handle goes, and
    // global_cleanup comes last.
    CancelAll();
    if (state_->multi) {
        state_->curl->multi_cleanup(state_->multi);
        state_->curl->global_cleanup();
    }
}

// Calls done before returning when libcurl cannot be loaded or refuses the handle; otherwise the
// transfer is stored for Advance to finish.
void Transfers::Start(HttpExchange request, HttpCallback callback, TransferLimits limits,
                      const TransferDone& done) {
    if (!state_->Connect()) {
        request.response = HttpResponse{0, "", "no network: cannot load " + CurlSoname()};
        done(std::move(request), std::move(callback));
        return;
    }
    auto transfer = std::make_unique<CurlTransfer>(*state_->curl, std::move(request),
                                                   std::move(callback), limits);
    CURLMcode added = state_->curl->multi_add_handle(state_->multi, transfer->Handle());
    if (added != CURLM_OK) {
        done(transfer->Fail(state_->curl->multi_strerror(added)), transfer->TakeCallback());
        return;
    }
    CURL* handle = transfer->Handle();
    state_->running.emplace(handle, std::move(transfer));
}

void Transfers::Advance(const TransferDone& done) {
    if (state_->running.empty()) {
        return;
    }
    int stillRunning = 0;
    // Does the work that is possible without waiting. Finished transfers are found through the
    // messages below, not through stillRunning.
    state_->curl->multi_perform(state_->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = state_->curl->multi_info_read(state_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Read the message before removing the handle: removal invalidates it.
        CURL* handle = message->easy_handle;
        CURLcode result = message->data.result;
        auto found = state_->running.find(handle);
        if (found == state_->running.end()) {
            continue;
        }
        // Taken out of the map before done runs, so the finished transfer no longer counts as
        // running by then. The local pointer keeps it alive until the end of this pass, after its
        // handle has left the multi handle.
        std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
        state_->running.erase(found);
        HttpExchange exchange = transfer->Finish(result);
        state_->curl->multi_remove_handle(state_->multi, handle);
        done(std::move(exchange), transfer->TakeCallback());
    }
}

// Callbacks of cancelled requests are dropped without being called. Handles leave the multi handle
// first, since clearing the map frees them.
void Transfers::CancelAll() {
    for (auto& [handle, transfer] : state_->running) {
        state_->curl->multi_remove_handle(state_->multi, handle);
    }
    state_->running.clear();
}

std::size_t Transfers::Running() const {
    return state_->running.size();
}

std::string& CurlSoname() {
    static std::string soname = CurlLibrary::kSoname;
    return soname;
}

}  // namespace engine
