// What the score server answers: ranks, the greater-only rule, neighbours and leaders, and the
// answer's shape. Each test runs on SQLite and on Redis.

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

// "name score rank position" for each player of a list, in order.
std::vector<std::string> Rows(const nlohmann::json& players) {
    // One string per player lets a whole list be compared in a single EXPECT_EQ, and a mismatch
    // prints readably. The order is kept, since the tests check it. An empty list gives no rows.
    std::vector<std::string> rows;
    for (const auto& player : players) {
        rows.push_back(player["player_name"].get<std::string>() + " " +
                       std::to_string(player["score"].get<int>()) + " " +
                       std::to_string(player["rank"].get<int>()) + " " +
                       std::to_string(player["current_position"].get<int>()));
    }
    return rows;
}

using Ranking = ScoreServerTest;

TEST_P(Ranking, AnswerCarriesTheFieldsTheGameReads) {
    // The name holds characters that have a meaning in a query. It comes back whole only if Target
    // encodes it and the server decodes it.
    const RawAnswer answer = Send(ScoreQuery("dev-1", 120, "Ana & Bo = 100% ✓").Set("avt", "7"));
    ASSERT_EQ(answer.status, 200);
    // Compared as text, so the order of the fields and the lack of blanks are fixed too. A lone
    // player has no neighbours but is listed among the leaders.
    EXPECT_EQ(answer.body,
              R"({"score":120,"current_position":1,"avt":7,"pre_player":[],"around_player":[)"
              R"({"player_name":"Ana & Bo = 100% ✓","score":120,"avt":7,"rank":1,)"
              R"("current_position":1}]})");
}

TEST_P(Ranking, TiesShareARankAndAreListedByDeviceIdDescending) {
    Submit("a", 100, "Amy");
    Submit("b", 100, "Ben");
    Submit("c", 50, "Cat");
    const auto top = Submit("d", 200, "Dan");
    EXPECT_EQ(top["current_position"], 1);
    // Rank is one more than the number of higher scores: Ben and Amy have Dan above them and share
    // 2, Cat has three above and gets 4. The last number is the place in the list, which has no
    // ties: device b comes before a.
    EXPECT_EQ(Rows(top["pre_player"]),
              (std::vector<std::string>{"Ben 100 2 2", "Amy 100 2 3", "Cat 50 4 4"}));

    const auto tied = Submit("a", 100, "Amy");
    // At the top level current_position is the rank: Amy gets 2 here, though the same field in her
    // list row is 3.
    EXPECT_EQ(tied["current_position"], 2);
    const auto last = Submit("c", 50, "Cat");
    EXPECT_EQ(last["current_position"], 4);
    EXPECT_EQ(Rows(last["around_player"]), (std::vector<std::string>{"Dan 200 1 1", "Ben 100 2 2",
                                                                     "Amy 100 2 3", "Cat 50 4 4"}));
}

TEST_P(Ranking, ALowerScoreNeverLowersTheHeldBest) {
    EXPECT_EQ(Submit("p", 500)["score"], 500);
    Submit("q", 300);
    // Score and name follow different rules: 20 is dropped because 500 is held, but the new name
    // is taken.
    const auto lower = Submit("p", 20, "Renamed");
    EXPECT_EQ(lower["score"], 500);
    EXPECT_EQ(lower["current_position"], 1);
    // The name sent last is the one shown, whatever the score.
    EXPECT_EQ(Rows(Submit("q", 0)["around_player"])[0], "Renamed 500 1 1");
    // One point more is enough to replace the best.
    EXPECT_EQ(Submit("p", 501)["score"], 501);
}

TEST_P(Ranking, NeighboursAtTheTopMiddleAndBottomOfTheTable) {
    // P1 to P20 hold 10 to 200 points, so a higher number stands higher in the table. The later
    // submits of 0 leave these scores alone, but must repeat the name, or it would be changed.
    for (int i = 1; i <= 20; ++i) {
        Submit("dev-" + std::to_string(100 + i), i * 10, "P" + std::to_string(i));
    }
    const auto names = [](const nlohmann::json& players) {
        std::vector<std::string> out;
        for (const auto& player : players) {
            out.push_back(player["player_name"]);
        }
        return out;
    };
    const std::vector<std::string> leaders = {"P20", "P19", "P18", "P17"};

    const auto top = Submit("dev-120", 0, "P20");
    EXPECT_EQ(top["current_position"], 1);
    // `around` is 4 by default, which means up to four players on each side. Nobody is above P20,
    // and the free places are not filled from below.
    EXPECT_EQ(names(top["pre_player"]), (std::vector<std::string>{"P19", "P18", "P17", "P16"}));
    EXPECT_EQ(names(top["around_player"]), leaders);

    const auto middle = Submit("dev-110", 0, "P10");
    // P11 to P20 are ahead, ten players, so P10 is 11th.
    EXPECT_EQ(middle["current_position"], 11);
    // Four above and four below in table order. The asking player is left out, so P11 is followed
    // by P9.
    EXPECT_EQ(names(middle["pre_player"]),
              (std::vector<std::string>{"P14", "P13", "P12", "P11", "P9", "P8", "P7", "P6"}));
    // Index 3 is the nearest player above: P11 with 110 points in 10th place.
    EXPECT_EQ(Rows(middle["pre_player"])[3], "P11 110 10 10");
    EXPECT_EQ(names(middle["around_player"]), leaders);

    const auto second = Submit("dev-119", 0, "P19");
    EXPECT_EQ(names(second["pre_player"]),
              (std::vector<std::string>{"P20", "P18", "P17", "P16", "P15"}));

    const auto bottom = Submit("dev-101", 0, "P1");
    EXPECT_EQ(bottom["current_position"], 20);
    EXPECT_EQ(names(bottom["pre_player"]), (std::vector<std::string>{"P5", "P4", "P3", "P2"}));

    // `around` bounds both lists: one neighbour on each side and one leader.
    const auto narrow = Send(ScoreQuery("dev-110", 0, "P10").Set("around", "1"));
    const auto parsed = nlohmann::json::parse(narrow.body);
    EXPECT_EQ(names(parsed["pre_player"]), (std::vector<std::string>{"P11", "P9"}));
    EXPECT_EQ(names(parsed["around_player"]), (std::vector<std::string>{"P20"}));
}

TEST_P(Ranking, GamesKeepSeparateTables) {
    Submit("a", 900);
    const RawAnswer other = Send(ScoreQuery("b", 10).Set("name_game", "Qorvane2DBPelora"));
    ASSERT_EQ(other.status, 200);
    // In a shared table the 900 points of "a" would push "b" to second place.
    EXPECT_EQ(nlohmann::json::parse(other.body)["current_position"], 1);
}

TEST_P(Ranking, HealthCheckAnswers) {
    const RawAnswer health = RawGet(server_->Port(), "/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, R"({"status":"ok"})");
}

// Both stores face the same expectations, so a change to the order or tie rule in one must be made
// in the other.
INSTANTIATE_TEST_SUITE_P(Stores, Ranking, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);

}  // namespace
}  // namespace tessera::test
