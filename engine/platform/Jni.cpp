// Calls to the Java side: signature checks, the installed backend and once-only failure logs.
#include "engine/platform/Jni.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace lge {

namespace {
struct JniState {
    std::mutex mutex;
    std::shared_ptr<JniBackend> backend;
    std::set<std::string> reported;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
JniState& state() {
    static JniState instance;
    return instance;
}

// A request that cannot be carried out is logged the first time only: the game repeats its
// requests every few frames, and one line says all there is to say.
void reportOnce(const char* problem, const JniCall& call) {
    // The problem text is part of the key, so one method can be logged once for each kind of
    // problem. Argument values are left out; otherwise changing arguments would log again.
    const std::string key =
        std::string(problem) + call.classPath + "." + call.method + call.signature;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (!state().reported.insert(key).second) return;
    }
    log("Jni: %s %s.%s %s", problem, call.classPath.c_str(), call.method.c_str(),
        call.signature.c_str());
}
}  // namespace

void Jni::setBackend(std::shared_ptr<JniBackend> backend) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().backend = std::move(backend);
}

std::shared_ptr<JniBackend> Jni::getBackend() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // The caller gets its own shared pointer, so a backend replaced during a call lives until that
    // call is done.
    return state().backend;
}

bool Jni::hasStaticMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature) {
    JniSignature parsed;
    // An unparsable signature answers false without asking the backend or logging.
    if (!JniSignature::parse(signature, parsed)) return false;
    const std::shared_ptr<JniBackend> backend = getBackend();
    return backend && backend->hasStaticMethod(classPath, method, signature);
}

JniValue Jni::callStaticMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, std::vector<JniValue> args) {
    JniCall call{classPath, method, signature, std::move(args)};
    JniSignature parsed;
    if (!JniSignature::parse(signature, parsed)) {
        reportOnce("unsupported signature for", call);
        // No return type is known here, so the answer is void and the typed calls fall back to 0,
        // false or empty.
        return JniValue();
    }
    const JniValue fallback = JniValue::defaultFor(parsed.returnType);
    // A real JNI call with arguments that do not fit the signature reads garbage or crashes,
    // so a mismatch never reaches the backend.
    if (!parsed.accepts(call.args)) {
        reportOnce("arguments do not fit", call);
        return fallback;
    }
    const std::shared_ptr<JniBackend> backend = getBackend();
    if (!backend) {
        reportOnce("no Java side for", call);
        return fallback;
    }
    // Starts as the default, so a backend that succeeds without setting an answer still gives the
    // declared type.
    JniValue result = fallback;
    if (!backend->callStaticMethod(call, result)) {
        reportOnce("missing", call);
        return fallback;
    }
    // A handler can return any type. If "(I)Z" is answered with an Int 1, the caller gets false,
    // not a converted true.
    if (result.type() != parsed.returnType) {
        reportOnce("answer of the wrong type from", call);
        return fallback;
    }
    return result;
}

void Jni::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, std::vector<JniValue> args) {
    callStaticMethod(classPath, method, signature, std::move(args));
}

int32_t Jni::callStaticIntMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature, std::vector<JniValue> args) {
    // The signature should end in I: with "()J" the answer is a Long, and asInt then gives 0.
    return callStaticMethod(classPath, method, signature, std::move(args)).asInt();
}

bool Jni::callStaticBooleanMethod(const std::string& classPath, const std::string& method,
                                  const std::string& signature, std::vector<JniValue> args) {
    return callStaticMethod(classPath, method, signature, std::move(args)).asBool();
}

std::string Jni::callStaticStringMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature, std::vector<JniValue> args) {
    return callStaticMethod(classPath, method, signature, std::move(args)).asString();
}

void Jni::resetForTests() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // The backend stays installed; only the logging memory is cleared.
    state().reported.clear();
}

}  // namespace lge
