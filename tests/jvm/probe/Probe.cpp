// The JVM test's native helper: drives the game inside liblexigrove.so and reads its state.
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/AppDelegate.h"
#include "bridge/JNIMgr.h"
#include "com_lexigrove_jvmtest_Probe.h"
#include "consent/AgreeManager.h"
#include "consent/GdprManager.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "promo/MoreManager.h"

namespace {

// Lets a JVM test drive the game through static native methods and read back what happened. Reset
// comes first, as it sets the writable folder and the log sink; launch then sets the data root and
// starts the app, and frames moves it on. The send methods push messages out through JNIMgr, while
// value and takeLog hand state back as bytes. Log lines gather in logLines, which is touched only
// while logMutex is held.
std::mutex logMutex;
std::vector<std::string> logLines;

// Takes the bytes exactly as they are, zero bytes included; a null array gives an empty string.
std::string bytesOf(JNIEnv* env, jbyteArray array) {
    if (!array) return {};
    const jsize length = env->GetArrayLength(array);
    std::string bytes(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

// Returns bytes rather than a jstring because NewStringUTF expects the JVM's modified UTF-8, which
// differs from the standard form for zero and for characters beyond U+FFFF. If the array cannot be
// allocated the result is null, with the JVM's exception pending.
jbyteArray arrayOf(JNIEnv* env, const std::string& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (array)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// Keys are ASCII, so the JVM's own conversion is safe for them.
std::string keyOf(JNIEnv* env, jstring key) {
    // Null here means the JVM could not make the copy: the key becomes empty and there is nothing
    // to release.
    const char* chars = env->GetStringUTFChars(key, nullptr);
    std::string text = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(key, chars);
    return text;
}

// Puts the newline between items, not after the last: "a" and "b" give "a\nb". An empty list gives
// an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "\n" : "") + items[i];
    return out;
}

// Compares the key with each known name in turn. Most read stored state, but the agm_ and gdpr_
// keys call the helper of that name at this moment. An unknown key answers with a readable text,
// so a misspelt one shows up in the test's comparison.
std::string gameValue(const std::string& key) {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (key == "appName") return app->appName;
    if (key == "appVersion") return app->appVersion;
    if (key == "countryCode") return std::to_string(app->countryCode);
    if (key == "languages")
        return std::to_string(app->languageIndex) + "," + std::to_string(app->previousLanguage) +
               "," + std::to_string(app->uiLanguage);
    if (key == "prices") return joined(app->priceList);
    if (key == "coins") return std::to_string(app->liveCoins);
    if (key == "firebaseRead") return app->firebaseRead ? "true" : "false";
    if (key == "cloudText") return app->getStageSolver()->cloudSaveText;
    if (key == "localSaveText") return app->getStageSolver()->localSaveText;
    if (key == "installed") return joined(MoreManager::getInstance()->installedPackages);
    if (key == "moreAppId") return MoreManager::getInstance()->appId;
    if (key == "moreCountry") return MoreManager::getInstance()->countryCode;
    if (key == "agm_getDeviceLanguage") return agm_getDeviceLanguage();
    if (key == "agm_getPackageName") return agm_getPackageName();
    if (key == "gdpr_getDeviceCountry") return gdpr_getDeviceCountry();
    if (key == "gdpr_getDeviceLanguage") return gdpr_getDeviceLanguage();
    if (key == "scene") {
        lge::Scene* scene = lge::Director::getInstance()->getCurrentGameScene();
        if (!scene) return "none";
        // typeid on the dereferenced pointer gives the object's actual class, in the compiler's
        // own spelling of the name. The scene comes first, then its direct children, separated by
        // spaces; deeper nodes are not listed.
        std::string names = typeid(*scene).name();
        for (lge::Node* child : scene->getChildren())
            names += std::string(" ") + typeid(*child).name();
        return names;
    }
    if (key == "frames") return std::to_string(lge::Director::getInstance()->getTotalFrames());
    return "no such value: " + key;
}

}  // namespace

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_reset(JNIEnv* env, jclass,
                                                              jstring writablePath) {
    // The slash is added here, so the caller passes the folder without one; launch passes its data
    // root on unchanged.
    lge::FileUtils::getInstance().setWritablePath(keyOf(env, writablePath) + "/");
    lge::setLogSink([](const std::string& line) {
        // The lock lets a line be logged from one thread while takeLog empties the list on
        // another.
        std::lock_guard<std::mutex> lock(logMutex);
        logLines.push_back(line);
    });
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_launch(JNIEnv* env, jclass,
                                                               jstring dataRoot) {
    lge::FileUtils::getInstance().setDataRoot(keyOf(env, dataRoot));
    // The delegate is a temporary, gone once this statement ends; the later calls reach the game
    // through its singletons.
    AppDelegate().applicationDidFinishLaunching();
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_frames(JNIEnv*, jclass, jint count) {
    // Steps the game by a fixed sixtieth of a second without waiting in between: a count of 60
    // plays one game second as fast as it can run.
    for (jint i = 0; i < count; ++i) lge::Director::getInstance()->mainLoop(1.0 / 60.0);
}

JNIEXPORT jboolean JNICALL Java_com_lexigrove_jvmtest_Probe_directorPaused(JNIEnv*, jclass) {
    return lge::Director::getInstance()->isPaused() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_sendNumbers(JNIEnv*, jclass, jint id,
                                                                    jint a, jint b, jint c) {
    JNIMgr::SendInterMsg(id, a, b, c);
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_sendText(JNIEnv* env, jclass, jint id,
                                                                 jbyteArray utf8) {
    JNIMgr::SendInterMsg(id, bytesOf(env, utf8));
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_sendBlock(JNIEnv* env, jclass, jint id,
                                                                  jbyteArray bytes) {
    const std::string raw = bytesOf(env, bytes);
    JNIMgr::SendInterMsg(id, JNIMgr::Message(raw.begin(), raw.end()));
}

// Makes every call from within one native method. The JVM frees a native method's local references
// only when it returns, so any reference these calls failed to release would pile up with count.
JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_sendMany(JNIEnv*, jclass, jint count) {
    const JNIMgr::Message block(JNIMgr::kBlockSize, 7);
    for (jint i = 0; i < count; ++i) {
        JNIMgr::SendInterMsg(200, i, 0, 0);
        JNIMgr::SendInterMsg(201, std::string("many"));
        JNIMgr::SendInterMsg(202, block);
        agm_getDeviceLanguage();
    }
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_sendFromThread(JNIEnv*, jclass, jint id) {
    // A thread started in C++ has no JNIEnv until it is attached to the JVM, so this sends from a
    // thread Java does not know. The join makes sure the send is over before Java goes on.
    std::thread worker([id] { JNIMgr::SendInterMsg(id, 1, 2, 3); });
    worker.join();
}

JNIEXPORT jbyteArray JNICALL Java_com_lexigrove_jvmtest_Probe_value(JNIEnv* env, jclass,
                                                                    jstring key) {
    return arrayOf(env, gameValue(keyOf(env, key)));
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_openUrl(JNIEnv* env, jclass, jstring helper,
                                                                jbyteArray utf8Url) {
    const std::string url = bytesOf(env, utf8Url);
    // Any helper name other than "agm" goes to the gdpr function.
    if (keyOf(env, helper) == "agm") {
        agm_openUrl(url);
    } else {
        gdpr_openUrl(url);
    }
}

JNIEXPORT jboolean JNICALL Java_com_lexigrove_jvmtest_Probe_callMissing(JNIEnv* env, jclass,
                                                                        jstring classPath,
                                                                        jstring method,
                                                                        jstring signature) {
    const std::string sig = keyOf(env, signature);
    std::vector<lge::JniValue> args;
    lge::JniSignature parsed;
    // Builds one default value for each parameter the signature declares, so "(II)V" gives two. A
    // signature that does not parse leaves the list empty, and the calls below are made all the
    // same.
    if (lge::JniSignature::parse(sig, parsed))
        for (lge::JniType type : parsed.arguments) args.push_back(lge::JniValue::defaultFor(type));
    const std::string cls = keyOf(env, classPath);
    const std::string name = keyOf(env, method);
    lge::Jni::hasStaticMethod(cls, name, sig);
    lge::Jni::callStaticMethod(cls, name, sig, args);
    // ExceptionCheck reports a pending exception without clearing it, so one left by either call
    // would also be thrown in Java once this method returns.
    return env->ExceptionCheck();
}

JNIEXPORT jbyteArray JNICALL Java_com_lexigrove_jvmtest_Probe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(logMutex);
        // Swapping keeps the lock short, as the joining happens after it is released. It also
        // empties the list, so each line is handed out once.
        lines.swap(logLines);
    }
    return arrayOf(env, joined(lines));
}

JNIEXPORT void JNICALL Java_com_lexigrove_jvmtest_Probe_leakLocalRefs(JNIEnv* env, jclass,
                                                                      jint count) {
    // Each string leaves a local reference that is not deleted here. They all stay alive until
    // this method returns, so count sets how many the JVM must hold at once.
    for (jint i = 0; i < count; ++i) env->NewStringUTF("leaked");
}
