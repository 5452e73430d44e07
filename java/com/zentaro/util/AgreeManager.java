// AgreeManager: the device facts and the page opener of the terms agreement, as a test host.
package com.zentaro.util;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * What the agreement asks of the phone. The answers are settable, the language question can be
 * made to throw, and opened pages are recorded.
 */
public final class AgreeManager {
    public static volatile String language = "en";
    public static volatile String packageName = "com.zentaro.tavn";
    public static final List<String> openedUrls = Collections.synchronizedList(new ArrayList<>());
    /** Thrown (once) from the next language question instead of answering. */
    public static volatile RuntimeException throwNext;

    private AgreeManager() {}

    public static String agm_getLanguage() {
        final RuntimeException failure = throwNext;
        if (failure != null) {
            throwNext = null;
            throw failure;
        }
        return language;
    }

    public static String agm_getPackage() {
        return packageName;
    }

    public static void agm_openUrl(String url) {
        openedUrls.add(url);
    }
}
