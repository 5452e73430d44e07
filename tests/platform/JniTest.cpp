// The Jni door: signatures, the in-process host and calls that do not fit.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>

#include "PlatformTestUtil.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"

namespace {

using lge::InProcessHost;
using lge::Jni;
using lge::JniCall;
using lge::JniSignature;
using lge::JniType;
using lge::JniValue;

// The tests call Jni's static functions as the game would and look at what arrives at an
// InProcessHost, which takes the place of the Java side. A call with a readable signature, fitting
// arguments and a method that is present gets recorded by the host and goes to a handler if one is
// set; the caller receives a value of the declared return type or that type's default. The backend
// belongs to the whole process, so the fixture installs a new host for each test and removes it
// afterwards. Signature parsing and the JSON lines depend on their input alone and are tested
// without the fixture.
constexpr const char* kNetwork = "com/zentaro/tavn/NetworkJNI";
constexpr const char* kMessage = "doJniMessage";
constexpr const char* kAgree = "com/zentaro/util/AgreeManager";

class JniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Jni::resetForTests();
        host_ = std::make_shared<InProcessHost>();
        Jni::setBackend(host_);
    }
    void TearDown() override {
        Jni::setBackend(nullptr);
        Jni::resetForTests();
        // A handler may have posted work that refers to variables of the finished test, so it must
        // not stay for a later drain.
        lge::MainThreadQueue::getInstance().clear();
    }
    // Jni holds the same object, so handlers set through this pointer are the ones its calls meet,
    // and the calls it records can be read here.
    std::shared_ptr<InProcessHost> host_;
};

// An accepted signature has both brackets and exactly one return type. V is allowed only as that
// return type, L must name java/lang/String and end in a semicolon, and [ is taken only before B.
// So (JZFD)Z reads as long, bool, float and double returning bool, while ()VV fails on the V left
// over.
TEST(JniSignature, ParsesTheTypesTheBridgeCarries) {
    const struct {
        const char* signature;
        bool ok;
        std::vector<JniType> arguments;
        JniType returnType;
    } cases[] = {
        {"(IIII)V", true, {JniType::Int, JniType::Int, JniType::Int, JniType::Int}, JniType::Void},
        {"(ILjava/lang/String;)V", true, {JniType::Int, JniType::String}, JniType::Void},
        {"(I[B)V", true, {JniType::Int, JniType::ByteArray}, JniType::Void},
        {"()Ljava/lang/String;", true, {}, JniType::String},
        {"(JZFD)Z",
         true,
         {JniType::Long, JniType::Bool, JniType::Float, JniType::Double},
         JniType::Bool},
        {"()I", true, {}, JniType::Int},
        {"", false, {}, JniType::Void},
        {"IIII)V", false, {}, JniType::Void},
        {"(II", false, {}, JniType::Void},
        {"(V)V", false, {}, JniType::Void},
        {"(Ljava/lang/Object;)V", false, {}, JniType::Void},
        {"([I)V", false, {}, JniType::Void},
        {"(S)V", false, {}, JniType::Void},
        {"()", false, {}, JniType::Void},
        {"()VV", false, {}, JniType::Void},
        {"(Ljava/lang/String)V", false, {}, JniType::Void},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature);
        JniSignature parsed;
        ASSERT_EQ(JniSignature::parse(c.signature, parsed), c.ok);
        // For a refused signature only the return value is checked; what parse leaves in its
        // output is not fixed by this test.
        if (!c.ok) continue;
        EXPECT_EQ(parsed.arguments, c.arguments);
        EXPECT_EQ(parsed.returnType, c.returnType);
    }
}

TEST_F(JniTest, TheHostRecordsEveryCallInOrderWithItsArguments) {
    Jni::callStaticVoidMethod(
        kNetwork, kMessage, "(IIII)V",
        {JniValue::ofInt(85), JniValue::ofInt(0), JniValue::ofInt(0), JniValue::ofInt(0)});
    Jni::callStaticVoidMethod(kNetwork, kMessage, "(ILjava/lang/String;)V",
                              {JniValue::ofInt(102), JniValue::ofString("com.zentaro.tavn")});
    Jni::callStaticVoidMethod(kNetwork, kMessage, "(I[B)V",
                              {JniValue::ofInt(44), JniValue::ofBytes({1, 2, 255})});

    const std::vector<JniCall> calls = host_->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].classPath, kNetwork);
    EXPECT_EQ(calls[0].method, kMessage);
    EXPECT_EQ(calls[0].signature, "(IIII)V");
    EXPECT_EQ(calls[0].args[0].asInt(), 85);
    EXPECT_EQ(calls[1].args[1].asString(), "com.zentaro.tavn");
    // The bytes come back unsigned: the last one is 255, where a Java byte would show -1.
    EXPECT_EQ(calls[2].args[1].asBytes(), (std::vector<uint8_t>{1, 2, 255}));
    // callsTo goes by class and method and ignores the signature, so the three overloads are
    // counted together.
    EXPECT_EQ(host_->callsTo(kNetwork, kMessage).size(), 3u);
    EXPECT_TRUE(host_->callsTo(kAgree, kMessage).empty());
    host_->clearCalls();
    EXPECT_EQ(host_->callCount(), 0u);
}

TEST_F(JniTest, HandlersAnswerWithTheDeclaredTypeAndOthersGiveDefaults) {
    host_->setHandler(kAgree, "agm_getLanguage",
                      [](const JniCall&) { return JniValue::ofString("ko-KR"); });
    // A handler that answers with the wrong type must not leak a wrong value to the game.
    host_->setHandler(kAgree, "agm_getPackage", [](const JniCall&) { return JniValue::ofInt(3); });

    EXPECT_EQ(Jni::callStaticStringMethod(kAgree, "agm_getLanguage", "()Ljava/lang/String;"),
              "ko-KR");
    EXPECT_EQ(Jni::callStaticStringMethod(kAgree, "agm_getPackage", "()Ljava/lang/String;"), "");
    // Permissive host, no handler: present, answering the default.
    EXPECT_EQ(Jni::callStaticIntMethod(kAgree, "unanswered", "()I"), 0);
    EXPECT_FALSE(Jni::callStaticBooleanMethod(kAgree, "unanswered", "()Z"));
    // callStaticMethod returns the JniValue itself, which shows that a default carries the
    // declared type and is not a void value.
    EXPECT_EQ(Jni::callStaticMethod(kAgree, "unanswered", "()Ljava/lang/String;").type(),
              JniType::String);
    // Each of the five calls is recorded, with or without a handler, and so is the one whose
    // answer had the wrong type.
    EXPECT_EQ(host_->callCount(), 5u);
}

TEST_F(JniTest, MissingMethodsAreNoOpsThatAreNotRecorded) {
    host_->setHandler(kAgree, "agm_getLanguage",
                      [](const JniCall&) { return JniValue::ofString("ko"); });
    // The missing mark outranks the handler set just above. The handler stays registered but is
    // not asked while the mark is there.
    host_->setMethodMissing(kAgree, "agm_getLanguage");
    // This mark names a signature, so only the byte array overload is missing and (IIII)V under
    // the same name stays present.
    host_->setMethodMissing(kNetwork, kMessage, "(I[B)V");

    lgtest::LogCapture log;
    EXPECT_FALSE(Jni::hasStaticMethod(kAgree, "agm_getLanguage", "()Ljava/lang/String;"));
    EXPECT_EQ(Jni::callStaticStringMethod(kAgree, "agm_getLanguage", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(Jni::hasStaticMethod(kNetwork, kMessage, "(I[B)V"));
    EXPECT_TRUE(Jni::hasStaticMethod(kNetwork, kMessage, "(IIII)V"));
    // With the queries above, the two missing methods are looked up six times in all: twice for
    // agm_getLanguage, four times for the byte array overload. The log must still hold one line
    // for each.
    for (int i = 0; i < 3; ++i) {
        Jni::callStaticVoidMethod(kNetwork, kMessage, "(I[B)V",
                                  {JniValue::ofInt(1), JniValue::ofBytes({})});
    }
    EXPECT_EQ(host_->callCount(), 0u);
    EXPECT_EQ(log.countContaining("Jni: missing"), 2u) << "each missing method logged once";

    // A strict host only offers what was declared or answered.
    host_->setPermissive(false);
    host_->declareMethod(kNetwork, "declared");
    EXPECT_TRUE(Jni::hasStaticMethod(kNetwork, "declared", "()V"));
    EXPECT_FALSE(Jni::hasStaticMethod(kNetwork, "other", "()V"));
    // Taking the mark back makes the handler from the start of the test answer again. Having a
    // handler is enough to be present on a strict host.
    host_->setMethodMissing(kAgree, "agm_getLanguage", "", false);
    EXPECT_EQ(Jni::callStaticStringMethod(kAgree, "agm_getLanguage", "()Ljava/lang/String;"), "ko");
}

TEST_F(JniTest, CallsThatCannotBeMadeSafelyNeverReachTheJavaSide) {
    lgtest::LogCapture log;
    // Arguments that do not fit the signature would crash a real JNI call.
    Jni::callStaticVoidMethod(kNetwork, kMessage, "(IIII)V", {JniValue::ofInt(85)});
    Jni::callStaticVoidMethod(kNetwork, kMessage, "(ILjava/lang/String;)V",
                              {JniValue::ofInt(44), JniValue::ofInt(0)});
    // X is not a type letter, so this fails on the signature itself and gets its own log line. The
    // two calls above have good signatures but wrong arguments: one int where four are due, and an
    // int where a string is due. The caller here still gets a plain 0.
    EXPECT_EQ(Jni::callStaticIntMethod(kNetwork, kMessage, "(I)X", {JniValue::ofInt(1)}), 0);
    EXPECT_EQ(host_->callCount(), 0u);
    EXPECT_EQ(log.countContaining("arguments do not fit"), 2u);
    EXPECT_EQ(log.countContaining("unsupported signature"), 1u);

    // No backend at all: everything answers its default.
    Jni::setBackend(nullptr);
    EXPECT_FALSE(Jni::hasStaticMethod(kAgree, "agm_getLanguage", "()Ljava/lang/String;"));
    EXPECT_EQ(Jni::callStaticStringMethod(kAgree, "agm_getLanguage", "()Ljava/lang/String;"), "");
    EXPECT_EQ(Jni::callStaticIntMethod(kAgree, "count", "()I"), 0);
}

TEST_F(JniTest, AHandlerCanAnswerLaterThroughTheMainThreadQueue) {
    std::vector<std::string> answers;
    // The handler and the task it posts both hold answers by reference, so the queue has to be
    // drained while this test is still running.
    host_->setHandler(kNetwork, kMessage, [&answers](const JniCall& call) {
        if (call.args[0].asInt() == 85) {
            lge::MainThreadQueue::getInstance().post([&answers] { answers.push_back("y"); });
        }
        // The void value fits the V in the signature. The real answer travels through the queue
        // and not through the return value.
        return JniValue();
    });
    Jni::callStaticVoidMethod(
        kNetwork, kMessage, "(IIII)V",
        {JniValue::ofInt(85), JniValue::ofInt(0), JniValue::ofInt(0), JniValue::ofInt(0)});
    EXPECT_TRUE(answers.empty()) << "the answer waits for the next frame";
    lge::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(answers, std::vector<std::string>{"y"});
}

TEST(InProcessHostJson, EachCallIsOneValidJsonLineWithKeysInOrder) {
    const struct {
        const char* what;
        // These records are built by hand and never pass through Jni, so a row can use any class
        // and method name.
        JniCall call;
        // The text is compared exactly, so spacing and the order of keys count. A byte array
        // becomes a list of numbers from 0 to 255, and infinity, which JSON cannot express,
        // becomes null. In the row that is not UTF-8, 0xff is replaced, then 0xc3 is replaced
        // because "(" cannot continue it, and the "(" itself is kept.
        const char* line;
    } cases[] = {
        {"numbers",
         {kNetwork,
          kMessage,
          "(IIII)V",
          {JniValue::ofInt(77), JniValue::ofInt(-1), JniValue::ofInt(2147483647),
           JniValue::ofInt(0)}},
         R"({"class":"com/zentaro/tavn/NetworkJNI","method":"doJniMessage","sig":"(IIII)V","args":[77,-1,2147483647,0]})"},
        {"text with quotes, controls and Korean",
         {kNetwork,
          kMessage,
          "(ILjava/lang/String;)V",
          {JniValue::ofInt(44), JniValue::ofString("{\"a\":\"b\\c\"}\n\x01한")}},
         R"({"class":"com/zentaro/tavn/NetworkJNI","method":"doJniMessage","sig":"(ILjava/lang/String;)V","args":[44,"{\"a\":\"b\\c\"}\n\u0001한"]})"},
        {"bytes, booleans, longs, reals",
         {"a/B",
          "m",
          "([BZJFD)V",
          {JniValue::ofBytes({0, 127, 128, 255}), JniValue::ofBool(true),
           JniValue::ofLong(-9000000000LL), JniValue::ofFloat(0.5f),
           JniValue::ofDouble(std::numeric_limits<double>::infinity())}},
         R"({"class":"a/B","method":"m","sig":"([BZJFD)V","args":[[0,127,128,255],true,-9000000000,0.5,null]})"},
        {"bytes that are not UTF-8",
         {"a/B", "m", "(Ljava/lang/String;)V", {JniValue::ofString("ok\xff\xc3(")}},
         R"({"class":"a/B","method":"m","sig":"(Ljava/lang/String;)V","args":["ok\ufffd\ufffd("]})"},
        {"no arguments",
         {"a/B", "m", "()V", {}},
         R"({"class":"a/B","method":"m","sig":"()V","args":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InProcessHost::toJsonLine(c.call), c.line);
    }
}

TEST_F(JniTest, TheCallLogFileHoldsOneFlushedLinePerCall) {
    lgtest::TempDir folder;
    const std::string path = folder.file("jni.jsonl");
    // Only calls made after this are written to the file, so the first read below finds a single
    // line.
    ASSERT_TRUE(host_->setCallLogPath(path));
    Jni::callStaticVoidMethod(
        kNetwork, kMessage, "(IIII)V",
        {JniValue::ofInt(80), JniValue::ofInt(0), JniValue::ofInt(0), JniValue::ofInt(0)});
    // Flushed at once: readable while the host still has the file open.
    EXPECT_EQ(
        lgtest::readFile(path),
        R"({"class":"com/zentaro/tavn/NetworkJNI","method":"doJniMessage","sig":"(IIII)V","args":[80,0,0,0]})"
        "\n");
    // The second read has to show both lines, so a call is added at the end and does not replace
    // the one before. Slashes in the class path and the address are written as they are, as JSON
    // does not require them to be escaped.
    Jni::callStaticVoidMethod(kAgree, "agm_openUrl", "(Ljava/lang/String;)V",
                              {JniValue::ofString("https://example.invalid/terms")});
    EXPECT_EQ(
        lgtest::readFile(path),
        R"({"class":"com/zentaro/tavn/NetworkJNI","method":"doJniMessage","sig":"(IIII)V","args":[80,0,0,0]})"
        "\n"
        R"({"class":"com/zentaro/util/AgreeManager","method":"agm_openUrl","sig":"(Ljava/lang/String;)V","args":["https://example.invalid/terms"]})"
        "\n");
    ASSERT_TRUE(host_->setCallLogPath(""));

    // Capture starts here, after the part that works, so the count covers only the path that
    // cannot be opened.
    lgtest::LogCapture log;
    // A regular file stands where the log's folder would have to be, so opening fails even for
    // root.
    lgtest::writeFile(folder.file("plain"), "x");
    EXPECT_FALSE(host_->setCallLogPath(folder.file("plain/jni.jsonl")));
    EXPECT_EQ(log.countContaining("cannot write the call log"), 1u);
}

}  // namespace
