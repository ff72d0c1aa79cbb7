#pragma once
// A tessera-scores of its own for each test, on SQLite or on Redis (the test parameter), with
// helpers that send the game's request and read the JSON answer.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Harness.h"
#include "tests/support/PeerProcesses.h"

namespace tessera::test {

enum class StoreKind { Sqlite, Redis };

// The seven keys of a request, editable before it is sent.
struct ScoreQuery {
    std::vector<std::pair<std::string, std::string>> keys;
    ScoreQuery(const std::string& device, int score, const std::string& name = "Ana");
    ScoreQuery& Set(const std::string& key, const std::string& value);
    ScoreQuery& Remove(const std::string& key);
    ScoreQuery& Add(const std::string& key, const std::string& value);
    std::string Target() const;
};

std::string Escape(const std::string& value);  // percent-encoding of a query value

class ScoreServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    // Starts the server (again) with `extra` options after the store option; "--rate 0" unless
    // `extra` sets a rate.
    void StartServer(std::vector<std::string> extra = {});
    RawAnswer Send(const ScoreQuery& query, const std::string& source = "127.0.0.1");
    // Sends and expects 200; the parsed answer.
    nlohmann::json Submit(const std::string& device, int score, const std::string& name = "Ana");
    std::string Log() const { return ReadFile(dir_.File("server.log")); }
    // The server binary to run.
    virtual std::string Binary() const { return TESSERA_SCORES_BIN; }

    TempDir dir_;
    std::unique_ptr<RedisProcess> redis_;
    std::unique_ptr<ScoreServerProcess> server_;
};

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info);

}  // namespace tessera::test
