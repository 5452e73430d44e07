// FuzzTarget: a reader of outside input driven by arbitrary bytes, for libFuzzer and replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lgfuzz {

using TargetFunction = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    TargetFunction run;
};

// Adds a target to the process's list; called by LG_FUZZ_TARGET at static initialisation.
bool registerTarget(const char* name, TargetFunction run);
// Every target linked into this program, in registration order.
const std::vector<Target>& targets();

// Points the engine's data root and writable folder at two fresh folders of this process (made
// once) and empties them, then resets every game singleton: each input starts from nothing.
void freshGame();
// Writes packaged content below the data root (`relative` like "Data/en/stage_1.csv").
void writeData(const std::string& relative, const uint8_t* data, size_t size);
// Writes a file of the writable folder.
void writeSave(const std::string& name, const uint8_t* data, size_t size);
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken promise of the reader under test: prints `what` and aborts, so libFuzzer keeps the
// input as a finding and the replay fails.
[[noreturn]] void fail(const char* target, const std::string& what);

}  // namespace lgfuzz

// Defines the target `name`: its body sees `data` and `size`.
#define LG_FUZZ_TARGET(name)                                         \
    static void lgfuzz_run_##name(const uint8_t* data, size_t size); \
    [[maybe_unused]] static const bool lgfuzz_registered_##name =    \
        lgfuzz::registerTarget(#name, lgfuzz_run_##name);            \
    static void lgfuzz_run_##name(const uint8_t* data, size_t size)
