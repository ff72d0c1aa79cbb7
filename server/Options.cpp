/*
 * Turns the command line into an Options value, or into the reason it cannot be used. ParseOptions
 * walks the arguments as flag and value pairs and stops at the first problem; Number and SplitList
 * do the strict reading of values. Whatever is not given keeps its default from Options, apart
 * from the game list, whose default is set here.
 */
#include "server/Options.h"

#include <charconv>
#include <sstream>

namespace scores {

// The defaults quoted here are typed by hand: change them together with those in Options and
// ParseOptions. The literals join into one string, so each line needs its own \n.
const char* const USAGE =
    "usage: tessera-scores --port N [--bind ADDR] [--db FILE | --redis HOST:PORT] [--threads N]\n"
    "                      [--rate N] [--games A,B,...] [--seed-players N] [--head-timeout S]\n"
    "                      [--idle-timeout S] [--max-connections N] [--redis-connections N]\n"
    "                      [--trusted-proxy A,B,...] [--allow-origin O,P,...]\n"
    "  --port N          listen on port N (0: any free port; the port is printed)\n"
    "  --bind ADDR       listen on ADDR (default 127.0.0.1)\n"
    "  --db FILE         SQLite file (default tessera-scores.db)\n"
    "  --redis HOST:PORT keep the tables in Redis instead, shared by several instances\n"
    "  --threads N       I/O threads serving every connection (default one per core)\n"
    "  --rate N          requests a minute per device and per address, 0 for none (default 60)\n"
    "  --games A,B,...   the game names accepted (default the four variants of Tessera)\n"
    "  --seed-players N  first add N synthetic players to every game (for load tests);\n"
    "                    without --port, exit after seeding\n"
    "  --head-timeout S  a request's head must arrive within S seconds of its first byte\n"
    "                    (default 5)\n"
    "  --idle-timeout S  close a connection idle for S seconds (default 30)\n"
    "  --max-connections N  close connections beyond N at accept (default 16384)\n"
    "  --redis-connections N  connections to Redis, each on its own thread (default 16)\n"
    "  --trusted-proxy A,B,...  load balancers whose X-Forwarded-For names the client\n"
    "  --allow-origin O,P,...  origins of web pages that may read the answers (CORS);\n"
    "                    * for any\n";

namespace {

// The whole text must be a number within the bounds, both included. "80" gives 80; "80x" fails
// because parsing stops before the end, and so do "+80", " 80", an empty text and a value too
// large for int64_t.
std::optional<int64_t> Number(const std::string& text, int64_t low, int64_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

// Empty parts are dropped and duplicates merge: "A,,B,A" gives {A, B}. Spaces are kept as part of
// a name. A text of commas alone gives an empty set, which ParseOptions rejects for its list
// options.
std::set<std::string> SplitList(const std::string& list) {
    std::set<std::string> games;
    std::stringstream stream(list);
    for (std::string game; std::getline(stream, game, ',');) {
        if (!game.empty()) {
            games.insert(game);
        }
    }
    return games;
}

}  // namespace

// A repeated flag overrides the earlier one, and a list is replaced, not extended. The string
// alternative is empty for --help and holds a message otherwise, so the caller has to tell the two
// apart.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    options.games = {"Qorvane2DPelora", "Qorvane2DRPelora", "Block_vorund_jewelcu",
                     "Qorvane2DBPelora"};
    // Stays true until --port is read; the check after the loop depends on it.
    bool seedOnly = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help") {
            return std::string();  // the caller prints the usage
        }
        if (i + 1 >= arguments.size()) {
            return flag + " needs a value";
        }
        // Takes the next argument whatever it looks like, so "--port --help" is a bad option and
        // not a call for help.
        const std::string& value = arguments[++i];
        const std::set<std::string> list = SplitList(value);  // of a list's options
        // Whether the value is a whole number from `low` to `high`, then held in `number`.
        std::optional<int64_t> number;
        // Also stores the parsed number, so `*number` may be read just in a branch whose own
        // within() succeeded. The flag is compared first, so a value is parsed solely for its own
        // option.
        const auto within = [&](int64_t low, int64_t high) {
            number = Number(value, low, high);
            return number.has_value();
        };
        // A value out of range fails this condition, matches no later flag and ends at "bad
        // option"; the other options work the same way.
        if (flag == "--port" && within(0, 65535)) {
            options.port = static_cast<int>(*number);
            seedOnly = false;
        } else if (flag == "--bind" && !value.empty()) {
            options.bind = value;
        } else if (flag == "--db" && !value.empty()) {
            options.db = value;
        } else if (flag == "--redis") {
            // The last colon splits host from port, so a host may contain colons itself.
            // "cache:6379" splits at 5 into "cache" and 6379; ":6379" has no host and is refused,
            // as is a missing port or port 0.
            const auto colon = value.rfind(':');
            const auto port = colon == std::string::npos
                                  ? std::nullopt
                                  : Number(value.substr(colon + 1), 1, 65535);
            if (!port || colon == 0) {
                return "--redis needs HOST:PORT";
            }
            options.redisHost = value.substr(0, colon);
            options.redisPort = static_cast<int>(*port);
        } else if (flag == "--threads" && within(1, 1024)) {
            options.threads = static_cast<int>(*number);
        } else if (flag == "--rate" && within(0, 1'000'000)) {
            options.ratePerMinute = static_cast<int>(*number);
        } else if (flag == "--games" && !list.empty()) {
            options.games = list;
        } else if (flag == "--seed-players" && within(0, 100'000'000)) {
            options.seedPlayers = *number;
        } else if (flag == "--head-timeout" && within(1, 3600)) {
            options.headTimeoutSeconds = static_cast<int>(*number);
        } else if (flag == "--idle-timeout" && within(1, 86400)) {
            options.idleTimeoutSeconds = static_cast<int>(*number);
        } else if (flag == "--max-connections" && within(1, 1'000'000)) {
            options.maxConnections = static_cast<int>(*number);
        } else if (flag == "--trusted-proxy" && !list.empty()) {
            options.trustedProxies = list;
        } else if (flag == "--allow-origin" && !list.empty()) {
            options.allowedOrigins = list;
        } else if (flag == "--redis-connections" && within(1, 1024)) {
            options.redisConnections = static_cast<int>(*number);
        } else {
            return "bad option " + flag + " " + value;
        }
    }
    // Without --port the run must have players to seed: "--seed-players 1000" alone passes with
    // port still -1, while no arguments at all, or "--seed-players 0", end here.
    if (seedOnly && options.seedPlayers == 0) {
        return "--port is required";
    }
    return options;
}

}  // namespace scores
