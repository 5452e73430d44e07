// The game's diagnostic log: printf-style lines to standard error or an installed sink.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace lge {

// The game's diagnostic log. Lines go to standard error unless a sink is installed (tests
// install one to read what was logged).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of a printf-style format and its arguments (empty when the format is bad); leaves
// `args` used up, as vsnprintf does.
std::string formatv(const char* format, va_list args);

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace lge
