// The score server's rank lookup, at a thousand and at a million players: the cost must stay
// flat as the table grows (an order-statistic tree, not a scan).
//   BM_RankLookup/<players>: the standing of one player (rank, 4 + 4 neighbours, 4 leaders)
//     from the in-memory index the SQLite store keeps beside its table.
//   BM_SqliteSubmit/<players>: one whole submission to the SQLite store (one committed write
//     and the standing), on a file in the temporary folder, waited for alone: the cost without
//     the group commit a busy server shares.
#include <benchmark/benchmark.h>

#include <boost/asio/thread_pool.hpp>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "server/RankIndex.h"
#include "server/SqliteStore.h"

namespace {

constexpr const char* kGame = "Block_vorund_jewelcu";

scores::RankIndex& IndexOf(int64_t players) {
    static std::map<int64_t, std::unique_ptr<scores::RankIndex>> built;
    auto& index = built[players];
    if (!index) {
        index = std::make_unique<scores::RankIndex>();
        for (int64_t i = 0; i < players; ++i) {
            const scores::SeedPlayer player = scores::MakeSeedPlayer(i);
            index->Put(player.device, player.name, player.score, 0);
        }
    }
    return *index;
}

void BM_RankLookup(benchmark::State& state) {
    const int64_t players = state.range(0);
    const scores::RankIndex& index = IndexOf(players);
    int64_t next = 0;
    for (auto _ : state) {
        next = (next + 7919) % players;
        benchmark::DoNotOptimize(index.StandingOf(scores::MakeSeedPlayer(next).device, 4));
    }
    state.counters["players"] = static_cast<double>(index.Size());
}
BENCHMARK(BM_RankLookup)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_SqliteSubmit(benchmark::State& state) {
    const int64_t players = state.range(0);
    const auto path = std::filesystem::temp_directory_path() /
                      ("tessera-bench-" + std::to_string(players) + ".db");
    std::filesystem::remove(path);
    auto store = std::make_unique<scores::SqliteStore>(path.string());
    store->Seed(kGame, players);
    scores::Submission submission{"", kGame, "Bench", 0, 0, 4};
    boost::asio::thread_pool answers(1);  // where a server's event loop would make the answer
    int64_t next = 0;
    for (auto _ : state) {
        next = (next + 7919) % players;
        submission.device = scores::MakeSeedPlayer(next).device;
        submission.score = static_cast<int32_t>(next % 1'000'000);
        std::promise<scores::SubmitOutcome> answered;
        store->Submit(submission, "127.0.0.1", answers.get_executor(),
                      [&](scores::SubmitOutcome outcome) { answered.set_value(outcome); });
        benchmark::DoNotOptimize(answered.get_future().get());
    }
    answers.join();
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
}
BENCHMARK(BM_SqliteSubmit)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
