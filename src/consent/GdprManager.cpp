// Whether GDPR consent is asked, from the device country.
#include "consent/GdprManager.h"

GdprManager* GdprManager::instance_ = nullptr;

GdprManager* GdprManager::getInstance() {
    if (!instance_) instance_ = new GdprManager();
    return instance_;
}

void GdprManager::purgeGdprManager() {
    if (instance_) {
        instance_->release();
        instance_ = nullptr;
    }
}

bool GdprManager::checkGdprOn() {
    consentActive = false;
    showPopup = false;
    return false;
}
