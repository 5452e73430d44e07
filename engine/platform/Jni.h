// Jni: the only door from game code to the Java side's static methods.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JniBackend.h"
#include "engine/platform/JniValue.h"

namespace lge {

// The only door from game code to the Java side. Requests are static-method calls named by
// class path, method name and JNI signature. Without a backend, for a missing class or
// method, or when the arguments do not fit the signature, a call does nothing and answers the
// declared return type's default (0, false, empty): the game keeps running without the
// service. Each such case is logged once.
class Jni {
  public:
    // Process-wide; nullptr removes the backend.
    static void setBackend(std::shared_ptr<JniBackend> backend);
    static std::shared_ptr<JniBackend> getBackend();

    static bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature);

    // The answer has the signature's return type (void for "…)V").
    static JniValue callStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, std::vector<JniValue> args = {});

    static void callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, std::vector<JniValue> args = {});
    static int32_t callStaticIntMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature,
                                       std::vector<JniValue> args = {});
    static bool callStaticBooleanMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        std::vector<JniValue> args = {});
    static std::string callStaticStringMethod(const std::string& classPath,
                                              const std::string& method,
                                              const std::string& signature,
                                              std::vector<JniValue> args = {});

    // Forgets which problems were already logged (tests).
    static void resetForTests();
};

}  // namespace lge
