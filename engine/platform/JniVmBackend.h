// JniVmBackend: the Jni door's real backend, calling static Java methods through a JavaVM.
#pragma once

#include <jni.h>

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
// on its first request and detached when it ends.
class JniVmBackend : public JniBackend {
  public:
    // Name of the Java thread a native thread becomes when attached.
    static constexpr const char* kAttachedThreadName = "lexigrove-native";

    explicit JniVmBackend(JavaVM* vm) : vm_(vm) {}

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    bool callStaticMethod(const JniCall& call, JniValue& result) override;

    // The calling thread's JNIEnv, attaching the thread when needed; nullptr when the JavaVM
    // refuses.
    JNIEnv* env();
    JavaVM* vm() const { return vm_; }

  private:
    JavaVM* vm_;
};

}  // namespace lge
