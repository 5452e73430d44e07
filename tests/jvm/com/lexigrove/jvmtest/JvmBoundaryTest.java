// JvmBoundaryTest: the game's JNI boundary exercised from a real JVM, every case in one run.
package com.lexigrove.jvmtest;

import com.zentaro.tavn.AppActivity;
import com.zentaro.tavn.NetworkJNI;
import com.zentaro.tavn.NetworkJNI.Request;
import com.zentaro.util.AgreeManager;
import com.zentaro.util.GdprManager;
import com.zentaro.util.MoreManager;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * Loads liblexigrove.so as the phone does and checks, through the real boundary, that requests
 * arrive with their ids and arguments, that every native entry point binds and has its effect,
 * that missing Java classes and methods are silent and leave no exception pending, and that
 * many requests leave no local references behind (the run uses -Xcheck:jni, and the test fails
 * on its warnings). Prints "N passed, N failed" and exits non-zero on a failure.
 *
 * With the argument "leak-control" it instead leaks local references on purpose, so the test
 * set-up can prove that the checker would have reported a leak.
 */
public final class JvmBoundaryTest {
    private interface Body {
        void run() throws Exception;
    }

    private static final class Failure extends RuntimeException {
        private static final long serialVersionUID = 1L;

        Failure(String message) {
            super(message);
        }
    }

    private static final String MAIN_THREAD = Thread.currentThread().getName();

    public static void main(String[] args) throws Exception {
        System.loadLibrary("lexigrove");
        System.loadLibrary("lexigrove_probe");
        Probe.reset(Files.createTempDirectory("lexigrove-jvm-").toString());
        if (args.length > 0 && args[0].equals("leak-control")) {
            Probe.leakLocalRefs(100);
            System.out.println("leak control: 100 local references left behind");
            return;
        }
        final int[] counts = new int[2];
        run(counts, "numbers form: id and three integers", JvmBoundaryTest::numbersForm);
        run(counts, "text form: every character crosses, an empty text stays home",
                JvmBoundaryTest::textForm);
        run(counts, "block form: exactly 32 bytes", JvmBoundaryTest::blockForm);
        run(counts, "text entry points: app name, version, nation, prices, cloud save",
                JvmBoundaryTest::textEntryPoints);
        run(counts, "int entry points: country and language", JvmBoundaryTest::intEntryPoints);
        run(counts, "message channel: purchase, reward coins, null and empty messages",
                JvmBoundaryTest::coinMessages);
        run(counts, "message channel: cloud sync before and after 'F'",
                JvmBoundaryTest::cloudSync);
        run(counts, "message channel: 'A' pauses and resumes the frames",
                JvmBoundaryTest::fullScreenAdPause);
        run(counts, "analytics entry points answer with documents",
                JvmBoundaryTest::analyticsEntryPoints);
        run(counts, "more-games entry points", JvmBoundaryTest::moreGamesEntryPoints);
        run(counts, "consent helpers: answers and opened pages", JvmBoundaryTest::consentHelpers);
        run(counts, "missing classes and methods are silent no-ops",
                JvmBoundaryTest::missingJavaSide);
        run(counts, "an exception thrown by the Java side is cleared and logged",
                JvmBoundaryTest::javaThrows);
        run(counts, "a native thread is attached for its request and detached after",
                JvmBoundaryTest::nativeThread);
        run(counts, "ten thousand requests of each form in one native call",
                JvmBoundaryTest::manyRequests);
        // Last, as it leaves a running game behind.
        run(counts, "the game launches and plays into its first stage",
                JvmBoundaryTest::launchToFirstStage);
        System.out.println(counts[0] + " passed, " + counts[1] + " failed");
        System.exit(counts[1] == 0 ? 0 : 1);
    }

    private static void run(int[] counts, String name, Body body) {
        NetworkJNI.received.clear();
        Probe.takeLog();
        try {
            body.run();
            counts[0]++;
            System.out.println("ok   " + name);
        } catch (Throwable failure) {
            counts[1]++;
            System.out.println("FAIL " + name + ": " + failure);
            if (!(failure instanceof Failure)) failure.printStackTrace(System.out);
        }
    }

    // ---- checks ----------------------------------------------------------------------------

    private static void check(boolean condition, String what) {
        if (!condition) throw new Failure(what);
    }

    private static void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new Failure(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static String value(String key) {
        return new String(Probe.value(key), StandardCharsets.UTF_8);
    }

    private static String log() {
        return new String(Probe.takeLog(), StandardCharsets.UTF_8);
    }

    private static List<Request> requests() {
        synchronized (NetworkJNI.received) {
            return new ArrayList<>(NetworkJNI.received);
        }
    }

    private static Request onlyRequest() {
        final List<Request> all = requests();
        equal(1, all.size(), "requests that arrived");
        NetworkJNI.received.clear();
        return all.get(0);
    }

    private static byte[] message(char code, int... payload) {
        final byte[] bytes = new byte[1 + payload.length];
        bytes[0] = (byte) code;
        for (int i = 0; i < payload.length; i++) bytes[i + 1] = (byte) payload[i];
        return bytes;
    }

    // ---- requests --------------------------------------------------------------------------

    private static void numbersForm() {
        Probe.sendNumbers(77, 3, 1234, -5);
        final Request request = onlyRequest();
        equal("numbers", request.form, "form");
        equal(77, request.id, "id");
        equal(Arrays.asList(3, 1234, -5), Arrays.asList(request.a, request.b, request.c),
                "arguments");
        equal(MAIN_THREAD, request.thread, "thread");
    }

    private static void textForm() {
        final String[] texts = {
            "com.zentaro.tavn",
            "W\u00f6rter \ub2e8\uc5b4 \u3053\u3068\u3070",
            "tree \ud83c\udf33, smile \ud83d\ude42, rare \ud840\udc00",
            "{\"eventName\":\"StageEnter\",\"StageNo\":\"7\"} \\ end",
        };
        for (String text : texts) {
            Probe.sendText(102, utf8(text));
            final Request request = onlyRequest();
            equal("text", request.form, "form of " + text);
            equal(102, request.id, "id of " + text);
            equal(text, request.text, "text");
        }
        Probe.sendText(44, new byte[0]);
        equal(0, requests().size(), "requests for an empty text");
        check(log().contains("morejni_JNIMgr::JniMessage(String) = 44 "),
                "the empty text is still logged");
    }

    private static void blockForm() {
        final byte[] full = new byte[32];
        for (int i = 0; i < full.length; i++) full[i] = (byte) (i * 9 - 100);
        final byte[] shortBlock = {1, 2, 3};
        final byte[] padded = new byte[32];
        System.arraycopy(shortBlock, 0, padded, 0, shortBlock.length);
        final byte[] longBlock = new byte[40];
        Arrays.fill(longBlock, (byte) 0x5a);
        final byte[][][] cases = {
            {full, full}, {shortBlock, padded}, {longBlock, Arrays.copyOf(longBlock, 32)},
        };
        for (byte[][] c : cases) {
            Probe.sendBlock(120, c[0]);
            final Request request = onlyRequest();
            equal("block", request.form, "form");
            equal(120, request.id, "id");
            equal(Arrays.toString(c[1]), Arrays.toString(request.bytes),
                    "block sent for " + c[0].length + " bytes");
        }
    }

    // ---- entry points ----------------------------------------------------------------------

    private static void textEntryPoints() {
        final String name = "LexiGrove \ub2e8\uc5b4 \ud83c\udf33";
        AppActivity.doneAppName(name);
        equal(name, value("appName"), "app name");
        AppActivity.doneAppVersion("1.4.2 (\u00e9t\u00e9)");
        equal("1.4.2 (\u00e9t\u00e9)", value("appVersion"), "app version");
        AppActivity.doneAppName(null);
        equal("", value("appName"), "a null app name");

        AppActivity.doneGooPlayNation("KR");
        AppActivity.doneGooPlayNation(null);

        final String before = value("prices");
        AppActivity.doneInappList("\u20a91,200|\u20a95,900|");
        final String prices = value("prices");
        check(prices.endsWith("\u20a91,200\n\u20a95,900"), "prices appended: " + prices);
        equal(before.isEmpty() ? 2 : before.split("\n").length + 2, prices.split("\n").length,
                "price entries");
        AppActivity.doneInappList(null);
        equal(prices, value("prices"), "prices after a null list");

        final String cloud = "{\"coin\":1,\"note\":\"\ud83c\udf33\"}";
        AppActivity.doneGooPlaySavedgameLoad(cloud);
        equal(cloud, value("cloudText"), "cloud save text");
        AppActivity.doneGooPlaySavedgameLoad(null);
        equal(cloud, value("cloudText"), "cloud save text after a null save");
    }

    private static void intEntryPoints() {
        final int[][] cases = {{82, 4}, {-1, 9}, {Integer.MAX_VALUE, 0}};
        for (int[] c : cases) {
            AppActivity.doneCountryCode(c[0]);
            equal(String.valueOf(c[0]), value("countryCode"), "country code");
            AppActivity.doneLangageCode(c[1]);
            equal(c[1] + "," + c[1] + "," + c[1], value("languages"), "the three languages");
        }
    }

    private static void coinMessages() {
        final int start = Integer.parseInt(value("coins"));
        AppActivity.doneGooPlayMessage(message('z', 0));
        equal(start + 300, Integer.parseInt(value("coins")), "coins after buying pack 0");
        AppActivity.doneGooPlayMessage(message('w', 0x00, 0x00, 0x01, 0x2c));
        equal(start + 600, Integer.parseInt(value("coins")), "coins after a reward of 300");
        AppActivity.doneGooPlayMessage(message('w', 0xff, 0xff, 0xff, 0xff));
        equal(start + 600, Integer.parseInt(value("coins")), "coins after a reward of -1");
        AppActivity.doneGooPlayMessage(null);
        check(log().contains("doneGooPlayMessage without a message"), "a null message is logged");
        AppActivity.doneGooPlayMessage(new byte[0]);
        AppActivity.doneGooPlayMessage(message('w', 0x01));
        equal(start + 600, Integer.parseInt(value("coins")), "coins after short messages");
    }

    private static void cloudSync() {
        final String cloud = "{\"savecount\":0}";
        AppActivity.doneGooPlaySavedgameLoad(cloud);
        equal("false", value("firebaseRead"), "firebaseread before 'F'");
        AppActivity.doneGooPlayMessage(message('E'));
        Request request = onlyRequest();
        equal("numbers 43", request.form + " " + request.id, "'E' before 'F'");
        AppActivity.doneGooPlayMessage(message('F'));
        equal("true", value("firebaseRead"), "firebaseread after 'F'");
        equal(0, requests().size(), "requests sent by 'F'");
        AppActivity.doneGooPlayMessage(message('E'));
        request = onlyRequest();
        equal("text 42", request.form + " " + request.id, "'E' after 'F'");
        // The upload is the user save as last read or written, the cloud copy without one.
        final String local = value("localSaveText");
        equal(local.isEmpty() ? cloud : local, request.text, "the save text uploaded");
        check(!request.text.isEmpty(), "an empty save is never uploaded");
    }

    private static void fullScreenAdPause() {
        AppActivity.doneGooPlayMessage(message('A', 0));
        Probe.frames(3);
        check(Probe.directorPaused(), "paused after 'A' 0");
        AppActivity.doneGooPlayMessage(message('A', 1));
        Probe.frames(3);
        check(!Probe.directorPaused(), "running after 'A' 1");
    }

    private static void analyticsEntryPoints() {
        final Object[][] cases = {
            {1, "{\"eventName\":\"custom_ad_click\"}"},
            {0, "{\"eventName\":\"custom_ad_impression\"}"},
            {7, null},
        };
        for (Object[] c : cases) {
            AppActivity.doneFirebaseCustomEvent((Integer) c[0], 5, "\ud83c\udf33");
            final List<Request> sent = requests();
            NetworkJNI.received.clear();
            if (c[1] == null) {
                equal(0, sent.size(), "requests for kind " + c[0]);
            } else {
                equal(1, sent.size(), "requests for kind " + c[0]);
                equal("text 44 " + c[1], sent.get(0).form + " " + sent.get(0).id + " "
                        + sent.get(0).text, "document for kind " + c[0]);
            }
        }
        AppActivity.doneFirebaseCustomEvent2("a", "\u00e9", null, "d", "\ud83c\udf33");
        final Request request = onlyRequest();
        equal("{\"eventName\":\"paid_ad_impression\"}", request.text, "paid impression");
    }

    private static void moreGamesEntryPoints() {
        equal(0, MoreManager.NativeInstallPackage("com.zentaro.other"), "install answer");
        equal(0, MoreManager.NativeInstallPackage(null), "install answer for null");
        check(value("installed").endsWith("com.zentaro.other"),
                "installed packages: " + value("installed"));
        MoreManager.NativeMoreSet("AOS_PACKAGE", "webp", "KR", "com.zentaro.tavn", "", 0, 0);
        equal("com.zentaro.tavn", value("moreAppId"), "app id after NativeMoreSet");
        equal("KR", value("moreCountry"), "country after NativeMoreSet");
        MoreManager.NativeMoreSet("AOS_PACKAGE", "gif", "DE", "com.zentaro.other", "", 1, 1);
        equal("com.zentaro.tavn", value("moreAppId"), "app id after an unknown image type");
        MoreManager.NativeMoreSet("iOS_APPID", "png", null, "12345", "", 1, 1);
        equal("12345", value("moreAppId"), "app id with a null country");
        equal("", value("moreCountry"), "a null country");
    }

    private static void consentHelpers() {
        final String[][] answers = {{"ko", "DE"}, {"\ud55c\uad6d\uc5b4 \ud83c\udf33", "null"}};
        for (String[] a : answers) {
            AgreeManager.language = a[0];
            GdprManager.language = a[0];
            GdprManager.country = a[1];
            equal(a[0], value("agm_getDeviceLanguage"), "agreement language");
            equal(a[0], value("gdpr_getDeviceLanguage"), "GDPR language");
            equal(a[1], value("gdpr_getDeviceCountry"), "GDPR country");
        }
        AgreeManager.language = null;
        equal("", value("agm_getDeviceLanguage"), "a null answer");
        AgreeManager.language = "en";
        AgreeManager.packageName = "com.zentaro.tavn";
        equal("com.zentaro.tavn", value("agm_getPackageName"), "package name");

        final String page = "terms?game=com.zentaro.tavn&lang=ko&os=aos&t=\ud83c\udf33";
        Probe.openUrl("agm", utf8(page));
        equal(page, AgreeManager.openedUrls.get(AgreeManager.openedUrls.size() - 1), "agm page");
        Probe.openUrl("gdpr", utf8("/GdprServer/aosdesc.html"));
        equal("/GdprServer/aosdesc.html",
                GdprManager.openedUrls.get(GdprManager.openedUrls.size() - 1), "gdpr page");
    }

    private static void missingJavaSide() {
        final String[][] cases = {
            {"com/zentaro/nope/Gone", "doJniMessage", "(IIII)V"},
            {"com/zentaro/tavn/NetworkJNI", "noSuchMethod", "(IIII)V"},
            {"com/zentaro/tavn/NetworkJNI", "doJniMessage", "(JJ)V"},
            {"com/zentaro/util/AgreeManager", "agm_getLanguage", "()I"},
            {"com/zentaro/util/GdprManager", "gdpr_getCountry", "()Ljava/lang/String;extra"},
            // Its static initialiser throws on the first lookup; later lookups fail too.
            {"com/lexigrove/jvmtest/BrokenInit", "doJniMessage", "(IIII)V"},
            {"com/lexigrove/jvmtest/BrokenInit", "doJniMessage", "(IIII)V"},
        };
        for (String[] c : cases) {
            final String what = c[0] + "." + c[1] + " " + c[2];
            check(!Probe.callMissing(c[0], c[1], c[2]), "exception left pending by " + what);
            equal(0, requests().size(), "requests that arrived for " + what);
        }
        Probe.sendNumbers(81, 0, 0, 0);
        equal(81, onlyRequest().id, "a request after the missing ones");
    }

    private static void javaThrows() {
        NetworkJNI.throwNext = new IllegalStateException("the store is down");
        Probe.sendNumbers(51, 2, 0, 0);
        equal(0, requests().size(), "requests recorded by a throwing host");
        check(log().contains("NetworkJNI.doJniMessage (IIII)V threw an exception"),
                "the exception is logged");
        Probe.sendNumbers(51, 3, 0, 0);
        equal(3, onlyRequest().a, "the next request");

        // A question whose answer is an object takes another path through the backend.
        AgreeManager.language = "ko";
        AgreeManager.throwNext = new IllegalStateException("no locale");
        equal("", value("agm_getDeviceLanguage"), "the answer of a throwing question");
        check(log().contains("AgreeManager.agm_getLanguage ()Ljava/lang/String; threw"),
                "the question's exception is logged");
        equal("ko", value("agm_getDeviceLanguage"), "the next answer");
    }

    private static void nativeThread() {
        Probe.sendFromThread(85);
        final Request request = onlyRequest();
        equal(85, request.id, "id from the native thread");
        equal("lexigrove-native", request.thread, "thread the request came on");
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            check(!thread.getName().equals("lexigrove-native"),
                    "the native thread is still attached after it ended");
        }
    }

    private static void launchToFirstStage() throws InterruptedException {
        final String assets = System.getProperty("lexigrove.assets");
        check(assets != null, "the lexigrove.assets property names the game's content");
        AgreeManager.language = "en";
        GdprManager.country = "US";
        GdprManager.language = "en";
        AppActivity.doneLangageCode(1);
        Probe.launch(assets);
        // A first launch goes from the splash and the title's loading straight into stage 1,
        // which reports itself to the analytics. The word list loads on a thread in real time,
        // so the frames are paced (the limit is for a machine that is busy with other work).
        final String stageEnter = "{\"eventName\":\"StageEnter\",\"StageNo\":\"1\"}";
        final long deadline = System.nanoTime() + 60_000_000_000L;
        boolean entered = false;
        while (!entered && System.nanoTime() < deadline) {
            Probe.frames(6);
            Thread.sleep(10);
            for (Request request : requests()) {
                entered |= request.id == 44 && stageEnter.equals(request.text);
            }
        }
        final StringBuilder sent = new StringBuilder();
        for (Request request : requests()) {
            sent.append(request.id).append(' ').append(request.text).append('\n');
        }
        check(entered, "no StageEnter for stage 1 within a minute (in " + value("scene")
                + " after " + value("frames") + " frames); sent:\n" + sent + "log:\n" + log());
        for (Request request : requests()) equal(MAIN_THREAD, request.thread, "request thread");
    }

    private static void manyRequests() {
        final int count = 10000;
        Probe.sendMany(count);
        final int[] perId = new int[3];
        for (Request request : requests()) {
            if (request.id >= 200 && request.id <= 202) perId[request.id - 200]++;
        }
        equal(Arrays.toString(new int[] {count, count, count}), Arrays.toString(perId),
                "requests per form");
    }
}
