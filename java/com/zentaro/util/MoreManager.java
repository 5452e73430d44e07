// MoreManager: the more-games screen's native entry points.
package com.zentaro.util;

/** Starts the more-games catalogue and reports the games installed on the device. */
public final class MoreManager {
    private MoreManager() {}

    public static native void NativeMoreSet(String platformKey, String imageType, String country,
            String appId, String fifth, int screen, int noFirstShow);

    public static native int NativeInstallPackage(String packageName);
}
