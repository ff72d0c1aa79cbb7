#pragma once
// The engine's log: info, warning and error lines. Each line says who it is for: a report (a
// real problem, or a state the user should know) or a diagnostic (a component's own trace
// text, kept word for word for whoever reads the log). The console shows reports, and with
// verbose every line; the record (the log file in the data folder) gets every line.
// Logging carries no behaviour. Any thread may write a line; sinks run one line at a time.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

enum class LogKind {
    Report,      // a real problem or a state the user should know: on the console
    Diagnostic,  // a component's trace text: in the log file; on the console only when verbose
};

struct LogLine {
    LogLevel level;
    std::string text;
    LogKind kind = LogKind::Report;
    std::chrono::system_clock::time_point time = std::chrono::system_clock::now();  // written
};

const char* LogLevelName(LogLevel level);
// "[error] text", as the console shows a line; the log file puts its time in front.
std::string FormatLogLine(const LogLine& line);
// The UTC time in ISO 8601 with milliseconds: "2027-01-01T09:05:03.042Z".
std::string FormatLogTime(std::chrono::system_clock::time_point time);

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    // Reports.
    static void Info(std::string_view text) { Write({LogLevel::Info, std::string(text)}); }
    static void Warning(std::string_view text) { Write({LogLevel::Warning, std::string(text)}); }
    static void Error(std::string_view text) { Write({LogLevel::Error, std::string(text)}); }
    // A component's diagnostic text, at the level the component gives it.
    static void Diagnostic(LogLevel level, std::string_view text) {
        Write({level, std::string(text), LogKind::Diagnostic});
    }
    static void Write(const LogLine& line);

    // Whether the console shows the line: reports always, diagnostics only when verbose.
    static bool ShownOnConsole(const LogLine& line);
    static void SetVerbose(bool verbose);

    // Replaces the console, which then gets every line unfiltered (tests read them there); an
    // empty sink restores the console. Returns the previous sink.
    static Sink SetSink(Sink sink);

    // Every line also goes to the record once one is set. Until then the latest
    // kHeldLines lines are held in memory, and a record that is set gets them first, so it
    // misses nothing written before the data folder existed. An empty record holds lines again.
    static constexpr std::size_t kHeldLines = 512;
    static void SetRecord(Sink record);
};

}  // namespace engine
