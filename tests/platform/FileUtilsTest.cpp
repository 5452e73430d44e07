// Atomic writes and reads of the writable folder.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include "PlatformTestUtil.h"

namespace {

using lge::FileUtils;

TEST(FileUtilsAtomicWrite, ReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    lgtest::TempDir folder;
    const std::string path = folder.file("data.json");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string("second\0binary", 13)));
    EXPECT_EQ(lgtest::readFile(path), std::string("second\0binary", 13));
    const std::string listing = folder.file("listing");
    std::system(("ls -A '" + folder.path() + "' > '" + listing + "'").c_str());
    EXPECT_EQ(lgtest::readFile(listing), "data.json\nlisting\n");
}

TEST(FileUtilsAtomicWrite, AFailedWriteLeavesTheOldFileIntact) {
    lgtest::TempDir folder;
    const std::string path = folder.file("ingame.json");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "keep me"));
    lgtest::writeFile(folder.file("plain"), "a regular file");

    lgtest::LogCapture log;
    // Root can write anywhere, but not below a regular file, nor over a folder.
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.file("plain/ingame.json"), "lost"));
    ASSERT_TRUE(FileUtils::createDirectories(folder.file("a_folder")));
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.file("a_folder"), "lost"));
    EXPECT_EQ(log.countContaining("FileUtils"), 2u);
    EXPECT_EQ(lgtest::readFile(path), "keep me");
    EXPECT_EQ(lgtest::readFile(folder.file("plain")), "a regular file");
}

TEST(FileUtilsRead, MissingFilesAndFoldersReadAsFailures) {
    lgtest::TempDir folder;
    FileUtils& files = FileUtils::getInstance();
    bool ok = true;
    EXPECT_TRUE(files.getDataFromFile(folder.file("absent"), &ok).empty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(files.getStringFromFile(folder.path(), &ok).empty());
    EXPECT_FALSE(ok) << "a folder is not a readable file";
    EXPECT_FALSE(files.isFileExist(folder.path()));

    lgtest::writeFile(folder.file("empty"), "");
    EXPECT_TRUE(files.getStringFromFile(folder.file("empty"), &ok).empty());
    EXPECT_TRUE(ok) << "an empty file is still a file";
}

}  // namespace
