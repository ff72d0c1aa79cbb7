#pragma once
// Work off the main thread where the platform has threads. The browser build runs on the page's
// one thread (threads there need cross-origin isolation, which a plain static web server does
// not give), so there the work runs at once, on the caller's thread.

#include <future>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// A thread joined when destroyed: std::jthread, or where the C++ library lacks it (the browser
// build's) the same over std::thread.
#if defined(__cpp_lib_jthread)
using JoiningThread = std::jthread;
#else
class JoiningThread {
public:
    template <class Work, class... Args>
    explicit JoiningThread(Work&& work, Args&&... args)
        : thread_(std::forward<Work>(work), std::forward<Args>(args)...) {}
    JoiningThread(JoiningThread&&) = default;
    JoiningThread& operator=(JoiningThread&&) = delete;
    ~JoiningThread() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    std::thread thread_;
};
#endif

// `work` on a thread of its own, or, without threads, run now; the future is then ready.
template <class Work>
std::future<std::invoke_result_t<Work>> RunAsync(Work&& work) {
    if constexpr (kHasThreads) {
        return std::async(std::launch::async, std::forward<Work>(work));
    } else {
        std::packaged_task<std::invoke_result_t<Work>()> task(std::forward<Work>(work));
        std::future<std::invoke_result_t<Work>> result = task.get_future();
        task();
        return result;
    }
}

}  // namespace engine
