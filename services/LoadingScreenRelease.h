#pragma once
// Tells the loading screen, when one runs, that the next scene may appear now.

#include <functional>

namespace services {

void ReleaseLoadingScreen();

// Until the loading screen registers itself here, releasing it does nothing.
void SetLoadingScreenRelease(std::function<void()> release);

}  // namespace services
