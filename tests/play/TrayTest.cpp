// The tray never holds two pieces in one slot: a deal replaces what it finds in a slot, and a
// piece is picked up only by a touch on its own touch area.
#include <gtest/gtest.h>

#include <set>

#include "board/GameData.h"
#include "engine/platform/SdkFakes.h"
#include "infra/PlayerPrefs.h"
#include "play/GameOver.h"
#include "scenes/GamePlayUi.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

const engine::Vec2 kRefreshButton{kRefreshButtonWorldX, kRefreshButtonWorldY};

class TrayTest : public PlayTest {
protected:
    TrayTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }
    ~TrayTest() override { Manager::developerKeys = false; }

    // Three pieces, one in each slot, and no other piece under the tray.
    void ExpectOnePiecePerSlot() {
        Frames(1);  // destroyed pieces are gone at the end of a frame
        std::multiset<int> slots;
        for (Block* piece : Tray()) {
            slots.insert(piece->idPosInBot);
        }
        EXPECT_EQ(slots, (std::multiset<int>{0, 1, 2}));
        int piecesUnderTheTray = 0;
        for (int i = 0; i < manager().bot->childCount(); ++i) {
            if (manager().bot->GetChild(i)->gameObject().GetComponent<Block>()) {
                ++piecesUnderTheTray;
            }
        }
        EXPECT_EQ(piecesUnderTheTray, 3);
    }
};

// A saved board on which nothing fits, at score 0, with one piece left: the check deals a
// new tray, which replaces the piece left.
TEST_F(TrayTest, ADeadEndAtScoreZeroReplacesThePiecesLeft) {
    GameData record;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            if ((i + j) % 2 == 0) {
                record.cells.push_back({i, j, 1, Cell::STATUS_FILLED});
                record.roc.push_back({i, j, 0});
            }
        }
    }
    record.blocks.push_back({9, 1, 0});  // the 2 x 2 square fits nowhere on a checkerboard
    PlayerPrefs::SetString("MapData", record.ToJson());
    PlayerPrefs::Flush();
    StartGame(Data::VARIANT_CLASSIC_10);
    ASSERT_EQ(Occupied(), 50) << "the saved board was loaded";
    ExpectOnePiecePerSlot();
}

// The forced game over of the developer key leaves the tray as it is; the replay's deal, and a
// refresh paid during the replay's wait, each replace the pieces they find.
TEST_F(TrayTest, AReplayAndARefreshDuringItsWaitDealOnePiecePerSlot) {
    engine::DefaultFakeSdks().ads.videoReady = true;
    engine::DefaultFakeSdks().ads.settings.advertSeconds = 0.3f;
    Manager::developerKeys = true;
    StartGame(Data::VARIANT_CLASSIC_10);
    manager().ChangeCount = 3;
    const engine::Vec2 aboveTheBoard{0, 5.5f};
    backend().TouchDown(aboveTheBoard);
    backend().PressKey(engine::KeyCode::X);
    Frames(2);
    backend().TouchUp(aboveTheBoard);
    Seconds(1);
    ASSERT_EQ(Tray().size(), 3u);

    GameOver::instance->ReSetButton();
    Seconds(0.5);
    Tap(kRefreshButton);
    Seconds(2.5);
    EXPECT_EQ(manager().ChangeCount, 2) << "the refresh was paid";
    ExpectOnePiecePerSlot();
}

TEST_F(TrayTest, APieceIsPickedUpOnlyByATouchOnItsOwnArea) {
    StartGame(Data::VARIANT_CLASSIC_10);
    Block& piece = *Tray()[1];
    const engine::Vec2 resting = piece.transform().position().xy();
    const float boardMiddle = board().transform().TransformPoint(session->MatrixToPos(5, 5)).y;
    for (const float y : {boardMiddle, boardMiddle + 3.5f, resting.y + 1.6f}) {
        backend().TouchDown({resting.x, y});
        Frames(2);
        EXPECT_FALSE(manager().isBlockTouched) << "a touch at y " << y;
        backend().TouchUp({resting.x, y});
        Frames(1);
    }
    backend().TouchDown(resting);
    Frames(2);
    EXPECT_TRUE(manager().isBlockTouched);
    EXPECT_EQ(manager().blockTouched.get(), &piece);
    backend().TouchUp(resting);
    Frames(1);
}

}  // namespace
}  // namespace tessera::test
