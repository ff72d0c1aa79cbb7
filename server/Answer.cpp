#include "server/Answer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace scores {

namespace {

// The answer is written straight into one string: it is made for every request, and a JSON
// tree of it cost more allocations than the rest of a request. Only the names go through the
// JSON library, for their escaping.
void AppendName(std::string& out, const std::string& name) {
    // A name stored before the rules were this strict must not make the answer throw.
    out += nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendPlayers(std::string& out, const std::vector<Entry>& entries) {
    out += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out += i == 0 ? "{\"player_name\":" : ",{\"player_name\":";
        AppendName(out, entry.name);
        out += ",\"score\":" + std::to_string(entry.score);
        out += ",\"avt\":" + std::to_string(entry.avatar);
        out += ",\"rank\":" + std::to_string(entry.rank);
        out += ",\"current_position\":" + std::to_string(entry.position) + "}";
    }
    out += ']';
}

}  // namespace

std::string AnswerJson(const Standing& standing) {
    std::string out;
    out.reserve(256 + 96 * (standing.neighbours.size() + standing.leaders.size()));
    out += "{\"score\":" + std::to_string(standing.score);
    out += ",\"current_position\":" + std::to_string(standing.rank);
    out += ",\"avt\":" + std::to_string(standing.avatar);
    out += ",\"pre_player\":";
    AppendPlayers(out, standing.neighbours);
    out += ",\"around_player\":";
    AppendPlayers(out, standing.leaders);
    out += '}';
    return out;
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
    // Read as unsigned, so a byte above 0x7F is not sign-extended when formatted: a newline
    // becomes \x0A, and a UTF-8 é becomes \xC3\xA9.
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
