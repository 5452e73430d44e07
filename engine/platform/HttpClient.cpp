// HTTP requests on one libcurl worker thread, answered on the main thread.
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#if __has_include(<curl/curl.h>)
#include <curl/curl.h>
// Selects the libcurl client. Transfer, Worker and the methods built on them have a second,
// smaller form further down for builds without the header.
#define LG_HAVE_CURL 1
#else
#define LG_HAVE_CURL 0
#endif

namespace lge {

namespace {
constexpr const char* kUserAgent = "LexiGrove";
// Handed to libcurl for the first address and for redirects alike. hasWebScheme sees only the
// first address, so the redirect setting is what keeps a server from sending us on to another
// protocol.
constexpr const char* kAllowedProtocols = "http,https";
// Longest single sleep of the worker. send and the destructor cut it short with curl_multi_wakeup,
// so a new request does not wait for it to run out.
constexpr int kIdlePollMs = 1000;

bool hasWebScheme(const std::string& url) {
    std::string prefix = url.substr(0, 8);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return prefix.rfind("http://", 0) == 0 || prefix.rfind("https://", 0) == 0;
}

// A line break inside a header would end it early and send the rest as a header of its own.
bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string tooLargeText(size_t limit) {
    return "response larger than " + std::to_string(limit) + " bytes";
}

// Leaves succeeded, statusCode and body at their defaults (false, 0, empty); url and tag are
// copied so the caller can tell which request failed.
HttpResponse failure(const HttpRequest& request, std::string errorText) {
    HttpResponse response;
    response.url = request.url;
    response.tag = request.tag;
    response.errorText = std::move(errorText);
    return response;
}

// What we refuse before any network traffic; empty when the request is fine.
std::string checkRequest(HttpRequest& request) {
    if (!hasWebScheme(request.url)) return "only http and https addresses are allowed";
    if (hasLineBreak(request.url)) return "line break in the address";
    for (const std::string& header : request.headers) {
        if (hasLineBreak(header)) return "line break in a header";
    }
    // Zero means "no limit" to libcurl; we always want one.
    if (request.connectTimeoutMs <= 0)
        request.connectTimeoutMs = HttpRequest::kDefaultConnectTimeoutMs;
    if (request.totalTimeoutMs <= 0) request.totalTimeoutMs = HttpRequest::kDefaultTotalTimeoutMs;
    if (request.maxResponseBytes == 0)
        request.maxResponseBytes = HttpRequest::kDefaultMaxResponseBytes;
    // libcurl reads -1 as unlimited redirects. Zero makes configure switch following off
    // altogether.
    if (request.maxRedirects < 0) request.maxRedirects = 0;
    return {};
}
}  // namespace

#if LG_HAVE_CURL

// One request with all that libcurl points into while it runs. It lives on the heap behind a
// unique_ptr, so the addresses given to libcurl in configure stay good while ownership moves from
// queue to map.
struct HttpClient::Transfer {
    HttpRequest request;
    HttpCallback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes before the header list it refers to. A handle that was added to the
        // multi handle must have been removed from it by now.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    // The subtraction cannot wrap, because body never grows past the cap. With a cap of 100 and 90
    // bytes held, a chunk of 10 is kept and one of 11 is refused. Returning 0 for a non-empty
    // chunk makes libcurl abort the transfer, and tooLarge lets result name the real cause.
    static size_t onData(char* data, size_t size, size_t count, void* user) {
        Transfer* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Stop reading as soon as the answer passes the cap: a server cannot make us hold
        // more than the cap, whatever it announced.
        if (bytes > self->request.maxResponseBytes - self->body.size()) {
            self->tooLarge = true;
            return 0;
        }
        self->body.append(data, bytes);
        return bytes;
    }

    // Sets up the easy handle; false when libcurl refuses.
    bool configure() {
        easy = curl_easy_init();
        if (!easy) return false;
        bool ok = true;
        // One refused option is enough to make ok false for good; later successes do not restore
        // it.
        const auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
        set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
        set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols));
        set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L));
        set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, request.maxRedirects));
        set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs));
        set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs));
        set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(request.maxResponseBytes)));
        set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData));
        set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
        set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer));
        set(curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent));
        for (const std::string& header : request.headers) {
            // On failure the append returns null and leaves the old list alone, so headers still
            // owns it and the destructor frees it.
            curl_slist* extended = curl_slist_append(headers, header.c_str());
            if (!extended) return false;
            headers = extended;
        }
        if (headers) set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers));
        // libcurl keeps only a pointer to the body, so request.body must not change until the
        // transfer ends. The explicit size lets the body contain zero bytes.
        if (request.method == HttpRequest::Method::Post) {
            set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
            set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size())));
            set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()));
        } else {
            set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
        }
        return ok;
    }

    // Call once, while the easy handle is alive: the status is read from it and the body is moved
    // out. An HTTP error status such as 404 still counts as succeeded here.
    HttpResponse result(CURLcode code) {
        if (code == CURLE_OK) {
            HttpResponse response;
            response.succeeded = true;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
            response.body = std::move(body);
            response.url = request.url;
            response.tag = request.tag;
            return response;
        }
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return failure(request, tooLargeText(request.maxResponseBytes));
        }
        // libcurl does not fill the buffer for each error; the generic text for the code stands in
        // when it is empty.
        return failure(request, errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    }
};

// The mutex guards incoming and stopping. multi is set before the thread starts and not changed
// afterwards; other threads use it only for curl_multi_wakeup while the worker runs.
struct HttpClient::Worker {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : worker_(new Worker) {
    // Answers go to the queue until the worker stops, so the queue must outlive us: touching
    // it first makes it the later one to be destroyed at exit.
    MainThreadQueue::getInstance();
    static std::once_flag globalInit;
    // The constructor is public, so several clients may exist; libcurl's global set-up still runs
    // once.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_->multi = curl_multi_init();
    if (!worker_->multi) {
        log("HttpClient: cannot start libcurl, every request will fail");
        return;
    }
    // Started last, since run reads worker_->multi at once. After the early return above there is
    // no thread, and send answers with a failure itself.
    thread_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->stopping = true;
    }
    // Ends the worker's poll so the join below need not wait for the idle time-out.
    if (worker_->multi) curl_multi_wakeup(worker_->multi);
    if (thread_.joinable()) thread_.join();
    // Only after the join may this thread touch active. Handles leave the multi handle first, then
    // the transfers free them, then the multi handle itself goes.
    for (auto& entry : worker_->active) curl_multi_remove_handle(worker_->multi, entry.first);
    worker_->active.clear();
    worker_->incoming.clear();
    if (worker_->multi) curl_multi_cleanup(worker_->multi);
}

void HttpClient::send(HttpRequest request, HttpCallback callback) {
    // Counted before any path can reach finish, which subtracts one; the unsigned count would wrap
    // otherwise.
    ++pending_;
    auto transfer = std::make_unique<Transfer>();
    // Must come before the move below, as it also fills in default limits in the request.
    const std::string problem = checkRequest(request);
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    if (!problem.empty()) {
        const HttpResponse response = failure(transfer->request, problem);
        finish(std::move(transfer), response);
        return;
    }
    if (!worker_->multi) {
        const HttpResponse response = failure(transfer->request, "HTTP is not available");
        finish(std::move(transfer), response);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        if (worker_->stopping) {
            // Dropped without an answer, so the count is taken back here instead of in finish.
            --pending_;
            return;
        }
        worker_->incoming.push_back(std::move(transfer));
    }
    // A wake-up sent while the worker is not polling is remembered by libcurl and ends its next
    // poll, so the new transfer is not left waiting.
    curl_multi_wakeup(worker_->multi);
}

void HttpClient::run() {
    CURLM* multi = worker_->multi;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard<std::mutex> lock(worker_->mutex);
            if (worker_->stopping) return;
            // Takes the whole queue in one swap, so handles are set up without holding the lock
            // and send is not blocked meanwhile.
            arrived.swap(worker_->incoming);
        }
        for (auto& transfer : arrived) {
            if (!transfer->configure() ||
                curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                const HttpResponse response =
                    failure(transfer->request, "cannot set up the request");
                finish(std::move(transfer), response);
                continue;
            }
            CURL* easy = transfer->easy;
            // Keyed by the easy handle because that is what libcurl's completion messages carry.
            worker_->active.emplace(easy, std::move(transfer));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Handle and result are copied out first: the message is no longer valid once the
            // handle is removed.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = worker_->active.find(easy);
            if (it == worker_->active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            worker_->active.erase(it);
            // result still needs the easy handle, which finish frees, so the response is built
            // first.
            const HttpResponse response = transfer->result(code);
            finish(std::move(transfer), response);
        }
        // Sleeps until a socket is ready, a libcurl timer is due, a wake-up arrives or the time is
        // up.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

#else  // no libcurl: every request fails, on the main thread like a real answer

struct HttpClient::Transfer {
    HttpRequest request;
    HttpCallback callback;
};
struct HttpClient::Worker {};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : worker_(new Worker) {
    MainThreadQueue::getInstance();
}
// Defined here, where Worker is a complete type, as the unique_ptr needs to delete it.
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, HttpCallback callback) {
    ++pending_;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    const HttpResponse response = failure(transfer->request, "HTTP is not available");
    finish(std::move(transfer), response);
}

void HttpClient::run() {}

#endif

void HttpClient::get(const std::string& url, HttpCallback callback) {
    HttpRequest request;
    request.url = url;
    send(std::move(request), std::move(callback));
}

void HttpClient::post(const std::string& url, const std::string& body, HttpCallback callback) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = body;
    send(std::move(request), std::move(callback));
}

// Shared end of a request, reached from the sending thread or the worker. The transfer is freed
// before the answer is posted; the response is a separate value and the queued function keeps its
// own copy.
void HttpClient::finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    HttpCallback callback = std::move(transfer->callback);
    transfer.reset();
    if (!response.succeeded) {
        log("HttpClient: %s failed: %s", response.url.c_str(), response.errorText.c_str());
    }
    if (callback) {
        MainThreadQueue::getInstance().post(
            [callback = std::move(callback), response = std::move(response)] {
                callback(response);
            });
    }
    // Subtracted last, so when the count reaches zero the answers have already been posted.
    --pending_;
}

}  // namespace lge
