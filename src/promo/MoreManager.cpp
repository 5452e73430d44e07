// The cross-promotion catalogue's state.
#include "promo/MoreManager.h"

MoreManager* MoreManager::instance_ = nullptr;

MoreManager* MoreManager::getInstance() {
    if (!instance_) instance_ = new MoreManager();
    return instance_;
}

void MoreManager::purgeMoreManager() {
    if (instance_) {
        instance_->release();
        instance_ = nullptr;
    }
}

bool MoreManager::isMoreViewOk() {
    firstQuery = false;
    return false;
}
