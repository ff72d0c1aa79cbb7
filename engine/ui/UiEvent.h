#pragma once
// A list of handlers a UI control calls (a button's click, a slider's new value, an input
// field's end of editing). Handlers run in the order they were added; Invoke runs a copy of the
// list, so a handler may add or remove handlers or destroy the control. Instantiate copies the
// handlers with the control: a handler that captured the original still acts on the original.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
