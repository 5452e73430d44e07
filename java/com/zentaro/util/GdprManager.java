// GdprManager: the device facts and the page opener of the GDPR consent, as a test host.
package com.zentaro.util;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** What the GDPR consent asks of the phone. The answers are settable; opened pages are recorded. */
public final class GdprManager {
    public static volatile String country = "US";
    public static volatile String language = "en";
    public static final List<String> openedUrls = Collections.synchronizedList(new ArrayList<>());

    private GdprManager() {}

    public static String gdpr_getCountry() {
        return country;
    }

    public static String gdpr_getLanguage() {
        return language;
    }

    public static void gdpr_openUrl(String url) {
        openedUrls.add(url);
    }
}
