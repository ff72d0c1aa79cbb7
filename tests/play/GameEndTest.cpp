// A game ends exactly once. When a bomb goes off, or the time runs out, on a move that also
// left no piece a place, no revive offer opens over the ending game: the end label stays the
// bomb's or the clock's, one finished game is counted, the game-over screen opens once and one
// interstitial follows. An app put away in the second before the game over comes back with the
// game ended, never as a game to play on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/Data.h"
#include "board/MyResources.h"
#include "engine/platform/SdkFakes.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "play/TimeCount.h"
#include "tests/play/ItemFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

constexpr int kEndLabelTime = 1;  // end labels: no moves, time up, bomb
constexpr int kEndLabelBomb = 2;
constexpr double kWatchSeconds = 14;  // the end, its screens and a revive offer's full 7 s

// Score 10, a single cell and a 3 x 3 square in the tray. Columns 2 and 5 are filled in rows
// 1 to 6, so no three free columns lie side by side in three rows: the square fits nowhere.
// Row 7 lacks only (7, 0); a star stands on (7, 1).
Record DeadEndOnceTheCellIsPlaced(int32_t revives) {
    Record record;
    record.Score(10).Revives(revives);
    for (int i = 1; i <= 6; ++i) {
        record.Fill(i, 2).Fill(i, 5);
    }
    record.FillRows(7, 7, {{7, 0}})
        .Fill(7, 1, Cell::STATUS_COLLECTIBLE, 0, Rocket::kStar)
        .Piece(Record::kSingle, 0)
        .Piece(Record::kSquare3, 1);
    return record;
}

struct Ending {
    const char* name;
    int variant;
    int32_t revives;
};

std::ostream& operator<<(std::ostream& out, const Ending& ending) {
    return out << ending.name;
}

class GameEndsOnceTest : public ItemTest, public ::testing::WithParamInterface<Ending> {
protected:
    engine::FakeAdMediation& ads() { return engine::DefaultFakeSdks().ads; }

    // The bomb on (3, 2) is at its last move: the single cell dropped on (0, 0) clears nothing
    // and sets it off.
    void SetTheBombOff() {
        Record record = DeadEndOnceTheCellIsPlaced(GetParam().revives);
        record.Fill(3, 2, Cell::STATUS_BOMB, 1);
        StartFrom(Data::VARIANT_BOMBS, record);
        Seconds(ads().settings.loadSeconds);  // an interstitial is ready
        DropPieceAt(PieceOfShape(Record::kSingle), 0, 0);
        ASSERT_TRUE(session->isPauseGame) << "the bomb went off";
    }

    // With 0 s shown, the single cell completes row 7: the star's rockets are still in flight
    // when the time runs out, and their landing runs the move check of the dead end.
    void RunOutOfTimeWithRocketsInFlight() {
        StartFrom(Data::VARIANT_TIMED, DeadEndOnceTheCellIsPlaced(GetParam().revives).Seconds(2));
        const TimeCount& countdown = *TimeCount::instance;
        while (countdown.countTimeLeft > 0) {
            Frames(1);
        }
        Seconds(0.2);
        DropPieceAt(PieceOfShape(Record::kSingle), 7, 0);
        ASSERT_FALSE(session->isPauseGame);
        while (!session->isPauseGame) {
            Frames(1);
        }
        ASSERT_GT(RocketsInFlight(), 0) << "the time ran out before the rockets landed";
    }
};

TEST_P(GameEndsOnceTest, WithNoReviveOfferOneGameOverAndOneInterstitial) {
    const Ending& ending = GetParam();
    const int32_t gamesBefore = DeadEndOnceTheCellIsPlaced(0).data().GameTotalNumber;
    if (ending.variant == Data::VARIANT_BOMBS) {
        SetTheBombOff();
    } else {
        RunOutOfTimeWithRocketsInFlight();
    }
    const engine::SpritePtr label = MyResources::instance->endsName.at(
        ending.variant == Data::VARIANT_BOMBS ? kEndLabelBomb : kEndLabelTime);
    bool offered = false;
    bool otherLabel = false;
    int gameOverScreens = 0;
    int interstitials = 0;
    int lastPopup = session->idPopup;
    for (int frame = 0; frame < kWatchSeconds * 60; ++frame) {
        Frames(1);
        offered = offered || session->idPopup == Data::POPUP_REVIVE;
        const engine::SpriteRenderer& end = *manager().spriteEnd;
        otherLabel = otherLabel || (end.gameObject().activeSelf() && end.sprite != label);
        if (session->idPopup == Data::POPUP_GAME_OVER && lastPopup == Data::POPUP_NONE) {
            ++gameOverScreens;
        }
        lastPopup = session->idPopup;
        if (ads().showing()) {
            ++interstitials;
            ads().CloseInterstitial();
        }
    }
    EXPECT_FALSE(offered) << "a revive offer over an ending game";
    EXPECT_FALSE(otherLabel) << "the end label changed";
    EXPECT_TRUE(session->isGameOver);
    EXPECT_EQ(manager().GameTotalNumber, gamesBefore + 1);
    EXPECT_EQ(gameOverScreens, 1);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), manager().score);
}

INSTANTIATE_TEST_SUITE_P(Endings, GameEndsOnceTest,
                         ::testing::Values(Ending{"BombWithRevivesLeft", Data::VARIANT_BOMBS, 3},
                                           Ending{"BombWithNoReviveLeft", Data::VARIANT_BOMBS, 0},
                                           Ending{"TimeUpWhileRocketsFly", Data::VARIANT_TIMED, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The app put away (or killed) in the second between the end and the game over.
class EndingInterruptedTest : public ItemTest {};

TEST_F(EndingInterruptedTest, AfterAnExplosionTheGameComesBackEndedWithItsBestAndCountKept) {
    StartFrom(Data::VARIANT_BOMBS, Record()
                                       .Score(10)
                                       .Fill(3, 3, Cell::STATUS_BOMB, 1)
                                       .Fill(5, 5, Cell::STATUS_BOMB, 6)
                                       .Piece(Record::kSingle, 0)
                                       .Piece(Record::kSingle, 1));
    manager().RMBCount = 2.5;
    const int32_t games = manager().GameTotalNumber;
    DropPieceAt(*Tray()[0], 7, 0);
    ASSERT_TRUE(session->isPauseGame) << "the bomb went off";
    Seconds(0.3);
    backend().SendPause(true);
    EXPECT_EQ(StoredGame(), "") << "not kept as a game to resume";

    Restart();
    StartGame(Data::VARIANT_BOMBS);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_TRUE(Bombs().empty());
    EXPECT_EQ(manager().score, 0);
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_FALSE(session->isGameOver);
    EXPECT_EQ(PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), 11);
    EXPECT_EQ(manager().bestScore, 11);
    EXPECT_EQ(manager().GameTotalNumber, games + 1);
    EXPECT_EQ(manager().RMBCount, 2.5);
}

TEST_F(EndingInterruptedTest, AfterTheTimeUpTheGameComesBackAtNoTimeLeftAndEndsOnce) {
    LoadFrom(Data::VARIANT_TIMED, Record().Score(10).Seconds(0).Piece(Record::kSingle, 0));
    const int32_t games = manager().GameTotalNumber;
    while (!session->isPauseGame) {
        Frames(1);
    }
    Seconds(0.3);
    backend().SendPause(true);

    Restart();
    LoadStored(Data::VARIANT_TIMED);
    EXPECT_EQ(manager().score, 10);
    EXPECT_EQ(TimeCount::instance->countTimeLeft, 0);
    Seconds(2.1);  // the first tick finds no time left
    EXPECT_TRUE(manager().spriteEnd->gameObject().activeSelf());
    EXPECT_EQ(manager().spriteEnd->sprite, MyResources::instance->endsName.at(kEndLabelTime));
    Seconds(1);
    EXPECT_TRUE(session->isGameOver);
    Seconds(kWatchSeconds);
    EXPECT_EQ(manager().GameTotalNumber, games + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), 10);
}

// An envelope still on the board when a bomb ends the game goes with the board: the next game
// counts toward a new one again.
TEST_F(ItemTest, AfterABombEndsTheGameOverItsEnvelopeTheNextGameGetsEnvelopesAgain) {
    GameRandom::Seed(5);
    StartFrom(Data::VARIANT_BOMBS, Record()
                                       .Score(10)
                                       .Fill(3, 3, Cell::STATUS_BOMB, 1)
                                       .Envelope(2, 2)
                                       .Piece(Record::kSingle, 0)
                                       .Piece(Record::kSingle, 1));
    DropPieceAt(*Tray()[0], 7, 0);
    ASSERT_TRUE(session->isPauseGame) << "the bomb went off";
    for (int frame = 0; frame < 6 * 60; ++frame) {  // to the end screens, past the interstitial
        Frames(1);
        if (engine::DefaultFakeSdks().ads.showing()) {
            engine::DefaultFakeSdks().ads.CloseInterstitial();
        }
    }
    ASSERT_TRUE(Collectibles().empty()) << "the envelope went with the board";
    ASSERT_EQ(session->idPopup, Data::POPUP_NEW_BEST);
    for (int press = 0; press < 2; ++press) {  // the new-best screen, then replay
        backend().PressKey(engine::KeyCode::Escape);
        Seconds(0.5);
    }
    Seconds(2);  // the replay deals
    ASSERT_FALSE(session->isGameOver);
    ASSERT_EQ(Tray().size(), 3u);

    // At no balance an envelope is due every third counted move.
    for (int move = 0; move < 3; ++move) {
        Block* piece = Tray().at(0);
        const std::optional<BPoint> cell = FittingCell(*piece);
        ASSERT_TRUE(cell.has_value());
        DropPieceAt(*piece, cell->x, cell->y);
        Seconds(0.8);
    }
    const std::vector<Rocket*> live = Collectibles();
    EXPECT_TRUE(std::any_of(live.begin(), live.end(),
                            [](const Rocket* item) { return item->IsRedEnvelope(); }));
}

}  // namespace
}  // namespace tessera::test
