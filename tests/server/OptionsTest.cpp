// The score server's command line: each number within its bounds, lists of names, and a clear
// reason for whatever cannot be used.
#include "server/Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

using scores::Options;
using scores::ParseOptions;

// What the arguments after "--port 8080" make of the options, or the reason they are refused.
std::variant<Options, std::string> WithPort(std::vector<std::string> arguments) {
    // The port goes in front, so a flag under test comes later. For the "--port" row this gives
    // the flag twice, and reading back 0 and 65535 relies on the later value winning.
    arguments.insert(arguments.begin(), {"--port", "8080"});
    return ParseOptions(arguments);
}

// "(taken)" differs from every expected reason, the empty one for "--help" included, so options
// accepted by mistake cannot pass for a refusal.
std::string Refusal(const std::variant<Options, std::string>& parsed) {
    const auto* reason = std::get_if<std::string>(&parsed);
    return reason ? *reason : "(taken)";
}

TEST(OptionsTest, NumbersAreTakenAtTheirBoundsAndRefusedPastThem) {
    struct Case {
        const char* flag;
        int64_t low, high;
        // A plain function pointer, so the lambdas capture nothing and must return exactly
        // int64_t; fields of another type need the return type spelled out.
        int64_t (*read)(const Options&);
    };
    const Case cases[] = {
        {"--port", 0, 65535, [](const Options& o) -> int64_t { return o.port; }},
        {"--threads", 1, 1024, [](const Options& o) -> int64_t { return o.threads; }},
        {"--rate", 0, 1'000'000, [](const Options& o) -> int64_t { return o.ratePerMinute; }},
        {"--seed-players", 0, 100'000'000, [](const Options& o) { return o.seedPlayers; }},
        {"--head-timeout", 1, 3600,
         [](const Options& o) -> int64_t { return o.headTimeoutSeconds; }},
        {"--idle-timeout", 1, 86400,
         [](const Options& o) -> int64_t { return o.idleTimeoutSeconds; }},
        {"--max-connections", 1, 1'000'000,
         [](const Options& o) -> int64_t { return o.maxConnections; }},
        {"--redis-connections", 1, 1024,
         [](const Options& o) -> int64_t { return o.redisConnections; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Both ends are inclusive: the value must be accepted and also arrive in its own field.
        for (const int64_t value : {c.low, c.high}) {
            const auto parsed = WithPort({c.flag, std::to_string(value)});
            ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << Refusal(parsed);
            EXPECT_EQ(c.read(std::get<Options>(parsed)), value);
        }
        // Just outside the range on either side, for example 0 and 1025 for "--threads". 7 lies
        // within every range in the table, so "7x" and " 7" can fail only for the extra character.
        for (const std::string& value : {std::to_string(c.low - 1), std::to_string(c.high + 1),
                                         std::string("7x"), std::string(" 7"), std::string()}) {
            EXPECT_EQ(Refusal(WithPort({c.flag, value})),
                      std::string("bad option ") + c.flag + " " + value);
        }
    }
}

TEST(OptionsTest, ListsTakeTheirNamesOnceAndAreNeverEmpty) {
    struct Case {
        const char* flag;
        // A pointer to member lets one loop read whichever set the flag fills.
        std::set<std::string> Options::*field;
    };
    const Case cases[] = {
        {"--games", &Options::games},
        {"--trusted-proxy", &Options::trustedProxies},
        {"--allow-origin", &Options::allowedOrigins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Empty pieces are dropped and the set merges the second "b", which leaves a and b.
        const auto parsed = WithPort({c.flag, "b,,a,b"});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << Refusal(parsed);
        EXPECT_EQ(std::get<Options>(parsed).*c.field, (std::set<std::string>{"a", "b"}));
        // A lone comma splits into nothing but empty names, so it is refused just as an empty
        // value is.
        for (const char* value : {",", ""}) {
            EXPECT_EQ(Refusal(WithPort({c.flag, value})),
                      std::string("bad option ") + c.flag + " " + value);
        }
    }
}

TEST(OptionsTest, WhatCannotBeUsedSaysWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // These go straight to ParseOptions, because WithPort would hide a missing port. Each Redis
    // row breaks one part: no port, no host, then port 0, which is refused here although "--port"
    // itself takes 0.
    const Case cases[] = {
        {{}, "--port is required"},
        {{"--threads", "4"}, "--port is required"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "8080", "--redis", "cache"}, "--redis needs HOST:PORT"},
        {{"--port", "8080", "--redis", ":6379"}, "--redis needs HOST:PORT"},
        {{"--port", "8080", "--redis", "cache:0"}, "--redis needs HOST:PORT"},
        {{"--port", "8080", "--colour", "blue"}, "bad option --colour blue"},
        {{"--help"}, ""},  // the caller prints the usage
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(ParseOptions(c.arguments)), c.reason);
    }
    // Seeding alone needs no port; a store on Redis is named by host and port.
    EXPECT_TRUE(std::holds_alternative<Options>(ParseOptions({"--seed-players", "10"})));
    const auto redis = WithPort({"--redis", "cache.local:6380"});
    ASSERT_TRUE(std::holds_alternative<Options>(redis)) << Refusal(redis);
    // The value is split into host and port, and the dot stays in the host.
    EXPECT_EQ(std::get<Options>(redis).redisHost, "cache.local");
    EXPECT_EQ(std::get<Options>(redis).redisPort, 6380);
}

}  // namespace
