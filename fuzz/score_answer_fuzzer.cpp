// Reads arbitrary bytes as the score server's answer, and arbitrary text as the query the
// score server reads. Both readers must answer (a record or a refusal) without crashing; a
// query the server accepts must hold its rules.
//
// The first byte chooses the reader: even for the game's answer reader, odd for the server's
// query reader ("k=v&k=v", keys and values as they are).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "screens/LeaderBoardData.h"
#include "server/Submission.h"

namespace {

void CheckQuery(const std::string& text) {
    scores::QueryParams params;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string piece = text.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        params.emplace(piece.substr(0, equals),
                       equals == std::string::npos ? "" : piece.substr(equals + 1));
        start = end + 1;
    }
    const auto read = scores::ReadSubmission(params, {"Block_vorund_jewelcu"});
    if (const auto* submission = std::get_if<scores::Submission>(&read)) {
        if (submission->score < 0 || submission->score > scores::SubmissionLimits::MAX_SCORE ||
            scores::NameFault(submission->name) || submission->device.empty() ||
            submission->around > scores::SubmissionLimits::MAX_AROUND) {
            std::abort();  // accepted what the rules refuse
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        (void)LeaderBoardData::FromJson(text);
    } else {
        CheckQuery(text);
    }
    return 0;
}
