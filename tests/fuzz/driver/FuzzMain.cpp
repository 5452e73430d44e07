// libFuzzer's entry: runs the target this program is named after (LG_FUZZ_TARGET_NAME).
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

lgfuzz::TargetFunction chosenTarget() {
    for (const lgfuzz::Target& target : lgfuzz::targets())
        if (std::strcmp(target.name, LG_FUZZ_TARGET_NAME) == 0) return target.run;
    lgfuzz::fail(LG_FUZZ_TARGET_NAME, "no such target is linked");
}

}  // namespace

// Millions of inputs would write millions of log lines; the findings are what matters.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lge::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const lgfuzz::TargetFunction run = chosenTarget();
    run(data, size);
    return 0;
}
