// ServerSettings: where the maker's content server, policy site and GDPR page live.
#pragma once

#include <string>

// The addresses of the maker's servers. They differ per deployment, so the build gives the
// defaults (empty unless the build was configured with them) and the desktop program may
// override them. An empty address means "no such server": nothing is requested from it.
namespace ServerSettings {

// The GDPR information page is served on this port when the setting names only a host.
constexpr int kGdprServerPort = 33364;

// Base address of the content server, e.g. "http://127.0.0.1:8080" (no trailing '/').
const std::string& contentServer();
// Prefix the policy pages are appended to, e.g. "https://site/policy/".
const std::string& policySite();
// The GDPR information server: a host name, or a whole base address with scheme and port.
const std::string& gdprServer();

void setContentServer(const std::string& address);
void setPolicySite(const std::string& address);
void setGdprServer(const std::string& address);
// Back to the build defaults (tests).
void resetToBuildDefaults();

// `path` (starting with '/') on the content server; empty when no content server is set.
std::string contentUrl(const std::string& path);
// `path` on the GDPR information server; empty when none is set.
std::string gdprUrl(const std::string& path);

// `text` with every byte but letters, digits and "-._~" written as %XX, for query values.
std::string percentEncode(const std::string& text);

}  // namespace ServerSettings
