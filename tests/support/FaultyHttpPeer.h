#pragma once
// A misbehaving HTTP peer on 127.0.0.1, for the faults a real server (TestHttpServer) cannot
// show: it accepts connections and then never answers, answers one byte per second, sends a
// huge body, or sends any raw bytes (a malformed status line). RefusedUrl() names a port where
// nothing listens.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FaultyHttpPeer {
public:
    enum class Behaviour {
        NeverAnswers,  // reads the request, then holds the connection open
        Trickle,       // a valid 200 answer, one byte per second
        HugeBody,      // a valid 200 answer with a body of hugeBodyBytes
        Raw,           // writes `raw` and closes
    };

    explicit FaultyHttpPeer(Behaviour behaviour, std::string raw = "");
    ~FaultyHttpPeer();  // closes every connection and joins its threads
    FaultyHttpPeer(const FaultyHttpPeer&) = delete;
    FaultyHttpPeer& operator=(const FaultyHttpPeer&) = delete;

    static constexpr std::size_t hugeBodyBytes = 5 * 1024 * 1024;

    std::string Url(const std::string& path = "") const;
    std::size_t Connections() const { return connections_; }

    // A URL on 127.0.0.1 whose port refuses connections.
    static std::string RefusedUrl(const std::string& path = "");

private:
    void AcceptLoop();
    void Serve(int socket);

    Behaviour behaviour_;
    std::string raw_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> connections_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};
