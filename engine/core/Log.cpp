/*
 * Sends each log line to a record and to a console, both kept in one process-wide state behind a
 * mutex. With no record set, lines collect in a bounded queue that SetRecord later replays; with
 * no console sink set, lines go to stderr after a filter. Sinks run while the mutex is held, so a
 * sink must not call back into Log: the mutex is not recursive.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink console;  // empty: stderr, filtered
    Log::Sink record;
    std::deque<LogLine> held;  // while there is no record
    bool verbose = false;
};

LogState& State() {
    // Made on first use, so logging already works during the construction of other static objects.
    static LogState state;
    return state;
}

bool PassesConsole(const LogLine& line, bool verbose) {
    return line.kind == LogKind::Report || verbose;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::string FormatLogLine(const LogLine& line) {
    return std::string("[") + LogLevelName(line.level) + "] " + line.text;
}

std::string FormatLogTime(std::chrono::system_clock::time_point time) {
    // Floor, not truncation, keeps the milliseconds within 0 to 999 even before 1970: -0.25 s
    // becomes second -1 plus 750 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time - seconds);
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis.count()));
    return text;
}

void Log::Write(const LogLine& line) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.record) {
        state.record(line);
    } else {
        state.held.push_back(line);
        if (state.held.size() > kHeldLines) {
            state.held.pop_front();
        }
    }
    if (state.console) {
        state.console(line);
    } else if (PassesConsole(line, state.verbose)) {
        std::fprintf(stderr, "%s\n", FormatLogLine(line).c_str());
    }
}

bool Log::ShownOnConsole(const LogLine& line) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Judges by the filter alone, whether or not a sink has replaced stderr.
    return PassesConsole(line, state.verbose);
}

void Log::SetVerbose(bool verbose) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.verbose = verbose;
}

Log::Sink Log::SetSink(Sink sink) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    Sink previous = std::move(state.console);
    state.console = std::move(sink);
    return previous;
}

void Log::SetRecord(Sink record) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.record = std::move(record);
    if (!state.record) {
        return;
    }
    // Replaying under the same lock keeps the order: a line from another thread waits until the
    // held ones are delivered.
    for (const LogLine& line : state.held) {
        state.record(line);
    }
    state.held.clear();
}

}  // namespace engine
