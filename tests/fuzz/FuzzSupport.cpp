// The sandbox every fuzz target runs in: its own folders and fresh singletons per input.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/GameReset.h"

namespace lgfuzz {

namespace {

// Keeps the list of targets and the two temporary folders they work in. Targets register during
// static initialisation, whose order across source files is not fixed, so the list is a function's
// static, built on first use. A target calls freshGame before writeData or writeSave, since
// freshGame empties both folders.
std::vector<Target>& registry() {
    static std::vector<Target> list;
    return list;
}

std::string makeFolder(const char* prefix) {
    // mkdtemp overwrites the six X's in place, so afterwards this string holds the real folder
    // name.
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
    if (!::mkdtemp(pattern.data())) fail("sandbox", "cannot create a temporary folder");
    return pattern + "/";
}

struct Folders {
    std::string data = makeFolder("lgfuzz-data.");
    std::string save = makeFolder("lgfuzz-save.");
    // Runs at normal program exit; the abort in fail skips it, leaving the folders behind.
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        std::filesystem::remove_all(save, ignored);
    }
};

Folders& folders() {
    static Folders made;
    return made;
}

void emptyFolder(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    // The relative name may hold folders of its own, as "pList/sheet.plist" does, and ofstream
    // creates none.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

bool registerTarget(const char* name, TargetFunction run) {
    registry().push_back({name, run});
    // The result exists so that LG_FUZZ_TARGET can make the call while initialising a static bool.
    return true;
}

const std::vector<Target>& targets() {
    return registry();
}

void freshGame() {
    // Millions of inputs would print millions of log lines.
    lge::setLogSink([](const std::string&) {});
    lge::MainThreadQueue::getInstance().clear();
    lgtest::resetGameState();
    emptyFolder(folders().data);
    emptyFolder(folders().save);
    lge::FileUtils::getInstance().setDataRoot(folders().data);
    lge::FileUtils::getInstance().setWritablePath(folders().save);
}

void writeData(const std::string& relative, const uint8_t* data, size_t size) {
    writeBytes(folders().data + relative, data, size);
}

void writeSave(const std::string& name, const uint8_t* data, size_t size) {
    writeBytes(folders().save + name, data, size);
}

void fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace lgfuzz
