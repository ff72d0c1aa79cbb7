#pragma once
// One score submission as the game sends it, checked key by key before anything is stored.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace scores {

struct Submission {
    std::string device;  // "ime": the device's identifier, the player's key in a table
    std::string game;    // "name_game": which table
    std::string name;    // "player_name": shown to other players
    int32_t score = 0;   // the player's best as the device holds it
    int32_t avatar = 0;  // "avt"
    int32_t around = 0;  // how many neighbours on each side, and how many leaders, to answer with
};

struct SubmissionLimits {
    static constexpr int32_t MAX_SCORE = 100'000'000;
    static constexpr std::size_t MAX_NAME_CHARACTERS = 24;
    static constexpr std::size_t MAX_DEVICE_BYTES = 64;
    static constexpr int32_t MAX_AVATAR = 1000;
    static constexpr int32_t MAX_AROUND = 10;
    static constexpr const char* MODE = "Normal";  // the only mode the game plays
};

// A query's keys and values, percent-decoded; a key may appear more than once.
using QueryParams = std::multimap<std::string, std::string>;

struct Rejection {
    std::string reason;  // short, fit for the JSON error and the log
};

// Reads the seven keys of the query. Every key must appear exactly once; unknown keys are
// ignored so older servers keep working with newer clients.
std::variant<Submission, Rejection> ReadSubmission(const QueryParams& params,
                                                   const std::set<std::string>& games);

// A name is shown to everyone: valid UTF-8, 1 to 24 characters, no control characters and no
// bidirectional formatting characters that could make it read as something else.
std::optional<std::string> NameFault(const std::string& name);

}  // namespace scores
