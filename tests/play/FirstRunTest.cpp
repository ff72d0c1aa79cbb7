// A new player's whole first run of the classic 10 x 10 game: the three tutorial drops, the
// first real tray, scoring, the end of the game and a replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "play/StateDump.h"
#include "rewards/Tanchuang.h"
#include "screens/Setting.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

// The fingertip ends of the guide hand (play/ManagerSaveGame.cpp), by step.
const engine::Vec2 kHandTargets[] = {{-0.26f, -1.41f}, {0.3f, -0.47f}, {-0.33f, -0.68f}};

class FirstRunTest : public PlayTest {
protected:
    bool SettingsOpen() const { return Setting::instance->frame->activeSelf(); }
    void PressBack() {
        backend().PressKey(engine::KeyCode::Escape);
        Seconds(0.5);  // a popup pulse
    }
};

TEST_F(FirstRunTest, TutorialThenAGameToTheEndAndAReplay) {
    GameRandom::Seed(7);
    StartGame(Data::VARIANT_CLASSIC_10);

    // Step 0: one piece, its single placement marked, the hand showing the way.
    ASSERT_EQ(session->countHelp, 0);
    ASSERT_EQ(Tray().size(), 1u);
    EXPECT_EQ(Tray()[0]->id, 13);
    EXPECT_EQ(board().listUnique.size(), 9u) << "the hint marks the 3 x 3 gap";
    EXPECT_TRUE(manager().guid_hand->gameObject().activeSelf());
    const int step0Cells = Occupied();

    // Dropped anywhere but the step's anchor, the piece goes home.
    DropPieceAt(*Tray()[0], 1, 1);
    EXPECT_EQ(backend().SoundsPlayed().back(), "move_bad");
    EXPECT_EQ(Occupied(), step0Cells);
    EXPECT_TRUE(manager().guid_hand->gameObject().activeSelf()) << "shown again after a miss";
    Seconds(0.3);

    const int32_t scoreBefore = manager().score;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(Tray().size(), 1u) << DumpGameState(*session);
        DragPieceWithFinger(*Tray()[0], kHandTargets[step]);
        EXPECT_EQ(backend().SoundsPlayed().back() == "move_bad", false);
        EXPECT_EQ(session->countHelp, step + 1);
        EXPECT_EQ(manager().score, scoreBefore) << "tutorial lines score nothing";
        Seconds(1.7);  // the next board 1 s later, then the slide
    }

    // The tutorial is over and stored; the first real tray is dealt on its final board.
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KEY_HELP, -1), 3);
    EXPECT_FALSE(manager().guid_hand->gameObject().activeSelf());
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_EQ(Occupied(), 3) << "three cells of the last tutorial board stay";
    EXPECT_EQ(manager().ChangeCount, 3);

    // Placements now score their cells, and lines their bonus; the tray refills after three.
    int placed = 0;
    while (!session->isGameOver && placed < 200) {
        std::vector<Block*> tray = Tray();
        ASSERT_FALSE(tray.empty());
        Block* piece = nullptr;
        std::optional<BPoint> target;
        for (Block* candidate : tray) {
            if ((target = FittingCell(*candidate))) {
                piece = candidate;
                break;
            }
        }
        if (!piece) {
            break;  // nothing fits: the end of the game is under way
        }
        const int32_t before = manager().score;
        const int cells = static_cast<int>(piece->trans.size());
        const std::size_t traySize = tray.size();
        DropPieceAt(*piece, target->x, target->y);
        const int32_t gained = manager().score - before;
        EXPECT_TRUE(gained == cells || gained == cells + 72 || gained == cells + 216 ||
                    gained == cells + 432 || gained == cells + 864 || gained == cells + 1440)
            << "gained " << gained << " for " << cells << " cells";
        if (traySize > 1) {
            EXPECT_EQ(Tray().size(), traySize - 1) << "no refill before the third piece";
        } else if (!session->isGameOver && session->idPopup != Data::POPUP_REVIVE) {
            EXPECT_EQ(Tray().size(), 3u) << "refilled after the third piece";
        }
        ++placed;
        Seconds(0.8);
        // A red envelope cleared from the board opens its popup; this player closes it.
        if (Tanchuang* envelope = Tanchuang::instance.get(); envelope && envelope->IsShown()) {
            envelope->HideTC();
        }
    }
    ASSERT_GT(placed, 3);

    // No piece fits: the best score is stored, the saved game is gone and the revive offer
    // opens. Left alone it runs out after seven seconds, the game ends and its screen opens
    // 2.5 s later.
    Seconds(1);
    EXPECT_EQ(session->idPopup, Data::POPUP_REVIVE);
    EXPECT_FALSE(session->isGameOver);
    Seconds(7 + 2.6);
    EXPECT_TRUE(session->isGameOver);
    const int32_t finalScore = manager().score;
    EXPECT_GT(finalScore, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(session->KEY_BEST_SCORE, -1), finalScore);
    EXPECT_EQ(StoredGame(), "");
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
    EXPECT_TRUE(Tray().empty());

    // Replay: a clean board, the stored best, a fresh tray.
    manager().RePlayButton();
    Seconds(2.5);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_EQ(manager().score, 0);
    EXPECT_EQ(manager().bestScore, finalScore);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(Tray().size(), 3u);
}

// The back key opens the settings no more than the header's button does while the tutorial
// runs: their restart would put random pieces on a tutorial board that accepts one place only.
TEST_F(FirstRunTest, TheBackKeyOpensNoSettingsDuringTheTutorial) {
    StartGame(Data::VARIANT_CLASSIC_10);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int cells = Occupied();
        PressBack();
        EXPECT_FALSE(SettingsOpen());
        EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
        EXPECT_FALSE(session->isPauseGame);
        EXPECT_EQ(Occupied(), cells) << "the tutorial board stays";
        ASSERT_EQ(Tray().size(), 1u);
        DragPieceWithFinger(*Tray()[0], kHandTargets[step]);
        ASSERT_EQ(session->countHelp, step + 1);
        Seconds(1.7);
    }

    PressBack();  // the tutorial is over: the key opens the settings again
    EXPECT_TRUE(SettingsOpen());
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
}

}  // namespace
}  // namespace tessera::test
