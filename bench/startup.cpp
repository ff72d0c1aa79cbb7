// Start-up of the game against a bare SDL2 program that opens the same renderer
// (bench_bare_sdl), in one run: wall time and peak memory of `tessera --offscreen --seconds 0.1`
// with its caches made (the usual start) and with an empty cache folder (the first start).
// Counters: x_bare is the game's time over the bare program's, x_bare_memory its peak
// resident memory over the bare program's; seconds and MiB are the game's own figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/TempFolder.h"

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the program to its end with its output discarded.
Run Measure(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {-1, 0};
    }
    return {seconds, usage.ru_maxrss / 1024.0};  // ru_maxrss is in KiB
}

// The fastest of `count` runs: the figure least disturbed by the rest of the machine.
Run Best(int count, const std::vector<std::string>& arguments,
         const std::function<void()>& before = {}) {
    Run best{1e9, 1e9};
    for (int k = 0; k < count; ++k) {
        if (before) {
            before();
        }
        const Run run = Measure(arguments);
        if (run.seconds < 0) {
            return run;
        }
        best.seconds = std::min(best.seconds, run.seconds);
        best.peakMiB = std::min(best.peakMiB, run.peakMiB);
    }
    return best;
}

std::vector<std::string> Game(const std::string& dataDir) {
    return {TESSERA_BINARY, "--offscreen", "--seconds", "0.1",
            "--data-dir",   dataDir,       "--assets",  TESSERA_ASSETS_DIR};
}

void Report(benchmark::State& state, const Run& game, const Run& bare) {
    if (game.seconds < 0 || bare.seconds < 0) {
        state.SkipWithError("a program did not run to its end");
        return;
    }
    state.counters["x_bare"] = game.seconds / bare.seconds;
    state.counters["x_bare_memory"] = game.peakMiB / bare.peakMiB;
    state.counters["seconds"] = game.seconds;
    state.counters["MiB"] = game.peakMiB;
    state.counters["bare_seconds"] = bare.seconds;
    state.counters["bare_MiB"] = bare.peakMiB;
}

constexpr int kRuns = 5;

void CachedStart(benchmark::State& state) {
    TempFolder data;
    Measure(Game(data.path()));  // makes the caches
    for (auto _ : state) {
        const Run bare = Best(kRuns, {BARE_SDL_BINARY, "--offscreen"});
        Report(state, Best(kRuns, Game(data.path())), bare);
    }
}

void FirstStart(benchmark::State& state) {
    TempFolder data;
    for (auto _ : state) {
        const Run bare = Best(kRuns, {BARE_SDL_BINARY, "--offscreen"});
        Report(state,
               Best(kRuns, Game(data.path()),
                    [&] { std::filesystem::remove_all(data.path() + "/cache"); }),
               bare);
    }
}

BENCHMARK(CachedStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
