// The engine's log: the console shows reports and, when verbose, diagnostics; the log file gets
// every line after the UTC time it was written, those written before it was opened too, and
// stays bounded by turning over into one older file.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/LogFile.h"
#include "tests/support/Harness.h"

namespace {

using engine::Log;
using engine::LogFile;
using engine::LogKind;
using engine::LogLevel;
using engine::LogLine;
using tessera::test::ReadFile;
namespace fs = std::filesystem;

constexpr const char* kLogName = "game.log";

// A line's time as "2027-01-01T00:00:00.000Z" ('0': any digit).
constexpr std::string_view kStampShape = "0000-00-00T00:00:00.000Z";
// 24 characters, so in a stamped line the space is at index 24 and the text starts at index 25.
constexpr std::size_t kStampLength = kStampShape.size();

// Counts from the start of 1970 in UTC, so At(0) is midnight on 1 January 1970.
std::chrono::system_clock::time_point At(std::int64_t seconds, int millis = 0) {
    return std::chrono::system_clock::time_point{std::chrono::seconds{seconds} +
                                                 std::chrono::milliseconds{millis}};
}

// The file's lines as written, each with its time in front.
std::vector<std::string> StampedLines(const std::string& path) {
    std::vector<std::string> lines;
    // A missing file reads as no lines, so a test then fails on its comparison and not on the
    // reading.
    std::istringstream in(fs::exists(path) ? ReadFile(path) : "");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether `line` starts with a time and a space.
bool Stamped(const std::string& line) {
    // The length is tested first, which keeps the index in the second half and those in the loop
    // below inside the line.
    if (line.size() <= kStampLength || line[kStampLength] != ' ') {
        return false;
    }
    for (std::size_t k = 0; k < kStampLength; ++k) {
        const bool digit = line[k] >= '0' && line[k] <= '9';
        // A '0' in the shape accepts any digit, and any other character must match itself. Only
        // the form is checked here; the values are the business of the tests that compare whole
        // times.
        if (kStampShape[k] == '0' ? !digit : line[k] != kStampShape[k]) {
            return false;
        }
    }
    return true;
}

// The file's lines without the time in front, which each must have.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines = StampedLines(path);
    for (std::string& line : lines) {
        EXPECT_TRUE(Stamped(line)) << line;
        // The extra one is the space after the time. A line shorter than that is simply emptied,
        // as erase stops at the end of the string.
        line.erase(0, kStampLength + 1);
    }
    return lines;
}

// A line given without a kind counts as a report and is shown even when not verbose. A diagnostic
// is shown by the verbose setting alone: its level does not help, so the same error "aaa1" is
// hidden in one case and shown in another.
TEST(LogTest, TheConsoleShowsReportsAndWhenVerboseDiagnosticsToo) {
    struct Case {
        LogLine line;
        bool verbose;
        bool shown;
    };
    const Case cases[] = {
        {{LogLevel::Error, "saved game cannot be loaded"}, false, true},
        {{LogLevel::Info, "share: screenshot at x.png"}, false, true},
        {{LogLevel::Error, "aaa1", LogKind::Diagnostic}, false, false},
        {{LogLevel::Info, "消除一行", LogKind::Diagnostic}, false, false},
        {{LogLevel::Error, "aaa1", LogKind::Diagnostic}, true, true},
        {{LogLevel::Warning, "http: GET failed"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.text);
        Log::SetVerbose(c.verbose);
        EXPECT_EQ(Log::ShownOnConsole(c.line), c.shown);
    }
    // The setting belongs to the whole process, so it is put back for the tests that follow.
    Log::SetVerbose(false);
}

TEST(LogTest, TheFileGetsEveryLineAtItsLevelAndTheLinesWrittenBeforeItWasOpened) {
    const tessera::test::TempDir dir;
    // SetSink returns the sink it replaces. Despite its name, this variable holds the earlier
    // sink, which is put back at the end; the quiet one is the lambda.
    const auto quiet = Log::SetSink([](const LogLine&) {});
    Log::SetRecord([](const LogLine&) {});  // hands over what earlier tests held
    // With an empty record the log goes back to holding lines, which the next two calls rely on.
    Log::SetRecord({});
    Log::Diagnostic(LogLevel::Error, "start完成!!!!");  // before the data folder exists
    Log::Warning("settings: x is not a number; using the default");
    {
        LogFile file(dir.File(kLogName));
        // Setting a record first hands over the held lines in the order they were written; later
        // lines then go straight to it. That gives the order expected below.
        Log::SetRecord([&file](const LogLine& line) { file.Append(line); });
        Log::Diagnostic(LogLevel::Error, "aaa1");
        Log::Info("share: screenshot at /tmp/shared img.png");
        // The record refers to the file by reference, so it must be detached before the block ends
        // and the file is destroyed.
        Log::SetRecord({});
    }
    Log::SetSink(quiet);
    EXPECT_EQ(
        Lines(dir.File(kLogName)),
        (std::vector<std::string>{
            "[error] start完成!!!!", "[warning] settings: x is not a number; using the default",
            "[error] aaa1", "[info] share: screenshot at /tmp/shared img.png"}));
}

// The cases cover the epoch, the last millisecond of a leap day, padding with zeros (42 becomes
// .042), and cutting off instead of rounding: 7 ms and 999 µs stay .007 and do not become .008.
TEST(LogTest, TimesAreUtcInIso8601WithMilliseconds) {
    struct Case {
        std::chrono::system_clock::time_point time;
        const char* text;
    };
    const Case cases[] = {
        {At(0), "1970-01-01T00:00:00.000Z"},
        {At(1709251199, 999), "2024-02-29T23:59:59.999Z"},
        {At(1798707903, 42), "2026-12-31T09:05:03.042Z"},
        {At(1798707903, 7) + std::chrono::microseconds{999}, "2026-12-31T09:05:03.007Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::FormatLogTime(c.time), c.text);
    }
}

// Each line of the file starts with the time it was written, a line held before the file was
// opened too; the console shows the lines as they were, without it.
TEST(LogTest, TheFilesLinesStartWithTheTimeTheyWereWrittenTheConsolesDoNot) {
    const tessera::test::TempDir dir;
    Log::SetRecord([](const LogLine&) {});  // hands over what earlier tests held
    Log::SetRecord({});
    // An empty sink brings back the log's own console output, which goes to stderr and is captured
    // from there.
    const auto console = Log::SetSink({});
    testing::internal::CaptureStderr();
    // The line carries a time from 2024. If the file used the moment the line was handed over, the
    // check of the first line would fail.
    Log::Write({LogLevel::Warning, "held", LogKind::Report, At(1709251199, 999)});
    // Taken just before and just after the second line is written, these two times enclose the one
    // it must carry. The texts have a fixed width with the largest unit first, so comparing them
    // as strings compares the times.
    const std::string before = engine::FormatLogTime(std::chrono::system_clock::now());
    {
        LogFile file(dir.File(kLogName));
        Log::SetRecord([&file](const LogLine& line) { file.Append(line); });
        Log::Info("now");
        Log::SetRecord({});
    }
    const std::string after = engine::FormatLogTime(std::chrono::system_clock::now());
    const std::string shown = testing::internal::GetCapturedStderr();
    Log::SetSink(console);
    EXPECT_EQ(shown, "[warning] held\n[info] now\n");
    const std::vector<std::string> lines = StampedLines(dir.File(kLogName));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2024-02-29T23:59:59.999Z [warning] held");
    const std::string stamp = lines[1].substr(0, kStampLength);
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(lines[1].substr(kStampLength), " [info] now");
}

TEST(LogTest, HeldLinesAreBoundedToTheLatest) {
    const auto quiet = Log::SetSink([](const LogLine&) {});
    Log::SetRecord([](const LogLine&) {});
    Log::SetRecord({});
    // Ten lines more than the log holds. The oldest are dropped, "0" to "9", so the first one
    // handed over is "10" and the last is kHeldLines + 9.
    for (std::size_t k = 0; k < Log::kHeldLines + 10; ++k) {
        Log::Diagnostic(LogLevel::Info, std::to_string(k));
    }
    std::vector<std::string> handed;
    Log::SetRecord([&](const LogLine& line) { handed.push_back(line.text); });
    // The record writes into a local vector, so it is detached before that vector goes away.
    Log::SetRecord({});
    Log::SetSink(quiet);
    ASSERT_EQ(handed.size(), Log::kHeldLines);
    EXPECT_EQ(handed.front(), "10");
    EXPECT_EQ(handed.back(), std::to_string(Log::kHeldLines + 9));
}

// A stamped line such as "[error] aaa50" takes 24 + 1 + 13 characters and a line end, 39 bytes in
// all. Five make 195 and a sixth would pass the limit of 200, so a hundred lines turn the file
// over many times.
TEST(LogTest, TheFileTurnsOverIntoOneOlderFileAndKeepsTheLatestLines) {
    const tessera::test::TempDir dir;
    const std::string path = dir.File(kLogName);
    constexpr std::size_t kMax = 200;
    constexpr int kLines = 100;
    {
        LogFile file(path, kMax);
        for (int k = 0; k < kLines / 2; ++k) {
            file.Append({LogLevel::Error, "aaa" + std::to_string(k), LogKind::Diagnostic});
        }
    }
    {
        LogFile file(path, kMax);  // the next run appends, counting what the file holds
        for (int k = kLines / 2; k < kLines; ++k) {
            file.Append({LogLevel::Error, "aaa" + std::to_string(k), LogKind::Diagnostic});
        }
    }
    EXPECT_LE(fs::file_size(path), kMax);
    EXPECT_LE(fs::file_size(path + ".1"), kMax);
    // The older file comes first, so the joined list runs from the oldest kept line to the newest.
    std::vector<std::string> kept = Lines(path + ".1");
    const std::vector<std::string> latest = Lines(path);
    kept.insert(kept.end(), latest.begin(), latest.end());
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(latest.back(), "[error] aaa" + std::to_string(kLines - 1));
    // The two files hold an unbroken run of the latest lines.
    const int first = kLines - static_cast<int>(kept.size());
    // If ten lines were kept, they must be 90 to 99. A line lost or repeated at a turnover, or
    // between the two runs, would shift the numbers and fail here.
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k], "[error] aaa" + std::to_string(first + static_cast<int>(k)));
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++files;
    }
    // Still only the log and its ".1": a turnover replaces the older file and does not start a
    // third.
    EXPECT_EQ(files, 2);
}

TEST(LogTest, AFileThatCannotBeOpenedSaysSoOnceAndTakesNoLines) {
    const tessera::test::TempDir dir;
    std::vector<LogLine> console;
    const auto previous = Log::SetSink([&](const LogLine& line) { console.push_back(line); });
    {
        // The folder does not exist, and the last check shows that opening the log does not create
        // it.
        LogFile file(dir.File("missing/game.log"));
        file.Append({LogLevel::Error, "aaa1", LogKind::Diagnostic});
    }
    Log::SetSink(previous);
    // One warning covers both the opening and the line appended afterwards, and it names the path.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].level, LogLevel::Warning);
    EXPECT_NE(console[0].text.find("missing/game.log"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.File("missing")));
}

}  // namespace
