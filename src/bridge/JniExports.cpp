// The library's JNI face: JNI_OnLoad and every native method of the Java side, each turning
// the Java arguments into ours and handing them to its entry point.
//
// The declarations come from the headers `javac -h` writes for the Java classes in java/, so a
// native method renamed or retyped on either side stops the build here instead of crashing a
// phone with UnsatisfiedLinkError.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/JNIMgr.h"
#include "bridge/JavaEntryPoints.h"
#include "com_zentaro_tavn_AppActivity.h"
#include "com_zentaro_util_MoreManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JniText.h"
#include "engine/platform/JniVmBackend.h"
#include "promo/MoreManagerJni.h"

namespace {

// A Java String read as UTF-8 (through UTF-16: see JniText.h); a null String stays null.
class JavaText {
  public:
    JavaText(JNIEnv* env, jstring text) {
        if (!text) return;
        const jsize length = env->GetStringLength(text);
        std::u16string units(static_cast<size_t>(length), u'\0');
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            lge::log("bridge: a text from the Java side could not be read; taken as null");
            return;
        }
        utf8_ = lge::utf8FromUtf16(units);
        present_ = true;
    }
    // nullptr for a null String.
    const char* get() const { return present_ ? utf8_.c_str() : nullptr; }

  private:
    std::string utf8_;
    bool present_ = false;
};

}  // namespace

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // The VM outlives the library: the backend keeps it for every later request.
    lge::Jni::setBackend(lge::JniVmBackend::create(vm, env, JNIMgr::kJavaClass));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneAppName(JNIEnv* env, jclass,
                                                                     jstring name) {
    Java_com_zentaro_tavn_AppActivity_doneAppName(JavaText(env, name).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneAppVersion(JNIEnv* env, jclass,
                                                                        jstring version) {
    Java_com_zentaro_tavn_AppActivity_doneAppVersion(JavaText(env, version).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneGooPlayNation(JNIEnv* env, jclass,
                                                                           jstring nation) {
    Java_com_zentaro_tavn_AppActivity_doneGooPlayNation(JavaText(env, nation).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneCountryCode(JNIEnv*, jclass,
                                                                         jint code) {
    Java_com_zentaro_tavn_AppActivity_doneCountryCode(code);
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneLangageCode(JNIEnv*, jclass,
                                                                         jint code) {
    Java_com_zentaro_tavn_AppActivity_doneLangageCode(code);
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(JNIEnv* env,
                                                                                  jclass,
                                                                                  jstring save) {
    Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(JavaText(env, save).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneInappList(JNIEnv* env, jclass,
                                                                       jstring prices) {
    Java_com_zentaro_tavn_AppActivity_doneInappList(JavaText(env, prices).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(JNIEnv* env, jclass,
                                                                            jbyteArray message) {
    if (!message) {
        lge::log("bridge: doneGooPlayMessage without a message; ignored");
        return;
    }
    // A copy, so the handling (which may run scene code and write files) holds no pinned
    // Java array and the bytes stay valid whatever the Java side does meanwhile.
    const jsize length = env->GetArrayLength(message);
    std::vector<jbyte> bytes(static_cast<size_t>(length));
    env->GetByteArrayRegion(message, 0, length, bytes.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        lge::log("bridge: doneGooPlayMessage could not read its message; ignored");
        return;
    }
    Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(bytes.data(), bytes.size());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(JNIEnv* env,
                                                                                 jclass, jint kind,
                                                                                 jint value,
                                                                                 jstring text) {
    Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(kind, value,
                                                              JavaText(env, text).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent2(
    JNIEnv* env, jclass, jstring a, jstring b, jstring c, jstring d, jstring e) {
    Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent2(
        JavaText(env, a).get(), JavaText(env, b).get(), JavaText(env, c).get(),
        JavaText(env, d).get(), JavaText(env, e).get());
}

JNIEXPORT void JNICALL Java_com_zentaro_util_MoreManager_NativeMoreSet(
    JNIEnv* env, jclass, jstring platformKey, jstring imageType, jstring country, jstring appId,
    jstring fifth, jint screen, jint noFirstShow) {
    Java_com_zentaro_util_MoreManager_NativeMoreSet(
        JavaText(env, platformKey).get(), JavaText(env, imageType).get(),
        JavaText(env, country).get(), JavaText(env, appId).get(), JavaText(env, fifth).get(),
        screen, noFirstShow);
}

JNIEXPORT jint JNICALL Java_com_zentaro_util_MoreManager_NativeInstallPackage(JNIEnv* env, jclass,
                                                                              jstring package) {
    return Java_com_zentaro_util_MoreManager_NativeInstallPackage(JavaText(env, package).get());
}
