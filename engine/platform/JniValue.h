// JniValue: one argument or return value of a static Java method.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lge {

// The Java types that cross between the game and the Java side.
enum class JniType { Void, Int, Long, Bool, Float, Double, String, ByteArray };

// One argument or return value of a static Java method. Strings are UTF-8.
class JniValue {
  public:
    JniValue() = default;  // void

    static JniValue ofInt(int32_t value);
    static JniValue ofLong(int64_t value);
    static JniValue ofBool(bool value);
    static JniValue ofFloat(float value);
    static JniValue ofDouble(double value);
    static JniValue ofString(std::string value);
    static JniValue ofBytes(std::vector<uint8_t> value);
    // 0, false, an empty text or array: what a missing method answers.
    static JniValue defaultFor(JniType type);

    JniType type() const { return type_; }
    // The value when it has that type, else `fallback`.
    int32_t asInt(int32_t fallback = 0) const;
    int64_t asLong(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    float asFloat(float fallback = 0.0f) const;
    double asDouble(double fallback = 0.0) const;
    const std::string& asString() const;          // empty when not a string
    const std::vector<uint8_t>& asBytes() const;  // empty when not a byte array

    bool operator==(const JniValue& other) const;
    bool operator!=(const JniValue& other) const { return !(*this == other); }

  private:
    JniType type_ = JniType::Void;
    int64_t integer_ = 0;  // Int, Long, Bool
    double real_ = 0.0;    // Float, Double
    std::string text_;
    std::vector<uint8_t> bytes_;
};

// A JNI method signature such as "(ILjava/lang/String;)V", limited to the types above:
// I, J, Z, F, D, Ljava/lang/String; and [B (V for the return only).
struct JniSignature {
    std::vector<JniType> arguments;
    JniType returnType = JniType::Void;

    // False for malformed signatures and for types the bridge does not carry.
    static bool parse(const std::string& signature, JniSignature& out);
    // True when `args` has exactly the argument types, in order.
    bool accepts(const std::vector<JniValue>& args) const;
};

// One request to the Java side.
struct JniCall {
    std::string classPath;  // "com/zentaro/tavn/NetworkJNI"
    std::string method;     // "doJniMessage"
    std::string signature;  // "(IIII)V"
    std::vector<JniValue> args;
};

}  // namespace lge
