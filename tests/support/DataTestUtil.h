// DataTest: a fresh game on an empty data root and writable folder, for the data tests.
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
#include "engine/platform/SaveWriter.h"
#include "tests/support/GameReset.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempDirAndLog.h"

namespace lgtest {

// writeFile and readFile are the scene harness's: one definition for every test program
// (two of the same name broke whichever program linked both).

inline bool fileExists(const std::string& path) {
    lge::SaveWriter::getInstance().flush();
    return std::filesystem::exists(path);
}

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
