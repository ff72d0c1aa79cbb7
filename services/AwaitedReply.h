#pragma once
// The answer to one HTTP request, for a routine that waits for it:
//
//   services::AwaitedReply reply;
//   engine::Http::Get(url, reply.Callback());
//   co_await engine::WaitUntil(reply.Arrived());
//   Use(reply.Response());
//
// The answer is kept in shared storage, so a request that finishes after its routine died
// (its component was destroyed) writes into storage that still exists and is then dropped.

#include <memory>
#include <optional>

#include "engine/net/Http.h"

namespace services {

class AwaitedReply {
public:
    engine::HttpCallback Callback() const {
        return [slot = slot_](const engine::HttpResponse& response) { *slot = response; };
    }
    std::function<bool()> Arrived() const {
        return [slot = slot_] { return slot->has_value(); };
    }
    const engine::HttpResponse& Response() const { return **slot_; }

private:
    std::shared_ptr<std::optional<engine::HttpResponse>> slot_ =
        std::make_shared<std::optional<engine::HttpResponse>>();
};

}  // namespace services
