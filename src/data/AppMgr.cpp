// The app-wide manager: its random generator, number formats and purchases.
#include "data/AppMgr.h"

#include <algorithm>
#include <climits>

#include "data/GameClock.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"

namespace {

constexpr uint32_t kSeedMask = 0x49616E42;
constexpr int kDigitGroup = 3;

// One generator for the whole process.
uint32_t randomS1 = 0;
uint32_t randomS2 = 0;

AppMgr* sharedInstance = nullptr;

}  // namespace

AppMgr::AppMgr() {
    srand();
}

AppMgr::~AppMgr() {
    delete stageSolver_;
}

// Created on the main thread at start-up, before any loader thread runs; the loaders only
// ever find it already there.
AppMgr* AppMgr::sharedAppMgr() {
    if (sharedInstance == nullptr) {
        sharedInstance = new AppMgr();
        sharedInstance->stageSolver_ = new StageSolver();
        sharedInstance->stageSolver_->clearStageData();
    }
    return sharedInstance;
}

void AppMgr::purgeSharedAppMgr() {
    delete sharedInstance;
    sharedInstance = nullptr;
}

void AppMgr::srand(unsigned seed) {
    randomS1 = seed;
    randomS2 = seed ^ kSeedMask;
}

void AppMgr::srand() {
    srand(static_cast<unsigned>(GameClock::now()));
}

uint32_t AppMgr::rand() {
    randomS1 = (randomS1 >> 2) + (randomS1 << 2) + randomS2;
    randomS2 = randomS1 + randomS2;
    return randomS1;
}

void AppMgr::ConvertDataToString(const std::string& digits, std::string& out) {
    out.clear();
    const size_t length = digits.size();
    out.reserve(length + length / kDigitGroup);
    // Built back to front, then reversed once.
    for (size_t i = 0; i < length; ++i) {
        out += digits[length - 1 - i];
        if (i + 1 < length && (i + 1) % kDigitGroup == 0) out += ',';
    }
    std::reverse(out.begin(), out.end());
}

void AppMgr::BuyInapp(int pack) {
    lge::log("coin_renew_appmgr: %d", liveCoins);
    if (static_cast<unsigned>(pack) < kCoinPacks.size()) {
        // A save edited to an absurd balance must not overflow.
        const int64_t credited =
            static_cast<int64_t>(liveCoins) + kCoinPacks[static_cast<size_t>(pack)];
        liveCoins = static_cast<int32_t>(std::min<int64_t>(credited, INT32_MAX));
    }
    purchaseDone = true;
}
