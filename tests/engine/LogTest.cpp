// The engine's log: the console shows reports and, when verbose, diagnostics; the log file gets
// every line, those written before it was opened too, and stays bounded by turning over into
// one older file.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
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

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(fs::exists(path) ? ReadFile(path) : "");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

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
    Log::SetVerbose(false);
}

TEST(LogTest, TheFileGetsEveryLineAtItsLevelAndTheLinesWrittenBeforeItWasOpened) {
    const tessera::test::TempDir dir;
    const auto quiet = Log::SetSink([](const LogLine&) {});
    Log::SetRecord([](const LogLine&) {});  // hands over what earlier tests held
    Log::SetRecord({});
    Log::Diagnostic(LogLevel::Error, "start完成!!!!");  // before the data folder exists
    Log::Warning("settings: x is not a number; using the default");
    {
        LogFile file(dir.File(kLogName));
        Log::SetRecord([&file](const LogLine& line) { file.Append(line); });
        Log::Diagnostic(LogLevel::Error, "aaa1");
        Log::Info("share: screenshot at /tmp/shared img.png");
        Log::SetRecord({});
    }
    Log::SetSink(quiet);
    EXPECT_EQ(
        Lines(dir.File(kLogName)),
        (std::vector<std::string>{
            "[error] start完成!!!!", "[warning] settings: x is not a number; using the default",
            "[error] aaa1", "[info] share: screenshot at /tmp/shared img.png"}));
}

TEST(LogTest, HeldLinesAreBoundedToTheLatest) {
    const auto quiet = Log::SetSink([](const LogLine&) {});
    Log::SetRecord([](const LogLine&) {});
    Log::SetRecord({});
    for (std::size_t k = 0; k < Log::kHeldLines + 10; ++k) {
        Log::Diagnostic(LogLevel::Info, std::to_string(k));
    }
    std::vector<std::string> handed;
    Log::SetRecord([&](const LogLine& line) { handed.push_back(line.text); });
    Log::SetRecord({});
    Log::SetSink(quiet);
    ASSERT_EQ(handed.size(), Log::kHeldLines);
    EXPECT_EQ(handed.front(), "10");
    EXPECT_EQ(handed.back(), std::to_string(Log::kHeldLines + 9));
}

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
    std::vector<std::string> kept = Lines(path + ".1");
    const std::vector<std::string> latest = Lines(path);
    kept.insert(kept.end(), latest.begin(), latest.end());
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(latest.back(), "[error] aaa" + std::to_string(kLines - 1));
    // The two files hold an unbroken run of the latest lines.
    const int first = kLines - static_cast<int>(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k], "[error] aaa" + std::to_string(first + static_cast<int>(k)));
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST(LogTest, AFileThatCannotBeOpenedSaysSoOnceAndTakesNoLines) {
    const tessera::test::TempDir dir;
    std::vector<LogLine> console;
    const auto previous = Log::SetSink([&](const LogLine& line) { console.push_back(line); });
    {
        LogFile file(dir.File("missing/game.log"));
        file.Append({LogLevel::Error, "aaa1", LogKind::Diagnostic});
    }
    Log::SetSink(previous);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].level, LogLevel::Warning);
    EXPECT_NE(console[0].text.find("missing/game.log"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.File("missing")));
}

}  // namespace
