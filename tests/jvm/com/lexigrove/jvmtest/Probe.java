// Probe: the test-support natives that let the JVM test look inside the game and drive it.
package com.lexigrove.jvmtest;

/**
 * Test-support natives of liblexigrove_probe.so. They reach the game through its own C++
 * functions, so what the test sees crossing the boundary went through the library's real
 * entry points and backend. Texts handed in or out here are UTF-8 bytes: the probe must not
 * share the library's string conversion, or a fault in it would hide itself.
 */
final class Probe {
    private Probe() {}

    /** A fresh writable folder for the saves, and the log captured from here on. */
    static native void reset(String writablePath);

    /** Launches the game as the engine does on the phone, reading its content from `dataRoot`. */
    static native void launch(String dataRoot);

    /** Runs frames of the engine's main loop, 1/60 s each. */
    static native void frames(int count);

    static native boolean directorPaused();

    static native void sendNumbers(int id, int a, int b, int c);

    static native void sendText(int id, byte[] utf8);

    static native void sendBlock(int id, byte[] bytes);

    /** `count` requests of each form and `count` string questions, all in one native call. */
    static native void sendMany(int count);

    /** A numbers request from a new native thread, which ends before this returns. */
    static native void sendFromThread(int id);

    /** A game value by name, as UTF-8 (see the probe's table). */
    static native byte[] value(String key);

    /** Opens a page through the agreement ("agm") or the GDPR ("gdpr") helper. */
    static native void openUrl(String helper, byte[] utf8Url);

    /**
     * Calls a static method that may not exist, with default arguments for its signature, and
     * answers whether a Java exception is left pending.
     */
    static native boolean callMissing(String classPath, String method, String signature);

    /** The log lines since the last call, joined by '\n', as UTF-8. */
    static native byte[] takeLog();

    /** Makes `count` local references and leaves them (the leak control run). */
    static native void leakLocalRefs(int count);
}
