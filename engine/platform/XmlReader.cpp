// A small XML parser: elements, attributes, entities, CDATA and comments.
#include "engine/platform/XmlReader.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Utf8.h"

namespace lge {

// Turns XML text into a tree of XmlElement in one forward pass. Parser holds a single cursor, at_,
// which its methods advance past what they accept; a false result is handed straight up to
// XmlReader::parse. There document deals with the markup around the root, and element calls itself
// for each child, using attributes and characters for the content. The child lookup scans the
// finished tree in document order and returns a pointer into it, valid only while that children
// vector is left unchanged.
const XmlElement* XmlElement::child(const std::string& childName) const {
    for (const XmlElement& element : children) {
        if (element.name == childName) return &element;
    }
    return nullptr;
}

namespace {

// Bytes from 0x80 up are accepted so that UTF-8 letters pass whole; the cast is needed because
// char may be signed. A colon counts as well, so a prefixed name stays one string.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Parser {
  public:
    // Only a reference is kept, so the text must outlive the parser.
    explicit Parser(const std::string& text) : text_(text) {}

    bool document(XmlElement& root) {
        if (!misc()) return false;
        if (!startsWith("<")) return fail("no root element");
        if (!element(root, 1)) return false;
        if (!misc()) return false;
        if (at_ != text_.size()) return fail("content after the root element");
        return true;
    }

    const std::string& error() const { return error_; }

  private:
    bool fail(const char* reason) {
        // The first reason wins, along with the cursor position at that moment. The result is
        // false in every case, so callers can write "return fail(...)".
        if (error_.empty()) error_ = std::string(reason) + " at byte " + std::to_string(at_);
        return false;
    }
    bool startsWith(const char* prefix) const {
        // At the very end of the text this compares an empty piece and yields false, so callers
        // need no length check of their own.
        return text_.compare(at_, std::strlen(prefix), prefix) == 0;
    }
    void skipSpace() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }
    bool skipPast(const char* terminator) {
        // The cursor moves only on success, so the error for an unterminated comment gives the
        // offset where its markup begins.
        const size_t end = text_.find(terminator, at_);
        if (end == std::string::npos) return fail("unterminated markup");
        at_ = end + std::strlen(terminator);
        return true;
    }

    // Prolog, comments, processing instructions, DOCTYPE and white space between elements.
    bool misc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (startsWith("<!DOCTYPE")) {
                if (!doctype()) return false;
            } else {
                return true;
            }
        }
    }

    // Skips the declaration while counting square brackets, since an internal subset has '>' of
    // its own. In <!DOCTYPE a [<!ELEMENT a ANY>]> the count is 1 at the first '>' and 0 at the
    // last, which ends it.
    bool doctype() {
        int brackets = 0;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) {
                ++at_;
                return true;
            }
        }
        return fail("unterminated DOCTYPE");
    }

    bool name(std::string& out) {
        const size_t start = at_;
        while (at_ < text_.size() && isNameChar(text_[at_])) ++at_;
        if (at_ == start) return fail("expected a name");
        out.assign(text_, start, at_ - start);
        return true;
    }

    // Decodes character data up to (not including) the next '<', or up to `quote` inside an
    // attribute value.
    bool characters(std::string& out, char stop) {
        // Stops on the delimiter without consuming it, or at the end of the text; the caller has
        // to tell which. For an attribute a '<' also stops the loop, and the caller then reports
        // an unterminated value.
        while (at_ < text_.size() && text_[at_] != stop && text_[at_] != '<') {
            if (text_[at_] != '&') {
                out += text_[at_++];
                continue;
            }
            const size_t semicolon = text_.find(';', at_);
            // Limits the distance from '&' to ';' to 12, so a stray '&' does not swallow text up
            // to some far semicolon. The longest usual reference, &#x10FFFF;, has a distance of 9.
            if (semicolon == std::string::npos || semicolon - at_ > 12) {
                return fail("bad entity");
            }
            const std::string entity = text_.substr(at_ + 1, semicolon - at_ - 1);
            if (entity == "lt") {
                out += '<';
            } else if (entity == "gt") {
                out += '>';
            } else if (entity == "amp") {
                out += '&';
            } else if (entity == "quot") {
                out += '"';
            } else if (entity == "apos") {
                out += '\'';
            } else if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x' || entity[1] == 'X';
                const std::string digits = entity.substr(hex ? 2 : 1);
                if (digits.empty()) return fail("bad character reference");
                char* end = nullptr;
                const unsigned long codePoint = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                // Leftover characters, zero, values above the Unicode range and surrogate halves
                // are refused before encoding. "&#65;" passes with 65 and appends "A".
                if (*end != '\0' || codePoint == 0 || codePoint > 0x10ffff ||
                    (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
                    return fail("bad character reference");
                }
                appendUtf8(out, static_cast<char32_t>(codePoint));
            } else {
                return fail("unknown entity");
            }
            at_ = semicolon + 1;
        }
        return true;
    }

    bool attributes(XmlElement& element) {
        for (;;) {
            skipSpace();
            if (at_ >= text_.size()) return fail("unterminated tag");
            const char c = text_[at_];
            if (c == '>' || c == '/') return true;
            std::string key;
            if (!name(key)) return false;
            skipSpace();
            if (at_ >= text_.size() || text_[at_] != '=') return fail("expected '='");
            ++at_;
            skipSpace();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
                return fail("expected a quoted value");
            }
            // Remembering which quote opened the value lets the other kind appear inside it.
            const char quote = text_[at_++];
            std::string value;
            if (!characters(value, quote)) return false;
            if (at_ >= text_.size() || text_[at_] != quote) return fail("unterminated value");
            ++at_;
            element.attributes[key] = value;
        }
    }

    bool element(XmlElement& element, int depth) {
        // The root counts as depth 1, so 64 nested levels pass and the 65th is refused before it
        // recurses.
        if (depth > XmlReader::kMaxDepth) return fail("nesting too deep");
        ++at_;  // '<'
        if (!name(element.name)) return false;
        if (!attributes(element)) return false;
        if (startsWith("/>")) {
            at_ += 2;
            return true;
        }
        ++at_;  // '>'
        for (;;) {
            // Appends to the same string on every round, so in <a>x<b/>y</a> the text of a becomes
            // "xy" and its position relative to b is not kept.
            if (!characters(element.text, '<')) return false;
            if (at_ >= text_.size()) return fail("unterminated element");
            if (startsWith("</")) {
                at_ += 2;
                std::string closing;
                if (!name(closing)) return false;
                if (closing != element.name) return fail("mismatched closing tag");
                skipSpace();
                if (at_ >= text_.size() || text_[at_] != '>') return fail("expected '>'");
                ++at_;
                return true;
            }
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (startsWith("<![CDATA[")) {
                // Nine is the length of "<![CDATA[". The content is copied without decoding, so
                // "&amp;" stays five characters.
                const size_t start = at_ + 9;
                const size_t end = text_.find("]]>", start);
                if (end == std::string::npos) return fail("unterminated CDATA");
                element.text.append(text_, start, end - start);
                at_ = end + 3;
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
            } else if (startsWith("<!")) {
                return fail("unexpected declaration");
            } else {
                element.children.emplace_back();
                // The reference to the new child stays valid during the call, because the
                // recursion adds only to the child's own vector. The explicit this-> is needed as
                // the parameter hides the method's name.
                if (!this->element(element.children.back(), depth + 1)) return false;
            }
        }
    }

    const std::string& text_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace

bool XmlReader::parse(const std::string& text, XmlElement& root, std::string* error) {
    Parser parser(text);
    // Parsing goes into a local tree, so the caller's root is replaced only after the whole
    // document has been accepted and keeps its old content on failure.
    XmlElement parsed;
    if (!parser.document(parsed)) {
        if (error) *error = parser.error();
        return false;
    }
    root = std::move(parsed);
    return true;
}

}  // namespace lge
