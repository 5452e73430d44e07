// The local HTTP server the client and download tests talk to.
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace lgtest {

namespace {
// The accept loop and each connection's read loop wait in poll for at most this long before
// looking at stopping_ again, so a silent client delays the destructor by about one 20 ms slice
// instead of blocking it.
constexpr int kPollMs = 20;

// send may take only part of the data, so the loop goes on from the offset reached so far.
// MSG_NOSIGNAL turns a peer that has hung up into a false return; without it SIGPIPE would end the
// whole test program.
bool sendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Codes without a case share one filler phrase: a 500 reply starts with "HTTP/1.1 500 Status".
const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}
}  // namespace

// If any socket call fails, listener_ ends at -1 and no thread starts, so started() is false and
// the destructor has nothing to join or close.
LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return;
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one, for port()
    // and url().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 128) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters: once the acceptor is joined no worker can be added, so the list taken next is
// complete. The listener closes last because the acceptor polls it.
LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) worker.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // Zero is a timeout and a negative result an error; both lead back to the stopping_ check.
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // Finished threads stay in workers_ until the destructor joins them.
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers_.emplace_back([this, connection] { serve(connection); });
    }
}

// Runs on the connection's own thread, so overlapping connections call handler_ at the same time
// and state shared by a handler needs its own locking.
void LocalHttpServer::serve(int connection) {
    std::string received;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    Request request;
    char buffer[4096];
    // Read the head, then as much body as Content-Length says.
    while (!stopping_) {
        // The 4 is the blank line's "\r\n\r\n". With a 50-byte head and Content-Length 5, reading
        // stops at 59 bytes.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received.append(buffer, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            // Searches everything received so far, because the end marker can be split across two
            // reads.
            headerEnd = received.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const std::string head = received.substr(0, headerEnd);
            size_t lineEnd = head.find("\r\n");
            const std::string first = head.substr(0, lineEnd);
            const size_t space = first.find(' ');
            request.method = first.substr(0, space);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is 2 characters from
            // index 4.
            request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
            // lineEnd becomes npos on the last header line; substr then clamps to the end of the
            // head and the loop stops.
            while (lineEnd != std::string::npos) {
                const size_t start = lineEnd + 2;
                lineEnd = head.find("\r\n", start);
                const std::string line = head.substr(start, lineEnd - start);
                const size_t colon = line.find(':');
                if (colon == std::string::npos) continue;
                std::string name = line.substr(0, colon);
                // Lower-case names let the content-length lookup work however the client spells
                // it.
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                request.headers[name] = value;
            }
            const auto length = request.headers.find("content-length");
            if (length != request.headers.end()) {
                contentLength = std::strtoul(length->second.c_str(), nullptr, 10);
            }
        }
    }
    if (headerEnd != std::string::npos && !stopping_) {
        request.body = received.substr(headerEnd + 4, contentLength);
        // Counted before the handler runs, so a reply still being delayed is already in
        // requestCount().
        ++requests_;
        const Reply reply = handler_(request);
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!stopping_) {
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                               reasonPhrase(reply.status) + "\r\nConnection: close\r\n";
            if (reply.sendContentLength) {
                head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            }
            for (const std::string& header : reply.headers) head += header + "\r\n";
            head += "\r\n";
            if (sendAll(connection, head)) sendAll(connection, reply.body);
        }
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

}  // namespace lgtest
