#pragma once
// Real score-server peers for tests, each on a free loopback port and stopped with the object:
// a `redis-server` with its own folder, and our own `tessera-scores`.
//
//   RedisProcess redis(dir.path());
//   ScoreServerProcess scores({"--redis", redis.Address()});
//   auto answer = RawGet(scores.Port(), "/healthz");

#include <sys/types.h>

#include <string>
#include <vector>

namespace tessera::test {

// A child process with its own process id; SIGTERM and a wait when destroyed.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with its stdout on a pipe (read with ReadLine) and stderr to `logFile`.
    void Start(const std::vector<std::string>& argv, const std::string& logFile);
    // The next line of the child's stdout, or "" when it closed it or `seconds` passed.
    std::string ReadLine(double seconds);
    // Sends the signal and waits for the child; its exit status (as from waitpid), or -1.
    int Stop(int signal);
    bool Running();  // false once it has ended, by itself or by Stop
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();
// A socket connected to 127.0.0.1:port (the caller closes it), or -1.
int ConnectLoopback(int port);

// redis-server on 127.0.0.1 keeping an append-only file in `dir`, synced on every write, so a
// restart (or a kill) keeps every acknowledged write.
class RedisProcess {
public:
    explicit RedisProcess(std::string dir);
    void Start();  // again after Stop: same folder, same port
    void Stop(int signal);
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The start of the server's reply to a raw command ("PING", "CONFIG SET ..."); "" when
    // none came.
    std::string Command(const std::string& command) const;

private:
    std::string dir_;
    int port_ = -1;
    ChildProcess process_;
};

// tessera-scores on 127.0.0.1, on a free port it picks itself.
class ScoreServerProcess {
public:
    // `arguments` follow "--port 0 --bind 127.0.0.1"; the log goes to `logFile`. `binary`:
    // the build's own, or TESSERA_SCORES_TIMED_BIN for tests that time its answers.
    ScoreServerProcess(std::vector<std::string> arguments, std::string logFile,
                       std::string binary = TESSERA_SCORES_BIN);
    void Start();
    int Stop(int signal);
    int Port() const { return port_; }
    pid_t Pid() const { return process_.Pid(); }
    // "http://127.0.0.1:<port>/d2s/d2sinapp/public/": the game's setting for this server.
    std::string BaseUrl() const;

private:
    std::vector<std::string> arguments_;
    std::string logFile_;
    std::string binary_;
    int port_ = -1;
    ChildProcess process_;
};

struct RawAnswer {
    int status = 0;    // 0: no answer (refused, closed)
    std::string head;  // the status line and the headers
    std::string body;
};

// One GET over a fresh connection from `source` (any 127.x.y.z address) to 127.0.0.1:port,
// with `extraHeaders` ("Name: value\r\n" lines) sent as they are.
RawAnswer RawGet(int port, const std::string& target, const std::string& source = "127.0.0.1",
                 const std::string& extraHeaders = "");
// `request` as it is over a fresh connection from `source`; the first answer, waited for at
// most `seconds`.
RawAnswer RawExchange(int port, const std::string& request, const std::string& source = "127.0.0.1",
                      int seconds = 10);

}  // namespace tessera::test
