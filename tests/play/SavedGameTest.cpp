// The running game saved by a pause and restored after a restart; one record per variant; a
// damaged record starts a fresh game and is kept aside.
#include <gtest/gtest.h>

#include <string>

#include "board/GameData.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"
#include "screens/GamePlayUI.h"
#include "services/NotifiManager.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/ReadOnlyFolder.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

class SavedGameTest : public PlayTest {
protected:
    SavedGameTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);  // past the tutorial
        PlayerPrefs::Flush();
    }

    // Places the first tray piece that fits; returns false when none does.
    bool PlaceOne() {
        for (Block* piece : Tray()) {
            if (auto cell = FittingCell(*piece)) {
                DropPieceAt(*piece, cell->x, cell->y);
                Seconds(0.8);
                return true;
            }
        }
        return false;
    }

    // The text on the notice banner while it is slid in; empty while it rests out of sight.
    static std::string BannerShows() {
        const NotifiManager& banner = *NotifiManager::instance;
        const bool shown =
            banner.notifi->anchoredPosition.y < banner.sPos - NotifiManager::SHOWN_OFFSET / 2;
        return shown ? banner.message->text : "";
    }
    // Runs `seconds` of frames, noting in bannerTexts each text the banner slides in with.
    void WatchBanner(double seconds) {
        for (double t = 0; t < seconds; t += backend().step()) {
            Frames(1);
            const std::string shown = BannerShows();
            if (!shown.empty() && shown != bannerShowing_) {
                bannerTexts.push_back(shown);
            }
            bannerShowing_ = shown;
        }
    }
    std::vector<std::string> bannerTexts;
    std::string bannerShowing_;  // in the last frame watched

    struct Snapshot {
        std::vector<GameData::CellData> cells;
        std::vector<GameData::BlockData> tray;
        int32_t score, changeCount, reviveCount, totalMoves;
    };
    Snapshot Take() {
        Snapshot s{board().GetCellsData(), {},
                   manager().score,        manager().ChangeCount,
                   manager().ReviveCount,  manager().TotalMoveCount};
        for (Block* piece : Tray()) {
            s.tray.push_back(piece->GetBlockData());
        }
        return s;
    }
};

TEST_F(SavedGameTest, APauseSavesTheGameAndARestartBringsItBack) {
    GameRandom::Seed(3);
    StartGame(Data::VARIANT_CLASSIC_10);
    ASSERT_TRUE(PlaceOne());
    ASSERT_TRUE(PlaceOne());
    manager().ChangeCount = 2;
    const Snapshot before = Take();
    ASSERT_GT(before.score, 0);
    backend().SendPause(true);

    Restart();
    GameRandom::Seed(99);  // a different draw: what comes back must be the saved game
    StartGame(Data::VARIANT_CLASSIC_10);
    const Snapshot after = Take();
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.tray, before.tray);
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.changeCount, 2);
    EXPECT_EQ(after.reviveCount, before.reviveCount);
    EXPECT_EQ(after.totalMoves, before.totalMoves);
    EXPECT_EQ(manager().bestScore, before.score) << "the header's best follows the restored score";
}

TEST_F(SavedGameTest, EventsBeforeTheStartUpLoadSaveNothing) {
    PlayerPrefs::SetString("MapData", GameData{}.ToJson());
    PlayerPrefs::Flush();
    const std::string stored = PlayerPrefs::GetString("MapData").value_or("");
    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    session->InitStatic();
    Boot("GamePlay");
    Seconds(1.0);  // the load waits 2.4 s
    backend().SendPause(true);
    backend().SendFocus(false);
    EXPECT_EQ(PlayerPrefs::GetString("MapData").value_or(""), stored);
}

// What the header shows on the scene's first frame, before the start-up load, and after it.
TEST_F(SavedGameTest, TheHeaderShowsTheStoredValuesFromTheFirstFrame) {
    GameData running;
    running.score = 850;
    running.RMBCount = 12.34;
    running.StarCount = 77;
    GameData carried;  // from a game that ended
    carried.RMBCount = 5.5;
    carried.StarCount = 9;
    struct Case {
        const char* name;
        std::string game, carried;
        const char *score, *cash, *stars;
    } cases[] = {
        {"running game", running.ToJson(), "", "850", "12.34", "77"},
        {"ended game", "", carried.ToJson(), "0", "5.50", "9"},
        {"damaged game", "{\"score\": 40, \"cells\": [", "", "0", "0.00", "0"},
        {"nothing stored", "", "", "0", "0.00", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        PlayerPrefs::SetInt("BEST", 4321);
        PlayerPrefs::SetString("MapData", c.game);
        PlayerPrefs::SetString("MapData.carried", c.carried);
        PlayerPrefs::Flush();
        session->InitStatic();
        session->idTypeGame = Data::VARIANT_CLASSIC_10;
        session->Init();
        Boot("GamePlay");
        for (const char* moment : {"first frame", "loaded"}) {
            SCOPED_TRACE(moment);
            EXPECT_EQ(GamePlayUI::instance->txtBest->text, "4321");
            EXPECT_EQ(GamePlayUI::instance->txtScore->text, c.score);
            EXPECT_EQ(manager().RmbText->text, c.cash);
            EXPECT_EQ(manager().StarText->text, c.stars);
            Seconds(3.2);
        }
    }
}

TEST_F(SavedGameTest, EachVariantKeepsItsOwnRecord) {
    GameRandom::Seed(5);
    StartGame(Data::VARIANT_CLASSIC_8);
    ASSERT_TRUE(PlaceOne());
    const int32_t score8 = manager().score;
    backend().SendFocus(false);
    ASSERT_FALSE(PlayerPrefs::GetString("MapData0808").value_or("").empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("MapData"));

    Restart();
    StartGame(Data::VARIANT_CLASSIC_10);
    EXPECT_EQ(manager().score, 0) << "the 10 x 10 game does not read the 8 x 8 record";
    EXPECT_EQ(Occupied(), 0);

    Restart();
    StartGame(Data::VARIANT_CLASSIC_8);
    EXPECT_EQ(manager().score, score8);
}

TEST_F(SavedGameTest, ADamagedRecordStartsAFreshGameAndIsKeptAside) {
    const char* damaged[] = {
        "{\"score\": 40, \"cells\": [",  // cut off
        R"({"score": 40, "cells": [{"i": 0, "j": 0, "idSprite": 1, "status": 1}], "roc": []})",
        R"({"score": 40, "cells": [{"i": 30, "j": 0, "idSprite": 1, "status": 1}],
            "roc": [{"i1": 30, "j1": 0, "rocSprite": 0}]})",
        R"({"score": 40, "blocks": [{"id": 99, "idPosInBot": 0, "idTypeJewel": 0}]})",
        R"({"score": -5, "cells": [{"i": 0, "j": 0, "idSprite": 1, "status": 1}]})",
        R"({"score": 40, "cells": [{"i": 0, "j": 0, "idSprite": 6, "status": 1}]})",
        R"({"score": 40, "cells": [{"i": 0, "j": 0, "idSprite": -1, "status": 1}]})",
        R"({"score": 40, "cells": [{"i": 0, "j": 0, "idSprite": 1, "status": 2}]})",
        R"({"score": 40, "blocks": [{"id": 0, "idPosInBot": 0, "idTypeJewel": 7}]})",
        R"({"score": 40, "blocks": [{"id": 14, "idPosInBot": 0, "idTypeJewel": 0}]})",
        // Counters that the next placement would carry past the int32 limit, a bomb whose count
        // would, and an endless countdown (1e39 reads as an infinite float).
        R"({"score": 2147483647})",
        R"({"score": 40, "TotalMoveCount": 2147483647})",
        R"({"score": 40, "StarCount": -3})",
        R"({"score": 40, "cells": [{"i": 0, "j": 0, "idSprite": 1, "status": 3,
                                    "count": -2147483648}],
            "roc": [{"i1": 0, "j1": 0, "rocSprite": 0}]})",
        R"({"score": 40, "countTimeLeft": 1e39})",
        // A misspelt slot key read as slot 0, which the first piece holds.
        R"({"score": 40, "blocks": [{"id": 1, "idPosInBot": 0, "idTypeJewel": 0},
                                    {"id": 2, "idPosInFot": 2, "idTypeJewel": 1}]})",
        // The collectible of the filled cell (5, 5) named the empty cell (2, 3).
        R"({"score": 40, "cells": [{"i": 2, "j": 2, "idSprite": 4, "status": 1},
                                   {"i": 5, "j": 5, "idSprite": 3, "status": 4}],
            "roc": [{"i1": 2, "j1": 2, "rocSprite": 0}, {"i1": 2, "j1": 3, "rocSprite": 0}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Restart();
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        PlayerPrefs::SetString("MapData", text);
        PlayerPrefs::Flush();
        StartGame(Data::VARIANT_CLASSIC_10);
        EXPECT_EQ(manager().score, 0);
        EXPECT_EQ(Occupied(), 0);
        EXPECT_EQ(Tray().size(), 3u) << "a fresh tray";
        EXPECT_EQ(PlayerPrefs::GetString("MapData.damaged").value_or(""), text);
        EXPECT_TRUE(backend().Logged("cannot be loaded"));
        backend().SendPause(true);  // the fresh game saved over the key, the old text stays aside
        EXPECT_EQ(PlayerPrefs::GetString("MapData.damaged").value_or(""), text);
    }
}

TEST_F(SavedGameTest, ThePlayerIsToldOnceThatADamagedGameWasKeptAsideAndANewOneStarted) {
    PlayerPrefs::SetString("MapData", R"({"score": 40, "cells": "none"})");
    PlayerPrefs::Flush();
    StartGame(Data::VARIANT_CLASSIC_10);
    EXPECT_TRUE(backend().Logged("saved game under MapData cannot be loaded"));
    WatchBanner(12);
    EXPECT_EQ(bannerTexts, std::vector<std::string>{Manager::DAMAGED_GAME_NOTICE});
}

// The player learns that progress is not kept, once, however often the game saves; the log says
// why, once.
TEST_F(SavedGameTest, AReadOnlyDataFolderIsToldOnceOnTheBannerAndLoggedOnceWithItsReason) {
    ReadOnlyFolder readOnly(dataDir().path());
    StartGame(Data::VARIANT_CLASSIC_10);
    ASSERT_TRUE(PlaceOne());
    for (int i = 0; i < 6; ++i) {
        backend().SendPause(true);  // each saves the running game
        backend().SendPause(false);
        WatchBanner(2);
    }
    int lines = 0;
    for (const engine::LogLine& line : backend().logLines()) {
        lines += line.text.find("progress is not being saved") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(backend().Logged(dataDir().File("PlayerPrefs.txt") +
                                 ": Permission denied; progress is not being saved"));
    WatchBanner(10);
    EXPECT_EQ(bannerTexts, std::vector<std::string>{PlayerPrefs::NOT_SAVING_NOTICE});
}

// Stored values of the wrong type (edited by hand, left by another version) must not stop the
// game: each getter takes its default and the game plays.
TEST_F(SavedGameTest, StoredValuesOfTheWrongTypeStillStartAGame) {
    for (const std::string& key : {session->KEY_BEST_SCORE, Data::KEY_SOUND, Data::KEY_MUSIC,
                                   Data::KEY_TIP_BOOMB, Data::KEY_TIP_TIME}) {
        PlayerPrefs::SetString(key, "abc");
    }
    PlayerPrefs::SetString("BEST0808", "abc");
    PlayerPrefs::Flush();
    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    ASSERT_NO_THROW(StartGame(Data::VARIANT_CLASSIC_10));
    ASSERT_TRUE(manager().hasLoaded());
    EXPECT_EQ(manager().bestScore, 0);
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString(session->KEY_BEST_SCORE), "abc") << "left as it was";
    EXPECT_NO_THROW(ASSERT_TRUE(PlaceOne()));
    EXPECT_NO_THROW(backend().SendPause(true));
    EXPECT_FALSE(PlayerPrefs::GetString("MapData").value_or("").empty());

    Restart();
    EXPECT_NO_THROW(StartGame(Data::VARIANT_CLASSIC_8));
    EXPECT_TRUE(manager().hasLoaded());
}

TEST_F(SavedGameTest, AGameWithNoMoveLeftEndsAtLoadAndStaysPaused) {
    GameData record;
    record.score = 1234;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            if ((i + j) % 2 == 0) {  // a checkerboard: no 2 x 2 or 3 x 3 square fits
                record.cells.push_back({i, j, 1, 1, 0, 0});
                record.roc.push_back({i, j, 0});
            }
        }
    }
    record.blocks = {{13, 0, 1}, {9, 1, 2}, {13, 2, 3}};
    PlayerPrefs::SetString("MapData", record.ToJson());
    PlayerPrefs::Flush();
    StartGame(Data::VARIANT_CLASSIC_10);
    EXPECT_TRUE(session->isGameOver);
    EXPECT_TRUE(session->isPauseGame) << "the load must not reopen play under the ended game";
    EXPECT_EQ(PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0), 1234);
    Seconds(2.0);  // the game-over screen opens 2.5 s after the end (at the load, 2.4 s)
    EXPECT_EQ(session->idPopup, Data::POPUP_GAME_OVER);
}

TEST_F(SavedGameTest, TheBackKeyWaitsForTheStartUpLoad) {
    session->InitStatic();
    session->idTypeGame = Data::VARIANT_CLASSIC_10;
    session->Init();
    Boot("GamePlay");
    Seconds(1.0);
    backend().PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE) << "no settings popup before the game is loaded";
    Seconds(2.2);
    EXPECT_EQ(Tray().size(), 3u);
}

}  // namespace
}  // namespace tessera::test
