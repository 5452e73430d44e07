// HttpClient: HTTP requests on a worker thread, answers delivered on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/HttpRequest.h"

namespace lge {

// HTTP requests on one worker thread (libcurl, several transfers at once); every answer,
// failures included, is handed to the MainThreadQueue, so callbacks run on the main thread at
// the start of a frame. Only http and https are spoken, also across redirects.
class HttpClient {
  public:
    static HttpClient& getInstance();

    HttpClient();
    // Stops the worker; transfers still running are abandoned and their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Safe from any thread. The callback may be empty.
    void send(HttpRequest request, HttpCallback callback);
    void get(const std::string& url, HttpCallback callback);
    void post(const std::string& url, const std::string& body, HttpCallback callback);

    // Requests sent and not yet answered (answers waiting in the queue count as answered).
    size_t pendingCount() const { return pending_.load(); }

  private:
    struct Transfer;
    struct Worker;

    void finish(std::unique_ptr<Transfer> transfer, HttpResponse response);
    void run();

    std::unique_ptr<Worker> worker_;
    std::atomic<size_t> pending_{0};
    std::thread thread_;
};

}  // namespace lge
