// BrokenInit: a Java class whose static initialiser throws, as a lookup that fails late.
package com.lexigrove.jvmtest;

/** Found by FindClass, but looking up a method initialises it, which throws. */
final class BrokenInit {
    static final int VALUE = fail();

    private BrokenInit() {}

    private static int fail() {
        throw new IllegalStateException("BrokenInit cannot be initialised");
    }

    public static void doJniMessage(int id, int a, int b, int c) {}
}
