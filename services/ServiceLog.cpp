/*
 * Shortens identifiers and answer bodies for the log and reports a switched-off sender once,
 * remembering the names of the settings already reported in a set that lives as long as the
 * process.
 */
#include "services/ServiceLog.h"

#include <set>

#include "engine/core/Log.h"

namespace services {
namespace {

constexpr std::size_t kShownIdCharacters = 4;

std::set<std::string>& ReportedSettings() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

std::string MaskedId(const std::string& id) {
    return id.substr(0, kShownIdCharacters) + "\xE2\x80\xA6(" + std::to_string(id.size()) + ")";
}

std::string BoundedBody(const std::string& body) {
    std::string shown = body.substr(0, kLoggedBodyLimit);
    for (char& c : shown) {
        // The cast keeps UTF-8 bytes from 0x80 up: where char is signed they would be negative and
        // turn into blanks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    // A body of 450 bytes shows its first 200 and its size; one of exactly 200 is shown whole.
    if (body.size() > kLoggedBodyLimit) {
        shown += "\xE2\x80\xA6 (" + std::to_string(body.size()) + " bytes)";
    }
    return shown;
}

bool SenderConfigured(const std::string& value, const std::string& setting,
                      const std::string& sender) {
    if (!value.empty()) {
        return true;
    }
    if (ReportedSettings().insert(setting).second) {
        engine::Log::Diagnostic(engine::LogLevel::Info,
                                sender + " is off: the setting " + setting + " is empty");
    }
    return false;
}

void ForgetReportedSenders() {
    ReportedSettings().clear();
}

}  // namespace services
