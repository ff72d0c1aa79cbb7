#pragma once
// A request target split into its path and its decoded query, by Boost.URL.

#include <optional>
#include <string>
#include <string_view>

#include "server/Submission.h"

namespace scores {

struct RequestTarget {
    std::string path;  // decoded
    QueryParams params;
};

// nullopt when the target is not a path with an optional query (origin form), or holds a
// malformed percent escape. "+" in the query reads as a space, as HTML forms send it.
std::optional<RequestTarget> ParseRequestTarget(std::string_view target);

}  // namespace scores
