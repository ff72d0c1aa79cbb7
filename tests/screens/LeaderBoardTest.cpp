// The leaderboard against the real score server (tessera-scores on 127.0.0.1, started by the
// test): the request it sends, the rows it fills, the best score it may raise, renaming, the
// failure notice and the back key through its popups.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/platform/Settings.h"
#include "engine/storage/EngineStorage.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"
#include "scenes/Assets.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlayUi.h"
#include "scenes/MenuScene.h"
#include "screens/DataServer.h"
#include "screens/GamePlayUI.h"
#include "screens/LeaderBoard.h"
#include "tests/support/Harness.h"
#include "tests/support/PeerProcesses.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/UiTap.h"

namespace {

using tessera::test::RawGet;
using tessera::test::ScoreServerProcess;
using tessera::test::TempDir;
using Utilities::PlayerPrefs;

// Follows leaderboard loads from the request to the filled rows, the raised best or the failure
// notice. Each test gets its own server process with an empty database, and OtherPlayer fills it
// with plain HTTP requests that bypass the game. The tests write the stored best and boot a scene,
// then call OpenBoard, which shows the loading sign, and use WaitFor to run frames until the board
// or the notice appears. Where the answer itself matters, a TestHttpServer with a fixed reply
// takes the server's place, and its address must be set before OpenBoard.
constexpr double kPulse = 0.5;                           // a popup pulse takes 0.4 s
constexpr double kGameLoaded = 3.2;                      // the play scene's start-up load
constexpr const char* kDevice = "headless-device-0001";  // the harness's device id
constexpr const char* kClassicGame = "Block_vorund_jewelcu";

class LeaderBoardTest : public tessera::test::GameTest {
protected:
    LeaderBoardTest() {
        // The database lies in this test's own directory, so scores from one test cannot reach the
        // next.
        server_ = std::make_unique<ScoreServerProcess>(
            std::vector<std::string>{"--db", serverDir_.File("scores.db"), "--rate", "0"},
            serverDir_.File("server.log"));
        engine::Settings::Set(DataServer::kSettingBaseUrl, server_->BaseUrl());
    }

    // The play scene's UI alone, in `variant`, with the player's name.
    void BootUi(int variant = Data::VARIANT_CLASSIC_10, const std::string& name = "Tester") {
        GenerateAssetsOnce();
        session->idTypeGame = variant;
        session->Init();
        // The name is set after session->Init(), so the value given by the test is the one the UI
        // and the request see.
        session->namePlayer = name;
        engine::Engine::Get().RegisterScene("UiOnly", [this] { BuildGamePlayUi(session); });
        Boot("UiOnly");
    }
    // The whole play scene with its controller, loaded.
    void BootGame(int variant = Data::VARIANT_CLASSIC_10) {
        engine::Engine::Get().RegisterScene("GamePlay", [this] { BuildGamePlayScene(session); });
        session->InitStatic();
        session->idTypeGame = variant;
        session->Init();
        Boot("GamePlay");
        // The controller is used only after the start-up load has had its time.
        Seconds(kGameLoaded);
        ASSERT_TRUE(Manager::instance);
    }

    // Another player's submission, straight to the server.
    void OtherPlayer(const std::string& device, int score, const std::string& name,
                     const std::string& game = kClassicGame) {
        // The name goes into the query as it is, so callers must pass text that needs no
        // percent-encoding.
        const std::string target = "/d2s/d2sinapp/public/get_send_score?ime=" + device +
                                   "&name_game=" + game +
                                   "&mode_game=Normal&score=" + std::to_string(score) +
                                   "&player_name=" + name + "&avt=0&around=4";
        // GoogleTest allows a fatal assertion only in a function that returns void, which is why
        // this helper returns nothing.
        ASSERT_EQ(RawGet(server_->Port(), target).status, 200);
    }

    // Runs frames until `done` holds; the answer comes over a real socket, so real time is
    // allowed to pass. False after 20 s.
    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested first, so no frame runs if it already holds. Otherwise each pass
        // moves game time on by one frame, and how many frames a wait takes depends on the
        // server's speed.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The frame becomes visible only once the table is there, so the rows can be read as soon as
    // this returns true.
    bool WaitForBoard() {
        return WaitFor([&] { return board().Frame->activeSelf(); });
    }
    bool WaitForNotice() {
        return WaitFor([&] { return board().noti->activeSelf(); });
    }

    LeaderBoard& board() { return *LeaderBoard::instance; }
    HiScore& row(std::size_t i) { return *board().hiScores.at(i); }
    // The player's own row is the last entry of hiScores. The tests read the table itself through
    // indexes 0 to 9.
    HiScore& ownRow() { return *board().hiScores.back(); }
    // Needs a booted scene, because the request goes through the DataServer instance.
    void OpenBoard() { DataServer::instance->Request(DataServer::kRequestShowBoard, session); }
    void Tap(engine::GameObject& element) { tessera::test::TapUi(backend(), element); }
    void Back() {
        // Escape stands for the back key, and the frame after it lets the game handle the press.
        backend().PressKey(engine::KeyCode::Escape);
        Frames(1);
    }

    // Declared before server_, since members are destroyed in reverse order: the server object
    // goes first, while the directory with its database still exists.
    TempDir serverDir_;
    std::unique_ptr<ScoreServerProcess> server_;
};

TEST_F(LeaderBoardTest, SendsTheStoredBestAndTheNameEncodedAndShowsTheOwnRow) {
    PlayerPrefs::SetInt("BEST", 1234);
    PlayerPrefs::Flush();
    // The name holds characters that would break a query string: a bare & would end the parameter.
    // In the expected URL it is %26, the space is %20, and the check mark becomes its three UTF-8
    // bytes, %E2%9C%93.
    BootUi(Data::VARIANT_CLASSIC_10, "Ana & Bo = 100% ✓");
    OpenBoard();
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD);
    EXPECT_TRUE(board().loadingObject->activeSelf());
    EXPECT_FALSE(board().Frame->activeSelf());  // only once the table is there
    ASSERT_TRUE(WaitForBoard());

    ASSERT_EQ(backend().httpTraffic().size(), 1u);
    EXPECT_EQ(backend().httpTraffic()[0].url,
              server_->BaseUrl() + "get_send_score?ime=" + kDevice +
                  "&name_game=Block_vorund_jewelcu&mode_game=Normal&score=1234"
                  "&player_name=Ana%20%26%20Bo%20%3D%20100%25%20%E2%9C%93&avt=0&around=4");
    EXPECT_FALSE(board().loadingObject->activeSelf());
    EXPECT_EQ(ownRow().txtStt->text, "#1");
    EXPECT_EQ(ownRow().txtScore->text, "1234");
    EXPECT_EQ(board().title->sprite, board().title1010);
    // The raw answer is kept, and the score field starts at index 1, directly after the opening
    // brace.
    EXPECT_EQ(DataServer::instance->text.find("\"score\":1234"), 1u);
}

TEST_F(LeaderBoardTest, FewerEntriesThanRowsFillOnlyTheirRowsWithClippedNames) {
    OtherPlayer("other-1", 900, "Bea");
    OtherPlayer("other-2", 800, "AbcdefghijklmnopqrstuvwX");
    OtherPlayer("other-3", 5, "Cy");
    OtherPlayer("other-4", 9999, "Top", "Qorvane2DPelora");  // another variant's table
    // With 850 the player ranks second, behind 900 and ahead of 800 and 5. The 9999 in the other
    // table must not push the rank to third.
    PlayerPrefs::SetInt("BEST", 850);
    PlayerPrefs::Flush();
    BootUi();
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());

    EXPECT_EQ(row(0).txtName->text, "Bea");
    EXPECT_EQ(row(0).txtScore->text, "900");
    // The name of 24 characters is cut to its first 13, followed by one ellipsis character.
    EXPECT_EQ(row(1).txtName->text, "Abcdefghijklm\u2026");
    EXPECT_EQ(row(2).txtName->text, "Cy");
    EXPECT_TRUE(row(2).gameObject().activeSelf());
    // Three entries came back, so the rows from index 3 to 9 must be hidden and not left with old
    // or empty text.
    for (std::size_t i = 3; i < 10; ++i) {
        EXPECT_FALSE(row(i).gameObject().activeSelf()) << i;
    }
    EXPECT_EQ(row(0).txtStt.get(), nullptr);  // table rows show no rank
    EXPECT_EQ(ownRow().txtStt->text, "#2");
    EXPECT_EQ(ownRow().txtName->text, "Tester");
}

TEST_F(LeaderBoardTest, MoreEntriesThanRowsIgnoreTheSurplus) {
    // Our server answers at most 2 x 4 neighbours; a server with more must not overflow the
    // table.
    std::string players;
    // Builds 14 entries with scores from 1000 down to 987, with a comma before each one except the
    // first.
    for (int i = 0; i < 14; ++i) {
        players += (i ? "," : "") + std::string(R"({"player_name":"P)") + std::to_string(i) +
                   R"(","score":)" + std::to_string(1000 - i) + "}";
    }
    TestHttpServer many;
    many.Reply(".*get_send_score", 200,
               R"({"score":3,"current_position":77,"pre_player":[)" + players + "]}");
    many.Start();
    engine::Settings::Set(DataServer::kSettingBaseUrl, many.Url("/d2s/d2sinapp/public/"));
    BootUi();
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(row(i).txtName->text, "P" + std::to_string(i));
    }
    // Rank and score come from current_position and score in the answer. They are not counted from
    // the rows, as 77 lies far outside the ten shown.
    EXPECT_EQ(ownRow().txtStt->text, "#77");
    EXPECT_EQ(ownRow().txtScore->text, "3");
}

TEST_F(LeaderBoardTest, AHigherServerBestRaisesTheHeaderAndTheStoredBest) {
    OtherPlayer(kDevice, 5000, "Tester");  // this device's best, from an earlier install
    PlayerPrefs::SetInt("BEST", 100);
    PlayerPrefs::Flush();
    BootGame();
    // Raises the best on display to 700 but not the stored one, so the request below still carries
    // 100. It takes the whole play scene, because the score is set through the Manager.
    Manager::instance->SetScore(700);  // the running game: never sent
    EXPECT_EQ(GamePlayUI::instance->txtBest->text, "700");

    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    EXPECT_NE(backend().httpTraffic().back().url.find("&score=100&"), std::string::npos);
    EXPECT_EQ(GamePlayUI::instance->txtBest->text, "5000");
    EXPECT_EQ(ownRow().txtScore->text, "5000");
    PlayerPrefs::Unload();  // read back from the file
    // The 5000 must have reached the file and not just the label.
    EXPECT_EQ(PlayerPrefs::GetInt("BEST", 0), 5000);
}

// The menu has chosen no variant: the board it opens is the 10 x 10 game's (name and stored
// best), and its heading says so.
TEST_F(LeaderBoardTest, TheMenusBoardIsTheClassicGamesUnderItsHeading) {
    // The two variants get different bests, so the score in the request shows which one was read.
    PlayerPrefs::SetInt("BEST", 777);
    PlayerPrefs::SetInt("BEST0808", 55);
    PlayerPrefs::Flush();
    GenerateAssetsOnce();
    engine::Engine::Get().RegisterScene("Menu", [this] { BuildMenuScene(session); });
    Boot("Menu");
    // The test means something only if no variant is chosen here, so it stops when one is.
    ASSERT_EQ(session->idTypeGame, Data::VARIANT_NONE);
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    EXPECT_NE(backend().httpTraffic().back().url.find(
                  "&name_game=Block_vorund_jewelcu&mode_game=Normal&score=777&"),
              std::string::npos);
    EXPECT_EQ(ownRow().txtScore->text, "777");
    EXPECT_EQ(board().title->sprite, board().title1010);
}

TEST_F(LeaderBoardTest, ALowerServerBestChangesNothingLocally) {
    // The server knows 40 for this device while 300 is stored locally. The request sends the 300,
    // so neither the header nor the file may drop to the older value.
    OtherPlayer(kDevice, 40, "Tester", "Qorvane2DPelora");
    PlayerPrefs::SetInt("BEST0808", 300);
    PlayerPrefs::Flush();
    BootGame(Data::VARIANT_CLASSIC_8);
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(ownRow().txtScore->text, "300");  // the server took the higher local best
    EXPECT_EQ(board().title->sprite, board().title88);
    EXPECT_EQ(GamePlayUI::instance->txtBest->text, "300");
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("BEST0808", 0), 300);
}

TEST_F(LeaderBoardTest, ANameNeedsThreeCharactersAfterCleaning) {
    BootUi();
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    board().SetActiveRename(true);
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_RENAME);
    EXPECT_EQ(board().inputField->text(), "Tester");

    // The colour the OK button's image takes while the name is refused.
    const engine::Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The right-to-left override after "Al" is removed before counting, which leaves two
    // characters. Two emoji are enough although they are only two code points, so the length is
    // counted in smaller units: they take four UTF-16 units or eight UTF-8 bytes.
    for (const Case& c : {Case{"A", false}, Case{"Al", false}, Case{"\x01\x02Al", false},
                          Case{"Al\xE2\x80\xAE", false}, Case{"Ala", true}, Case{"😀😀", true}}) {
        SCOPED_TRACE(c.typed);
        board().inputField->SetText(c.typed);
        // Checked straight after SetText with no frame between, so the button must follow each
        // change of the text at once.
        EXPECT_EQ(board().okRename->interactable, c.accepted);
        EXPECT_EQ(board().imgOkRename->color, c.accepted ? engine::Color::White() : grey);
    }

    // A refused name cannot be confirmed, not even by a tap.
    board().inputField->SetText("Al");
    Seconds(kPulse);
    Tap(board().okRename->gameObject());
    EXPECT_EQ(session->namePlayer, "Tester");
    // The one request is the load from OpenBoard. A second would mean that the tap had gone
    // through.
    EXPECT_EQ(backend().httpTraffic().size(), 1u);
}

TEST_F(LeaderBoardTest, ConfirmingANameStoresItCleanAndReloadsTheBoardUnderIt) {
    BootUi();
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    board().SetActiveRename(true);
    // Surrounding spaces, the escape character and the right-to-left override are removed. The
    // printable rest of the escape sequence, "[1m", stays and becomes part of the name.
    board().inputField->SetText("  \x1b[1mZed\xE2\x80\xAE ");
    Seconds(kPulse);
    Tap(board().okRename->gameObject());

    EXPECT_EQ(session->namePlayer, "[1mZed");
    engine::EngineStorage::Unload();  // read back from the file
    EXPECT_EQ(engine::EngineStorage::GetString("Name"), "[1mZed");
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD);
    EXPECT_TRUE(board().renameButton->activeSelf());
    // Confirming starts a second load on its own, so the test waits for it without calling
    // OpenBoard again.
    ASSERT_TRUE(WaitFor([&] { return backend().httpTraffic().size() == 2; }));
    EXPECT_NE(backend().httpTraffic()[1].url.find("&player_name=%5B1mZed&"), std::string::npos);
    // The own row is awaited separately, because it changes only when the second answer has been
    // applied.
    ASSERT_TRUE(WaitFor([&] { return ownRow().txtName->text == "[1mZed"; }));

    // The server keeps the new name for the other players.
    const auto answer =
        RawGet(server_->Port(),
               "/d2s/d2sinapp/public/get_send_score?ime=x&name_game=" + std::string(kClassicGame) +
                   "&mode_game=Normal&score=0&player_name=Xu&avt=0&around=4");
    EXPECT_NE(answer.body.find(R"("player_name":"[1mZed")"), std::string::npos) << answer.body;
}

TEST_F(LeaderBoardTest, RefusedConnectionShowsTheNotice) {
    // Points the game at a free port, where no server listens and the connection is refused.
    engine::Settings::Set(DataServer::kSettingBaseUrl,
                          "http://127.0.0.1:" + std::to_string(tessera::test::FreeLoopbackPort()) +
                              "/d2s/d2sinapp/public/");
    BootUi();
    // Stands for a board opened from the settings. Closing the notice has to lead back there.
    session->idPopup = Data::POPUP_SETTINGS;
    OpenBoard();
    ASSERT_TRUE(WaitForNotice());
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_NOTICE);
    EXPECT_FALSE(board().loadingObject->activeSelf());
    EXPECT_FALSE(board().Frame->activeSelf());
    board().SetActiveNoti(false);
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_SETTINGS);
    EXPECT_FALSE(board().noti->activeSelf());
}

TEST_F(LeaderBoardTest, AnUnreadableAnswerShowsTheNoticeAndKeepsTheBest) {
    // No JSON at all, a score of the wrong type, an array instead of an object, and a valid score
    // next to a malformed player list. The last one shows that the answer is checked as a whole
    // before its 99999 may become the best.
    for (const char* body : {"<html>busy</html>", R"({"score":"lots"})", R"([1,2])",
                             R"({"score":99999,"pre_player":{"a":1}})"}) {
        SCOPED_TRACE(body);
        TestHttpServer broken;
        broken.Reply(".*get_send_score", 200, body);
        broken.Start();
        Restart();  // a fresh game, settings read again
        // Has to follow Restart, which makes the settings be read again, or the address of this
        // round's server would be lost.
        engine::Settings::Set(DataServer::kSettingBaseUrl, broken.Url("/d2s/d2sinapp/public/"));
        BootUi();
        OpenBoard();
        ASSERT_TRUE(WaitForNotice());
        EXPECT_FALSE(board().loadingObject->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("BEST", 0), 0);
        EXPECT_TRUE(backend().Logged("score server answer unreadable"));
    }
}

TEST_F(LeaderBoardTest, NoServerConfiguredShowsTheNoticeWithoutARequest) {
    engine::Settings::Set(DataServer::kSettingBaseUrl, "");
    BootUi();
    OpenBoard();
    // Checked without waiting: with no address the notice appears within the call itself.
    EXPECT_TRUE(board().noti->activeSelf());
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_NOTICE);
    EXPECT_EQ(engine::Http::PendingCount(), 0u);
    // Two more frames show that no request was merely put off.
    Frames(2);
    EXPECT_TRUE(backend().httpTraffic().empty());
}

TEST_F(LeaderBoardTest, TheBackKeyStepsOutOfRenameBoardAndNotice) {
    BootGame();
    ASSERT_EQ(session->idPopup, Data::POPUP_NONE);
    OpenBoard();
    ASSERT_TRUE(WaitForBoard());
    board().SetActiveRename(true);
    ASSERT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_RENAME);
    Back();
    EXPECT_EQ(session->idPopup, Data::POPUP_LEADERBOARD);
    EXPECT_FALSE(board().inputField->gameObject().activeSelf());
    // With the rename field closed, the same key now closes the board, which needs a pulse to
    // disappear.
    Back();
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(board().Frame->activeSelf());
    EXPECT_FALSE(board().imageShadow->enabled);

    // The fixture's own server is stopped in the middle of the test, so the address stays the same
    // and only the connection fails.
    server_->Stop(SIGTERM);  // the next load fails
    OpenBoard();
    ASSERT_TRUE(WaitForNotice());
    ASSERT_EQ(session->idPopup, Data::POPUP_LEADERBOARD_NOTICE);
    Back();
    Seconds(kPulse);
    EXPECT_EQ(session->idPopup, Data::POPUP_NONE);
    EXPECT_FALSE(board().noti->activeSelf());
    // The shadow behind the popups must go with the notice too, or it would stay over the running
    // game.
    EXPECT_FALSE(board().imageShadow->enabled);
}

}  // namespace
