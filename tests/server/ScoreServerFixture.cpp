/*
 * Builds the game's request as a URL and runs a score server against the store named by the test
 * parameter. SetUp brings up Redis if it is needed and then the server; Send turns a query into a
 * GET, and Submit adds the check for 200 and the parsing. A restart within a test keeps the same
 * store, since the temporary directory and the Redis process outlive the server.
 */
#include "tests/server/ScoreServerFixture.h"

#include <algorithm>
#include <cstdio>

namespace tessera::test {

std::string Escape(const std::string& value) {
    std::string out;
    // Reading bytes as unsigned keeps those above 0x7F positive for isalnum and the format: 0xC3
    // becomes "%C3".
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

ScoreQuery::ScoreQuery(const std::string& device, int score, const std::string& name)
    : keys{{"ime", device},         {"name_game", "Block_vorund_jewelcu"},
           {"mode_game", "Normal"}, {"score", std::to_string(score)},
           {"player_name", name},   {"avt", "0"},
           {"around", "4"}} {}

// Changes every pair with this key and does nothing if there is none; only Add makes a new pair.
ScoreQuery& ScoreQuery::Set(const std::string& key, const std::string& value) {
    for (auto& [name, held] : keys) {
        if (name == key) {
            held = value;
        }
    }
    return *this;
}

ScoreQuery& ScoreQuery::Remove(const std::string& key) {
    std::erase_if(keys, [&](const auto& item) { return item.first == key; });
    return *this;
}

ScoreQuery& ScoreQuery::Add(const std::string& key, const std::string& value) {
    keys.emplace_back(key, value);
    return *this;
}

// Writes the pairs in the order they are held, so a key added twice is sent twice.
std::string ScoreQuery::Target() const {
    std::string target = "/d2s/d2sinapp/public/get_send_score?";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        target += (i ? "&" : "") + Escape(keys[i].first) + "=" + Escape(keys[i].second);
    }
    return target;
}

void ScoreServerTest::SetUp() {
    // Redis comes first because StartServer asks for its address.
    if (GetParam() == StoreKind::Redis) {
        redis_ = std::make_unique<RedisProcess>(dir_.path());
    }
    StartServer();
}

void ScoreServerTest::StartServer(std::vector<std::string> extra) {
    // Destroys the old server object before the new one is built on the same database and log
    // paths.
    server_.reset();
    std::vector<std::string> arguments;
    if (GetParam() == StoreKind::Redis) {
        arguments = {"--redis", redis_->Address()};
    } else {
        arguments = {"--db", dir_.File("scores.db")};
    }
    if (std::find(extra.begin(), extra.end(), "--rate") == extra.end()) {
        arguments.insert(arguments.end(), {"--rate", "0"});
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ScoreServerProcess>(arguments, dir_.File("server.log"), Binary());
}

RawAnswer ScoreServerTest::Send(const ScoreQuery& query, const std::string& source) {
    return RawGet(server_->Port(), query.Target(), source);
}

nlohmann::json ScoreServerTest::Submit(const std::string& device, int score,
                                       const std::string& name) {
    const RawAnswer answer = Send(ScoreQuery(device, score, name));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return nlohmann::json::parse(answer.body, nullptr, false);
}

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

}  // namespace tessera::test
