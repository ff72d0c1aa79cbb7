#pragma once
// Parsing JSON text that comes from outside (a settings file, a script): never throws, and a
// text that is not JSON says where it goes wrong, so the one who wrote it can mend it.
//
//   std::string problem;
//   const nlohmann::json json = engine::ParseJson(text, &problem);
//   if (json.is_discarded()) { ... "settings.json is not valid JSON (" + problem + ")" ... }

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The value; a discarded value when the text is not JSON, with `problem` (if given) set to the
// line and column of the first error and what was wrong there ("line 1, column 15: ...").
nlohmann::json ParseJson(std::string_view text, std::string* problem);

}  // namespace engine
