/*
 * Parses an origin-form target with Boost.URL and copies its decoded path and query into strings
 * the result owns.
 */
#include "server/RequestTarget.h"

#include <boost/url/parse.hpp>
// Boost.URL is used header-only: its sources are compiled here, once.
#include <boost/url/src.hpp>

namespace scores {

std::optional<RequestTarget> ParseRequestTarget(std::string_view target) {
    const auto parsed = boost::urls::parse_origin_form(target);
    if (!parsed) {
        return std::nullopt;
    }
    RequestTarget out;
    out.path = parsed->path();
    boost::urls::encoding_opts plusIsSpace;
    plusIsSpace.space_as_plus = true;
    for (const auto& param : parsed->params(plusIsSpace)) {
        // `?a` and `?a=` both give the key an empty value.
        out.params.emplace(param.key, param.has_value ? param.value : "");
    }
    return out;
}

}  // namespace scores
