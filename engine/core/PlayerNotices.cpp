/*
 * Keeps one process-wide first-in, first-out queue of messages, which Post fills, Take drains one
 * at a time and Clear empties.
 */
#include "engine/core/PlayerNotices.h"

#include <algorithm>
#include <deque>

namespace engine::PlayerNotices {

namespace {
std::deque<std::string>& Waiting() {
    static std::deque<std::string> waiting;
    return waiting;
}
}  // namespace

void Post(const std::string& message) {
    std::deque<std::string>& waiting = Waiting();
    // Only waiting messages are compared, so a text can be queued again once Take has removed it.
    if (std::find(waiting.begin(), waiting.end(), message) == waiting.end()) {
        waiting.push_back(message);
    }
}

std::optional<std::string> Take() {
    std::deque<std::string>& waiting = Waiting();
    if (waiting.empty()) {
        return std::nullopt;
    }
    std::string message = std::move(waiting.front());
    waiting.pop_front();
    return message;
}

void Clear() {
    Waiting().clear();
}

}  // namespace engine::PlayerNotices
