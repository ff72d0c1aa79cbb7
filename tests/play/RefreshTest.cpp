// The tray refresh: a tap on the refresh button pays a rewarded video for a new tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameData.h"
#include "engine/platform/SdkFakes.h"
#include "infra/PlayerPrefs.h"
#include "scenes/GamePlayUi.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

// Taps the refresh button in a running play scene and compares the tray before and after, with
// fake adverts standing in for real ones. The first tests start a game and then set ChangeCount by
// hand, since starting a game sets the count itself. The indicator suite works the other way
// round: it stores a record first and lets StartGame derive the count from it. Tray comparisons
// are by pointer, so an equal tray means the very same pieces, not just the same shapes.
const engine::Vec2 kRefreshButton{kRefreshButtonWorldX, kRefreshButtonWorldY};

class RefreshTest : public PlayTest {
protected:
    RefreshTest() {
        // Marks the tutorial as done before a test body starts its game.
        Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        Utilities::PlayerPrefs::Flush();
    }
};

TEST_F(RefreshTest, APaidVideoDealsAFreshTrayAndTakesOneRefresh) {
    engine::DefaultFakeSdks().ads.videoReady = true;
    engine::DefaultFakeSdks().ads.settings.advertSeconds = 0.5f;
    StartGame(Data::VARIANT_CLASSIC_10);
    manager().ChangeCount = 3;
    const std::vector<Block*> before = Tray();
    ASSERT_EQ(before.size(), 3u);
    // Raw pointers cannot tell whether a piece still exists; these handles turn false once it is
    // destroyed, which the last loop relies on.
    const std::vector<engine::Ref<Block>> old(before.begin(), before.end());

    Tap(kRefreshButton);
    EXPECT_EQ(Tray(), before) << "nothing changes until the video pays out";
    // Outlasts the 0.5 s advert, so the payout has arrived by the checks below.
    Seconds(0.7);
    EXPECT_EQ(manager().ChangeCount, 2);
    const std::vector<Block*> after = Tray();
    ASSERT_EQ(after.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(after[slot]->idPosInBot, slot);
        EXPECT_FLOAT_EQ(after[slot]->transform().localPosition.x, session->POS_BLOCK_BOT[slot])
            << "dealt straight into its slot";
    }
    Frames(1);
    for (const engine::Ref<Block>& piece : old) {
        EXPECT_FALSE(piece) << "the old pieces are gone";
    }
}

TEST_F(RefreshTest, NoRefreshLeftOrNoVideoChangesNothing) {
    StartGame(Data::VARIANT_CLASSIC_10);
    const std::vector<Block*> before = Tray();
    manager().ChangeCount = 0;
    Tap(kRefreshButton);
    Seconds(1);
    EXPECT_EQ(Tray(), before);

    // With two refreshes left, only the missing video can hold the tray back, and the failed tap
    // must not cost one.
    engine::DefaultFakeSdks().ads.videoReady = false;
    manager().ChangeCount = 2;
    Tap(kRefreshButton);
    Seconds(1);
    EXPECT_EQ(Tray(), before);
    EXPECT_EQ(manager().ChangeCount, 2);
}

TEST_F(RefreshTest, TouchesAnywhereOnAWidePieceInTheLastSlotPickItUp) {
    StartGame(Data::VARIANT_CLASSIC_10);
    manager().ChangeCount = 3;
    manager().ResetBlock();
    Frames(1);
    Block* line = manager().CreateBlock1(7, 2, 0);  // a line of five in the last slot
    manager().blocks.push_back(line);
    Frames(1);
    // Read once, while the piece rests in its slot. The 0.3 s after each release gives it time to
    // settle before the next touch aims from the same centre.
    const engine::Vec3 centre = line->transform().position();
    for (float dx : {-0.9f, 0.0f, 0.9f}) {
        SCOPED_TRACE(dx);
        backend().TouchDown({centre.x + dx, centre.y - 0.1f});
        Frames(1);
        EXPECT_TRUE(manager().isBlockTouched);
        backend().TouchUp({centre.x + dx, centre.y - 0.1f});
        Seconds(0.3);
    }
    EXPECT_EQ(manager().ChangeCount, 3) << "no touch reached the refresh button";
}

// The refresh indicator tells the count the game holds, however the game began: a game started
// fresh (no stored game, or only what an ended one carries) has none left until a decline or a
// restart refills them, and shows it as a loaded game at 0 does.
struct Beginning {
    const char* name;
    const char* storedKey;  // "" for none
    // Can differ from shown: a carried record stores 3, yet its game starts with 0.
    int32_t changeCount;    // what the stored record holds
    int32_t shown;          // the count the indicator shows
};

// Lets GoogleTest print a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Beginning& beginning) {
    return out << beginning.name;
}

class RefreshIndicatorTest : public RefreshTest, public ::testing::WithParamInterface<Beginning> {};

TEST_P(RefreshIndicatorTest, ShowsTheCountTheGameHolds) {
    const Beginning& beginning = GetParam();
    // An empty key starts with the terminating zero, so that case stores nothing.
    if (*beginning.storedKey) {
        GameData record;
        record.score = 40;
        record.ChangeCount = beginning.changeCount;
        record.ReviveCount = 3;
        record.StarCount = 5;
        record.blocks = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}};  // single cells
        Utilities::PlayerPrefs::SetString(beginning.storedKey, record.ToJson());
        Utilities::PlayerPrefs::Flush();
    }
    // The video is ready in every case, so a tap that changes nothing can only be due to the
    // count.
    engine::DefaultFakeSdks().ads.videoReady = true;
    engine::DefaultFakeSdks().ads.settings.advertSeconds = 0.5f;
    StartGame(Data::VARIANT_CLASSIC_8);
    ASSERT_EQ(manager().ChangeCount, beginning.shown);
    // One label per count, with only the matching index lit: a count of 2 lights index 2 and
    // leaves 0 and 1 dark.
    for (int k = 0; k < static_cast<int>(manager().ChangeCountText.size()); ++k) {
        EXPECT_EQ(manager().ChangeCountText[k]->activeSelf(), k == beginning.shown) << k;
    }
    EXPECT_EQ(manager().RefreshButton2->activeSelf(), beginning.shown == 0);

    const std::vector<Block*> before = Tray();
    Tap(kRefreshButton);
    Seconds(1);
    EXPECT_EQ(Tray() == before, beginning.shown == 0) << "a tap refreshes exactly when one is left";
}

// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Beginnings, RefreshIndicatorTest,
                         ::testing::Values(Beginning{"NothingStored", "", 0, 0},
                                           Beginning{"CarriedFromAnEndedGame",
                                                     "MapData0808.carried", 3, 0},
                                           Beginning{"StoredGameWithNone", "MapData0808", 0, 0},
                                           Beginning{"StoredGameWithTwo", "MapData0808", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::test
