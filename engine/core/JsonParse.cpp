/*
 * Parses JSON text without throwing and, on request, explains a failure. The first pass yields the
 * value or a discarded marker; only when it fails and the caller passed a string does a second
 * pass read the same text again, purely to capture the library's message.
 */
#include "engine/core/JsonParse.h"

namespace engine {

namespace {

// A reader that builds nothing and keeps the parser's description of the first error.
class ErrorOnly : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string error;

    // True tells the parser to carry on; a false from one of these handlers would end the pass
    // before it reached the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& failure) override {
        error = failure.what();
        return false;
    }
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* problem) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() && problem) {
        ErrorOnly reader;
        nlohmann::json::sax_parse(text, &reader);
        // "[json.exception.parse_error.101] parse error at line 1, column 15: syntax error ..."
        constexpr std::string_view kLead = "parse error at ";
        const std::size_t at = reader.error.find(kLead);
        *problem = at == std::string::npos ? reader.error : reader.error.substr(at + kLead.size());
    }
    return json;
}

}  // namespace engine
