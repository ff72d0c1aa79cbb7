/*
 * Keeps one replaceable callback in a function-local static; ReleaseLoadingScreen runs the one set
 * last, or nothing while it is empty.
 */
#include "services/LoadingScreenRelease.h"

#include <utility>

namespace services {
namespace {
std::function<void()>& Release() {
    static std::function<void()> release;
    return release;
}
}  // namespace

void ReleaseLoadingScreen() {
    if (Release()) {
        Release()();
    }
}

void SetLoadingScreenRelease(std::function<void()> release) {
    Release() = std::move(release);
}

}  // namespace services
