// Java values and JNI method signatures: parsing, checking and printing them.
#include "engine/platform/JniValue.h"

namespace lge {

JniValue JniValue::ofInt(int32_t value) {
    JniValue v;
    v.type_ = JniType::Int;
    v.integer_ = value;
    return v;
}

JniValue JniValue::ofLong(int64_t value) {
    JniValue v;
    v.type_ = JniType::Long;
    v.integer_ = value;
    return v;
}

JniValue JniValue::ofBool(bool value) {
    JniValue v;
    v.type_ = JniType::Bool;
    v.integer_ = value ? 1 : 0;
    return v;
}

JniValue JniValue::ofFloat(float value) {
    JniValue v;
    v.type_ = JniType::Float;
    // Widening a float to double is exact, so asFloat gets the same value back.
    v.real_ = value;
    return v;
}

JniValue JniValue::ofDouble(double value) {
    JniValue v;
    v.type_ = JniType::Double;
    v.real_ = value;
    return v;
}

JniValue JniValue::ofString(std::string value) {
    JniValue v;
    v.type_ = JniType::String;
    v.text_ = std::move(value);
    return v;
}

JniValue JniValue::ofBytes(std::vector<uint8_t> value) {
    JniValue v;
    v.type_ = JniType::ByteArray;
    v.bytes_ = std::move(value);
    return v;
}

JniValue JniValue::defaultFor(JniType type) {
    JniValue v;
    // Setting the tag is enough, because the storage members already start as zero or empty.
    v.type_ = type;
    return v;
}

int32_t JniValue::asInt(int32_t fallback) const {
    // The narrowing loses nothing, since an Int was stored from 32 bits. Types are not converted
    // into each other: asInt on a Long gives the fallback.
    return type_ == JniType::Int ? static_cast<int32_t>(integer_) : fallback;
}
int64_t JniValue::asLong(int64_t fallback) const {
    return type_ == JniType::Long ? integer_ : fallback;
}
bool JniValue::asBool(bool fallback) const {
    return type_ == JniType::Bool ? integer_ != 0 : fallback;
}
float JniValue::asFloat(float fallback) const {
    return type_ == JniType::Float ? static_cast<float>(real_) : fallback;
}
double JniValue::asDouble(double fallback) const {
    return type_ == JniType::Double ? real_ : fallback;
}

const std::string& JniValue::asString() const {
    // Static because a reference is returned, which must outlive this call.
    static const std::string kEmpty;
    return type_ == JniType::String ? text_ : kEmpty;
}

const std::vector<uint8_t>& JniValue::asBytes() const {
    static const std::vector<uint8_t> kEmpty;
    return type_ == JniType::ByteArray ? bytes_ : kEmpty;
}

bool JniValue::operator==(const JniValue& other) const {
    // Storage a type does not use keeps its default, so comparing all members is correct. The tag
    // keeps ofInt(1) and ofLong(1) apart, and a NaN is unequal even to itself.
    return type_ == other.type_ && integer_ == other.integer_ && real_ == other.real_ &&
           text_ == other.text_ && bytes_ == other.bytes_;
}

namespace {
// Reads one type at `at` and moves past it; on failure `at` stays where it was. V is accepted
// here, so the caller must refuse it among arguments.
bool parseType(const std::string& text, size_t& at, JniType& out) {
    if (at >= text.size()) return false;
    static const std::string kString = "Ljava/lang/String;";
    switch (text[at]) {
        case 'I':
            out = JniType::Int;
            break;
        case 'J':
            out = JniType::Long;
            break;
        case 'Z':
            out = JniType::Bool;
            break;
        case 'F':
            out = JniType::Float;
            break;
        case 'D':
            out = JniType::Double;
            break;
        case 'V':
            out = JniType::Void;
            break;
        case 'L':
            // Compares the full name with its semicolon, so other classes and a name cut short are
            // both refused.
            if (text.compare(at, kString.size(), kString) != 0) return false;
            out = JniType::String;
            at += kString.size();
            return true;
        case '[':
            if (at + 1 >= text.size() || text[at + 1] != 'B') return false;
            out = JniType::ByteArray;
            at += 2;
            return true;
        default:
            return false;
    }
    ++at;
    return true;
}
}  // namespace

// For "(I[B)Z", `at` goes from 1 to 2 after I, to 4 after [B, steps over the bracket to 5, and
// ends at 6, the length. Results gather in a local, so `out` is unchanged on failure.
bool JniSignature::parse(const std::string& signature, JniSignature& out) {
    if (signature.empty() || signature[0] != '(') return false;
    JniSignature parsed;
    size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        JniType type;
        if (!parseType(signature, at, type) || type == JniType::Void) return false;
        parsed.arguments.push_back(type);
    }
    // The text ended before a closing bracket.
    if (at >= signature.size()) return false;
    ++at;  // ')'
    // The return type must end the text, so "()VI" is refused.
    if (!parseType(signature, at, parsed.returnType) || at != signature.size()) return false;
    out = std::move(parsed);
    return true;
}

bool JniSignature::accepts(const std::vector<JniValue>& args) const {
    if (args.size() != arguments.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Tags must be equal, with no widening: an Int does not fit a J argument.
        if (args[i].type() != arguments[i]) return false;
    }
    return true;
}

}  // namespace lge
