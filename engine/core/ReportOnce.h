// ReportOnce: one log line per content problem, however often it is met.
#pragma once

#include <string>

namespace lge {

// Problems with outside content (a missing picture, a broken font or skeleton file) are worth
// one log line, not one per frame or per node that asks for the same file.
class ReportOnce {
  public:
    // Logs `message` the first time `key` is seen; returns whether it logged.
    static bool log(const std::string& key, const std::string& message);
    // Forgets what was reported (tests that check the log line).
    static void reset();
};

}  // namespace lge
