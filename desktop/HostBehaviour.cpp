// The --host switches.
#include "HostBehaviour.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {
// Applies one --host value to the behaviour's fields. Each plain name turns one flag on and leaves
// the rest alone, so several calls combine, and no value turns a flag off again. A refused value
// sets error and changes no field.
constexpr int64_t kMaxReward = 1000000;
constexpr const char* kRewardPrefix = "reward=";
}  // namespace

bool HostBehaviour::apply(const std::string& value, std::string& error) {
    if (value == "silent") {
        silent = true;
    } else if (value == "ad-closed-early") {
        adClosedEarly = true;
    } else if (value == "reward-refused") {
        rewardRefused = true;
    } else if (value == "purchase-cancelled") {
        purchaseCancelled = true;
    } else if (value == "sign-in-fails") {
        signInFails = true;
    } else if (value.rfind(kRewardPrefix, 0) == 0) {
        const std::string digits = value.substr(std::char_traits<char>::length(kRewardPrefix));
        // Seven digits are enough for 1000000 and keep strtoll far from overflow.
        const bool numeric = !digits.empty() && digits.size() <= 7 &&
                             std::all_of(digits.begin(), digits.end(),
                                         [](unsigned char c) { return std::isdigit(c); });
        // Text that is not a number becomes 0, so the range test below refuses "reward=abc" and
        // "reward=0" with the same message.
        const int64_t amount = numeric ? std::strtoll(digits.c_str(), nullptr, 10) : 0;
        if (amount < 1 || amount > kMaxReward) {
            error = "--host reward=N needs N in 1..1000000, got '" + digits + "'";
            return false;
        }
        rewardAmount = static_cast<int32_t>(amount);
    } else {
        error = "unknown --host behaviour '" + value +
                "' (silent ad-closed-early reward-refused purchase-cancelled sign-in-fails "
                "reward=N)";
        return false;
    }
    return true;
}
