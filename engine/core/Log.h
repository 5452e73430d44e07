// The game's diagnostic log: printf-style lines to standard error or an installed sink.
#pragma once

#include <functional>
#include <string>

namespace lge {

// The game's diagnostic log. Lines go to standard error unless a sink is installed (tests
// install one to read what was logged).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace lge
