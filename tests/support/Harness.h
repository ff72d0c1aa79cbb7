#pragma once
// The short way for tests to run the game headless: a fresh engine with its own data folder,
// boot a scene, advance by frames or seconds, touch world points, read what was recorded.
//
//   class BoardTest : public tessera::test::GameTest {};
//   TEST_F(BoardTest, Drop) {
//       Boot("GamePlay");
//       Seconds(2);
//       Drag({0, -4}, {0, 0});
//       EXPECT_EQ(backend().SoundsPlayed().back(), "move");
//   }

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/TestKestrinActivity.h"
#include "board/GameSession.h"
#include "engine/backends/headless/HeadlessBackend.h"

namespace tessera::test {

// A folder of its own under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    engine::HeadlessBackend& backend() { return *backend_; }
    // The game the test's scenes play: a test sets it up before it boots the scene it hands
    // it to.
    SessionRef session = std::make_shared<GameSession>();
    // The stand-in for the Android activity's regional ad code.
    TestKestrinActivity& kestrin() { return *kestrin_; }
    const TempDir& dataDir() const { return dataDir_; }

    // Loads a registered scene now (between frames) and runs its first frame.
    void Boot(const std::string& scene);
    void Frames(int count = 1) { backend_->Frames(count); }
    void Seconds(double seconds) { backend_->Seconds(seconds); }
    // A touch down at `from`, a move to `to` and a release there, one frame each.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Tap(engine::Vec2 at);

    // A new backend over the same data folder: the game as after a restart of the app.
    void Restart();

private:
    void MakeBackend();
    TempDir dataDir_;
    std::unique_ptr<TestKestrinActivity> kestrin_;  // outlives the backend that points at it
    std::unique_ptr<engine::HeadlessBackend> backend_;
};

}  // namespace tessera::test
