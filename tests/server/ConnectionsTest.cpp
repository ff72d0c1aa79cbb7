// Clients that misbehave, or just hold many connections, never hold up anyone else: while each
// abuse runs, a normal player's requests are timed, and must be answered within 50 ms. These
// tests run alone (RUN_SERIAL), against an optimised server.
// Also the per-connection deadlines and limits themselves, and pipelined requests.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/server/ScoreServerFixture.h"

namespace tessera::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr double PROMPT_MS = 50;
constexpr double WAITED_LONG_MS = 1000;

bool SendText(int fd, const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Everything the peer sends until it closes, or until `seconds` pass.
std::string ReadToClose(int fd, double seconds) {
    std::string text;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Whether the peer has closed the connection (or sent something) within `ms`.
bool ClosedWithin(int fd, int ms) {
    pollfd wait{fd, POLLIN | POLLRDHUP, 0};
    return ::poll(&wait, 1, ms) > 0;
}

// Room for `descriptors` open files in this process, or false when the system allows fewer.
bool RoomForDescriptors(rlim_t descriptors) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= descriptors) {
        return true;
    }
    if (limit.rlim_max < descriptors) {
        return false;
    }
    limit.rlim_cur = descriptors;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// A player beside the abuse: a score request over a fresh connection every 20 ms, each timed
// from connect to the whole answer.
class NormalClient {
public:
    explicit NormalClient(int port)
        : thread_([this, port] {
              for (int score = 1; !stop_; ++score) {
                  const auto start = Clock::now();
                  const RawAnswer answer = RawGet(port, ScoreQuery("normal", score).Target());
                  const double ms =
                      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                  {
                      std::lock_guard lock(mutex_);
                      latencies_.push_back(answer.status == 200 ? ms : 1e9);
                  }
                  std::this_thread::sleep_for(milliseconds(20));
              }
          }) {}
    ~NormalClient() { Stop(); }

    // Stops, and expects every request answered (200) within PROMPT_MS. A machine loaded by
    // other work may delay a few of them by its own scheduling: nine in ten must be prompt, and
    // none may wait long (held up by the abuse, one would wait for seconds).
    void ExpectPrompt() {
        Stop();
        ASSERT_GE(latencies_.size(), 10u) << "too few requests measured";
        std::string all;
        for (const double ms : latencies_) {
            all += " " + std::to_string(static_cast<int>(ms));
        }
        std::vector<double> sorted = latencies_;
        std::sort(sorted.begin(), sorted.end());
        const double ninetieth = sorted[sorted.size() * 9 / 10];
        EXPECT_LT(ninetieth, PROMPT_MS) << "ms, in " << latencies_.size() << " requests:" << all;
        EXPECT_LT(sorted.back(), WAITED_LONG_MS)
            << "ms (1e9: not answered 200), in " << latencies_.size() << " requests:" << all;
    }

private:
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<double> latencies_;
    std::thread thread_;
};

// Timed against an optimised server (in a sanitized build, one built beside it).
class Connections : public ScoreServerTest {
protected:
    std::string Binary() const override { return TESSERA_SCORES_TIMED_BIN; }
    // Once this is answered, the server has taken in every connection opened before it: they
    // wait in the kernel's queue in order.
    void WaitUntilAccepted() { ASSERT_EQ(RawGet(server_->Port(), "/healthz").status, 200); }
};

TEST_P(Connections, SlowHeaderClientsAreCutOffAtTheDeadlineAndHoldNobodyUp) {
    constexpr int SLOW = 200;
    constexpr auto BYTE_EVERY = std::chrono::seconds(2);
    ASSERT_TRUE(RoomForDescriptors(SLOW + 100));
    std::vector<int> slow;
    for (int i = 0; i < SLOW; ++i) {
        const int fd = ConnectLoopback(server_->Port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendText(fd, "GET /healthz HTTP/1.1\r\nX-Slow: "));
        slow.push_back(fd);
    }
    const auto start = Clock::now();
    WaitUntilAccepted();
    NormalClient normal(server_->Port());
    std::vector<double> closedAfter(SLOW, -1);
    auto nextByte = start + BYTE_EVERY;
    for (int open = SLOW; open > 0 && Clock::now() - start < std::chrono::seconds(12);) {
        if (Clock::now() >= nextByte) {
            for (int i = 0; i < SLOW; ++i) {
                if (closedAfter[i] < 0) {
                    SendText(slow[i], "a");
                }
            }
            nextByte += BYTE_EVERY;
        }
        for (int i = 0; i < SLOW; ++i) {
            if (closedAfter[i] < 0 && ClosedWithin(slow[i], 0)) {
                EXPECT_EQ(ReadToClose(slow[i], 1), "") << "closed without an answer";
                closedAfter[i] = std::chrono::duration<double>(Clock::now() - start).count();
                --open;
            }
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    normal.ExpectPrompt();
    for (int i = 0; i < SLOW; ++i) {
        // The head deadline is 5 s from the first byte.
        EXPECT_GT(closedAfter[i], 4.0) << "slow client " << i;
        EXPECT_LT(closedAfter[i], 9.0) << "slow client " << i;
        ::close(slow[i]);
    }
}

TEST_P(Connections, FiveThousandIdleConnectionsStayOpenAndHoldNobodyUp) {
    constexpr int IDLE = 5000;
    if (!RoomForDescriptors(IDLE + 200)) {
        GTEST_SKIP() << "the open-file limit is below " << IDLE + 200;
    }
    std::vector<int> idle;
    for (int i = 0; i < IDLE; ++i) {
        const int fd = ConnectLoopback(server_->Port());
        ASSERT_GE(fd, 0) << "connection " << i;
        idle.push_back(fd);
    }
    WaitUntilAccepted();
    {
        NormalClient normal(server_->Port());
        std::this_thread::sleep_for(milliseconds(1500));
        normal.ExpectPrompt();
    }
    int closed = 0;
    for (const int fd : idle) {
        closed += ClosedWithin(fd, 0) ? 1 : 0;
    }
    EXPECT_EQ(closed, 0) << "the server closed idle connections before their timeout";
    // Any of them can still ask.
    EXPECT_TRUE(SendText(idle[IDLE / 2], "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_TRUE(ReadToClose(idle[IDLE / 2], 0.5).starts_with("HTTP/1.1 200"));
    for (const int fd : idle) {
        ::close(fd);
    }
    EXPECT_EQ(Log().find("refused"), std::string::npos) << Log();
}

TEST_P(Connections, BusyKeepAliveClientsHoldNobodyUp) {
    const std::string script =
        std::string(TESSERA_FIXTURES_DIR) + "/../../bench/scores-request.lua";
    ::setenv("PLAYERS", "100000", 1);
    ChildProcess wrk;
    wrk.Start({"wrk", "-t2", "-c64", "-d4s", "-s", script,
               "http://127.0.0.1:" + std::to_string(server_->Port())},
              dir_.File("wrk.log"));
    NormalClient normal(server_->Port());
    std::string result;
    for (std::string line; (line = wrk.ReadLine(30)) != "";) {
        if (line.starts_with("RESULT")) {
            result = line;
        }
    }
    normal.ExpectPrompt();
    wrk.Stop(SIGTERM);
    ASSERT_FALSE(result.empty()) << ReadFile(dir_.File("wrk.log"));
    // "RESULT requests=N errors=E ...": the 64 connections were busy all along.
    EXPECT_NE(result.find(" errors=0 "), std::string::npos) << result;
    EXPECT_GT(std::stol(result.substr(result.find("requests=") + 9)), 4000) << result;
}

TEST_P(Connections, ConnectionsBeyondTheLimitAreClosedAtAccept) {
    constexpr int LIMIT = 50;
    StartServer({"--max-connections", std::to_string(LIMIT)});
    std::vector<int> held;
    for (int i = 0; i < LIMIT; ++i) {
        // A request answered on each: the server has surely taken it in.
        const int fd = ConnectLoopback(server_->Port());
        ASSERT_TRUE(SendText(fd, "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
        char buffer[512];
        ASSERT_GT(::recv(fd, buffer, sizeof buffer, 0), 0);
        held.push_back(fd);
    }
    const int over = ConnectLoopback(server_->Port());
    ASSERT_GE(over, 0);  // the kernel completes the handshake; the server closes it at once
    EXPECT_TRUE(ClosedWithin(over, 2000));
    EXPECT_EQ(ReadToClose(over, 1), "");
    ::close(over);
    ::close(held.back());
    held.pop_back();
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (status != 200 && Clock::now() < deadline) {
        status = RawGet(server_->Port(), "/healthz").status;
    }
    EXPECT_EQ(status, 200) << "a freed place is not taken again";
    for (const int fd : held) {
        ::close(fd);
    }
    EXPECT_NE(Log().find("connection(s) at accept"), std::string::npos) << Log();
}

TEST_P(Connections, AnIdleConnectionIsClosedAfterItsTimeout) {
    StartServer({"--idle-timeout", "1"});
    const int fresh = ConnectLoopback(server_->Port());
    const int used = ConnectLoopback(server_->Port());
    ASSERT_TRUE(SendText(used, "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto start = Clock::now();
    const std::string answered = ReadToClose(used, 5);
    EXPECT_TRUE(answered.starts_with("HTTP/1.1 200")) << answered;
    EXPECT_TRUE(ClosedWithin(fresh, 3000));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 4.0);
    ::close(fresh);
    ::close(used);
}

class Pipelining : public ScoreServerTest {
protected:
    std::string Binary() const override { return TESSERA_SCORES_TIMED_BIN; }
};

// Three requests in one write: three answers, in order, on the same connection, all stored.
TEST_P(Pipelining, RequestsAreAnsweredInOrderAndAllStored) {
    // At least this many, for at least a second, so the normal player is measured alongside.
    constexpr int MIN_BURSTS = 40;
    const auto start = Clock::now();
    NormalClient normal(server_->Port());
    int bursts = 0;
    for (int burst = 0; burst < MIN_BURSTS || Clock::now() - start < std::chrono::seconds(1);
         ++burst, bursts = burst) {
        SCOPED_TRACE("burst " + std::to_string(burst));
        std::string requests;
        for (int i = 0; i < 3; ++i) {
            const std::string device = "pipe-" + std::to_string(burst) + "-" + std::to_string(i);
            requests += "GET " + ScoreQuery(device, 1000 * burst + i + 1).Target() +
                        " HTTP/1.1\r\nHost: x\r\n" + (i == 2 ? "Connection: close\r\n" : "") +
                        "\r\n";
        }
        const int fd = ConnectLoopback(server_->Port());
        ASSERT_TRUE(SendText(fd, requests));
        const std::string answers = ReadToClose(fd, 10);
        ::close(fd);
        std::vector<int> scores;
        for (std::size_t at = 0; (at = answers.find("HTTP/1.1 ", at)) != std::string::npos; ++at) {
            EXPECT_EQ(answers.substr(at + 9, 3), "200");
            const auto body = answers.find("{\"score\":", at);
            ASSERT_NE(body, std::string::npos);
            scores.push_back(std::stoi(answers.substr(body + 9)));
        }
        const int base = 1000 * burst;
        EXPECT_EQ(scores, (std::vector<int>{base + 1, base + 2, base + 3}));
    }
    normal.ExpectPrompt();
    // Every one was stored: 3 per burst, and the normal player.
    const auto table = Submit("last", 0);
    EXPECT_EQ(table["current_position"], 3 * bursts + 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, Connections, ::testing::Values(StoreKind::Sqlite), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, Pipelining, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);

}  // namespace
}  // namespace tessera::test
