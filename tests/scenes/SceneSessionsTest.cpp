// Each scene's session: what the next scene's session takes over from the one before it, and
// the variant the menu chooses reaching the play scene and coming back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "board/Data.h"
#include "board/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"
#include "scenes/Scenes.h"
#include "screens/Menu.h"
#include "tests/support/Harness.h"
#include "tests/support/UiTap.h"

namespace {

using tessera::test::GameTest;

TEST(GameSessionNextTest, TakesOverTheVariantAndThePlayerAndStartsItsFlagsAnew) {
    GameSession left;
    left.idTypeGame = Data::VARIANT_TIMED;
    left.Init();
    left.namePlayer = "Ann";
    left.countHelp = Data::kTutorialSteps;
    left.isTipTime = true;
    left.isTipBoomb = true;
    // A game left in the middle of everything.
    left.isPauseGame = left.isGameOver = left.isPlayEffect = left.isHaveRocketFly = true;
    left.idPopup = Data::POPUP_REVIVE;
    left.countView = 4;
    left.isShowInterstitial = left.isAllowShowVideo = false;
    left.isViewVideo = true;
    left.SetTraySlots(true);

    const SessionRef next = left.Next();
    EXPECT_EQ(next->idTypeGame, Data::VARIANT_TIMED);
    EXPECT_EQ(next->MATRIX_N, 8);
    EXPECT_EQ(next->KEY_GAME_DATA, "MapData0808R");
    EXPECT_EQ(next->namePlayer, "Ann");
    EXPECT_EQ(next->countHelp, Data::kTutorialSteps);
    EXPECT_TRUE(next->isTipTime);
    EXPECT_TRUE(next->isTipBoomb);

    const GameSession initial;
    EXPECT_EQ(next->isPauseGame, initial.isPauseGame);
    EXPECT_EQ(next->isGameOver, initial.isGameOver);
    EXPECT_EQ(next->isPlayEffect, initial.isPlayEffect);
    EXPECT_EQ(next->isHaveRocketFly, initial.isHaveRocketFly);
    EXPECT_EQ(next->idPopup, Data::POPUP_NONE);
    EXPECT_EQ(next->countView, initial.countView);
    EXPECT_EQ(next->isShowInterstitial, initial.isShowInterstitial);
    EXPECT_EQ(next->isAllowShowVideo, initial.isAllowShowVideo);
    EXPECT_EQ(next->isViewVideo, initial.isViewVideo);
    // The play scene puts the tray on the player's side when it starts.
    EXPECT_FLOAT_EQ(next->POS_BLOCK_BOT[0], Data::POS_BLOCK_BOT_LEFT[0]);
}

TEST(GameSessionNextTest, AVariantNotYetAppliedStaysUnapplied) {
    const SessionRef next = GameSession().Next();  // of a scene that applied no variant
    EXPECT_EQ(next->idTypeGame, Data::VARIANT_NONE);
    EXPECT_EQ(next->MATRIX_N, 0) << "the play scene applies its own";
}

TEST(GameSessionStartTest, WithoutAVariantHoldsTheInitialValues) {
    const SessionRef first = GameSession::Start(Data::VARIANT_NONE);
    EXPECT_EQ(first->idTypeGame, Data::VARIANT_NONE);
    EXPECT_EQ(first->MATRIX_N, 0);  // the scene applies its own variant
    EXPECT_TRUE(first->namePlayer.empty()) << "the stored settings are the scene's to read";
}

class SceneSessionsTest : public GameTest {
protected:
    SceneSessionsTest() {
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, Data::kTutorialSteps);
        Utilities::PlayerPrefs::Flush();
        scenes_ = RegisterScenes(session);
    }

    // Runs frames until `scene` is the active one; false when it never comes.
    bool WaitForScene(const std::string& scene) {
        for (int frame = 0; frame < 60 * 10; ++frame) {
            if (engine::SceneManager::ActiveSceneName() == scene) {
                return true;
            }
            Frames(1);
        }
        return false;
    }

    std::shared_ptr<SceneSessions> scenes_;
};

TEST_F(SceneSessionsTest, TheMenusChoiceIsThePlaySceneVariantAndComesBackToTheMenu) {
    Boot("Menu");
    Seconds(2);  // the entry animation
    ASSERT_EQ(scenes_->Current(), session.get());
    session->countView = 5;  // the menu's own flags stay with the menu
    session->isPlayEffect = true;
    tessera::test::TapUi(backend(), *engine::GameObject::Find("button88"));
    ASSERT_TRUE(WaitForScene("GamePlay"));

    const GameSession& play = *Manager::instance->session;
    EXPECT_EQ(scenes_->Current(), &play);
    EXPECT_NE(&play, session.get());
    EXPECT_EQ(play.idTypeGame, Data::VARIANT_CLASSIC_8);
    EXPECT_EQ(play.MATRIX_N, 8);
    EXPECT_EQ(play.namePlayer, session->namePlayer);
    EXPECT_EQ(play.countView, 0);
    EXPECT_FALSE(play.isPlayEffect);

    engine::SceneManager::LoadScene("Menu");
    ASSERT_TRUE(WaitForScene("Menu"));
    const Menu& menu = *engine::GameObject::Find("Canvas")->GetComponent<Menu>();
    EXPECT_EQ(menu.session->idTypeGame, Data::VARIANT_CLASSIC_8) << "the leaderboard's variant";
    EXPECT_EQ(menu.session->KEY_BEST_SCORE, "BEST0808");
}

}  // namespace
