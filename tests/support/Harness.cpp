/*
 * Builds and tears down the headless game around each test, and offers file and touch helpers.
 * Each test object owns one temporary data folder; the backend and the activity it points at are
 * replaced together on a restart, while the folder stays, so saved data carries over.
 */
#include "tests/support/Harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "infra/FreshProcess.h"

namespace tessera::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in the string itself, so pattern then holds
    // the real path.
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

GameTest::GameTest() {
    // A test registers the scenes it boots; none of an earlier test's are left.
    engine::Engine::Get().UnregisterScenes();
    MakeBackend();
}

GameTest::~GameTest() {
    backend_.reset();
}

// The old backend goes first because it points at the activity. The process state is reset while
// neither exists, and only then is the new pair built.
void GameTest::MakeBackend() {
    backend_.reset();
    kestrin_.reset();
    ResetProcessForAFreshGame(TESSERA_ASSETS_DIR);
    engine::HeadlessConfig config;
    config.dataDir = dataDir_.path();
    config.echoLog = std::getenv("TESSERA_TEST_LOG") != nullptr;
    backend_ = std::make_unique<engine::HeadlessBackend>(config);
    // The regional ad code's stand-in, fresh with each backend as a phone's activity would be.
    kestrin_ = std::make_unique<TestKestrinActivity>();
    backend_->platform().SetActivity(kestrin_.get());
}

// References obtained from backend() or kestrin() before this call are no longer valid after it.
void GameTest::Restart() {
    MakeBackend();
}

void GameTest::Boot(const std::string& scene) {
    engine::Engine::Get().LoadSceneNow(scene);
    Frames(1);
}

// Each touch phase gets its own frame, so the game sees down, move and up one after another.
void GameTest::Drag(engine::Vec2 from, engine::Vec2 to) {
    backend_->TouchDown(from);
    Frames(1);
    backend_->TouchMove(to);
    Frames(1);
    backend_->TouchUp(to);
    Frames(1);
}

void GameTest::Tap(engine::Vec2 at) {
    backend_->TouchDown(at);
    Frames(1);
    backend_->TouchUp(at);
    Frames(1);
}

}  // namespace tessera::test
