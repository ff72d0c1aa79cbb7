#include "server/Answer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace scores {

namespace {

nlohmann::ordered_json PlayersJson(const std::vector<Entry>& entries) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& entry : entries) {
        list.push_back({{"player_name", entry.name},
                        {"score", entry.score},
                        {"avt", entry.avatar},
                        {"rank", entry.rank},
                        {"current_position", entry.position}});
    }
    return list;
}

}  // namespace

std::string AnswerJson(const Standing& standing) {
    const nlohmann::ordered_json answer = {{"score", standing.score},
                                           {"current_position", standing.rank},
                                           {"avt", standing.avatar},
                                           {"pre_player", PlayersJson(standing.neighbours)},
                                           {"around_player", PlayersJson(standing.leaders)}};
    // A name stored before the rules were this strict must not make the answer throw.
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ErrorJson(const std::string& reason) {
    return nlohmann::ordered_json{{"error", reason}}.dump();
}

std::string HealthJson(const std::optional<std::string>& problem) {
    if (!problem) {
        return R"({"status":"ok"})";
    }
    return nlohmann::ordered_json{{"status", "unavailable"}, {"reason", *problem}}.dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace scores
