// NetworkJNI: where the native side's requests arrive, as a host that records them.
package com.zentaro.tavn;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The one Java door of the native side's requests, in its three forms. This build of it is a
 * host for the JVM tests: it records every request, in order, with the thread it came on, and
 * can be told to throw from the next one.
 */
public final class NetworkJNI {
    /** One request as it arrived: its form, id and arguments. */
    public static final class Request {
        public final String form; // "numbers", "text" or "block"
        public final int id;
        public final int a, b, c;
        public final String text;
        public final byte[] bytes;
        public final String thread;

        Request(String form, int id, int a, int b, int c, String text, byte[] bytes) {
            this.form = form;
            this.id = id;
            this.a = a;
            this.b = b;
            this.c = c;
            this.text = text;
            this.bytes = bytes;
            this.thread = Thread.currentThread().getName();
        }
    }

    public static final List<Request> received = Collections.synchronizedList(new ArrayList<>());
    /** Thrown (once) from the next request instead of recording it. */
    public static volatile RuntimeException throwNext;

    private NetworkJNI() {}

    private static void arrive(Request request) {
        final RuntimeException failure = throwNext;
        if (failure != null) {
            throwNext = null;
            throw failure;
        }
        received.add(request);
    }

    public static void doJniMessage(int id, int a, int b, int c) {
        arrive(new Request("numbers", id, a, b, c, null, null));
    }

    public static void doJniMessage(int id, String text) {
        arrive(new Request("text", id, 0, 0, 0, text, null));
    }

    public static void doJniMessage(int id, byte[] bytes) {
        arrive(new Request("block", id, 0, 0, 0, null, bytes));
    }
}
