// Reading packaged content and reading and atomically writing files of the writable folder.
#include "engine/platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace lge {

namespace {
// An empty directory stays empty, because a lone slash would turn it into the filesystem root.
std::string withSlash(const std::string& directory) {
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + "/";
}

// A file being replaced is first written as "<name>.tmpXXXXXX", the X's filled in by
// mkstemp from letters and digits.
constexpr char kTemporaryMark[] = ".tmp";
constexpr char kTemporaryPattern[] = "XXXXXX";
constexpr size_t kTemporaryRandomLength = sizeof kTemporaryPattern - 1;

// Files from this size on (word databases) are read into memory backed by 2 MiB pages where the
// system offers them: a 20 MB file in 4 KiB pages takes some 5,000 page faults, which cost as
// long as parsing it.
constexpr size_t kLargeFileBytes = size_t{4} << 20;

void adviseLargePages(std::vector<uint8_t>& bytes) {
#ifdef MADV_HUGEPAGE
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const auto page = static_cast<uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t first = (begin + page - 1) / page * page;
    const uintptr_t end = begin + bytes.capacity();
    // Only whole pages inside the buffer; advice the system does not take changes nothing.
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)bytes;
#endif
}

bool isOwnTemporaryName(const std::string& name) {
    const size_t markLength = sizeof kTemporaryMark - 1;
    if (name.size() <= markLength + kTemporaryRandomLength) return false;
    const size_t mark = name.size() - kTemporaryRandomLength - markLength;
    if (name.compare(mark, markLength, kTemporaryMark) != 0) return false;
    for (size_t i = mark + markLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& contents) {
    size_t written = 0;
    // write may take only part of the data, so each turn resumes at written. EINTR means nothing
    // was taken and the call is repeated.
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setDataRoot(const std::string& directory) {
    dataRoot_ = withSlash(directory);
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = withSlash(directory);
    if (!writablePath_.empty()) createDirectories(writablePath_);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return filename;
    return dataRoot_ + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    struct stat info {};
    return ::stat(fullPathForFilename(filename).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileUtils::getStringFromFile(const std::string& filename, bool* ok) const {
    std::vector<uint8_t> bytes = getDataFromFile(filename, ok);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename, bool* ok) const {
    if (ok) *ok = false;
    if (filename.empty()) return {};
    const std::string path = fullPathForFilename(filename);
    // A folder opens fine as a stream and then reads as empty; it is not a file.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // One sized read: word databases are megabytes.
    const auto size = static_cast<size_t>(info.st_size);
    std::vector<uint8_t> bytes;
    // One byte of room past the end: a caller that parses in place can add a terminating NUL
    // without the vector moving the whole file.
    bytes.reserve(size + 1);
    // Advice must come before the first touch of the pages.
    if (size >= kLargeFileBytes) adviseLargePages(bytes);
    bytes.resize(size);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()),
                                   static_cast<std::streamsize>(bytes.size()))) {
        return {};
    }
    if (ok) *ok = true;
    return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) {
    const std::string directory = folderOf(path);
    std::string temporary = path + kTemporaryMark + kTemporaryPattern;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s", path.c_str());
        return false;
    }
    bool good = writeAll(fd, contents) && ::fsync(fd) == 0;
    ::fchmod(fd, 0644);
    good = (::close(fd) == 0) && good;
    if (good && ::rename(temporary.c_str(), path.c_str()) != 0) good = false;
    if (!good) {
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    syncFolder(directory);  // make the rename itself durable
    return true;
}

int FileUtils::replaceFileUnsynced(const std::string& path, const std::string& contents) {
    std::string temporary = path + kTemporaryMark + kTemporaryPattern;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s", path.c_str());
        return -1;
    }
    const bool good = writeAll(fd, contents) && ::fchmod(fd, 0644) == 0 &&
                      ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!good) {
        ::close(fd);
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write %s", path.c_str());
        return -1;
    }
    return fd;
}

int FileUtils::holdFile(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

void FileUtils::release(int fd) {
    if (fd >= 0) ::close(fd);
}

bool FileUtils::syncAndClose(int fd) {
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
}

bool FileUtils::syncFolder(const std::string& directory) {
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd < 0) return false;
    const bool synced = ::fsync(dirFd) == 0;
    ::close(dirFd);
    return synced;
}

std::string FileUtils::folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool FileUtils::linkAtomically(const std::string& existing, const std::string& path) {
    // mkstemp only finds a free temporary name; the name then becomes the link. A stale
    // one left by a killed process is swept like any other temporary.
    std::string temporary = path + kTemporaryMark + kTemporaryPattern;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(temporary.c_str());
    if (::link(existing.c_str(), temporary.c_str()) != 0) return false;
    const bool renamed = ::rename(temporary.c_str(), path.c_str()) == 0;
    // When `path` already names the same file, rename does nothing and leaves the temporary.
    ::unlink(temporary.c_str());
    return renamed;
}

long long FileUtils::fileSize(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

size_t FileUtils::removeStaleTemporaries(const std::string& directory) {
    DIR* folder = ::opendir(directory.c_str());
    if (!folder) return 0;
    size_t removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (!isOwnTemporaryName(name)) continue;
        const std::string path = withSlash(directory) + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(folder);
    return removed;
}

bool FileUtils::canWriteIn(const std::string& directory) {
    if (directory.empty()) return false;
    // Permission bits do not tell (root ignores them, a read-only mount does not show in
    // them): only creating a file does.
    std::string probe = withSlash(directory) + ".write-check" + kTemporaryMark + kTemporaryPattern;
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    const bool wrote = writeAll(fd, "x");
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote;
}

bool FileUtils::createDirectories(const std::string& directory) {
    if (directory.empty()) return false;
    std::string partial;
    std::stringstream parts(directory);
    std::string part;
    // "/srv//data" tries "/srv/" and then "/srv/data/"; the empty parts from leading or doubled
    // slashes are skipped.
    if (directory.front() == '/') partial = "/";
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        partial += part + "/";
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST does not say that the existing entry is a folder, so stat decides the result.
    struct stat info {};
    return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace lge
