// HttpRequest and HttpResponse: what an HTTP request asks and what comes back.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lge {

struct HttpRequest {
    enum class Method { Get, Post };

    static constexpr long kDefaultConnectTimeoutMs = 10000;
    static constexpr long kDefaultTotalTimeoutMs = 30000;
    // Catalogues are a few kilobytes and promotion pictures a few hundred; anything far
    // bigger is not meant for us.
    static constexpr size_t kDefaultMaxResponseBytes = 8 * 1024 * 1024;
    static constexpr long kDefaultMaxRedirects = 5;

    Method method = Method::Get;
    std::string url;                   // http:// or https:// only
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST (may be empty)
    long connectTimeoutMs = kDefaultConnectTimeoutMs;
    long totalTimeoutMs = kDefaultTotalTimeoutMs;
    size_t maxResponseBytes = kDefaultMaxResponseBytes;
    long maxRedirects = kDefaultMaxRedirects;
    std::string tag;  // handed back in the response, for the caller's bookkeeping
};

struct HttpResponse {
    // True when a whole HTTP answer arrived, whatever its status. On any failure (no
    // connection, time-out, too large, bad address) it is false, `statusCode` is 0 and `body`
    // is empty, so a caller that only looks for status 200 never takes a broken answer.
    bool succeeded = false;
    long statusCode = 0;
    std::string body;  // bytes as received
    std::string errorText;
    std::string url;  // as requested
    std::string tag;

    bool isOk() const { return succeeded && statusCode == 200; }
};

using HttpCallback = std::function<void(const HttpResponse& response)>;

}  // namespace lge
