/*
 * Sets up the scenes that the service tests boot and gives them ways to wait for real HTTP
 * answers. Frames advance the game while the peers answer in real time, so the waiting helpers
 * alternate frames with polling or short sleeps. The remaining helpers filter what was logged or
 * received.
 */
#include "tests/services/ServicesFixture.h"

#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "scenes/Assets.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/ServicesObjects.h"
#include "services/LoadingScreenRelease.h"
#include "services/ServiceLog.h"

namespace tessera::test {

ServicesTest::ServicesTest() {
    services::ForgetReportedSenders();
    // The GameTest constructor has already cleared the scene list, so these registrations stay.
    // The lambdas read session when the scene loads, so a test can still change it before Boot().
    engine::Engine::Get().RegisterScene("GamePlay", [this] { BuildGamePlayScene(session); });
    engine::Engine::Get().RegisterScene("Loading", [this] { BuildLoadingScene(session); });
    engine::Engine::Get().RegisterScene(kLoadingServices, [] {
        GenerateAssetsOnce();
        AddLoadingServices();
    });
}

// Runs before the GameTest destructor, so requests are cancelled while the backend still exists.
ServicesTest::~ServicesTest() {
    engine::Http::CancelAll();
    services::SetLoadingScreenRelease({});
}

void ServicesTest::FrameAndSettle() {
    Frames(1);
    EXPECT_TRUE(PollHttpUntilIdle());
}

// A condition that already holds returns true without running a frame. The limit is real time,
// checked between frames.
bool ServicesTest::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Counts lines, not occurrences: a line containing the text twice adds one.
int ServicesTest::CountLogged(const std::string& text) {
    int count = 0;
    for (const auto& line : backend().logLines()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

std::vector<RecordedRequest> ServicesTest::WithPath(const TestHttpServer& server,
                                                    const std::string& path) {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : server.Requests()) {
        if (request.path == path) {
            found.push_back(request);
        }
    }
    return found;
}

}  // namespace tessera::test
