// Atomic writes and reads of the writable folder.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include "PlatformTestUtil.h"

namespace {

using lge::FileUtils;

// The tests run FileUtils on real files, each in a temporary folder of its own, and check both the
// return values and what is on disk afterwards. They cover replacing a file in one step, the
// separate replace, sync and link steps that a save can be built from, reading with a success
// flag, and clearing out temporaries. Some also list the folder, because a write can succeed and
// still leave something beside its target.
TEST(FileUtilsAtomicWrite, ReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    lgtest::TempDir folder;
    const std::string path = folder.file("data.json");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first"));
    // The length of 13 is 6 + 1 + 6 and keeps the zero byte in the middle. Made from the bare
    // literal, the string would end at "second" and binary content would go untested.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string("second\0binary", 13)));
    EXPECT_EQ(lgtest::readFile(path), std::string("second\0binary", 13));
    const std::string listing = folder.file("listing");
    // The shell creates the listing before ls runs, so the listing names itself. -A shows hidden
    // names too, so a temporary starting with a dot could not go unnoticed.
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

// The save path's pieces: a replacement readable before any flush, a second name made in
// one step (also when it already names the same file, where rename alone would leave the
// temporary behind), and failures that leave the old file alone.
TEST(FileUtilsAtomicWrite, UnsyncedReplacementsAndSecondNames) {
    lgtest::TempDir folder;
    const std::string path = folder.file("data.json");
    const std::string backup = folder.file("data.json.bak");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "old"));

    // Success hands back a descriptor that the caller has to pass on: to syncAndClose here, to
    // release further down.
    const int fd = FileUtils::replaceFileUnsynced(path, "new");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(lgtest::readFile(path), "new");
    EXPECT_TRUE(FileUtils::syncAndClose(fd));
    EXPECT_TRUE(FileUtils::syncFolder(folder.path()));

    ASSERT_TRUE(FileUtils::writeFileAtomically(backup, "older"));
    EXPECT_TRUE(FileUtils::linkAtomically(path, backup));
    EXPECT_EQ(lgtest::readFile(backup), "new");
    EXPECT_TRUE(FileUtils::linkAtomically(path, backup)) << "already the same file";
    // At this point path and backup are two names of one file. The save has to put a new file
    // under path, as writing into the existing one would turn the backup into "newer" as well.
    const int next = FileUtils::replaceFileUnsynced(path, "newer");
    ASSERT_GE(next, 0);
    FileUtils::release(next);
    EXPECT_EQ(lgtest::readFile(backup), "new") << "a new save must not write through the backup";
    EXPECT_EQ(lgtest::readFile(path), "newer");

    lgtest::LogCapture log;
    // data.json is a regular file, so nothing can be created below it. -1 is never a valid
    // descriptor, which lets one return value carry both outcomes.
    EXPECT_EQ(FileUtils::replaceFileUnsynced(folder.file("data.json/inner"), "lost"), -1);
    // With no source to link, the backup must stay as it was, so it may not be removed before the
    // new name is ready.
    EXPECT_FALSE(FileUtils::linkAtomically(folder.file("absent"), backup));
    EXPECT_EQ(lgtest::readFile(backup), "new");
    EXPECT_EQ(FileUtils::folderOf("/a/b.json"), "/a");
    // The root keeps its slash and a bare name gives the current folder, so neither case yields an
    // empty folder name.
    EXPECT_EQ(FileUtils::folderOf("/b.json"), "/");
    EXPECT_EQ(FileUtils::folderOf("b.json"), ".");

    const std::string listing = folder.file("listing");
    std::system(("ls -A '" + folder.path() + "' > '" + listing + "'").c_str());
    EXPECT_EQ(lgtest::readFile(listing), "data.json\ndata.json.bak\nlisting\n");
}

TEST(FileUtilsRead, MissingFilesAndFoldersReadAsFailures) {
    lgtest::TempDir folder;
    FileUtils& files = FileUtils::getInstance();
    // Set to the opposite of what is expected, so a read that never touched the flag would be
    // caught.
    bool ok = true;
    EXPECT_TRUE(files.getDataFromFile(folder.file("absent"), &ok).empty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(files.getStringFromFile(folder.path(), &ok).empty());
    EXPECT_FALSE(ok) << "a folder is not a readable file";
    EXPECT_FALSE(files.isFileExist(folder.path()));

    lgtest::writeFile(folder.file("empty"), "");
    // The flag is still false from the folder read, so the true below has to come from this call.
    // The empty result alone could not tell an empty file from a failed read.
    EXPECT_TRUE(files.getStringFromFile(folder.file("empty"), &ok).empty());
    EXPECT_TRUE(ok) << "an empty file is still a file";
}

TEST(FileUtilsTemporaries, OnlyTheWritersOwnLeftoversAreRemoved) {
    lgtest::TempDir folder;
    // A leftover's name is some file name, then .tmp, then exactly six letters or digits at the
    // very end.
    const char* const leftovers[] = {"data.json.tmpAb12Cd", "ingame.json.tmp000000",
                                     "UserSettings.json.tmpzzzzzz", "icon.png.tmpQ1w2E3"};
    // These come close without matching: no .tmp at all, nothing after it, five characters, seven,
    // six with punctuation among them, no name in front, or more text behind.
    const char* const kept[] = {"data.json",          "data.json.bak",        "notes.tmp",
                                "data.json.tmp12345", "data.json.tmp1234567", "data.json.tmpab-cd!",
                                ".tmpAbCdEf",         "a.tmpAbCdEf.json"};
    for (const char* name : leftovers) lgtest::writeFile(folder.file(name), "half a save");
    for (const char* name : kept) lgtest::writeFile(folder.file(name), "keep");
    // A folder with a temporary's name is nobody's half-written file.
    ASSERT_TRUE(FileUtils::createDirectories(folder.file("cache.json.tmpAAAAAA")));

    EXPECT_EQ(FileUtils::removeStaleTemporaries(folder.path()), 4u);
    for (const char* name : leftovers) EXPECT_LT(FileUtils::fileSize(folder.file(name)), 0) << name;
    // 4 is the length of "keep", so the size shows that the file is there and was not cut short; a
    // negative size above means that it is gone.
    for (const char* name : kept) EXPECT_EQ(FileUtils::fileSize(folder.file(name)), 4) << name;
    EXPECT_FALSE(FileUtils::getInstance().isFileExist(folder.file("cache.json.tmpAAAAAA")));
    EXPECT_EQ(FileUtils::removeStaleTemporaries(folder.file("absent")), 0u);
}

TEST(FileUtilsTemporaries, AWriteCheckLeavesNothingAndFailsWhereNothingCanBeCreated) {
    lgtest::TempDir folder;
    EXPECT_TRUE(FileUtils::canWriteIn(folder.path()));
    // A count of 0 shows that the check above left no file with a temporary's name behind.
    EXPECT_EQ(FileUtils::removeStaleTemporaries(folder.path()), 0u);
    lgtest::writeFile(folder.file("plain"), "x");
    // Root may write anywhere, but not below a regular file, nor inside /proc.
    EXPECT_FALSE(FileUtils::canWriteIn(folder.file("plain")));
    EXPECT_FALSE(FileUtils::canWriteIn("/proc"));
    EXPECT_FALSE(FileUtils::canWriteIn(""));
}

}  // namespace
