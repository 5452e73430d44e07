// The in-process Java side: recording requests and answering them through registered handlers.
#include "engine/platform/InProcessHost.h"

#include <cmath>

#include "engine/core/Log.h"

namespace lge {

namespace {
// Length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one.
size_t utf8SequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) return 1;
    // The lead byte's high bits give the length, its low bits the start of the code point. For c3
    // a9 that is 3, then (3 << 6) | 0x29 = 0xe9, two bytes long.
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        codePoint = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        codePoint = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        // A continuation byte (80 to bf) or f8 and above cannot start a sequence.
        return 0;
    }
    // Cut off by the end of the text; checked first so the loop stays inside it.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3f);
    }
    // Smallest code point that needs each length, indexed by length. It rejects overlong forms: c0
    // 80 decodes to 0, below 0x80. Surrogates are refused too, so ed a0 80 (0xd800) returns 0.
    static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return 0;
    }
    return length;
}

// Appends text as a quoted JSON string that is valid UTF-8 whatever bytes come in. Line breaks are
// escaped, which keeps a logged call on one line.
void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    // No step in the loop header: each branch moves at by the bytes it used.
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++at;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++at;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            ++at;
        } else {
            const size_t length = utf8SequenceLength(text, at);
            if (length == 0) {
                // Replaces a single byte and tries again at the next, so valid text after the
                // damage survives. e2 82 41 becomes two replacement characters and "A".
                out += "\\ufffd";
                ++at;
            } else {
                out.append(text, at, length);
                at += length;
            }
        }
    }
    out += '"';
}

void appendReal(std::string& out, double value, int digits) {
    // JSON has no notation for infinities or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char number[40];
    std::snprintf(number, sizeof number, "%.*g", digits, value);
    out += number;
}

void appendValue(std::string& out, const JniValue& value) {
    switch (value.type()) {
        case JniType::Void:
            out += "null";
            break;
        case JniType::Int:
            out += std::to_string(value.asInt());
            break;
        case JniType::Long:
            out += std::to_string(value.asLong());
            break;
        case JniType::Bool:
            out += value.asBool() ? "true" : "false";
            break;
        case JniType::Float:
            // Nine significant digits identify a float and seventeen a double, so reading the
            // number back gives the same value.
            appendReal(out, value.asFloat(), 9);
            break;
        case JniType::Double:
            appendReal(out, value.asDouble(), 17);
            break;
        case JniType::String:
            appendJsonString(out, value.asString());
            break;
        case JniType::ByteArray: {
            // Bytes are written as an array of numbers from 0 to 255, for example [1,255].
            out += '[';
            const std::vector<uint8_t>& bytes = value.asBytes();
            for (size_t i = 0; i < bytes.size(); ++i) {
                if (i) out += ',';
                out += std::to_string(static_cast<unsigned>(bytes[i]));
            }
            out += ']';
            break;
        }
    }
}
}  // namespace

InProcessHost::~InProcessHost() {
    if (callLog_) std::fclose(callLog_);
}

// The caller must hold mutex_; it is not recursive, so this must not lock it again. A missing mark
// wins over permissive mode, handlers and declarations. A mark with an empty signature hides the
// method for all signatures, while handlers and declarations ignore the signature altogether.
bool InProcessHost::existsLocked(const std::string& classPath, const std::string& method,
                                 const std::string& signature) const {
    if (missing_.count(SignatureKey(classPath, method, std::string())) ||
        missing_.count(SignatureKey(classPath, method, signature))) {
        return false;
    }
    const MethodKey key(classPath, method);
    return permissive_ || handlers_.count(key) || declared_.count(key);
}

bool InProcessHost::hasStaticMethod(const std::string& classPath, const std::string& method,
                                    const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    return existsLocked(classPath, method, signature);
}

// Returns false, recording nothing, when the method does not exist. Without a handler the call is
// recorded, true is returned and result stays as the caller passed it.
bool InProcessHost::callStaticMethod(const JniCall& call, JniValue& result) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!existsLocked(call.classPath, call.method, call.signature)) return false;
        // Recorded before the handler runs, so requests the handler makes itself come later in the
        // list and the log.
        calls_.push_back(call);
        if (callLog_) {
            const std::string line = toJsonLine(call) + "\n";
            std::fputs(line.c_str(), callLog_);
            // Flushed per call, so the file holds the line before the handler starts.
            std::fflush(callLog_);
        }
        const auto it = handlers_.find(MethodKey(call.classPath, call.method));
        // Copied, so the handler stays usable if another thread replaces or removes it after the
        // lock is released.
        if (it != handlers_.end()) handler = it->second;
    }
    // Outside the lock: a handler may well make requests of its own.
    if (handler) result = handler(call);
    return true;
}

void InProcessHost::setHandler(const std::string& classPath, const std::string& method,
                               Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier handler. An empty one still makes the method exist, but gives no answer.
    handlers_[MethodKey(classPath, method)] = std::move(handler);
}

void InProcessHost::removeHandler(const std::string& classPath, const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The method may still exist afterwards, through a declaration or permissive mode.
    handlers_.erase(MethodKey(classPath, method));
}

void InProcessHost::declareMethod(const std::string& classPath, const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Makes the method exist without an answer, for requests that only need recording.
    declared_.insert(MethodKey(classPath, method));
}

void InProcessHost::setMethodMissing(const std::string& classPath, const std::string& method,
                                     const std::string& signature, bool missing) {
    std::lock_guard<std::mutex> lock(mutex_);
    const SignatureKey key(classPath, method, signature);
    if (missing) {
        missing_.insert(key);
    } else {
        // Erases this exact signature only; a mark set with an empty signature stays and keeps
        // hiding the method.
        missing_.erase(key);
    }
}

void InProcessHost::setPermissive(bool permissive) {
    std::lock_guard<std::mutex> lock(mutex_);
    permissive_ = permissive;
}

bool InProcessHost::isPermissive() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return permissive_;
}

std::vector<JniCall> InProcessHost::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returned as a copy, so the caller can read it while other threads go on making calls.
    return calls_;
}

std::vector<JniCall> InProcessHost::callsTo(const std::string& classPath,
                                            const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<JniCall> matching;
    for (const JniCall& call : calls_) {
        if (call.classPath == classPath && call.method == method) matching.push_back(call);
    }
    return matching;
}

size_t InProcessHost::callCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.size();
}

void InProcessHost::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clears the list in memory; lines already in the call log file stay.
    calls_.clear();
}

bool InProcessHost::setCallLogPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The old log is closed first, so if the new file cannot be opened, logging is off rather than
    // continuing in the old one. An empty path just turns it off.
    if (callLog_) {
        std::fclose(callLog_);
        callLog_ = nullptr;
    }
    if (path.empty()) return true;
    // Opening for writing empties a file that is already there.
    callLog_ = std::fopen(path.c_str(), "w");
    if (!callLog_) {
        log("InProcessHost: cannot write the call log %s", path.c_str());
        return false;
    }
    return true;
}

// Builds one object without a line break; callStaticMethod adds that. A call without arguments
// gives {"class":"a/B","method":"f","sig":"()V","args":[]}.
std::string InProcessHost::toJsonLine(const JniCall& call) {
    std::string line = "{\"class\":";
    appendJsonString(line, call.classPath);
    line += ",\"method\":";
    appendJsonString(line, call.method);
    line += ",\"sig\":";
    appendJsonString(line, call.signature);
    line += ",\"args\":[";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) line += ',';
        appendValue(line, call.args[i]);
    }
    line += "]}";
    return line;
}

}  // namespace lge
