#pragma once
// The desktop's advertising identifier: a random identifier of this installation, kept in the
// engine's store. Like a phone's it can be reset by its user (ResetInstallationAdvertisingId),
// and it is never derived from the machine's identifier.

#include <string>

namespace engine {

inline constexpr const char* kAdvertisingIdKey = "advertising_id";

// The stored identifier; made, stored and saved on first use (or when the stored one is not
// an identifier of ours).
std::string InstallationAdvertisingId();
// Replaces the stored identifier with a fresh one and saves the store.
void ResetInstallationAdvertisingId();

// Whether text has the form of our identifiers: 36 characters, lower-case hex in the groups
// 8-4-4-4-12 separated by '-'.
bool IsAdvertisingIdForm(const std::string& text);

}  // namespace engine
