// The native entry points the Java side's more-games manager calls.
#pragma once

#include <cstdint>

// Called on the main thread. A Java String arrives as a UTF-8 text, nullptr standing for a
// null String; a Java int as int32_t. The JNI layer converts and releases the Java objects.

// Starts the catalogue download. `platformKey` is "AOS_PACKAGE" or "iOS_APPID", `imageType`
// "webp" or "png"; a `screen` other than 0 selects the column layout and `noFirstShow` counts
// only when it is 1. A null or unknown platform key or image type, or a null app id or fifth
// text, does nothing; a null country is an empty one.
void Java_com_zentaro_util_MoreManager_NativeMoreSet(const char* platformKey, const char* imageType,
                                                     const char* country, const char* appId,
                                                     const char* fifth, int32_t screen,
                                                     int32_t noFirstShow);
// A package installed on the device (a null one is ignored); returns 0.
int32_t Java_com_zentaro_util_MoreManager_NativeInstallPackage(const char* package);
