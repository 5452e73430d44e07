// The diagnostic log's formatting and its replaceable sink.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace lge {

namespace {
// Local statics are built on first use, so logging already works while other globals are being
// constructed.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

// Formats twice, first only to learn the length. That pass uses a copy because it consumes its
// argument list. An error or an empty result gives an empty string.
std::string formatv(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(needed));
    }
    return line;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatv(format, args);
    va_end(args);

    // Loader threads log too, so the sink is called under a lock.
    std::lock_guard<std::mutex> lock(logMutex());
    // The mutex is not recursive, so a sink must not call log() or setLogSink() itself.
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    // The new sink is assigned afterwards because a moved-from std::function is left in an
    // unspecified state.
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace lge
