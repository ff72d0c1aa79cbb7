/*
 * Runs a small TCP server on the loopback address that reads an HTTP request and then answers it
 * badly in one chosen way. An acceptor thread hands each connection to a worker thread of its own,
 * so one stalled client does not hold up another. The threads wait in short slices and recheck a
 * shared stop flag, which lets the destructor join them even in the middle of a fault.
 */
#include "tests/support/FaultyHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

constexpr int kPollMs = 20;

// The port stays 0 in the zeroed address, so the system picks a free one and getsockname reads it
// back. Despite the name the socket is only bound; the constructor calls listen itself, and
// RefusedUrl relies on it not having happened.
int ListenOnLoopback(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("FaultyHttpPeer: cannot bind a port on 127.0.0.1");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// Waits up to kPollMs for fd to be readable (or writable).
bool Ready(int fd, short events) {
    pollfd entry{fd, events, 0};
    return poll(&entry, 1, kPollMs) > 0;
}

void SendAll(int fd, const std::string& bytes, const std::atomic<bool>& stopping) {
    std::size_t sent = 0;
    while (sent < bytes.size() && !stopping) {
        if (!Ready(fd, POLLOUT)) {
            continue;
        }
        // Clients that time out close their end while bytes are still being sent. Without
        // MSG_NOSIGNAL such a send would raise SIGPIPE and end the whole test process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

FaultyHttpPeer::FaultyHttpPeer(Behaviour behaviour, std::string raw)
    : behaviour_(behaviour), raw_(std::move(raw)) {
    if (behaviour_ == Behaviour::HugeBody) {  // made once: the connections only send it
        raw_ = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(hugeBodyBytes) +
               "\r\nConnection: close\r\n\r\n" + std::string(hugeBodyBytes, 'y');
    }
    listener_ = ListenOnLoopback(&port_);
    if (listen(listener_, SOMAXCONN) != 0) {
        throw std::runtime_error("FaultyHttpPeer: cannot listen on 127.0.0.1");
    }
    // The thread starts last, because it uses the listener and the answer prepared above.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

FaultyHttpPeer::~FaultyHttpPeer() {
    // The order is essential. The flag comes first, or a silent worker would never end; the
    // acceptor is joined next, so that no worker is added during the loop; the listener is closed
    // once nobody polls it.
    stopping_ = true;
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (std::thread& worker : workers_) {
        worker.join();
    }
    close(listener_);
}

std::string FaultyHttpPeer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string FaultyHttpPeer::RefusedUrl(const std::string& path) {
    int port = 0;
    close(ListenOnLoopback(&port));  // bound, never listened on, closed: connections are refused
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void FaultyHttpPeer::AcceptLoop() {
    while (!stopping_) {
        if (!Ready(listener_, POLLIN)) {
            continue;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        ++connections_;
        std::lock_guard lock(mutex_);
        // The worker owns the connection and closes it whichever way Serve returns.
        workers_.emplace_back([this, connection] {
            Serve(connection);
            close(connection);
        });
    }
}

void FaultyHttpPeer::Serve(int fd) {
    // Read the request head (the requests here are small), then misbehave.
    std::string request;
    char buffer[4096];
    // The search covers everything received so far, so an end of head split over two reads is
    // still found.
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        if (!Ready(fd, POLLIN)) {
            continue;
        }
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    switch (behaviour_) {
        case Behaviour::NeverAnswers:
            while (!stopping_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            }
            return;
        case Behaviour::Trickle: {
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n" + std::string(64, 'x');
            // The answer has 39 bytes of head and 64 of body, so at a byte a second it takes over
            // 100 seconds. Data keeps arriving all the while, so only a limit on the whole request
            // ends it early.
            for (const char c : answer) {
                SendAll(fd, std::string(1, c), stopping_);
                // One second is slept as 50 slices of 20 ms, so that stopping does not have to
                // wait for the full second.
                for (int waited = 0; waited < 1000 && !stopping_; waited += kPollMs) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
                }
            }
            return;
        }
        case Behaviour::HugeBody:
        case Behaviour::Raw:
            // With an empty raw_ nothing is sent and the connection simply closes, which is the
            // case of a peer that hangs up without an answer.
            SendAll(fd, raw_, stopping_);
            return;
    }
}
