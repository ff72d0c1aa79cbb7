#pragma once
// The player's leaderboard name as it may be stored, sent and shown: other players see it, so
// characters that could hide or reorder text never get through.

#include <cstddef>
#include <string>

class PlayerName {
public:
    PlayerName() = delete;

    static constexpr std::size_t MAX_CHARACTERS = 24;  // what the score server accepts

    // `name` without control characters (C0, DEL, C1) and bidirectional embeddings, overrides
    // and isolates, without invalid UTF-8, trimmed of spaces at both ends and cut to
    // MAX_CHARACTERS characters.
    static std::string Clean(const std::string& name);
    // Its length in UTF-16 code units, as the rename rule counts.
    static std::size_t Utf16Length(const std::string& name);
    // At most `characters` characters; a longer name ends in "…" within that count.
    static std::string Clip(const std::string& name, std::size_t characters);
};
