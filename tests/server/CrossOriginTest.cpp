// Web pages of other origins reading the server's answers: --allow-origin adds the CORS header
// to GET and HEAD answers, refusals included, for the listed origins only.

#include <algorithm>
#include <cctype>
#include <optional>

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

// Sends raw HTTP requests with a chosen Origin to a server started with chosen options, and checks
// the CORS headers in the answer's head. A table pairs options and an origin with the headers
// expected, and one test runs every row against accepted, refused and HEAD requests. Two more
// tests cover the rate-limit refusal and the OPTIONS method. Each of them goes through the
// fixture's exchange helper and the header lookup, where an absent header is an empty optional, so
// presence and value are checked in one comparison.
const std::string PAGE = "https://play.example.com";

struct OriginCase {
    const char* label;
    std::vector<std::string> options;
    std::string origin;                      // sent as Origin; empty: no Origin header
    std::optional<std::string> allowOrigin;  // the Access-Control-Allow-Origin expected
    // True only where the answer echoes one origin from a list, since it then differs by requester
    // and a cache must keep the answers apart; "*" is the same for everyone.
    bool vary;                               // Vary: Origin expected
};

// An origin is scheme, host and port together, so PAGE with ":8443" added counts as a different,
// unlisted one.
const OriginCase ORIGIN_CASES[] = {
    {"listed_origin_echoed",
     {"--allow-origin", "https://other.example.org," + PAGE},
     PAGE,
     PAGE,
     true},
    {"unlisted_origin_gets_none",
     {"--allow-origin", "https://other.example.org"},
     PAGE,
     std::nullopt,
     false},
    {"origin_differing_in_port_gets_none",
     {"--allow-origin", PAGE},
     PAGE + ":8443",
     std::nullopt,
     false},
    {"any_origin", {"--allow-origin", "*"}, PAGE, "*", false},
    {"no_option_gives_none", {}, PAGE, std::nullopt, false},
    {"no_origin_sent_gets_none", {"--allow-origin", PAGE}, "", std::nullopt, false},
};

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of header `name` in an answer's head, the name matched case-insensitively.
std::optional<std::string> Header(const std::string& head, const std::string& name) {
    // The leading line break ties the name to the start of a line: "Origin" can't match the tail
    // of "Access-Control-Allow-Origin".
    const std::string key = Lower("\r\n" + name + ": ");
    const auto at = Lower(head).find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const auto start = at + key.size();
    // Lowering keeps the length, so the offset found in the lowered copy also fits the original,
    // whose case is kept. With no line break after the value, the count is huge and substr stops
    // at the end.
    return head.substr(start, head.find("\r\n", start) - start);
}

class CrossOrigin : public ScoreServerTest {
protected:
    RawAnswer Exchange(const std::string& method, const std::string& target,
                       const std::string& origin) {
        const std::string originLine = origin.empty() ? "" : "Origin: " + origin + "\r\n";
        return RawExchange(server_->Port(), method + " " + target + " HTTP/1.1\r\nHost: x\r\n" +
                                                originLine + "Connection: close\r\n\r\n");
    }
};

TEST_P(CrossOrigin, AllowedOriginsReadAnswersAndRefusals) {
    for (const auto& item : ORIGIN_CASES) {
        SCOPED_TRACE(item.label);
        StartServer(item.options);
        const struct {
            const char* method;
            std::string target;
            int status;
        } requests[] = {
            {"GET", ScoreQuery("dev", 10).Target(), 200},
            {"GET", ScoreQuery("dev", 10).Set("score", "x").Target(), 400},
            {"HEAD", ScoreQuery("dev", 20).Target(), 200},
            {"GET", "/healthz", 200},
        };
        for (const auto& request : requests) {
            SCOPED_TRACE(std::string(request.method) + " " + request.target);
            const RawAnswer answer = Exchange(request.method, request.target, item.origin);
            // A wrong status ends the whole test, leaving the remaining rows unrun.
            ASSERT_EQ(answer.status, request.status) << answer.head;
            EXPECT_EQ(Header(answer.head, "Access-Control-Allow-Origin"), item.allowOrigin)
                << answer.head;
            EXPECT_EQ(Header(answer.head, "Vary"),
                      item.vary ? std::optional<std::string>("Origin") : std::nullopt)
                << answer.head;
        }
    }
}

TEST_P(CrossOrigin, ARateLimitRefusalIsReadableByThePage) {
    StartServer({"--rate", "1", "--allow-origin", PAGE});
    EXPECT_EQ(Exchange("GET", ScoreQuery("busy", 1).Target(), PAGE).status, 200);
    const RawAnswer refused = Exchange("GET", ScoreQuery("busy", 2).Target(), PAGE);
    // Asserted first, so the headers below are known to come from a refusal.
    ASSERT_EQ(refused.status, 429);
    EXPECT_EQ(Header(refused.head, "Access-Control-Allow-Origin"), PAGE) << refused.head;
    EXPECT_EQ(Header(refused.head, "Vary"), "Origin") << refused.head;
}

// The game's GET carries no custom header, so a browser sends it without a preflight; OPTIONS
// stays refused like every method but GET and HEAD.
TEST_P(CrossOrigin, OptionsStaysRefused) {
    // With "*" every origin is allowed, so the missing header below is due to the method, not the
    // origin.
    StartServer({"--allow-origin", "*"});
    const RawAnswer answer = Exchange("OPTIONS", ScoreQuery("dev", 1).Target(), PAGE);
    EXPECT_EQ(answer.status, 405);
    EXPECT_EQ(Header(answer.head, "Allow"), "GET, HEAD");
    EXPECT_EQ(Header(answer.head, "Access-Control-Allow-Origin"), std::nullopt) << answer.head;
}

INSTANTIATE_TEST_SUITE_P(Stores, CrossOrigin, ::testing::Values(StoreKind::Sqlite), StoreName);

}  // namespace
}  // namespace tessera::test
