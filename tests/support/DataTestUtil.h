// Shared fixtures of the data tests: a temporary folder, a log capture and a fresh game.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GameReset.h"
#include "tests/support/SceneHarness.h"

namespace lgtest {

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lgdata.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// writeFile and readFile are the scene harness's: one definition for every test program
// (two of the same name broke whichever program linked both).

inline bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        previous_ = lge::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { lge::setLogSink(previous_); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& part) const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

  private:
    lge::LogSink previous_;
    std::vector<std::string> lines_;
};

// Every case starts from fresh singletons, an empty data root and an empty writable folder.
class DataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState();
        lge::FileUtils::getInstance().setDataRoot(data_.path());
        lge::FileUtils::getInstance().setWritablePath(save_.path());
    }
    void TearDown() override { resetGameState(); }

    // Packaged content, relative to the data root.
    void writeData(const std::string& relative, const std::string& contents) {
        writeFile(data_.file(relative), contents);
    }
    // A file of the writable folder.
    void writeSave(const std::string& name, const std::string& contents) {
        writeFile(save_.file(name), contents);
    }
    std::string readSave(const std::string& name) { return readFile(save_.file(name)); }
    std::string savePath(const std::string& name) { return save_.file(name); }

    TempDir data_;
    TempDir save_;
};

}  // namespace lgtest
