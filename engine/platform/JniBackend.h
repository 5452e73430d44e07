// JniBackend: what stands behind the Jni door (the phone's JNI or the in-process host).
#pragma once

#include <string>

#include "engine/platform/JniValue.h"

namespace lge {

// What stands behind the Jni door: the real JNI of the phone (and of the JVM tests), or the
// in-process host of the desktop program and the scenario tests. Called on the main thread.
class JniBackend {
  public:
    virtual ~JniBackend() = default;

    // Is there a static method of that name and JNI signature in that class?
    virtual bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) = 0;

    // Calls the static method. The arguments already match the signature (the Jni facade
    // checks). False when the class or method is missing; `result` is then left alone.
    virtual bool callStaticMethod(const JniCall& call, JniValue& result) = 0;
};

}  // namespace lge
