// AppActivity: the native entry points the activity calls with the phone services' answers.
package com.zentaro.tavn;

/**
 * The answers of the phone's services, handed to the native side. On the phone the activity
 * hosts the game; here only the native methods matter, with the exact names and argument types
 * the library exports.
 */
public final class AppActivity {
    private AppActivity() {}

    public static native void doneAppName(String name);

    public static native void doneAppVersion(String version);

    public static native void doneGooPlayNation(String nation);

    public static native void doneCountryCode(int code);

    public static native void doneLangageCode(int code);

    public static native void doneGooPlaySavedgameLoad(String save);

    public static native void doneInappList(String prices);

    public static native void doneGooPlayMessage(byte[] message);

    public static native void doneFirebaseCustomEvent(int kind, int value, String text);

    public static native void doneFirebaseCustomEvent2(
            String a, String b, String c, String d, String e);
}
