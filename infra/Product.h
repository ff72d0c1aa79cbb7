#pragma once
// The product's own names, which the engine below never spells: the window's title, the folder
// its data is kept in under the user's data and cache homes, the log file's name in that folder
// and the store-review prompt.

namespace Product {

inline constexpr const char* kName = "Tessera";
inline constexpr const char* kDataFolder = "tessera";
inline constexpr const char* kLogFile = "tessera.log";
inline constexpr const char* kReviewPrompt = "Enjoying Tessera? Rate it";

}  // namespace Product
