// LocalHttpServer: a tiny HTTP/1.1 server on 127.0.0.1 for the client tests.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lgtest {

// A tiny HTTP/1.1 server on 127.0.0.1 (a free port), one thread per connection, one request
// per connection. Enough to drive the HTTP client through real sockets.
class LocalHttpServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra "Name: value" lines
        int delayMs = 0;                   // wait before answering (ends early at shutdown)
        bool sendContentLength = true;     // false: the body ends when the connection closes
    };
    using Handler = std::function<Reply(const Request& request)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool started() const { return listener_ >= 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const;
    int requestCount() const { return requests_.load(); }

  private:
    void acceptLoop();
    void serve(int connection);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
};

}  // namespace lgtest
