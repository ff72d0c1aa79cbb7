/*
 * Turns the score server's JSON text into a filled LeaderBoardData, or into nullopt and a reason.
 * Malformed text is caught by a check after parsing, while the readers throw on a value of the
 * wrong type and FromJson catches that in one place. Everything is read into a local object that
 * is returned at the end, so a caller gets a complete answer or none.
 */
#include "screens/LeaderBoardData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "infra/JsonFields.h"

namespace {

using Json = nlohmann::json;

void ReadText(const Json& object, const char* key, std::string& field) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) {
        if (!it->is_string()) {
            throw std::invalid_argument(std::string(key) + " is not a text");
        }
        field = it->get<std::string>();
    }
}

// Appends to `list` row by row, so a bad row throws with the earlier ones already added; FromJson
// then drops the whole object.
void ReadPlayers(const Json& object, const char* key, std::vector<LeaderBoardData::Player>& list) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    if (!it->is_array()) {
        throw std::invalid_argument(std::string(key) + " is not a list");
    }
    for (const Json& element : *it) {
        if (!element.is_object()) {
            throw std::invalid_argument(std::string(key) + " holds a non-object");
        }
        // A new player for each row: a key missing here must give zero or an empty name, not the
        // value of the row before.
        LeaderBoardData::Player player;
        ReadText(element, "player_name", player.player_name);
        ReadInt(element, "score", player.score);
        ReadInt(element, "avt", player.avt);
        ReadInt(element, "rank", player.rank);
        ReadInt(element, "current_position", player.current_position);
        list.push_back(std::move(player));
    }
}

}  // namespace

std::optional<LeaderBoardData> LeaderBoardData::FromJson(const std::string& text,
                                                         std::string* problem) {
    // With the last argument false a syntax error gives a discarded value instead of an exception,
    // which the next check picks up.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (problem) {
            *problem = "not a JSON object";
        }
        return std::nullopt;
    }
    LeaderBoardData data;
    try {
        ReadInt(json, "score", data.score);
        ReadInt(json, "current_position", data.current_position);
        ReadInt(json, "avt", data.avt);
        ReadPlayers(json, "pre_player", data.pre_player);
        ReadPlayers(json, "around_player", data.around_player);
    } catch (const std::exception& e) {
        if (problem) {
            *problem = e.what();
        }
        return std::nullopt;
    }
    return data;
}
