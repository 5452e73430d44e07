// The more-games entry points: the Java side's words turned into MoreManager calls.
#include "promo/MoreManagerJni.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "promo/MoreManager.h"

// Translates the Java side's words and flags into MoreManager's enum values and calls.
// NativeMoreSet checks its texts before touching the manager, so a null or unknown word leaves a
// running download chain as it was; country alone may be null and becomes an empty string. Both
// entry points use getInstance, which creates the manager on demand, so packages can be reported
// before the chain is started.
void Java_com_zentaro_util_MoreManager_NativeMoreSet(const char* platformKey, const char* imageType,
                                                     const char* country, const char* appId,
                                                     const char* fifth, int32_t screen,
                                                     int32_t noFirstShow) {
    if (!platformKey || !imageType || !appId || !fifth) {
        lge::log("more: NativeMoreSet without its texts; ignored");
        return;
    }
    int platform = 0;
    if (std::strcmp(platformKey, "AOS_PACKAGE") == 0) {
        platform = ZENT_OS_AOS;
    } else if (std::strcmp(platformKey, "iOS_APPID") == 0) {
        platform = ZENT_OS_IOS;
    } else {
        lge::log("more: unknown platform key %s; ignored", platformKey);
        return;
    }
    int type = 0;
    if (std::strcmp(imageType, "webp") == 0) {
        type = ZENT_IMGTYPE_WEBP;
    } else if (std::strcmp(imageType, "png") == 0) {
        type = ZENT_IMGTYPE_PNG;
    } else {
        lge::log("more: unknown image type %s; ignored", imageType);
        return;
    }
    MoreManager::getInstance()->connect_cdn(platform, type,
                                            screen == 0 ? ZENT_SCREEN_ROW : ZENT_SCREEN_COL, appId,
                                            country ? country : "", fifth, noFirstShow == 1);
}

// Returns 0 whether or not the package was taken. A name sent twice is stored twice, which only
// repeats the same marking.
int32_t Java_com_zentaro_util_MoreManager_NativeInstallPackage(const char* package) {
    if (!package) {
        lge::log("more: NativeInstallPackage without a package; ignored");
        return 0;
    }
    MoreManager::getInstance()->setPackagename(package);
    return 0;
}
