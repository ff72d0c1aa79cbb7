// Requests the score server refuses: 400 with a short JSON reason, nothing stored; oversized
// requests; the rate limit. Each test runs on SQLite and on Redis.

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

// One way to break an otherwise valid request. `spoil` edits a fresh query in place, so a row
// differs from an accepted request in one respect, and `label` tells which row failed.
struct BadInput {
    const char* label;
    std::function<void(ScoreQuery&)> spoil;
};

// Counts pieces, not bytes: Repeat("é", 25) is 25 characters but 50 bytes in UTF-8. Zero or
// negative `times` gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Set overwrites the value a key holds, so the repeated keys need Add, which puts a second pair at
// the end. The limit rows sit one step past values that LimitsThatAreExactlyMetAreAccepted sends:
// 65 against 64 characters of ime, 100000001 against 100000000, 1001 against 1000, 11 against 10.
// When adding a string with \x escapes, mind the character after it: the escape swallows following
// hex digits, so "\xA6x" works but "\xA6b" would not.
const BadInput BAD_INPUTS[] = {
    {"missing_ime", [](ScoreQuery& q) { q.Remove("ime"); }},
    {"missing_name_game", [](ScoreQuery& q) { q.Remove("name_game"); }},
    {"missing_mode_game", [](ScoreQuery& q) { q.Remove("mode_game"); }},
    {"missing_score", [](ScoreQuery& q) { q.Remove("score"); }},
    {"missing_player_name", [](ScoreQuery& q) { q.Remove("player_name"); }},
    {"missing_avt", [](ScoreQuery& q) { q.Remove("avt"); }},
    {"missing_around", [](ScoreQuery& q) { q.Remove("around"); }},
    {"repeated_score", [](ScoreQuery& q) { q.Add("score", "1"); }},
    {"repeated_ime", [](ScoreQuery& q) { q.Add("ime", "other"); }},
    {"empty_ime", [](ScoreQuery& q) { q.Set("ime", ""); }},
    {"long_ime", [](ScoreQuery& q) { q.Set("ime", std::string(65, 'x')); }},
    {"ime_with_space", [](ScoreQuery& q) { q.Set("ime", "victim x"); }},
    {"score_not_a_number", [](ScoreQuery& q) { q.Set("score", "12a"); }},
    {"score_with_exponent", [](ScoreQuery& q) { q.Set("score", "1e3"); }},
    {"score_with_plus", [](ScoreQuery& q) { q.Set("score", "+5"); }},
    {"score_empty", [](ScoreQuery& q) { q.Set("score", ""); }},
    {"score_negative", [](ScoreQuery& q) { q.Set("score", "-5"); }},
    {"score_negative_zero", [](ScoreQuery& q) { q.Set("score", "-0"); }},
    {"score_too_high", [](ScoreQuery& q) { q.Set("score", "100000001"); }},
    {"score_overflowing", [](ScoreQuery& q) { q.Set("score", "99999999999999999999"); }},
    {"name_25_characters", [](ScoreQuery& q) { q.Set("player_name", Repeat("é", 25)); }},
    {"name_empty", [](ScoreQuery& q) { q.Set("player_name", ""); }},
    {"name_with_control", [](ScoreQuery& q) { q.Set("player_name", "Ana\x01"); }},
    {"name_with_newline", [](ScoreQuery& q) { q.Set("player_name", "Ana\nBo"); }},
    {"name_with_c1_control", [](ScoreQuery& q) { q.Set("player_name", "Ana\xC2\x85"); }},
    {"name_with_bidi_override", [](ScoreQuery& q) { q.Set("player_name", "Ana\xE2\x80\xAEoB"); }},
    {"name_with_bidi_isolate", [](ScoreQuery& q) { q.Set("player_name", "\xE2\x81\xA6x"); }},
    {"name_not_utf8", [](ScoreQuery& q) { q.Set("player_name", "Ana\xFF"); }},
    {"name_overlong_utf8", [](ScoreQuery& q) { q.Set("player_name", "\xC0\xAF"); }},
    {"game_not_served", [](ScoreQuery& q) { q.Set("name_game", "Tetris"); }},
    {"mode_unknown", [](ScoreQuery& q) { q.Set("mode_game", "Hard"); }},
    {"avt_not_a_number", [](ScoreQuery& q) { q.Set("avt", "x"); }},
    {"avt_too_high", [](ScoreQuery& q) { q.Set("avt", "1001"); }},
    {"around_too_high", [](ScoreQuery& q) { q.Set("around", "11"); }},
    {"around_negative", [](ScoreQuery& q) { q.Set("around", "-1"); }},
};

class InputRules : public ScoreServerTest {};

// The rows share one server and one store, so a single look at the table after the loop covers
// every row.
TEST_P(InputRules, EveryBadInputIsRefusedAndNothingIsStored) {
    for (const auto& bad : BAD_INPUTS) {
        SCOPED_TRACE(bad.label);
        // Built anew for each row, or the faults would pile up and a later row would be refused
        // for an earlier one's reason.
        ScoreQuery query("victim", 777, "Eve");
        bad.spoil(query);
        const RawAnswer answer = Send(query);
        EXPECT_EQ(answer.status, 400);
        // With `false` the parser returns a discarded value instead of throwing, and is_object()
        // is false for it. The ASSERT must stay ahead of the lookup, which throws on such a value.
        const auto error = nlohmann::json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(error.is_object());
        EXPECT_FALSE(error["error"].get<std::string>().empty());
    }
    // Had anything been stored, "victim" would hold 777 and an "other" player would exist.
    const auto check = Submit("victim", 0);
    // Submitting 0 serves as a read: the server keeps the greater score, so a stored 777 would
    // come back in place of 0.
    EXPECT_EQ(check["score"], 0);
    // around_player lists the leaders, the asking player included, so one entry means that victim
    // is alone in the table.
    EXPECT_EQ(check["around_player"].size(), 1u);
}

TEST_P(InputRules, LimitsThatAreExactlyMetAreAccepted) {
    // Each value is the highest one accepted. The name is made of characters of two and three
    // bytes, so a limit of 24 bytes would refuse it where a limit in characters does not.
    const RawAnswer answer =
        Send(ScoreQuery(std::string(64, 'x'), 100000000, "ééééééééééééééééééééééé✓")
                 .Set("avt", "1000")
                 .Set("around", "10"));
    EXPECT_EQ(answer.status, 200) << answer.body;
    // Marks alone do not reorder text; only embeddings, overrides and isolates are refused.
    EXPECT_EQ(Send(ScoreQuery("rtl", 5, "\xE2\x80\x8FNoor")).status, 200);
}

TEST_P(InputRules, OversizedRequestsAreRefused) {
    // A valid request apart from its length: the same target without the padding is accepted, so
    // 414 can come from nothing else.
    const std::string longTarget = ScoreQuery("dev", 1).Target() + "&pad=" + std::string(3000, 'x');
    EXPECT_EQ(RawGet(server_->Port(), longTarget).status, 414);
    // The limit holds for the health check too, not just for the score path.
    EXPECT_EQ(RawGet(server_->Port(), "/healthz?" + std::string(10000, 'x')).status, 414);
    std::string headers;
    // Ten lines of 15 bytes and seventy of 16 make 1270 bytes, less than the padding above: the
    // headers are many, not large.
    for (int i = 0; i < 80; ++i) {
        headers += "X-Filler-" + std::to_string(i) + ": 1\r\n";
    }
    EXPECT_EQ(RawGet(server_->Port(), ScoreQuery("dev", 1).Target(), "127.0.0.1", headers).status,
              431);
    // The refused requests carried score 1, which would show here instead of 0.
    EXPECT_EQ(Submit("dev", 0)["score"], 0);
}

// Found by the request fuzzer: a PUT without a body held its worker until the read timed out,
// so a few such connections stalled every player's request.
TEST_P(InputRules, RequestsThatWouldCarryABodyAreRefusedAtOnce) {
    // The target is that of a valid score request, so the method is the sole ground for refusal.
    const std::string target = ScoreQuery("dev", 1).Target();
    for (const char* method : {"PUT", "POST", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        // The head gives no body length and no body follows. The 3 s must stay below the server's
        // 5 s, or a server that waits for the body could still answer in time and pass.
        const RawAnswer answer = RawExchange(
            server_->Port(), std::string(method) + " " + target + " HTTP/1.1\r\nHost: x\r\n\r\n",
            "127.0.0.1", 3);  // the read would time out after 5 s
        EXPECT_EQ(answer.status, 405);
        EXPECT_EQ(answer.body, R"({"error":"method not allowed"})");
    }
    EXPECT_EQ(Submit("dev", 7)["score"], 7) << "nothing was stored before";
}

TEST_P(InputRules, LogLinesEscapeWhatCameFromOutside) {
    ScoreQuery query("x\x1b[31mred", 1, "Ana");
    EXPECT_EQ(Send(query).status, 400);
    // Read after the answer has arrived. The id went out percent-encoded, so the server had to
    // decode it before it could log the ESC byte.
    const std::string log = Log();
    // A raw string: the log must hold the four characters \x1B, not the byte they stand for.
    EXPECT_NE(log.find(R"(ime="x\x1B[31mred")"), std::string::npos) << log;
    // ESC starts a terminal control sequence, so the whole log is searched for a raw one, not just
    // the line above.
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

TEST_P(InputRules, RateLimitPerDeviceAndPerAddress) {
    // Replaces the server from SetUp, which runs with "--rate 0", by one that takes three
    // requests.
    StartServer({"--rate", "3"});
    // These three use up the share of the device and of the address together. Their scores are 10,
    // 11 and 12.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Send(ScoreQuery("busy", 10 + i), "127.0.0.1").status, 200);
    }
    EXPECT_EQ(Send(ScoreQuery("busy", 900), "127.0.0.1").status, 429);
    // Another address does not free a device that used its share ...
    EXPECT_EQ(Send(ScoreQuery("busy", 901), "127.0.0.2").status, 429);
    // ... nor does another device an address that used its share.
    EXPECT_EQ(Send(ScoreQuery("calm", 5), "127.0.0.1").status, 429);
    // A fresh device from a fresh address is served, and no refused score was kept.
    const RawAnswer fresh = Send(ScoreQuery("calm", 5), "127.0.0.3");
    // Must stop the test on failure: the parse below throws on a body that is not JSON.
    ASSERT_EQ(fresh.status, 200);
    const auto parsed = nlohmann::json::parse(fresh.body);
    // The neighbour above calm is busy with 12, the last score accepted. A stored 900 or 901 would
    // show here.
    EXPECT_EQ(parsed["pre_player"][0]["score"], 12);
}

// Runs each test once per store, with StoreName giving the ending of its name. A TEST_P suite runs
// nothing without such a line.
INSTANTIATE_TEST_SUITE_P(Stores, InputRules, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);

}  // namespace
}  // namespace tessera::test
