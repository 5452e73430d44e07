// TempDir and LogCapture: a throw-away folder and the log lines of one test, for every program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SaveWriter.h"

namespace lgtest {

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lg-test.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a closing slash.
    const std::string& path() const { return path_; }
    // A path inside the folder.
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        previous_ = lge::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { lge::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, those of the saves asked for so far included (they are written, and
    // logged, on the save writer's thread).
    const std::vector<std::string>& lines() const {
        lge::SaveWriter::getInstance().flush();
        return lines_;
    }
    // How many lines hold `part`.
    size_t countContaining(const std::string& part) const {
        lge::SaveWriter::getInstance().flush();
        return static_cast<size_t>(
            std::count_if(lines_.begin(), lines_.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Whether any line holds `part`.
    bool contains(const std::string& part) const { return countContaining(part) > 0; }

  private:
    lge::LogSink previous_;
    std::vector<std::string> lines_;
};

}  // namespace lgtest
