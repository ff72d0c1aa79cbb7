// tessera-scores: the score server of Tessera's leaderboard.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "server/HttpServer.h"
#include "server/Options.h"
#include "server/RedisStore.h"
#include "server/ScoreService.h"
#include "server/ServerLog.h"
#include "server/SqliteStore.h"

namespace {

// Descriptors kept for everything but client connections: the listener, the store's files
// and connections, the log.
constexpr rlim_t RESERVED_DESCRIPTORS = 64;

std::unique_ptr<scores::ScoreStore> OpenStore(const scores::Options& options) {
    if (options.redisHost) {
        return std::make_unique<scores::RedisStore>(
            *options.redisHost, options.redisPort, options.redisConnections, options.ratePerMinute);
    }
    return std::make_unique<scores::SqliteStore>(options.db);
}

std::string StoreName(const scores::Options& options) {
    return options.redisHost
               ? "redis " + *options.redisHost + ":" + std::to_string(options.redisPort)
               : "sqlite " + options.db;
}

// Every connection is a descriptor: take all the system allows, and hold no more
// connections than that leaves room for.
std::size_t ConnectionsAllowed(const scores::Options& options) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    const rlim_t room = RESERVED_DESCRIPTORS + static_cast<rlim_t>(options.redisConnections);
    const auto wanted = static_cast<rlim_t>(options.maxConnections);
    if (limit.rlim_cur != RLIM_INFINITY && wanted + room > limit.rlim_cur) {
        const rlim_t allowed = limit.rlim_cur > room ? limit.rlim_cur - room : 1;
        scores::LogLine("--max-connections " + std::to_string(wanted) + " lowered to " +
                        std::to_string(allowed) + ": the open-file limit is " +
                        std::to_string(limit.rlim_cur));
        return allowed;
    }
    return wanted;
}

int Serve(const scores::Options& options, sigset_t stopSignals) {
    auto store = OpenStore(options);
    for (const auto& game : options.games) {
        if (options.seedPlayers > 0) {
            store->Seed(game, options.seedPlayers);
            scores::LogLine("seeded " + std::to_string(options.seedPlayers) + " players in " +
                            game);
        }
    }
    if (options.port < 0) {
        return 0;
    }
    scores::HttpLimits limits;
    limits.headDeadline = std::chrono::seconds(options.headTimeoutSeconds);
    limits.idleTimeout = std::chrono::seconds(options.idleTimeoutSeconds);
    limits.maxConnections = ConnectionsAllowed(options);
    limits.trustedProxies = options.trustedProxies;
    limits.allowedOrigins = options.allowedOrigins;
    const int threads = options.threads > 0
                            ? options.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    scores::ScoreService service(*store, options.games, options.ratePerMinute);
    scores::HttpServer server(
        limits, threads,
        [&service](const scores::HttpRequest& request, scores::HttpRespond respond) {
            service.Handle(request, std::move(respond));
        });
    const int port = server.Bind(options.bind, options.port);
    if (port < 0) {
        scores::LogLine("cannot listen on " + options.bind + ":" + std::to_string(options.port));
        return 1;
    }
    // Tests and scripts read this line to learn the port.
    std::printf("listening on %s:%d (%s)\n", options.bind.c_str(), port,
                StoreName(options).c_str());
    std::fflush(stdout);

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        scores::LogLine("stopping: finishing requests in flight");
        server.Stop();
    });
    server.Run();
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter if no signal came
    waiter.join();
    store.reset();
    scores::LogLine("stopped; store closed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = scores::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        if (problem->empty()) {
            std::cout << scores::USAGE;
            return 0;
        }
        std::cerr << "tessera-scores: " << *problem << "\n" << scores::USAGE;
        return 2;
    }
    // Blocked in every thread, taken only by the waiter in Serve.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A file-size limit makes a write fail (the store answers 503), not the process die.
    signal(SIGXFSZ, SIG_IGN);
    try {
        return Serve(std::get<scores::Options>(parsed), stopSignals);
    } catch (const scores::StoreError& error) {
        scores::LogLine(error.what());
        return 1;
    }
}
