// The log file in the save folder, and notices for the user.
#include "DesktopLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace {
bool verboseLog = false;
bool logToFile = false;
}  // namespace

DesktopLog::DesktopLog(const std::string& saveFolder, bool verbose) {
    const std::string folder =
        saveFolder.empty() || saveFolder.back() == '/' ? saveFolder : saveFolder + "/";
    path_ = folder + kFileName;
    // One run's log at a time, and the one before it for a crash that is launched again.
    std::rename(path_.c_str(), (folder + kPreviousFileName).c_str());
    file_ = std::fopen(path_.c_str(), "w");
    verboseLog = verbose;
    logToFile = file_ != nullptr;
    if (!file_) return;  // the default sink: standard error
    std::FILE* file = file_;
    // The engine calls the sink under its lock, so lines from loader threads do not mix.
    lge::setLogSink([file, verbose](const std::string& line) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fflush(file);  // a crash keeps what came before it
        if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    });
}

DesktopLog::~DesktopLog() {
    if (!file_) return;
    lge::setLogSink(nullptr);
    std::fclose(file_);
    logToFile = false;
}

void DesktopLog::notice(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = lge::formatv(format, args);
    va_end(args);
    lge::log("%s", line.c_str());
    // Without a log file (or with --verbose) the line is on standard error already.
    if (logToFile && !verboseLog) std::fprintf(stderr, "%s\n", line.c_str());
}
