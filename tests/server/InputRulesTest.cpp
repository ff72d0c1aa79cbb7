// Requests the score server refuses: 400 with a short JSON reason, nothing stored; oversized
// requests; the rate limit. Each test runs on SQLite and on Redis.

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

// One row changes a single thing in an otherwise valid query, so a refusal can only come from that
// change.
struct BadInput {
    const char* label;
    std::function<void(ScoreQuery&)> spoil;
};

// Counts pieces, not bytes: in UTF-8, Repeat("é", 25) is 25 characters in 50 bytes, which
// std::string(25, c) cannot build because it repeats a single byte.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Set overwrites a key in place and Add appends a second pair under the same name, which is how
// the "repeated" rows are made. Control bytes and broken UTF-8 travel percent-encoded, so the
// server meets them only after decoding. The rows for 65 bytes, 100000001, 25 characters, 1001 and
// 11 lie one past values that LimitsThatAreExactlyMetAreAccepted sends; move both sides together
// when a limit changes.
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
    {"name_with_del", [](ScoreQuery& q) { q.Set("player_name", "Ana\x7F"); }},
    {"name_with_first_c1_control", [](ScoreQuery& q) { q.Set("player_name", "\xC2\x80x"); }},
    {"name_with_last_c1_control", [](ScoreQuery& q) { q.Set("player_name", "Ana\xC2\x9F"); }},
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

TEST_P(InputRules, EveryBadInputIsRefusedAndNothingIsStored) {
    for (const auto& bad : BAD_INPUTS) {
        SCOPED_TRACE(bad.label);
        // Built anew for each row, so one row's change cannot leak into the next.
        ScoreQuery query("victim", 777, "Eve");
        bad.spoil(query);
        const RawAnswer answer = Send(query);
        EXPECT_EQ(answer.status, 400);
        // With exceptions switched off, a body that is not JSON parses to a discarded value, which
        // fails is_object() below instead of throwing out of the test.
        const auto error = nlohmann::json::parse(answer.body, nullptr, false);
        // An ASSERT returns from the whole test, so the rows after the first body that is not an
        // object are not tried.
        ASSERT_TRUE(error.is_object());
        EXPECT_FALSE(error["error"].get<std::string>().empty());
    }
    // Had anything been stored, "victim" would hold 777 and an "other" player would exist.
    const auto check = Submit("victim", 0);
    // The 0 sent here cannot raise a best score, so whatever the answer reports was there before
    // it.
    EXPECT_EQ(check["score"], 0);
    EXPECT_EQ(check["around_player"].size(), 1u);
}

TEST_P(InputRules, LimitsThatAreExactlyMetAreAccepted) {
    // The name mixes two-byte and three-byte characters, so it has more than twice as many bytes
    // as characters and still passes.
    const RawAnswer answer =
        Send(ScoreQuery(std::string(64, 'x'), 100000000, "ééééééééééééééééééééééé✓")
                 .Set("avt", "1000")
                 .Set("around", "10"));
    EXPECT_EQ(answer.status, 200) << answer.body;
    // Marks alone do not reorder text; only embeddings, overrides and isolates are refused.
    EXPECT_EQ(Send(ScoreQuery("rtl", 5, "\xE2\x80\x8FNoor")).status, 200);
    // Next to the control ranges: the last ASCII character before DEL, the first after C1.
    EXPECT_EQ(Send(ScoreQuery("tilde", 5, "Ana~")).status, 200);
    // The literal is split because a hex escape takes in every hex digit that follows: in "\xA0Bo"
    // the B would join the escape. The bytes C2 A0 come directly after C2 9F, the last control the
    // table refuses.
    EXPECT_EQ(Send(ScoreQuery("nbsp", 5,
                              "Ana\xC2\xA0"
                              "Bo"))
                  .status,
              200);
}

TEST_P(InputRules, OversizedRequestsAreRefused) {
    // The padding sits under a key the game does not send, but the target is already past 2048
    // bytes, so the answer is 414 and not a 400 about the query.
    const std::string longTarget = ScoreQuery("dev", 1).Target() + "&pad=" + std::string(3000, 'x');
    EXPECT_EQ(RawGet(server_->Port(), longTarget).status, 414);
    // The bound holds for the health check too, not just for the score path.
    EXPECT_EQ(RawGet(server_->Port(), "/healthz?" + std::string(10000, 'x')).status, 414);
    std::string headers;
    // 80 fillers and the two fields RawGet sends make 82, past the 64 allowed.
    for (int i = 0; i < 80; ++i) {
        headers += "X-Filler-" + std::to_string(i) + ": 1\r\n";
    }
    EXPECT_EQ(RawGet(server_->Port(), ScoreQuery("dev", 1).Target(), "127.0.0.1", headers).status,
              431);
    // Both refused score requests carried 1 for "dev", so a 0 here shows that neither was stored.
    EXPECT_EQ(Submit("dev", 0)["score"], 0);
}

// RawGet sends Host and Connection: with `extra` more header fields, 2 + extra in all.
std::string FillerHeaders(int extra) {
    std::string headers;
    for (int i = 0; i < extra; ++i) {
        // The index gives each field its own name, so the fields stay distinct and the count is
        // exact.
        headers += "X-Filler-" + std::to_string(i) + ": 1\r\n";
    }
    return headers;
}

// With the two fields RawGet adds, the three calls send 61, 64 and 65 fields; only the last passes
// the limit. A further header sent by RawGet would shift all three counts.
TEST_P(InputRules, SixtyFourHeadersAreAcceptedSixtyFiveAreNot) {
    const std::string target = ScoreQuery("dev", 5).Target();
    EXPECT_EQ(RawGet(server_->Port(), target, "127.0.0.1", FillerHeaders(59)).status, 200);
    EXPECT_EQ(RawGet(server_->Port(), target, "127.0.0.1", FillerHeaders(62)).status, 200);
    EXPECT_EQ(RawGet(server_->Port(), target, "127.0.0.1", FillerHeaders(63)).status, 431);
    // "/healthz?" is 9 bytes, so 9 + 2039 gives a target of exactly 2048. One more byte makes 2049
    // and is refused.
    const std::string exactTarget = "/healthz?" + std::string(2048 - 9, 'x');
    EXPECT_EQ(RawGet(server_->Port(), exactTarget).status, 200);
    EXPECT_EQ(RawGet(server_->Port(), exactTarget + "x").status, 414);
}

TEST_P(InputRules, HeadAnswersAsGetWouldAndStoresNothing) {
    // Writes the request by hand, because RawGet sends a GET.
    const auto head = [&](const ScoreQuery& query) {
        return RawExchange(
            server_->Port(),
            "HEAD " + query.Target() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    };
    const RawAnswer accepted = head(ScoreQuery("dev", 900));
    EXPECT_EQ(accepted.status, 200);
    // A HEAD answer has the header fields of the matching GET but no body, so the type and length
    // are checked in the head instead.
    EXPECT_EQ(accepted.body, "");
    EXPECT_NE(accepted.head.find("Content-Type: application/json"), std::string::npos);
    const RawAnswer refused = head(ScoreQuery("dev", 900).Set("score", "x"));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, "");
    // The length is taken from the exact JSON a GET would return, so rewording that reason to
    // another length means changing this text too.
    EXPECT_NE(refused.head.find(
                  "Content-Length: " +
                  std::to_string(
                      std::string(R"({"error":"score must be a whole number from 0 to 100000000"})")
                          .size())),
              std::string::npos);
    EXPECT_EQ(Submit("dev", 0)["score"], 0) << "HEAD stored a score";
}

TEST_P(InputRules, EveryRefusalIsLoggedOnceWithItsReason) {
    StartServer({"--rate", "2"});
    const int port = server_->Port();
    const std::string target = ScoreQuery("dev", 1).Target();
    EXPECT_EQ(Send(ScoreQuery("dev", 1).Set("score", "x"), "127.0.0.2").status, 400);
    EXPECT_EQ(RawGet(port, "/nowhere", "127.0.0.3").status, 404);
    EXPECT_EQ(
        RawExchange(port, "DELETE " + target + " HTTP/1.1\r\nHost: x\r\n\r\n", "127.0.0.4").status,
        405);
    EXPECT_EQ(RawGet(port, target + "&pad=" + std::string(3000, 'x'), "127.0.0.5").status, 414);
    // 70 fillers and RawGet's two fields make 72.
    EXPECT_EQ(RawGet(port, target, "127.0.0.6", FillerHeaders(70)).status, 431);
    // This request line has neither a proper target nor a version. Its log entry names no method,
    // which is why the expected text below is "400 address=" with nothing between.
    EXPECT_EQ(RawExchange(port, "GET nonsense\r\n\r\n", "127.0.0.7").status, 400);
    // Two served requests use up the share, so the third from this address gets the 429.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Send(ScoreQuery("dev", 1), "127.0.0.8").status, 200);
    }
    EXPECT_EQ(Send(ScoreQuery("dev", 1), "127.0.0.8").status, 429);

    // Lines of different refusals differ by their client address.
    const std::string log = Log();
    const auto count = [&](const std::string& text) {
        std::size_t found = 0;
        // The search resumes one character after each hit, so no occurrence is skipped.
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++found;
        }
        return found;
    };
    // Each pair holds the start of a log entry and a piece of the reason that must stand on that
    // same line. The addresses end in different single digits, so no entry is a prefix of another.
    const std::pair<const char*, const char*> expected[] = {
        {"400 GET address=127.0.0.2", "score must be"},
        {"404 GET address=127.0.0.3", "not found"},
        {"405 DELETE address=127.0.0.4", "method not allowed"},
        {"414 GET address=127.0.0.5", "bytes"},
        {"431 GET address=127.0.0.6", "header fields"},
        {"400 address=127.0.0.7", "malformed request"},
        {"429 GET address=127.0.0.8", "too many requests"},
    };
    for (const auto& [line, reason] : expected) {
        SCOPED_TRACE(line);
        EXPECT_EQ(count(line), 1u) << log;
        const auto at = log.find(line);
        ASSERT_NE(at, std::string::npos);
        // Cuts the text from the match up to its newline, so a reason belonging to another line
        // cannot satisfy the check.
        EXPECT_NE(log.substr(at, log.find('\n', at) - at).find(reason), std::string::npos);
    }
    // The 414 request carried 3000 'x'; a run of 300 in the log would mean its target was written
    // out at length.
    EXPECT_EQ(log.find(std::string(300, 'x')), std::string::npos) << "a log line is bounded";
}

// Found by the request fuzzer: a PUT without a body held its worker until the read timed out,
// so a few such connections stalled every player's request.
TEST_P(InputRules, RequestsThatWouldCarryABodyAreRefusedAtOnce) {
    const std::string target = ScoreQuery("dev", 1).Target();
    for (const char* method : {"PUT", "POST", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        // None of these requests has a body or a Content-Length, so the 405 has to follow from the
        // method alone, without waiting for more bytes.
        const RawAnswer answer = RawExchange(
            server_->Port(), std::string(method) + " " + target + " HTTP/1.1\r\nHost: x\r\n\r\n",
            "127.0.0.1", 3);  // the read would time out after 5 s
        EXPECT_EQ(answer.status, 405);
        EXPECT_EQ(answer.body, R"({"error":"method not allowed"})");
        EXPECT_NE(answer.head.find("Allow: GET, HEAD"), std::string::npos) << answer.head;
    }
    EXPECT_EQ(Submit("dev", 7)["score"], 7) << "nothing was stored before";
}

TEST_P(InputRules, LogLinesEscapeWhatCameFromOutside) {
    // The name holds a terminal colour sequence. Target sends its first byte as %1B, and the
    // server decodes it before it logs the value.
    ScoreQuery query("x\x1b[31mred", 1, "Ana");
    EXPECT_EQ(Send(query).status, 400);
    const std::string log = Log();
    // In the raw literal \x1B is four plain characters, the escaped form; the next check makes
    // sure the byte itself is absent.
    EXPECT_NE(log.find(R"(ime="x\x1B[31mred")"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

TEST_P(InputRules, RateLimitPerDeviceAndPerAddress) {
    StartServer({"--rate", "3"});
    // Sends 10, 11 and 12, which uses up the share of the device and of the address together. The
    // requests after it change one of the two at a time to show that either alone is enough for a
    // 429.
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
    ASSERT_EQ(fresh.status, 200);
    const auto parsed = nlohmann::json::parse(fresh.body);
    // The best of "busy" is 12, the last accepted score; the refused 900 or 901 would show here if
    // either had been kept.
    EXPECT_EQ(parsed["pre_player"][0]["score"], 12);
}

TEST_P(InputRules, ATrustedProxyNamesTheClientOthersCannot) {
    StartServer({"--rate", "2", "--trusted-proxy", "127.0.0.9"});
    // The score also names the device, d1 to d7, so no device is seen twice and only the address
    // share can cause a 429.
    const auto from = [&](const std::string& peer, const std::string& forwarded, int score) {
        return RawGet(server_->Port(), ScoreQuery("d" + std::to_string(score), score).Target(),
                      peer, "X-Forwarded-For: " + forwarded + "\r\n")
            .status;
    };
    // Behind the balancer each client has its own share, named by the last forwarded address.
    EXPECT_EQ(from("127.0.0.9", "10.0.0.1", 1), 200);
    EXPECT_EQ(from("127.0.0.9", "10.0.0.1", 2), 200);
    EXPECT_EQ(from("127.0.0.9", "10.0.0.1", 3), 429);
    EXPECT_EQ(from("127.0.0.9", "10.0.0.1, 10.0.0.2", 4), 200);
    // Anyone else's header is ignored: the peer itself is counted.
    EXPECT_EQ(from("127.0.0.10", "10.0.0.3", 5), 200);
    EXPECT_EQ(from("127.0.0.10", "10.0.0.4", 6), 200);
    EXPECT_EQ(from("127.0.0.10", "10.0.0.5", 7), 429);
    const std::string log = Log();
    // The trailing space ends the address, so a longer one that starts with the same digits does
    // not match.
    EXPECT_NE(log.find("429 GET address=10.0.0.1 "), std::string::npos) << log;
    EXPECT_NE(log.find("429 GET address=127.0.0.10 "), std::string::npos) << log;
}

// Runs each TEST_P of this suite once per store. StoreName supplies the suffix, and GoogleTest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Stores, InputRules, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);

}  // namespace
}  // namespace tessera::test
