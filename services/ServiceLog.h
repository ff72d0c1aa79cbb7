#pragma once
// What the service components may put in the log about their peers: identifiers only in part,
// answer bodies only up to a bound, and one line per sender that is switched off.

#include <cstddef>
#include <string>

namespace services {

inline constexpr std::size_t kLoggedBodyLimit = 200;  // characters of an answer body

// The first four characters of an identifier and its length: "3f2a…(36)". Enough to tell two
// devices apart in a log, not enough to track one.
std::string MaskedId(const std::string& id);

// The body up to kLoggedBodyLimit characters, line breaks and control characters shown as
// blanks, with "… (N bytes)" when it was cut.
std::string BoundedBody(const std::string& body);

// Logs, once per process for each setting, that the sender it configures is off because the
// setting is empty. Returns whether the setting has a value.
bool SenderConfigured(const std::string& value, const std::string& setting,
                      const std::string& sender);

// Forgets which senders were reported (a fresh game in tests).
void ForgetReportedSenders();

}  // namespace services
