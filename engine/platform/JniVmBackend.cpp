// Static Java method calls through a real JavaVM: lookups, arguments, answers and cleanup.
#include "engine/platform/JniVmBackend.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JniText.h"

namespace lge {

namespace {

// Detaches, when the thread ends, a thread that we attached (and only such a thread: a Java
// thread calling into us belongs to the JVM).
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// Deletes one local reference when the call is done, whatever path it leaves by.
class LocalRef {
  public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) {
        other.ref_ = nullptr;
    }
    jobject get() const { return ref_; }

  private:
    JNIEnv* env_;
    jobject ref_;
};

// Clears a pending exception; true when there was one. A failed lookup leaves one pending
// (NoClassDefFoundError, NoSuchMethodError, an error of a static initialiser), and any further
// JNI call with an exception pending is undefined.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf16FromUtf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string readJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return {};
    return utf8FromUtf16(units);
}

}  // namespace

std::shared_ptr<JniVmBackend> JniVmBackend::create(JavaVM* vm, JNIEnv* env,
                                                   const char* anchorClass) {
    jobject loader = nullptr;
    if (const jclass anchor = env->FindClass(anchorClass)) {
        const LocalRef anchorRef(env, anchor);
        const LocalRef classClass(env, env->GetObjectClass(anchor));
        const jmethodID getClassLoader = env->GetMethodID(
            static_cast<jclass>(classClass.get()), "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (getClassLoader) loader = env->CallObjectMethod(anchor, getClassLoader);
    }
    clearException(env);
    if (!loader) {
        const LocalRef threadClass(env, env->FindClass("java/lang/Thread"));
        const auto thread = static_cast<jclass>(threadClass.get());
        const jmethodID current =
            thread ? env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;")
                   : nullptr;
        const jmethodID contextLoader =
            thread ? env->GetMethodID(thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;")
                   : nullptr;
        if (current && contextLoader) {
            const LocalRef self(env, env->CallStaticObjectMethod(thread, current));
            if (!clearException(env) && self.get())
                loader = env->CallObjectMethod(self.get(), contextLoader);
        }
        clearException(env);
    }
    jobject globalLoader = nullptr;
    jmethodID loadClass = nullptr;
    if (loader) {
        const LocalRef loaderRef(env, loader);
        const LocalRef loaderClass(env, env->FindClass("java/lang/ClassLoader"));
        if (loaderClass.get())
            loadClass = env->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                         "(Ljava/lang/String;)Ljava/lang/Class;");
        clearException(env);
        if (loadClass) globalLoader = env->NewGlobalRef(loader);
    }
    if (!globalLoader) log("Jni: no class loader of the app's classes; FindClass it is");
    return std::shared_ptr<JniVmBackend>(new JniVmBackend(vm, globalLoader, loadClass));
}

jclass JniVmBackend::findClass(JNIEnv* env, const std::string& classPath) {
    if (!classLoader_) {
        const jclass found = env->FindClass(classPath.c_str());
        return clearException(env) ? nullptr : found;
    }
    std::string name = classPath;
    for (char& c : name)
        if (c == '/') c = '.';
    const LocalRef javaName(env, newJavaString(env, name));
    if (clearException(env) || !javaName.get()) return nullptr;
    const jobject found = env->CallObjectMethod(classLoader_, loadClass_, javaName.get());
    if (clearException(env)) return nullptr;  // ClassNotFoundException
    return static_cast<jclass>(found);
}

// The class (a local reference for the caller to delete) and its static method; nullptr with
// nothing pending when either is missing.
jclass JniVmBackend::lookUp(JNIEnv* env, const std::string& classPath, const std::string& method,
                            const std::string& signature, jmethodID& id) {
    const jclass found = findClass(env, classPath);
    if (!found) return nullptr;
    id = env->GetStaticMethodID(found, method.c_str(), signature.c_str());
    if (clearException(env) || !id) {
        env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

JNIEnv* JniVmBackend::env() {
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log("Jni: the JavaVM gives no environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(kAttachedThreadName), nullptr};
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("Jni: cannot attach this thread to the JavaVM");
        return nullptr;
    }
    attachedThread.vm = vm_;
    return env;
}

bool JniVmBackend::hasStaticMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature) {
    JNIEnv* jni = env();
    if (!jni) return false;
    jmethodID id = nullptr;
    const LocalRef classRef(jni, lookUp(jni, classPath, method, signature, id));
    return classRef.get() != nullptr;
}

bool JniVmBackend::callStaticMethod(const JniCall& call, JniValue& result) {
    JNIEnv* jni = env();
    if (!jni) return false;
    jmethodID id = nullptr;
    const LocalRef classRef(jni, lookUp(jni, call.classPath, call.method, call.signature, id));
    if (!classRef.get()) return false;
    JniSignature signature;
    if (!JniSignature::parse(call.signature, signature)) return false;

    std::vector<LocalRef> made;  // the Java strings and arrays of this call's arguments
    made.reserve(call.args.size());
    std::vector<jvalue> args(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        const JniValue& arg = call.args[i];
        switch (arg.type()) {
            case JniType::Int:
                args[i].i = arg.asInt();
                break;
            case JniType::Long:
                args[i].j = arg.asLong();
                break;
            case JniType::Bool:
                args[i].z = arg.asBool() ? JNI_TRUE : JNI_FALSE;
                break;
            case JniType::Float:
                args[i].f = arg.asFloat();
                break;
            case JniType::Double:
                args[i].d = arg.asDouble();
                break;
            case JniType::String: {
                made.emplace_back(jni, newJavaString(jni, arg.asString()));
                if (clearException(jni) || !made.back().get()) {
                    log("Jni: no memory for a text argument of %s.%s", call.classPath.c_str(),
                        call.method.c_str());
                    return true;
                }
                args[i].l = made.back().get();
                break;
            }
            case JniType::ByteArray: {
                const std::vector<uint8_t>& bytes = arg.asBytes();
                const jsize size = static_cast<jsize>(bytes.size());
                made.emplace_back(jni, jni->NewByteArray(size));
                if (clearException(jni) || !made.back().get()) {
                    log("Jni: no memory for a byte argument of %s.%s", call.classPath.c_str(),
                        call.method.c_str());
                    return true;
                }
                const auto array = static_cast<jbyteArray>(made.back().get());
                jni->SetByteArrayRegion(array, 0, size,
                                        reinterpret_cast<const jbyte*>(bytes.data()));
                args[i].l = array;
                break;
            }
            case JniType::Void:
                return false;  // the signature parser never lets an argument be void
        }
    }

    const auto cls = static_cast<jclass>(classRef.get());
    const jvalue* argv = args.data();
    bool threw = false;
    switch (signature.returnType) {
        case JniType::Void:
            jni->CallStaticVoidMethodA(cls, id, argv);
            result = JniValue();
            break;
        case JniType::Int:
            result = JniValue::ofInt(jni->CallStaticIntMethodA(cls, id, argv));
            break;
        case JniType::Long:
            result = JniValue::ofLong(jni->CallStaticLongMethodA(cls, id, argv));
            break;
        case JniType::Bool:
            result = JniValue::ofBool(jni->CallStaticBooleanMethodA(cls, id, argv) != JNI_FALSE);
            break;
        case JniType::Float:
            result = JniValue::ofFloat(jni->CallStaticFloatMethodA(cls, id, argv));
            break;
        case JniType::Double:
            result = JniValue::ofDouble(jni->CallStaticDoubleMethodA(cls, id, argv));
            break;
        case JniType::String: {
            LocalRef answer(jni, jni->CallStaticObjectMethodA(cls, id, argv));
            threw = clearException(jni);
            if (!threw)
                result =
                    JniValue::ofString(readJavaString(jni, static_cast<jstring>(answer.get())));
            break;
        }
        case JniType::ByteArray: {
            LocalRef answer(jni, jni->CallStaticObjectMethodA(cls, id, argv));
            threw = clearException(jni);
            if (threw) break;
            std::vector<uint8_t> bytes;
            if (const auto array = static_cast<jbyteArray>(answer.get())) {
                bytes.resize(static_cast<size_t>(jni->GetArrayLength(array)));
                jni->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                        reinterpret_cast<jbyte*>(bytes.data()));
            }
            result = JniValue::ofBytes(std::move(bytes));
            break;
        }
    }
    if (clearException(jni) || threw) {
        // The method ran and failed; the request is over and the game carries on.
        log("Jni: %s.%s %s threw an exception", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str());
        result = JniValue::defaultFor(signature.returnType);
    }
    return true;
}

}  // namespace lge
