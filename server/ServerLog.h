#pragma once
// The server's log: one line per event on stderr, with a UTC time. Callers escape what came
// from outside (Escaped in Answer.h).

#include <string>

namespace scores {

void LogLine(const std::string& text);

}  // namespace scores
