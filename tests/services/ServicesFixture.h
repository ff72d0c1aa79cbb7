#pragma once
// The services as the game runs them, headless: the play scene (event reporting, the notice
// banner) and a scene of the loading screen's services, on a fresh data folder, with helpers
// that run frames while real HTTP peers answer.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Harness.h"
#include "tests/support/TestHttpServer.h"

namespace tessera::test {

class ServicesTest : public GameTest {
protected:
    static constexpr const char* kLoadingServices = "LoadingServices";

    ServicesTest();
    ~ServicesTest() override;

    // One frame, then HTTP polled until every request started so far has its answer.
    void FrameAndSettle();
    // Frames (with HTTP polled between them, as time passes for real) until `done` or `limit`.
    bool FramesUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Log lines containing text.
    int CountLogged(const std::string& text);
    // The requests `server` received with this path.
    static std::vector<RecordedRequest> WithPath(const TestHttpServer& server,
                                                 const std::string& path);
};

}  // namespace tessera::test
