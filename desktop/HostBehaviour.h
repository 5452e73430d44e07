// How the desktop's stand-in for the phone's Java side behaves (the --host switches).
#pragma once

#include <cstdint>
#include <string>

struct HostBehaviour {
    // No request gets an answer and nothing is reported unasked, as with a Java side that is
    // missing its services; the device language is still reported at launch.
    bool silent = false;
    // Rewarded advertisements are closed before their end: 'x' without 'y'.
    bool adClosedEarly = false;
    // Reward requests are refused: 'w' with 0.
    bool rewardRefused = false;
    // Purchases are cancelled in the store: no 'z'.
    bool purchaseCancelled = false;
    // Sign-in fails: 'p' with 0.
    bool signInFails = false;
    // Coins granted by a reward request.
    int32_t rewardAmount = 100;

    // Applies one --host value ("silent", "ad-closed-early", "reward-refused",
    // "purchase-cancelled", "sign-in-fails", "reward=N" with N in 1..1000000). False with
    // `error` set for anything else.
    bool apply(const std::string& value, std::string& error);
};
