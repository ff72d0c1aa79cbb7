#pragma once
// The analytics events and their tokens, issued by the analytics service and read from the
// settings "event_token_<name>" (empty by default). Nothing sends them yet.

#include <map>
#include <string>

class AdjustEventID {
public:
    AdjustEventID() = delete;

    // Event name -> token, for "open", "ad", "noads", "stage_end", "deeplink" and "packb";
    // made on first use. A token that is not 6 lower-case letters or digits is left empty.
    static const std::map<std::string, std::string>& eventdic();
    // The table as the settings give it now (eventdic keeps the first reading).
    static std::map<std::string, std::string> ReadTokens();
};
