// The desktop's Java side: its set-up, the request log and the device report at launch.
#include "DesktopHost.h"

#include "DesktopOptions.h"
#include "bridge/JNIMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"

namespace {
constexpr const char* kGdprClass = "com/zentaro/util/GdprManager";
}

DesktopHost::DesktopHost(const DesktopOptions& options)
    : host_(std::make_shared<lge::InProcessHost>()),
      language_(options.language),
      country_(options.country) {
    // Every request of the game reaches a Java method on the phone; here each one is at
    // least recorded, and those with an answer get it.
    host_->setPermissive(true);
    if (!options.hostLog.empty() && !host_->setCallLogPath(options.hostLog))
        lge::log("host: cannot write the request log %s", options.hostLog.c_str());
    const std::string country = country_;
    const std::string language = language_;
    host_->setHandler(kGdprClass, "gdpr_getCountry",
                      [country](const lge::JniCall&) { return lge::JniValue::ofString(country); });
    host_->setHandler(kGdprClass, "gdpr_getLanguage", [language](const lge::JniCall&) {
        return lge::JniValue::ofString(language);
    });
    lge::Jni::setBackend(host_);
}

DesktopHost::~DesktopHost() {
    lge::Jni::setBackend(nullptr);
}

void DesktopHost::reportDeviceAtLaunch() {
    JNIMgr::ReceiveLanguageCode(languageIdForCode(language_));
}
