/*
 * Builds the table of analytics tokens from one setting per event name. The first eventdic call
 * fills a static map through ReadTokens and later calls return that same map, while calling
 * ReadTokens directly reads the settings afresh. Every listed event gets an entry, empty when its
 * token is unset or malformed.
 */
#include "services/AdjustEventID.h"

#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

constexpr std::array<const char*, 6> kEvents = {"open",      "ad",       "noads",
                                                "stage_end", "deeplink", "packb"};
constexpr std::size_t kTokenLength = 6;

bool IsToken(const std::string& text) {
    if (text.size() != kTokenLength) {
        return false;
    }
    for (const char c : text) {
        // The cast matters because these functions are undefined for negative values, which a
        // plain char can hold.
        if (!std::islower(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::map<std::string, std::string> AdjustEventID::ReadTokens() {
    std::map<std::string, std::string> tokens;
    for (const char* event : kEvents) {
        const std::string setting = std::string("event_token_") + event;
        std::string token = engine::Settings::Get(setting, "");
        // An unset token stays empty without a warning, while "abc12", with 5 characters, is
        // logged and cleared.
        if (!token.empty() && !IsToken(token)) {
            engine::Log::Warning("analytics: " + setting +
                                 " is not 6 lower-case letters or digits; ignored");
            token.clear();
        }
        tokens[event] = token;
    }
    return tokens;
}

const std::map<std::string, std::string>& AdjustEventID::eventdic() {
    static const std::map<std::string, std::string> tokens = ReadTokens();
    return tokens;
}
