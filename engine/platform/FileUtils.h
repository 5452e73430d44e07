// FileUtils: the packaged game content (read-only) and the writable folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lge {

// Access to the packaged game content (read-only, below the data root) and to the writable
// folder (save files, stored settings, downloads). Safe to call from the loader threads: the
// roots are set once at start-up, before any thread runs, and reading holds no shared state.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Packaged content root ("assets/" of the repository on the desktop).
    void setDataRoot(const std::string& directory);
    const std::string& getDataRoot() const { return dataRoot_; }
    // The app's writable folder; always ends with '/'. Created when missing.
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return writablePath_; }

    // A relative name is looked up below the data root; an absolute path is used as given.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole file as text / bytes; empty when missing or unreadable (`ok` tells which). The
    // bytes have room for one more, so a terminator can be appended without a copy.
    std::string getStringFromFile(const std::string& filename, bool* ok = nullptr) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename, bool* ok = nullptr) const;

    // Replaces `path` (absolute) atomically: a temporary file in the same folder is written,
    // flushed and fsynced, then renamed over the old file. On failure the old file is left
    // untouched and false is returned.
    static bool writeFileAtomically(const std::string& path, const std::string& contents);
    // Replaces `path` (absolute) atomically as writeFileAtomically does, but leaves the
    // flushing to the caller: readers see the new contents once this returns, yet a power
    // loss before `syncAndClose` may leave the file empty or partial. Returns the new file's
    // open descriptor (the caller owns it), or -1 with the old file untouched.
    static int replaceFileUnsynced(const std::string& path, const std::string& contents);
    // Opens the file at `path` only to keep it: while the descriptor is open, the file
    // outlives the loss of its last name, and freeing its blocks waits for `release`.
    // -1 when there is no such file.
    static int holdFile(const std::string& path);
    static void release(int fd);
    // Flushes the file open on `fd` to the storage and closes it; false when either failed.
    static bool syncAndClose(int fd);
    // Makes the renames done in `directory` durable; false when it could not be flushed.
    static bool syncFolder(const std::string& directory);
    // The folder part of `path` ("." when it has none).
    static std::string folderOf(const std::string& path);
    // Makes `path` a second name of the file `existing` names, replacing what `path` named
    // in one step; no data is copied. False (and `path` untouched) when the folder's file
    // system has no such names or either step failed.
    static bool linkAtomically(const std::string& existing, const std::string& path);
    static bool createDirectories(const std::string& directory);
    // Size in bytes of the regular file at `path`, or -1 when there is none.
    static long long fileSize(const std::string& path);
    // Deletes the temporary files writeFileAtomically leaves in `directory` when the process
    // dies between creating and renaming one; returns how many went. Call it before anything
    // of this process writes there.
    static size_t removeStaleTemporaries(const std::string& directory);
    // True when a file can be created and written in `directory` (tried, not guessed).
    static bool canWriteIn(const std::string& directory);

  private:
    std::string dataRoot_;
    std::string writablePath_;
};

}  // namespace lge
