/*
 * Runs servers as child processes for tests and talks to them over plain loopback sockets.
 * ChildProcess holds one pid and the read end of that child's stdout pipe; RedisProcess and
 * ScoreServerProcess wrap it, and their constructors return only once the server has answered a
 * PING or printed its port. Redis gets a port chosen here and is retried on another one, while the
 * score server is asked for port 0 and reports what it got. A server that never becomes ready
 * makes the start throw with the end of its log. RawGet builds a request for RawExchange, which
 * cuts the answer into status, head and body.
 */
#include "tests/support/PeerProcesses.h"

#include "tests/support/Harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tessera::test {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
    return socketAddress;
}

bool SendAll(int fd, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        // send may take only part of the data, so the loop goes on from `sent`. Without
        // MSG_NOSIGNAL a peer that has closed would kill the test process with SIGPIPE instead of
        // making this return false.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The end of a log, for the message of a start that failed.
std::string LogTail(const std::string& path) {
    const std::string log = ReadFile(path);
    // At most the last 600 bytes: a log of 1000 bytes is cut from offset 400, a shorter one is
    // kept whole.
    return log.substr(log.size() > 600 ? log.size() - 600 : 0);
}

}  // namespace

ChildProcess::~ChildProcess() {
    Stop(SIGTERM);
}

void ChildProcess::Start(const std::vector<std::string>& argv, const std::string& logFile) {
    int pipeFds[2];
    // Close-on-exec keeps both ends out of other children, which could otherwise hold the pipe
    // open and hide its end. The copy that dup2 makes on stdout does not carry the flag, so it
    // survives the exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("ChildProcess: pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // Appending keeps the output of earlier starts when a server is restarted on the same log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // The list must end with a null pointer. The entries point into `argv`, which outlives the
    // spawn call.
    args.push_back(nullptr);
    const int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    // The write end is closed here too, whether or not the spawn worked: while the parent held it,
    // ReadLine would never see end of file after the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (failed != 0) {
        ::close(pipeFds[0]);
        // A failed spawn leaves the pid unspecified, and -1 is what Running and Stop take as no
        // child.
        pid_ = -1;
        throw std::runtime_error("ChildProcess: cannot start " + argv[0]);
    }
    out_ = pipeFds[0];
    // Text left from an earlier child must not be read as the first line of this one.
    pending_.clear();
}

std::string ChildProcess::ReadLine(double seconds) {
    // One deadline covers the whole call, however many reads the line takes.
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (out_ >= 0) {
        // Buffered text is looked at before the pipe: if one read brings "a\nb\n", this call
        // returns "a" and the next one finds "b" without reading.
        const auto newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{out_, POLLIN, 0};
        // After a timeout an unfinished line stays in pending_, so a later call can still complete
        // it.
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0) {
            return "";
        }
        char buffer[512];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(out_);
            // With out_ at -1, later calls skip the loop and return at once.
            out_ = -1;
            return "";
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    return "";
}

bool ChildProcess::Running() {
    if (pid_ > 0) {
        int status = 0;
        // WNOHANG only asks. A child that has ended is reaped here, after which its pid may go to
        // another process, so it is forgotten before Stop could signal it. The exit status is
        // dropped, and a later Stop returns -1.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;  // it ended by itself (a port taken, a bad option)
        }
    }
    return pid_ > 0;
}

int ChildProcess::Stop(int signal) {
    // This guard matters beyond saving a call: kill with pid -1 would signal every process the
    // user may signal.
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    // The wait has no time limit, so the signal has to be one that ends the child.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (out_ >= 0) {
        ::close(out_);
        out_ = -1;
    }
    return status;
}

int FreeLoopbackPort() {
    // Below Linux's ephemeral range (32768 and up), so no client connection of a busy test run
    // can be holding the port as its source port by the time a server binds it.
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> ports(20000, 32767);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = ports(random);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback("127.0.0.1", port);
        // The bind is only a probe. The socket is closed right after, so another process can still
        // take the port before the caller uses it.
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (free) {
            return port;
        }
    }
    throw std::runtime_error("FreeLoopbackPort: no free port on 127.0.0.1");
}

int ConnectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback("127.0.0.1", port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

RedisProcess::RedisProcess(std::string dir) : dir_(std::move(dir)) {
    Start();
}

void RedisProcess::Start() {
    // A port picked before the start may be taken meanwhile: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first attempt keeps a port that is already set, so a restart comes back at the
        // Address() clients hold. Only a failed attempt moves to a new port.
        if (port_ < 0 || attempt > 0) {
            port_ = FreeLoopbackPort();
        }
        // Without daemonizing, redis-server stays the direct child, so the pid held by process_ is
        // the one to signal and wait for.
        process_.Start({"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                        "--dir", dir_, "--appendonly", "yes", "--appendfsync", "always", "--save",
                        "", "--daemonize", "no", "--protected-mode", "yes"},
                       dir_ + "/redis.log");
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        // Running() ends the wait as soon as the child exits, for example on a taken port, rather
        // than after the full ten seconds. A server still loading its data answers PING with an
        // error, which does not count as ready.
        while (Clock::now() < deadline && process_.Running()) {
            if (Command("PING").starts_with("+PONG")) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        process_.Stop(SIGKILL);
    }
    throw std::runtime_error("RedisProcess: redis-server did not start:\n" +
                             LogTail(dir_ + "/redis.log"));
}

void RedisProcess::Stop(int signal) {
    process_.Stop(signal);
}

std::string RedisProcess::Command(const std::string& command) const {
    const int fd = ConnectLoopback(port_);
    std::string reply;
    // Redis accepts a plain text line ended by CRLF as an inline command, so no protocol encoding
    // is needed.
    if (fd >= 0 && SendAll(fd, command + "\r\n")) {
        char buffer[256];
        // A single recv of at most 256 bytes: enough to check how a reply begins, not to read a
        // long one.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        reply.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return reply;
}

ScoreServerProcess::ScoreServerProcess(std::vector<std::string> arguments, std::string logFile,
                                       std::string binary)
    : arguments_(std::move(arguments)), logFile_(std::move(logFile)), binary_(std::move(binary)) {
    Start();
}

void ScoreServerProcess::Start() {
    // Port 0 is asked for on each start, so Port() and BaseUrl() may change after a restart and
    // must be read again.
    std::vector<std::string> argv = {binary_, "--port", "0", "--bind", "127.0.0.1"};
    argv.insert(argv.end(), arguments_.begin(), arguments_.end());
    process_.Start(argv, logFile_);
    // "listening on 127.0.0.1:<port> (...)"
    const std::string line = process_.ReadLine(60);
    const auto colon = line.find(':');
    // An empty line, from a timeout or a child that closed its stdout, fails this test as well.
    if (!line.starts_with("listening on ") || colon == std::string::npos) {
        process_.Stop(SIGKILL);
        throw std::runtime_error("ScoreServerProcess: tessera-scores did not start:\n" +
                                 LogTail(logFile_));
    }
    port_ = std::stoi(line.substr(colon + 1));
}

int ScoreServerProcess::Stop(int signal) {
    return process_.Stop(signal);
}

std::string ScoreServerProcess::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/d2s/d2sinapp/public/";
}

RawAnswer RawGet(int port, const std::string& target, const std::string& source,
                 const std::string& extraHeaders) {
    // Each line in `extraHeaders` must bring its own CRLF, or it would run into the Connection
    // header.
    return RawExchange(port,
                       "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
                           "Connection: close\r\n\r\n",
                       source);
}

RawAnswer RawExchange(int port, const std::string& request, const std::string& source,
                      int seconds) {
    RawAnswer answer;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from = Loopback(source, 0);
    sockaddr_in to = Loopback("127.0.0.1", port);
    // When the timeout strikes, recv returns -1 and the read loop ends as it does on a close.
    timeval timeout{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 || !SendAll(fd, request)) {
        ::close(fd);
        return answer;
    }
    // Read to the end of the body: a server may keep the connection open after an error.
    std::string text;
    char buffer[4096];
    // Until a Content-Length is seen `wanted` is the largest size_t, so reading goes on until the
    // peer closes or the timeout strikes.
    std::size_t headersEnd = std::string::npos, wanted = std::string::npos;
    for (ssize_t n; text.size() < wanted && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (headersEnd == std::string::npos &&
            (headersEnd = text.find("\r\n\r\n")) != std::string::npos) {
            const auto length = text.find("Content-Length: ");
            if (length != std::string::npos && length < headersEnd) {
                // 16 is the length of "Content-Length: ". With the headers ending at offset 100
                // and a length of 5, reading stops at 100 + 4 + 5 = 109 bytes. The test against
                // headersEnd ignores the same words inside a body.
                wanted = headersEnd + 4 + std::stoul(text.substr(length + 16));
            }
        }
    }
    ::close(fd);
    // An answer whose headers never ended counts as no answer, with status 0.
    if (!text.starts_with("HTTP/1.1 ") || headersEnd == std::string::npos) {
        return answer;
    }
    // The status code follows the nine characters of "HTTP/1.1 ".
    answer.status = std::stoi(text.substr(9, 3));
    answer.head = text.substr(0, headersEnd);
    answer.body = text.substr(headersEnd + 4);
    return answer;
}

}  // namespace tessera::test
