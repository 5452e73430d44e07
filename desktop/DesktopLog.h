// DesktopLog: where the program's diagnostic lines go (a file in the save folder).
#pragma once

#include <cstdio>
#include <string>

// The game's diagnostic lines (scene changes, loader threads, every request to the Java side)
// are for whoever looks into a problem, not for the player's terminal: they go to
// "lexigrove.log" in the save folder (the previous run's kept as "lexigrove.log.1"), and to
// standard error as well with --verbose. What a user wants to read (errors, the autoplay
// results) is printed on its own.
class DesktopLog {
  public:
    static constexpr const char* kFileName = "lexigrove.log";
    static constexpr const char* kPreviousFileName = "lexigrove.log.1";

    // Installs the log sink for the life of this object. When the file cannot be opened the
    // lines go to standard error, as before.
    DesktopLog(const std::string& saveFolder, bool verbose);
    ~DesktopLog();
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // A line the user should see (a fallback, a lost window): standard error and the log.
    static void notice(const char* format, ...) __attribute__((format(printf, 1, 2)));

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
};
