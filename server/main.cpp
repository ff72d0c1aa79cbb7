// tessera-scores: the score server of Tessera's leaderboard.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "server/Options.h"
#include "server/RedisStore.h"
#include "server/ScoreService.h"
#include "server/ServerLog.h"
#include "server/SqliteStore.h"

namespace {

// A set Redis host decides the kind of store, and options.db is used only without one. StoreName
// makes the same choice for the printed line, so a new kind of store must be added to both.
std::unique_ptr<scores::ScoreStore> OpenStore(const scores::Options& options) {
    if (options.redisHost) {
        return std::make_unique<scores::RedisStore>(*options.redisHost, options.redisPort,
                                                    options.threads);
    }
    return std::make_unique<scores::SqliteStore>(options.db);
}

std::string StoreName(const scores::Options& options) {
    return options.redisHost
               ? "redis " + *options.redisHost + ":" + std::to_string(options.redisPort)
               : "sqlite " + options.db;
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
    // A negative port means a seeding run: the stores are filled above and the process ends with 0
    // before any service exists.
    if (options.port < 0) {
        return 0;
    }
    scores::ScoreService service(*store, options.games, options.ratePerMinute, options.threads);
    // Bind's result is kept because the line printed below must name the port really bound.
    const int port = service.Bind(options.bind, options.port);
    if (port < 0) {
        scores::LogLine("cannot listen on " + options.bind + ":" + std::to_string(options.port));
        return 1;
    }
    // Tests and scripts read this line to learn the port.
    std::printf("listening on %s:%d (%s)\n", options.bind.c_str(), port,
                StoreName(options).c_str());
    // Standard output is buffered when it goes to a pipe, so without the flush a waiting script
    // might not see the line while the server runs.
    std::fflush(stdout);

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        scores::LogLine("stopping: finishing requests in flight");
        service.Stop();
    });
    const bool served = service.Listen();
    // If Listen returned by itself, the waiter still sits in sigwait and join would block forever.
    // The signal goes to that thread alone, where it is blocked, so it wakes sigwait instead of
    // ending the process.
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter if no signal came
    waiter.join();
    store.reset();
    scores::LogLine("stopped; store closed");
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = scores::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    // ParseOptions gives text instead of options when the server should not start: empty text
    // prints the usage and exits with 0, other text is an error and exits with 2.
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
    // Must come before Serve, since new threads inherit the mask of the thread that creates them;
    // a thread with these signals unblocked could take one and end the process before sigwait sees
    // it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that the client has closed then fails with an error instead of
    // killing the server.
    signal(SIGPIPE, SIG_IGN);
    try {
        return Serve(std::get<scores::Options>(parsed), stopSignals);
    } catch (const scores::StoreError& error) {
        scores::LogLine(error.what());
        return 1;
    }
}
