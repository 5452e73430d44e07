// XmlElement and readXml: a parsed XML document as a tree of elements.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lge {

// One element of a parsed XML document: its name, attributes, child elements in order, and
// the character data directly inside it (entities decoded, CDATA kept as written).
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text;

    // First child of that name, or nullptr.
    const XmlElement* child(const std::string& childName) const;
};

// A small reader for the XML that tools write for us (sprite-sheet property lists): elements,
// attributes, text, the five named entities and numeric character references, comments,
// CDATA, a prolog and a DOCTYPE (skipped). No namespaces, no entity definitions, no
// validation. Malformed input is refused, never half-read.
class XmlReader {
  public:
    // Nesting deeper than this is refused, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // Parses a whole document into its root element. False with a short reason on any error.
    static bool parse(const std::string& text, XmlElement& root, std::string* error = nullptr);
};

}  // namespace lge
