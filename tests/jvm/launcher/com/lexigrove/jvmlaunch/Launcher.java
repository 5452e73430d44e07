// Launcher: starts the JVM test with the app's classes in a class loader of their own.
package com.lexigrove.jvmlaunch;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * On a phone the app's classes come from the app's own class loader, not the system one, and
 * a native thread that the library attaches sees only the system one. The JVM test runs the
 * same way: only this launcher is on the class path, and the app's and the test's classes are
 * loaded by a child loader, so a lookup that works only through the system loader fails here
 * as it would on the phone.
 *
 * Arguments: the app's class folder, the test's class folder, then the test's own arguments.
 */
public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) throws Throwable {
        final URL[] folders = {
            new File(args[0]).toURI().toURL(), new File(args[1]).toURI().toURL(),
        };
        final URLClassLoader app =
                new URLClassLoader(folders, ClassLoader.getPlatformClassLoader());
        final Class<?> test = Class.forName("com.lexigrove.jvmtest.JvmBoundaryTest", true, app);
        try {
            test.getMethod("main", String[].class)
                    .invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        } catch (InvocationTargetException failure) {
            throw failure.getCause();
        }
    }
}
