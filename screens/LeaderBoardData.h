#pragma once
// The score server's answer: the player's held best and rank, and the rows of the table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LeaderBoardData {
    struct Player {
        std::string player_name;
        int32_t score = 0;
        int32_t avt = 0;
        int32_t rank = 0;
        int32_t current_position = 0;
    };

    int32_t score = 0;             // the player's best as the server holds it
    int32_t current_position = 0;  // the player's rank
    int32_t avt = 0;
    std::vector<Player> pre_player;     // the table rows, in order
    std::vector<Player> around_player;  // read, not shown

    // Keys by name; a missing (or null) key leaves its field at zero or empty. nullopt, with the
    // reason in `problem`, for a text that is not a JSON object or a value of the wrong type.
    static std::optional<LeaderBoardData> FromJson(const std::string& text,
                                                   std::string* problem = nullptr);
};
