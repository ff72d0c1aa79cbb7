// The developer keys (T board file, X game over, P item tip, E stamina) only with --dev: a player's
// stray key press must change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/storage/EngineStorage.h"
#include "engine/time/Time.h"
#include "infra/PlayerPrefs.h"
#include "rewards/TiliManager.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

class DeveloperKeysTest : public PlayTest, public ::testing::WithParamInterface<bool> {
protected:
    DeveloperKeysTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
        Manager::developerKeys = GetParam();
    }
    ~DeveloperKeysTest() override { Manager::developerKeys = false; }

    // The keys are read while a touch is held, here one above the board.
    void Press(engine::KeyCode key) {
        const engine::Vec2 aboveTheBoard{0, 5.5f};
        backend().TouchDown(aboveTheBoard);
        backend().PressKey(key);
        Frames(2);
        backend().TouchUp(aboveTheBoard);
        Frames(1);
    }
};

TEST_P(DeveloperKeysTest, WorkOnlyInDeveloperMode) {
    const bool developer = GetParam();
    StartGame(Data::VARIANT_CLASSIC_10);
    const std::string boardFile = dataDir().File("help_start_3.json");

    Press(engine::KeyCode::T);
    EXPECT_EQ(std::filesystem::exists(boardFile), developer);
    if (developer) {
        EXPECT_NE(ReadFile(boardFile).find("\"blocks\""), std::string::npos);
    }

    Press(engine::KeyCode::X);
    Seconds(3);
    EXPECT_EQ(session->idPopup != Data::POPUP_NONE, developer) << session->idPopup;
}

// Nothing in play spends stamina; E does, so its clock and the out-of-stamina panel can be tried.
TEST_P(DeveloperKeysTest, ESpendsStaminaAndRunsItOut) {
    const bool developer = GetParam();
    engine::EngineStorage::SetInt(TiliManager::KEY_TILI, 30);
    StartGame(Data::VARIANT_CLASSIC_10);
    Press(engine::KeyCode::E);
    EXPECT_EQ(TiliManager::tili(), developer ? 5 : 30);
    Press(engine::KeyCode::E);
    EXPECT_EQ(TiliManager::tili(), developer ? 0 : 30);
    EXPECT_EQ(TiliManager::instance->watchrvpanel->activeInHierarchy(), developer);
    EXPECT_EQ(engine::Time::timeScale(), developer ? 0 : 1);
    engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeveloperKeysTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dev" : "Player"; });

}  // namespace
}  // namespace tessera::test
