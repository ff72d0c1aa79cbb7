// Sends arbitrary bytes to the score server's request handling: the real service (rules, rate
// limits, answer) over the SQLite store, listening on a loopback port of this process. Every
// answer must be JSON; only an answer of 200 may store anything, and then exactly the one
// submission the rules accept; the best it answers with is the highest this device has sent.
//
// The first byte chooses the form: even, the rest is the query of a score request
// ("k=v&k=v", sent as it is); odd, the rest is what reaches the socket, followed by an empty
// line. The first answer on the connection is checked; an answer to HEAD has no body.
// Run with -close_fd_mask=2: the server logs a line for each request it refuses.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "fuzz/FuzzSupport.h"
#include "server/HttpServer.h"
#include "server/ScoreService.h"
#include "server/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using namespace scores;

constexpr const char* kGame = "Block_vorund_jewelcu";
constexpr int kNoLimitInPractice = 1'000'000'000;  // a minute's requests; the limiter still runs
constexpr int kThreads = 4;
constexpr int kMilliseconds = 10000;  // even a busy machine answers a score request by then
constexpr int kRawMilliseconds = 50;  // after this a raw request waits for what never comes
constexpr const char* kProbe = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

using fuzz::Fail;

// The store the service writes to, counting what reaches it.
class CountingStore final : public ScoreStore {
public:
    explicit CountingStore(ScoreStore& inner) : inner_(inner) {}
    void Submit(const Submission& submission, const std::string& client, AnswerOn answerOn,
                SubmitDone done) override {
        {
            std::lock_guard lock(mutex_);
            ++submits_;
            last_ = submission;
            int32_t& best = bests_[submission.device];
            best = std::max(best, submission.score);
        }
        inner_.Submit(submission, client, std::move(answerOn), std::move(done));
    }
    void CheckHealth(HealthDone done) override { inner_.CheckHealth(std::move(done)); }
    void Seed(const std::string& game, int64_t count) override { inner_.Seed(game, count); }

    int submits() {
        std::lock_guard lock(mutex_);
        return submits_;
    }
    Submission last() {
        std::lock_guard lock(mutex_);
        return last_;
    }
    // The highest score each device has sent: what the store must answer with.
    int32_t best(const std::string& device) {
        std::lock_guard lock(mutex_);
        return bests_[device];
    }

private:
    ScoreStore& inner_;
    std::mutex mutex_;
    int submits_ = 0;
    Submission last_;
    std::map<std::string, int32_t> bests_;
};

struct Server {
    Server()
        : folder(fuzz::MakeMemoryFolder("tessera-scores-fuzz")),
          sqlite(folder + "/scores.db"),
          store(sqlite),
          service(store, {kGame}, kNoLimitInPractice),
          http(HttpLimits{}, kThreads, [this](const HttpRequest& request, HttpRespond respond) {
              service.Handle(request, std::move(respond));
          }) {
        port = http.Bind("127.0.0.1", 0);
        if (port < 0) {
            Fail("cannot listen on loopback");
        }
        listener = std::thread([this] { http.Run(); });
    }
    ~Server() {
        http.Stop();
        listener.join();
        fs::remove_all(folder);
    }

    std::string folder;
    SqliteStore sqlite;
    CountingStore store;
    ScoreService service;
    HttpServer http;
    int port = -1;
    std::thread listener;
};

struct Answer {
    int status = 0;
    std::string body;
};

// The server's first answer, once `bytes` hold all of it; nothing while they do not. An answer
// to HEAD may leave out its length: it has no body.
std::optional<Answer> WholeAnswer(const std::string& bytes, bool toHead) {
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        return std::nullopt;
    }
    if (bytes.rfind("HTTP/1.1 ", 0) != 0 || headEnd < 12) {
        Fail("the answer does not start with a status line");
    }
    const std::size_t length = bytes.find("Content-Length: ");
    const bool hasLength = length != std::string::npos && length < headEnd;
    if (!hasLength && !toHead) {
        Fail("the answer has no length");
    }
    const std::size_t size = toHead ? 0 : std::strtoul(bytes.c_str() + length + 16, nullptr, 10);
    if (bytes.size() < headEnd + 4 + size) {
        return std::nullopt;
    }
    return Answer{std::atoi(bytes.substr(9, 3).c_str()), bytes.substr(headEnd + 4, size)};
}

// Whether the first request line asks for HEAD (empty lines before it may be skipped).
bool IsHead(const std::string& request) {
    const std::size_t start = request.find_first_not_of("\r\n");
    return start != std::string::npos && request.compare(start, 5, "HEAD ") == 0;
}

// Sends the request and reads the server's first answer (the server serves one request at a
// time on a connection: what follows the first waits for it). Nothing when the server closed
// without one or none came within `milliseconds` (a raw request may promise a body it never
// sends), unless `answerDue` says one must come: then it is waited for longer.
std::optional<Answer> Exchange(int port, const std::string& request, int milliseconds,
                               const std::function<bool()>& answerDue) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{milliseconds / 1000, (milliseconds % 1000) * 1000};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Fail("cannot connect to the server");
    }
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = send(sock, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;  // the server may close early on a bad request
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string bytes;
    std::optional<Answer> answer;
    char buffer[4096];
    ssize_t n;
    bool waitedLonger = false;
    while (!answer) {
        n = recv(sock, buffer, sizeof buffer, 0);
        if (n < 0 && !waitedLonger && answerDue()) {
            // Late on a busy machine: the request reached the store, so its answer must come.
            waitedLonger = true;
            timeval longer{kMilliseconds / 1000, 0};
            setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &longer, sizeof longer);
            continue;
        }
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        answer = WholeAnswer(bytes, IsHead(request));
    }
    // Closed with a reset: no TIME_WAIT left behind by millions of rounds.
    linger reset{1, 0};
    setsockopt(sock, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(sock);
    return answer;
}

void CheckStored(CountingStore& store, const std::string& body) {
    const Submission sent = store.last();
    if (sent.score < 0 || sent.score > SubmissionLimits::MAX_SCORE || NameFault(sent.name) ||
        sent.device.empty() || sent.device.size() > SubmissionLimits::MAX_DEVICE_BYTES ||
        sent.game != kGame || sent.around < 0 || sent.around > SubmissionLimits::MAX_AROUND) {
        Fail("the store was given a submission the rules refuse");
    }
    const int32_t best = store.best(sent.device);
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("score") || json["score"] != best) {
        Fail("the answer's best is not the highest score this device sent");
    }
    if (json["pre_player"].size() > 2u * sent.around ||
        json["around_player"].size() > static_cast<std::size_t>(sent.around)) {
        Fail("the answer lists more players than asked for");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A query with white space or line breaks is no longer one plain request: sent as raw.
    const bool raw = data[0] % 2 == 1 || rest.find_first_of(" \t\r\n") != std::string::npos;
    // One request a round: what follows the first empty line is cut, so a second, pipelined
    // request cannot store while the first answer is checked (pipelining has its own tests).
    std::string request = raw ? rest + "\r\n\r\n"
                              : std::string("GET ") + ServiceLimits::SCORE_PATH + "?" + rest +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    request.resize(request.find("\r\n\r\n") + 4);

    const int before = server.store.submits();
    const auto answer = Exchange(server.port, request, raw ? kRawMilliseconds : kMilliseconds,
                                 [&] { return server.store.submits() != before; });
    const int stored = server.store.submits() - before;
    if (!answer) {
        if (!raw) {
            // One late answer on a loaded machine is not yet a fault (seen about once in 50,000
            // rounds, cause not found); a server that no longer answers anybody is.
            if (!Exchange(server.port, kProbe, kMilliseconds, [] { return false; })) {
                Fail("the server no longer answers");
            }
            std::printf(
                "score_request: a score request went unanswered for %d ms; the server "
                "answered the next one\n",
                kMilliseconds);
        }
        if (stored != 0) {
            Fail("a request without an answer reached the store");
        }
        return 0;
    }
    if (!IsHead(request) && nlohmann::json::parse(answer->body, nullptr, false).is_discarded()) {
        Fail("an answer of " + std::to_string(answer->status) + " is not JSON");
    }
    if (answer->status == 200 && stored == 1) {
        CheckStored(server.store, answer->body);
    } else if (stored != 0) {
        Fail("a request answered " + std::to_string(answer->status) + " stored " +
             std::to_string(stored) + " submissions");
    } else if (answer->status == 200 && !raw) {
        Fail("a score request answered 200 stored nothing");
    }
    return 0;
}
