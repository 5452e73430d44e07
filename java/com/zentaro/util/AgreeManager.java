// AgreeManager: the device facts and the page opener of the terms agreement, as a test host.
package com.zentaro.util;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** What the agreement asks of the phone. The answers are settable; opened pages are recorded. */
public final class AgreeManager {
    public static volatile String language = "en";
    public static volatile String packageName = "com.zentaro.tavn";
    public static final List<String> openedUrls = Collections.synchronizedList(new ArrayList<>());

    private AgreeManager() {}

    public static String agm_getLanguage() {
        return language;
    }

    public static String agm_getPackage() {
        return packageName;
    }

    public static void agm_openUrl(String url) {
        openedUrls.add(url);
    }
}
