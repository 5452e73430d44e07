// JniVmBackend: the Jni door's real backend, calling static Java methods through a JavaVM.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/platform/JniBackend.h"

namespace lge {

// Calls static Java methods through the JavaVM that loaded the library. The class and the
// method are looked up at every call (a missing one is the Java side's choice and may change
// with an update of the app); a failed lookup clears the pending exception and the call does
// nothing. Every local reference made for a call is deleted before it returns, so a native
// method may make any number of requests. An exception thrown by the Java method is cleared
// and logged; the call then answers its return type's default.
//
// A thread the JavaVM does not know is attached (as a daemon, so it never holds the JVM up)
// on its first request and detached when it ends. Classes are found through the class loader
// of the app's own classes, kept when the library is loaded: JNI's FindClass on a thread we
// attached asks the system class loader, which on a phone knows none of the app's classes.
class JniVmBackend : public JniBackend {
  public:
    // Name of the Java thread a native thread becomes when attached.
    static constexpr const char* kAttachedThreadName = "lexigrove-native";

    // Called from JNI_OnLoad, where FindClass still sees the app's classes: keeps the class
    // loader of `anchorClass` (a class path such as "com/zentaro/tavn/NetworkJNI"), or the
    // thread's context class loader when that class is missing.
    static std::shared_ptr<JniVmBackend> create(JavaVM* vm, JNIEnv* env, const char* anchorClass);
    JniVmBackend(const JniVmBackend&) = delete;
    JniVmBackend& operator=(const JniVmBackend&) = delete;

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    bool callStaticMethod(const JniCall& call, JniValue& result) override;

    // The calling thread's JNIEnv, attaching the thread when needed; nullptr when the JavaVM
    // refuses.
    JNIEnv* env();
    JavaVM* vm() const { return vm_; }

  private:
    JniVmBackend(JavaVM* vm, jobject classLoader, jmethodID loadClass)
        : vm_(vm), classLoader_(classLoader), loadClass_(loadClass) {}

    // A local reference to the class, or nullptr with nothing pending.
    jclass findClass(JNIEnv* env, const std::string& classPath);
    jclass lookUp(JNIEnv* env, const std::string& classPath, const std::string& method,
                  const std::string& signature, jmethodID& id);

    JavaVM* vm_;
    // A global reference, never deleted: the loader lives as long as the app, and at the exit
    // of the process the VM may no longer take JNI calls. nullptr: FindClass.
    jobject classLoader_;
    jmethodID loadClass_;  // ClassLoader.loadClass(String)
};

}  // namespace lge
