#pragma once
// The JSON texts the server answers with.

#include <optional>
#include <string>

#include "server/ScoreStore.h"

namespace scores {

// {"score", "current_position", "avt", "pre_player": [...], "around_player": [...]}; each
// player {"player_name", "score", "avt", "rank", "current_position"}.
std::string AnswerJson(const Standing& standing);
// {"error": reason}
std::string ErrorJson(const std::string& reason);
// {"status":"ok"}, or {"status":"unavailable","reason":problem}
std::string HealthJson(const std::optional<std::string>& problem);

// For log lines: printable ASCII as it is, quotes and backslashes escaped, every other byte as
// \xNN, so a name or id can neither forge a line nor carry terminal escapes.
std::string Escaped(const std::string& text);

}  // namespace scores
