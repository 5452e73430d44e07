// The server addresses of this deployment.
#include "app/ServerSettings.h"

#include <cctype>

#ifndef LG_CONTENT_SERVER_DEFAULT
// Keeps three server addresses in one process-wide record, which starts from the build's macros
// and can be changed at run time, and forms request URLs from them. The content and GDPR setters
// strip trailing slashes so that a path starting with '/' joins without a double one; the policy
// prefix is stored as given. Nothing here locks, so a setter must not run while another thread
// reads.
#define LG_CONTENT_SERVER_DEFAULT ""
#endif
#ifndef LG_POLICY_SITE_DEFAULT
#define LG_POLICY_SITE_DEFAULT ""
#endif
#ifndef LG_GDPR_SERVER_DEFAULT
#define LG_GDPR_SERVER_DEFAULT ""
#endif

namespace ServerSettings {

namespace {
struct Addresses {
    std::string content = LG_CONTENT_SERVER_DEFAULT;
    std::string policy = LG_POLICY_SITE_DEFAULT;
    std::string gdpr = LG_GDPR_SERVER_DEFAULT;
};

// Created on first use. The getters return references into this one record, so a reference held by
// a caller shows later changes.
Addresses& addresses() {
    static Addresses instance;
    return instance;
}

std::string withoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}
}  // namespace

const std::string& contentServer() {
    return addresses().content;
}
const std::string& policySite() {
    return addresses().policy;
}
const std::string& gdprServer() {
    return addresses().gdpr;
}

void setContentServer(const std::string& address) {
    addresses().content = withoutTrailingSlash(address);
}
void setPolicySite(const std::string& address) {
    addresses().policy = address;
}
void setGdprServer(const std::string& address) {
    addresses().gdpr = withoutTrailingSlash(address);
}
void resetToBuildDefaults() {
    addresses() = Addresses();
}

std::string contentUrl(const std::string& path) {
    // Stripped again because the build default reaches the record without passing through the
    // setter.
    const std::string base = withoutTrailingSlash(contentServer());
    return base.empty() ? std::string() : base + path;
}

// A value containing "://" is used whole; a bare `host` with path `/p` becomes `host:33364/p`
// under http.
std::string gdprUrl(const std::string& path) {
    const std::string& server = gdprServer();
    if (server.empty()) return {};
    // A bare host gets the scheme and port the page is published on.
    if (server.find("://") == std::string::npos)
        return "http://" + server + ":" + std::to_string(kGdprServerPort) + path;
    return server + path;
}

std::string percentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // std::isalnum is undefined for negative values, which a plain char may hold. The shift
        // needs the unsigned byte too: 0xC3 gives digits 12 and 3, written "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace ServerSettings
