/*
 * Sends each log line to the installed sink, or to stderr while the sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// A function-local static is built on first use, so logging works even from other static
// initialisers.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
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

void Log::Write(LogLevel level, std::string_view text) {
    const std::string line(text);
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is handed back so that a caller can restore it later.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
