// Helpers of the platform tests: the shared folder, log and file helpers, and fixture paths.
#pragma once

#include <string>

#include "tests/support/SceneHarness.h"
#include "tests/support/TempDirAndLog.h"

namespace lgtest {

inline std::string platformFixture(const std::string& name) {
    return std::string(LG_FIXTURE_DIR) + "/platform/" + name;
}

}  // namespace lgtest
