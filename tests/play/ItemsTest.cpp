// Board items as the player meets them: where new items go, the red envelope's pacing, the
// stars' rewards, the rockets and the move check that waits for them, extra-time items ageing
// and flying to the bar, bombs counting down and exploding, and items kept by saved games.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "board/Data.h"
#include "engine/core/GameObject.h"
#include "infra/GameRandom.h"
#include "play/TimeCount.h"
#include "tests/play/ItemFixture.h"
#include "tests/support/CaseName.h"

namespace tessera::test {
namespace {

using Cellset = std::set<std::pair<int, int>>;

// A set hides two items on one cell, so a test that must rule that out compares the number of live
// items as well.
Cellset CellsOf(const std::vector<Bomb*>& items) {
    Cellset cells;
    for (const Bomb* item : items) {
        cells.insert({item->IBomb, item->JBomb});
    }
    return cells;
}
Cellset CellsOf(const std::vector<Rocket*>& items) {
    Cellset cells;
    for (const Rocket* item : items) {
        cells.insert({item->IRocket, item->JRocket});
    }
    return cells;
}
Cellset CellsOf(const std::vector<TimeAdd*>& items) {
    Cellset cells;
    for (const TimeAdd* item : items) {
        cells.insert({item->IAddTime, item->JAddTime});
    }
    return cells;
}

// ---- Where new items go ----

struct ItemKind {
    const char* name;
    int variant;
    int32_t status;
    std::function<void(Cells&)> place;  // one new item, if a cell is found
    std::function<Cellset()> cells;     // cells of the live items
    // Counts the items themselves. It exceeds the size of cells() when two items share a cell.
    std::function<size_t()> count;
};

// gtest prints a failing parameter through this operator. Without it the report would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const ItemKind& kind) {
    return out << kind.name;
}

class ItemCellTest : public ItemTest, public ::testing::WithParamInterface<ItemKind> {};

// Starts with five filled cells, one of them already holding an item, and asks for new items until
// all five hold one. Comparing both the cells and the count catches an item on an empty cell as
// well as two on the same cell. The last calls then find no cell left and must change nothing.
TEST_P(ItemCellTest, NewItemsGoOnlyOnFilledCellsWithoutOneAndNoneOnAFullBoard) {
    const ItemKind& kind = GetParam();
    GameRandom::Seed(11);
    const Cellset filled = {{2, 2}, {2, 3}, {5, 5}, {6, 1}, {3, 3}};
    Record record;
    record.Score(10).Piece(Record::kSingle, 0);
    for (const auto& [i, j] : filled) {
        record.Fill(i, j);
    }
    // Replaces the plain (3, 3) filled in the loop above, since a cell given twice takes the later
    // content. The 4 is the bomb's moves or the extra-time item's seconds, and Fill ignores it for
    // a star.
    record.Fill(3, 3, kind.status, 4);  // already holds one
    StartFrom(kind.variant, record);
    ASSERT_EQ(kind.count(), 1u);

    // One call may place nothing, so four new items are allowed up to 40 calls. The loop ends as
    // soon as the count reaches five, and if it never does, the checks below fail instead of the
    // test hanging.
    for (int call = 0; call < 40 && kind.count() < filled.size(); ++call) {
        kind.place(board());
    }
    EXPECT_EQ(kind.cells(), filled) << "one item on every filled cell, none on an empty one";
    EXPECT_EQ(kind.count(), filled.size()) << "never two on a cell";
    for (const auto& [i, j] : filled) {
        EXPECT_EQ(board().cells[i][j]->status, kind.status);
    }
    for (int call = 0; call < 10; ++call) {
        kind.place(board());
    }
    EXPECT_EQ(kind.count(), filled.size()) << "a board full of items gets no new one";
}

// Each kind is paired with a variant that uses it, the call that places it and the readers that
// find it. These lambdas stand outside the fixture class, so they can call the readers only
// because ItemTest declares them public.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemCellTest,
    ::testing::Values(ItemKind{"Bomb", Data::VARIANT_BOMBS, Cell::STATUS_BOMB,
                               [](Cells& board) { board.SetActiveBomb(); },
                               [] { return CellsOf(ItemTest::Bombs()); },
                               [] { return ItemTest::Bombs().size(); }},
                      ItemKind{"Star", Data::VARIANT_CLASSIC_8, Cell::STATUS_COLLECTIBLE,
                               [](Cells& board) { board.SetActiveRocket(1, Rocket::kStar); },
                               [] { return CellsOf(ItemTest::Collectibles()); },
                               [] { return ItemTest::Collectibles().size(); }},
                      ItemKind{"ExtraTime", Data::VARIANT_TIMED, Cell::STATUS_TIME,
                               [](Cells& board) { board.SetActiveAddTime(1); },
                               [] { return CellsOf(ItemTest::ExtraTime()); },
                               [] { return ItemTest::ExtraTime().size(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, ANewBombShowsTenAndTheSetActiveBombCallSaysWhetherOneWasPlaced) {
    GameRandom::Seed(1);
    // Row 4 without its first cell gives seven filled cells, (4, 1) to (4, 7), which is why the
    // seventh bomb is the last one that can be placed.
    StartFrom(Data::VARIANT_BOMBS,
              Record().Score(10).FillRows(4, 4, {{4, 0}}).Piece(Record::kSingle, 0));
    EXPECT_TRUE(board().SetActiveBomb());
    ASSERT_EQ(Bombs().size(), 1u);
    EXPECT_EQ(Bombs()[0]->Count, 10);
    EXPECT_EQ(Bombs()[0]->txtCount->text, "10");
    // Calls are repeated because one may find no cell even while some are free. The bound of 100
    // keeps a failure from looping forever.
    for (int call = 0; call < 100 && Bombs().size() < 7; ++call) {
        board().SetActiveBomb();
    }
    ASSERT_EQ(Bombs().size(), 7u);
    EXPECT_FALSE(board().SetActiveBomb()) << "no free filled cell left";
}

// Samples one slot of the skeleton on every frame and counts the distinct poses. Too few would
// mean a frozen animation, and too many would mean that it moves smoothly at the frame rate
// instead of in steps.
TEST_F(ItemTest, ABombsSkeletonMovesInWholeStepsBehindItsCount) {
    GameRandom::Seed(1);
    StartFrom(Data::VARIANT_BOMBS,
              Record().Score(10).FillRows(4, 4, {{4, 0}}).Piece(Record::kSingle, 0));
    ASSERT_TRUE(board().SetActiveBomb());
    Frames(1);
    Bomb& bomb = *Bombs()[0];
    ASSERT_TRUE(bomb.skeletonAnimation && bomb.skeletonAnimation->initialized());
    EXPECT_EQ(bomb.skeletonAnimation->state().CurrentAnimation(0), "idle");
    engine::GameObject* spark = bomb.skeletonAnimation->SlotObject("spark");
    ASSERT_NE(spark, nullptr);
    std::set<float> poses;
    // At 60 frames a second, 48 frames last 0.8 s, and 0.8 x 24 = 19.2 steps. That allows at most
    // 20 different poses, while an animation updated on each frame could show up to 48.
    const int frames = 48;  // 0.8 s: one turn of the idle animation, 19 steps of 1/24 s
    for (int frame = 0; frame < frames; ++frame) {
        Frames(1);
        poses.insert(spark->transform().localScale.x);
        // The smaller z is the nearer one. It is checked on every frame, so the order must hold
        // throughout the animation.
        EXPECT_LT(bomb.txtCount->transform().position().z, spark->transform().position().z)
            << "the count is drawn over the bomb";
    }
    EXPECT_GT(poses.size(), 10u) << "the spark flickers";
    EXPECT_LE(poses.size(), 20u) << "a new pose only every 1/24 s";
}

// ---- Red-envelope pacing ----

struct Pacing {
    double balance;
    // Both ends are included: 6 and 10 stand for the five values 6, 7, 8, 9 and 10.
    int32_t fewest, most;  // counted moves before the next envelope
};

class EnvelopePacingTest : public ItemTest, public ::testing::WithParamInterface<Pacing> {};

// Draws 200 times from a fixed seed and keeps the distinct results. The ends of the ordered set
// give the range, and its size shows that no value between them is missing: for a balance of 55,
// 10 - 6 + 1 = 5 values.
TEST_P(EnvelopePacingTest, TheMovesBeforeTheNextEnvelopeFollowTheBalance) {
    const Pacing& pacing = GetParam();
    GameRandom::Seed(3);
    StartGame(Data::VARIANT_CLASSIC_8);
    manager().RMBCount = pacing.balance;
    std::set<int32_t> seen;
    for (int k = 0; k < 200; ++k) {
        seen.insert(manager().NeedMoveConunt());
    }
    EXPECT_EQ(*seen.begin(), pacing.fewest);
    EXPECT_EQ(*seen.rbegin(), pacing.most);
    EXPECT_EQ(seen.size(), static_cast<size_t>(pacing.most - pacing.fewest + 1))
        << "every value of the range is drawn";
}

// The balances sit on both sides of the limits: 40 still gives 3 moves and 40.01 gives 5, while 96
// gives 8 to 12. Above 96, and below zero, the count is 9999999, so in practice no envelope comes
// due.
INSTANTIATE_TEST_SUITE_P(Balances, EnvelopePacingTest,
                         ::testing::Values(Pacing{0, 3, 3}, Pacing{40, 3, 3}, Pacing{40.01, 5, 5},
                                           Pacing{50, 5, 5}, Pacing{55, 6, 10}, Pacing{96, 8, 12},
                                           Pacing{96.01, 9999999, 9999999},
                                           Pacing{-1, 9999999, 9999999}),
                         [](const auto& info) {
                             // Balances such as 40.01 and -1 hold characters that gtest doesn't
                             // accept in a test name, so the name is built by a helper.
                             return tessera::test::CaseName("Balance", info.param.balance);
                         });

// Calls CreateRocket directly, one call for each counted move. At a balance of 40 the third call
// places the envelope and sets the counter back to 0. The fourth leaves it at 0, because the count
// stands still while an envelope is on the board.
TEST_F(ItemTest, AnEnvelopeIsDueEveryThirdCountedMoveAtFortyDollars) {
    GameRandom::Seed(8);
    StartFrom(Data::VARIANT_CLASSIC_8,
              Record().Score(10).FillRows(0, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}).Piece(0, 0));
    manager().RMBCount = 40;
    manager().CreateRocket(Rocket::kStar);
    manager().CreateRocket(Rocket::kStar);
    EXPECT_FALSE(manager().isHaveRedEnvelope);
    manager().CreateRocket(Rocket::kStar);
    EXPECT_TRUE(manager().isHaveRedEnvelope);
    EXPECT_EQ(manager().MoveCount, 0);
    const std::vector<Rocket*> live = Collectibles();
    const auto envelopes =
        std::count_if(live.begin(), live.end(), [](const Rocket* r) { return r->IsRedEnvelope(); });
    EXPECT_EQ(envelopes, 1);
    manager().CreateRocket(Rocket::kStar);
    EXPECT_EQ(manager().MoveCount, 0) << "no count while an envelope waits on the board";
}

// ---- Collection ----

TEST_F(ItemTest, AStarGivesTenToThirtyStarsInStepsOfFive) {
    GameRandom::Seed(21);
    // One filled cell is enough, since each star is destroyed before the next is created on the
    // same (0, 0).
    StartFrom(Data::VARIANT_CLASSIC_8, Record().Score(10).Fill(0, 0).Piece(0, 0));
    std::map<int32_t, int> rewards;
    for (int k = 0; k < 250; ++k) {
        board().CreateRocket(0, 0, Rocket::kStar);
        Rocket* star = Collectibles().back();
        const int32_t before = manager().StarCount;
        // The reward is added during this call, so the difference in StarCount can be read
        // straight after it, with no flight to wait for.
        PoolsRocket::instance->DestroyRocket(star);
        rewards[manager().StarCount - before] += 1;
        Frames(1);
    }
    // The map is sorted by reward, so stepping the expected value by 5 checks for exactly 10, 15,
    // 20, 25 and 30. With 250 stars each should come about 50 times, and the limit of 25 leaves
    // wide room for chance.
    ASSERT_EQ(rewards.size(), 5u);
    int32_t expected = 10;
    for (const auto& [reward, times] : rewards) {
        EXPECT_EQ(reward, expected);
        EXPECT_GT(times, 25) << "about one in five";
        expected += 5;
    }
    EXPECT_EQ(manager().StarText->text, std::to_string(manager().StarCount));
}

// Follows one line clear through the whole delay: the drop, the two collections, the envelope's
// three rockets landing and then the star's three. The game is already lost at the drop, so the
// moment isGameOver turns true shows when the move check ran.
TEST_F(ItemTest, AStarAndAnEnvelopeClearedTogetherLaunchSixRocketsAndTheMoveCheckWaits) {
    GameRandom::Seed(4);
    // Row 0 lacks its last cell; the rows above are full but for (4, 7), so the 3 x 3 piece
    // left in the tray has no place once row 0 is cleared: the move check ends the game.
    Record record;
    record.Score(100)
        .FillRows(0, 7, {{0, 7}, {4, 7}})
        .Fill(0, 2, Cell::STATUS_COLLECTIBLE, 0, Rocket::kStar)
        .Fill(0, 5, Cell::STATUS_COLLECTIBLE, 0, Rocket::kRedEnvelope)
        .Piece(Record::kSingle, 0)
        .Piece(Record::kSquare3, 1);
    StartFrom(Data::VARIANT_CLASSIC_8, record);
    // The record was filled without Envelope(), so its saved flag is unset. It is set here to let
    // the check below see the collection clear it.
    manager().isHaveRedEnvelope = true;
    const int32_t stars = manager().StarCount;
    ASSERT_EQ(Collectibles().size(), 2u);

    DropPieceAt(PieceOfShape(Record::kSingle), 0, 7);
    // True right after the drop, before either item has been collected and a rocket launched. The
    // move check is therefore held back from the start and can't slip in ahead of the first
    // launch.
    EXPECT_TRUE(session->isHaveRocketFly);
    Seconds(0.6);  // both collected (0.2 s and 0.5 s after the drop)
    EXPECT_EQ(RocketsInFlight(), 6);
    EXPECT_TRUE(Collectibles().empty());
    EXPECT_GT(manager().StarCount, stars);
    EXPECT_FALSE(manager().isHaveRedEnvelope);
    EXPECT_TRUE(backend().Logged("消灭一个红包"));
    const auto sounds = backend().SoundsPlayed();
    // The sound belongs to the item and not to the rocket: two items launch six rockets but play
    // it twice.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "RocketsFlight"), 2);
    EXPECT_FALSE(session->isGameOver) << "the move check waits for the rockets";

    Seconds(0.7);  // the envelope's rockets have landed, the star's still fly
    EXPECT_EQ(RocketsInFlight(), 3);
    EXPECT_FALSE(session->isGameOver);

    Seconds(0.4);  // the last one lands: the check runs and finds no place for the 3 x 3
    EXPECT_EQ(RocketsInFlight(), 0);
    EXPECT_FALSE(session->isHaveRocketFly);
    EXPECT_TRUE(session->isGameOver);
}

// The drop on (0, 7) completes row 0, so this move counts toward no envelope and brings no
// collectible. The empty board at the end confirms that the line really was cleared.
TEST_F(ItemTest, ALineClearPlacesNoItemAndCountsNoMove) {
    GameRandom::Seed(2);
    StartFrom(Data::VARIANT_CLASSIC_8,
              Record().Score(10).FillRows(0, 0, {{0, 7}}).Piece(Record::kSingle, 0));
    DropPieceAt(PieceOfShape(Record::kSingle), 0, 7);
    Seconds(1);
    EXPECT_EQ(manager().MoveCount, 0);
    EXPECT_TRUE(Collectibles().empty());
    EXPECT_EQ(Occupied(), 0);
}

// ---- Extra-time items ----

TEST_F(ItemTest, AnExtraTimeItemOfFiveSecondsExpiresAfterFiveTicksAndLeavesAFilledCell) {
    GameRandom::Seed(6);
    // Uses LoadFrom because the test counts ticks from the moment of loading. StartFrom would
    // return later, with part of the first wait already gone.
    LoadFrom(Data::VARIANT_TIMED, Record()
                                      .Score(10)
                                      .Seconds(60)
                                      .Fill(0, 0, Cell::STATUS_TIME, 5)
                                      .Fill(0, 1)
                                      .Piece(Record::kSingle, 0));
    ASSERT_EQ(ExtraTime().size(), 1u);
    TimeAdd* item = ExtraTime()[0];
    EXPECT_EQ(item->txtCount->text, "5");
    EXPECT_LT(board().cells[0][0]->sprFront->color.a, 1.0f) << "its cell shows through";
    // The ticks come at 2, 3, 4 and 5 s, so after 5.5 s the item has gone from 5 to 1. The extra
    // half second keeps the check well away from a tick.
    Seconds(2 + 3 + 0.5);  // the first tick after 2 s, then one a second: four ticks
    EXPECT_EQ(item->Count, 1);
    EXPECT_EQ(board().cells[0][0]->status, Cell::STATUS_TIME);
    Seconds(1);
    // The fifth tick, at 6 s, removes the item. The pointer taken above must not be used from here
    // on. The game's own clock has lost the same five seconds, 60 to 55.
    EXPECT_TRUE(ExtraTime().empty());
    EXPECT_EQ(board().cells[0][0]->status, Cell::STATUS_FILLED);
    EXPECT_EQ(board().cells[0][0]->sprFront->color.a, 1.0f);
    EXPECT_EQ(TimeCount::instance->countTimeLeft, 55);
    // The board has just two filled cells, (0, 0) and (0, 1). Once two items are live, one of them
    // must be on the cell whose item expired.
    for (int call = 0; call < 30 && ExtraTime().size() < 2; ++call) {
        board().SetActiveAddTime(1);
    }
    EXPECT_EQ(board().cells[0][0]->status, Cell::STATUS_TIME) << "it can carry a new item";
}

// The clock before the drop, the item's seconds, and the clock after the gain.
struct Gain {
    float before;
    int32_t seconds;
    float after;
};

class TimeGainTest : public ItemTest, public ::testing::WithParamInterface<Gain> {};

// Clears the line that holds the item, waits for the item to leave its holder, and then checks the
// clock twice: unchanged on arrival, raised 0.6 s later. The seconds are thus added after the
// flight and not at the drop.
TEST_P(TimeGainTest, AClearedExtraTimeItemFliesToTheBarAndAddsItsSecondsUpToTheCap) {
    const Gain& gain = GetParam();
    GameRandom::Seed(9);
    StartFrom(Data::VARIANT_TIMED, Record()
                                       .Score(10)
                                       .Seconds(gain.before)
                                       .FillRows(0, 0, {{0, 7}})
                                       .Fill(0, 3, Cell::STATUS_TIME, gain.seconds)
                                       .Piece(Record::kSingle, 0));
    TimeCount& countdown = *TimeCount::instance;
    // A tick would take a second from the clock and from the item, and the exact comparisons with
    // the gain would no longer hold.
    countdown.PauseTime(true);  // no tick in the way
    TimeAdd* item = ExtraTime().at(0);
    DropPieceAt(PieceOfShape(Record::kSingle), 0, 7);
    EXPECT_TRUE(item->IsEat);
    double waited = 0;
    // The flight's length isn't fixed here, so frames are stepped until the item is gone, for at
    // most 5 simulated seconds.
    while (!ExtraTime().empty() && waited < 5) {
        Frames(1);
        waited += 1.0 / 60;
    }
    ASSERT_TRUE(ExtraTime().empty()) << "it reached the bar";
    EXPECT_EQ(countdown.countTimeLeft, gain.before) << "the label shows first";
    Seconds(0.6);
    EXPECT_EQ(countdown.countTimeLeft, gain.after);
    // The bar is scaled to the cap of 120 s: 107 s fills 107/120 of its width, and 120 s fills it
    // completely.
    EXPECT_EQ(countdown.sprRender->size.x, gain.after / 120 * TimeCount::kBarWidth);
}

// The first case stays under the cap, 100 + 7 = 107. The second passes it, 115 + 10 = 125, and is
// held at 120.
INSTANTIATE_TEST_SUITE_P(Gains, TimeGainTest,
                         ::testing::Values(Gain{100, 7, 107}, Gain{115, 10, 120}),
                         [](const auto& info) {
                             return tessera::test::CaseName(info.param.before, "sPlus",
                                                            info.param.seconds);
                         });

// ---- Bombs ----

TEST_F(ItemTest, TwoBombsAtOneTheFirstPlacedExplodesAllGoAndTheGameEndsASecondLater) {
    StartFrom(Data::VARIANT_BOMBS, Record()
                                       .Score(10)
                                       .Fill(3, 3, Cell::STATUS_BOMB, 1)
                                       .Fill(5, 5, Cell::STATUS_BOMB, 1)
                                       .Piece(Record::kSingle, 0));
    const std::vector<Bomb*> bombs = Bombs();
    ASSERT_EQ(bombs.size(), 2u);
    // Copied before the drop, because the explosion removes the bombs and the pointers can't be
    // read afterwards.
    const engine::Vec3 first = bombs[0]->transform().position();
    // Clears nothing, so both bombs step from 1 to 0 on the same move and the holder's order
    // decides which one explodes.
    DropPieceAt(PieceOfShape(Record::kSingle), 7, 0);
    EXPECT_TRUE(PoolsBomb::instance->listBomb.empty()) << "the explosion takes every bomb";
    engine::GameObject* blast = engine::GameObject::Find("Explosive");
    ASSERT_NE(blast, nullptr);
    // Just x and y are compared, so the blast may be drawn at another depth than the bomb.
    EXPECT_EQ(blast->transform().position().xy(), first.xy()) << "the first one went off";
    EXPECT_TRUE(manager().spriteEnd->gameObject().activeSelf());
    EXPECT_TRUE(session->isPauseGame);
    // The two checks, at 0.9 s and 1.1 s, enclose the second between the explosion and the game
    // over.
    Seconds(0.9);
    EXPECT_FALSE(session->isGameOver);
    Seconds(0.2);
    EXPECT_TRUE(session->isGameOver);
}

// The bomb has one move left, so a step on this drop would explode it. Its row is completed by the
// same drop, and a bomb on a cleared line is left out of the step: the count stays 1 and the game
// goes on.
TEST_F(ItemTest, ABombOnAClearedLineNoLongerCountsDown) {
    StartFrom(Data::VARIANT_BOMBS, Record()
                                       .Score(10)
                                       .FillRows(0, 0, {{0, 7}})
                                       .Fill(0, 2, Cell::STATUS_BOMB, 1)
                                       .Piece(Record::kSingle, 0));
    const engine::Ref<Bomb> bomb(Bombs().at(0));  // held across the drop as the game holds it
    DropPieceAt(PieceOfShape(Record::kSingle), 0, 7);
    ASSERT_TRUE(bomb) << "the bomb went with the drop";
    EXPECT_EQ(bomb->Count, 1);
    EXPECT_FALSE(session->isPauseGame);
    Seconds(1);
    EXPECT_TRUE(Bombs().empty());
    EXPECT_FALSE(session->isGameOver);
}

// Starts one move short of a new bomb. On the sixth counted move the old bomb steps from 4 to 3
// first, and then the new one is placed, so it shows 10 and not 9. The next drop steps both, to 2
// and 9, and the move counter, set back to 0 by the new bomb, reads 1.
TEST_F(ItemTest, BombsStepBeforeTheMoveIsCountedSoANewBombShowsTenUntilTheNextPlacement) {
    GameRandom::Seed(12);
    StartFrom(Data::VARIANT_BOMBS, Record()
                                       .Score(10)
                                       .Steps(5)
                                       .Fill(1, 1, Cell::STATUS_BOMB, 4)
                                       .FillRows(3, 4, {{3, 0}, {4, 0}})  // room for stars too
                                       .Piece(Record::kSingle, 0)
                                       .Piece(Record::kSingle, 1));
    ASSERT_EQ(Bombs().size(), 1u);
    EXPECT_EQ(Bombs()[0]->Count, 4) << "a loaded bomb keeps its count";
    EXPECT_EQ(manager().countStep, 5);

    DropPieceAt(*Tray()[0], 6, 6);  // the sixth counted move
    ASSERT_EQ(Bombs().size(), 2u);
    EXPECT_EQ(Bombs()[0]->Count, 3);
    EXPECT_EQ(Bombs()[1]->Count, 10) << "placed after the step";
    EXPECT_EQ(manager().countStep, 0);
    const auto sounds = backend().SoundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "boomActive"), sounds.end());

    Seconds(0.5);
    // The first piece has left the tray, so index 0 is now the second one. Neither drop completes
    // a line, which would keep the move from being counted.
    DropPieceAt(*Tray()[0], 6, 0);
    EXPECT_EQ(Bombs()[0]->Count, 2);
    EXPECT_EQ(Bombs()[1]->Count, 9);
    EXPECT_EQ(manager().countStep, 1);
}

TEST_F(ItemTest, OnlyTheBombGameShowsItsDecoration) {
    for (const int variant : {Data::VARIANT_CLASSIC_8, Data::VARIANT_TIMED,
                              Data::VARIANT_CLASSIC_10, Data::VARIANT_BOMBS}) {
        SCOPED_TRACE(variant);
        // Each variant gets a fresh start, so that a decoration shown by one can't carry over to
        // the next.
        Restart();
        StartGame(variant);
        ASSERT_TRUE(manager().boomLayer);
        EXPECT_EQ(manager().boomLayer->activeInHierarchy(), variant == Data::VARIANT_BOMBS);
    }
}

// ---- Saved games ----

TEST_F(ItemTest, TheBombGameKeepsItsItemsAndCountsAcrossARestart) {
    StartFrom(Data::VARIANT_BOMBS,
              Record()
                  .Score(10)
                  .Steps(3)
                  .Fill(1, 1, Cell::STATUS_BOMB, 4)
                  .Fill(2, 2, Cell::STATUS_COLLECTIBLE, 0, Rocket::kStar)
                  .Fill(3, 3, Cell::STATUS_COLLECTIBLE, 0, Rocket::kRedEnvelope)
                  .Piece(Record::kSingle, 0));
    // Also the fourth counted move, which is below the six that bring a new bomb, so there is
    // still a single bomb to compare after the restart.
    DropPieceAt(*Tray()[0], 6, 6);  // bombs step: 4 -> 3
    Seconds(1);
    ASSERT_EQ(Bombs().at(0)->Count, 3);
    // Read after the move and not taken from the record, since a counted move may itself have
    // added a collectible.
    const Cellset collectibles = CellsOf(Collectibles());
    // Putting the app away saves the running game, and the restart below loads that save instead
    // of the record.
    backend().SendPause(true);

    Restart();
    StartGame(Data::VARIANT_BOMBS);
    ASSERT_EQ(Bombs().size(), 1u);
    EXPECT_EQ(Bombs()[0]->Count, 3);
    EXPECT_EQ(CellsOf(Bombs()), (Cellset{{1, 1}}));
    EXPECT_EQ(CellsOf(Collectibles()), collectibles);
    EXPECT_EQ(manager().countStep, 4);
    const std::vector<Rocket*> live = Collectibles();
    const auto red =
        std::find_if(live.begin(), live.end(), [](const Rocket* r) { return r->IsRedEnvelope(); });
    ASSERT_NE(red, live.end());
    // The cells alone don't tell a star from an envelope. Finding the envelope on (3, 3) shows
    // that the kind was saved too.
    EXPECT_EQ(std::pair((*red)->IRocket, (*red)->JRocket), std::pair(3, 3));
}

TEST_F(ItemTest, TheTimedGameKeepsItsItemsAndSecondsAcrossARestart) {
    LoadFrom(Data::VARIANT_TIMED, Record()
                                      .Score(10)
                                      .Seconds(37)
                                      .Fill(1, 1, Cell::STATUS_TIME, 7)
                                      .Fill(2, 2, Cell::STATUS_COLLECTIBLE, 0, Rocket::kStar)
                                      .Piece(Record::kSingle, 0));
    EXPECT_EQ(TimeCount::instance->countTimeLeft, 37);
    Seconds(2.5);  // one tick: 36 s left, the item at 6 s
    ASSERT_EQ(ExtraTime().at(0)->Count, 6);
    backend().SendPause(true);

    Restart();
    // Returns as soon as the game is loaded, before the first tick, so the clock and the item can
    // be compared with exactly what was saved: 36 and 6.
    LoadStored(Data::VARIANT_TIMED);
    EXPECT_EQ(TimeCount::instance->countTimeLeft, 36) << "not 120";
    ASSERT_EQ(ExtraTime().size(), 1u);
    EXPECT_EQ(ExtraTime()[0]->Count, 6);
    EXPECT_EQ(CellsOf(ExtraTime()), (Cellset{{1, 1}}));
    EXPECT_EQ(CellsOf(Collectibles()), (Cellset{{2, 2}}));
}

}  // namespace
}  // namespace tessera::test
