// InProcessHost: the Java side played inside our own process, for the desktop and the tests.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/JniBackend.h"

namespace lge {

// The Java side played inside our own process, for the desktop program and the scenario
// tests. It records every request that reaches it, in order, and lets the program answer
// requests like the phone would through handlers registered per (class, method); a handler
// that answers later posts its work to the MainThreadQueue.
//
// Which methods exist: a method that has been made missing never exists; otherwise one with a
// handler or a declaration exists, and, while the host is permissive (the default), so does
// every other method, answering its return type's default. Requests to methods that do not
// exist are not recorded, just as they never reach the phone's Java side.
//
// Each recorded request can also be written to a file as one JSON object per line, flushed at
// once: {"class":"…","method":"…","sig":"…","args":[…]}, the keys in that order; arguments
// are numbers, strings and booleans, byte arrays are arrays of numbers 0..255.
class InProcessHost : public JniBackend {
  public:
    // Returns the answer; its type should be the signature's return type.
    using Handler = std::function<JniValue(const JniCall& call)>;

    InProcessHost() = default;
    ~InProcessHost() override;
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    bool callStaticMethod(const JniCall& call, JniValue& result) override;

    // Handlers and declarations cover every signature of the method.
    void setHandler(const std::string& classPath, const std::string& method, Handler handler);
    void removeHandler(const std::string& classPath, const std::string& method);
    void declareMethod(const std::string& classPath, const std::string& method);
    // An empty signature makes every signature of the method missing.
    void setMethodMissing(const std::string& classPath, const std::string& method,
                          const std::string& signature = {}, bool missing = true);
    void setPermissive(bool permissive);
    bool isPermissive() const;

    std::vector<JniCall> calls() const;
    std::vector<JniCall> callsTo(const std::string& classPath, const std::string& method) const;
    size_t callCount() const;
    void clearCalls();

    // Starts writing JSON lines to `path` (replacing the file); an empty path stops. False
    // with a log line when the file cannot be opened.
    bool setCallLogPath(const std::string& path);

    // The JSON line of one call, without the newline. Always valid JSON: bytes that are not
    // UTF-8 become U+FFFD, numbers that JSON cannot hold (NaN, infinities) become null.
    static std::string toJsonLine(const JniCall& call);

  private:
    using MethodKey = std::pair<std::string, std::string>;
    using SignatureKey = std::tuple<std::string, std::string, std::string>;

    bool existsLocked(const std::string& classPath, const std::string& method,
                      const std::string& signature) const;

    mutable std::mutex mutex_;
    bool permissive_ = true;
    std::map<MethodKey, Handler> handlers_;
    std::set<MethodKey> declared_;
    std::set<SignatureKey> missing_;  // an empty signature stands for all
    std::vector<JniCall> calls_;
    std::FILE* callLog_ = nullptr;
};

}  // namespace lge
