#include "server/Submission.h"

#include <charconv>
#include <vector>

namespace scores {

namespace {

// Decodes one UTF-8 sequence at `at`; nullopt when it is malformed, overlong or a surrogate.
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Length 0 marks a byte that cannot start a sequence; the second test catches a sequence cut
    // off by the end of the text.
    if (length == 0 || at + length > text.size()) {
        return std::nullopt;
    }
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // For E2 82 AC the lead leaves 0x2, and the two steps make it 0x82 and then 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    // The smallest value each length may carry, indexed by length: C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < SMALLEST[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return std::nullopt;
    }
    at += length;
    return point;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Embeddings, overrides and isolates reorder the text around them; marks alone are harmless.
bool IsBidiFormatting(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::optional<int32_t> ReadNumber(const std::string& text, int32_t low, int32_t high) {
    // Ten characters are enough for the largest int32_t and cannot overflow value. Leading zeros
    // count: 0000000005 is read as 5, but one more zero is refused.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so 12a fails the end test. The
    // minus test catches -0, which would pass the range as 0.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-' || value < low ||
        value > high) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

bool IsDeviceId(const std::string& id) {
    if (id.empty() || id.size() > SubmissionLimits::MAX_DEVICE_BYTES) {
        return false;
    }
    for (char c : id) {
        // Bytes from 0x80 up are negative where char is signed and above 0x7F where it is not;
        // either way one of the tests refuses them.
        if (c <= 0x20 || c >= 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> NameFault(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size();) {
        const auto point = NextCodePoint(name, at);
        if (!point) {
            return "player_name is not UTF-8";
        }
        if (IsControl(*point) || IsBidiFormatting(*point)) {
            return "player_name has a control character";
        }
        ++characters;
    }
    if (characters == 0) {
        return "player_name is empty";
    }
    // Judged after the whole name is decoded, so a long name that is also malformed is reported as
    // malformed.
    if (characters > SubmissionLimits::MAX_NAME_CHARACTERS) {
        return "player_name is longer than 24 characters";
    }
    return std::nullopt;
}

std::variant<Submission, Rejection> ReadSubmission(const QueryParams& params,
                                                   const std::set<std::string>& games) {
    static const std::vector<std::string> KEYS = {"ime",         "name_game", "mode_game", "score",
                                                  "player_name", "avt",       "around"};
    for (const auto& key : KEYS) {
        const auto count = params.count(key);
        if (count == 0) {
            return Rejection{key + " is missing"};
        }
        if (count > 1) {
            return Rejection{key + " is repeated"};
        }
    }
    const auto value = [&](const char* key) -> const std::string& {
        return params.find(key)->second;
    };

    Submission submission;
    submission.device = value("ime");
    if (!IsDeviceId(submission.device)) {
        return Rejection{"ime must be 1 to 64 visible ASCII characters"};
    }
    submission.game = value("name_game");
    if (!games.contains(submission.game)) {
        return Rejection{"name_game is not a game of this server"};
    }
    if (value("mode_game") != SubmissionLimits::MODE) {
        return Rejection{"mode_game must be Normal"};
    }
    const auto score = ReadNumber(value("score"), 0, SubmissionLimits::MAX_SCORE);
    if (!score) {
        return Rejection{"score must be a whole number from 0 to 100000000"};
    }
    submission.score = *score;
    submission.name = value("player_name");
    if (const auto fault = NameFault(submission.name)) {
        return Rejection{*fault};
    }
    const auto avatar = ReadNumber(value("avt"), 0, SubmissionLimits::MAX_AVATAR);
    if (!avatar) {
        return Rejection{"avt must be a whole number from 0 to 1000"};
    }
    submission.avatar = *avatar;
    const auto around = ReadNumber(value("around"), 0, SubmissionLimits::MAX_AROUND);
    if (!around) {
        return Rejection{"around must be a whole number from 0 to 10"};
    }
    submission.around = *around;
    return submission;
}

}  // namespace scores
