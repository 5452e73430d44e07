// The HTTP client against a local server: answers, failures, redirects and refusals.
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using lge::HttpClient;
using lge::HttpRequest;
using lge::HttpResponse;
using lge::MainThreadQueue;
using lgtest::LocalHttpServer;

// The fixture runs a LocalHttpServer and sends it real requests through HttpClient. The route
// function picks each answer by the request path, so a test chooses a behaviour by naming its
// path. An answer arrives in two steps: the client finishes the transfer and posts the callback to
// MainThreadQueue, and the callback runs when the test's thread drains that queue. The fetch
// helpers fold both steps into one blocking call, while the tests on queueing and shutdown use the
// client directly. The queue is shared by the whole process, so it is cleared before and after
// each test.
constexpr size_t kSmallCap = 1024;

// A path that is not listed gets a 404 with a body, which lets a test check that the text of an
// error answer is delivered too.
LocalHttpServer::Reply route(const LocalHttpServer::Request& request) {
    LocalHttpServer::Reply reply;
    if (request.path == "/policy_ver_check/policy.json") {
        reply.body = R"({"version":20230301,"chkday":7})";
    } else if (request.path == "/picture.png") {
        // The bytes include zeros, so the length is given: 8 for the signature, 4 for the chunk
        // length and 4 for IHDR make 16.
        reply.body = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    } else if (request.path == "/echo") {
        // The test sends this header as X-LexiGrove. The lookup in lower case works because the
        // server stores header names that way.
        const auto header = request.headers.find("x-lexigrove");
        reply.body = request.method + "|" +
                     (header == request.headers.end() ? "" : header->second) + "|" + request.body;
    } else if (request.path == "/slow") {
        // Far beyond the 300 ms time-out used in one test, and as long as fetch is willing to wait
        // at all.
        reply.delayMs = 20000;
        reply.body = "too late";
    } else if (request.path == "/big") {
        // 64 times kSmallCap, so the cap is passed by a wide margin.
        reply.body.assign(64 * 1024, 'x');
    } else if (request.path == "/big-unannounced") {
        reply.body.assign(64 * 1024, 'y');
        // With no length in the headers, the client has to count the bytes as they come in.
        reply.sendContentLength = false;
    } else if (request.path == "/hop") {
        reply.status = 302;
        reply.headers.push_back("Location: /policy_ver_check/policy.json");
    } else if (request.path == "/loop") {
        reply.status = 302;
        reply.headers.push_back("Location: /loop");
    } else if (request.path == "/to-file") {
        reply.status = 302;
        reply.headers.push_back("Location: file:///etc/hostname");
    } else {
        reply.status = 404;
        reply.body = "not here";
    }
    return reply;
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A callback left by an earlier test would otherwise run in this test's first drain and
        // write to variables that are gone.
        MainThreadQueue::getInstance().clear();
        ASSERT_TRUE(server_.started());
    }
    void TearDown() override {
        // The client goes before the queue is cleared, since its worker could otherwise post one
        // more callback afterwards.
        client_.reset();
        MainThreadQueue::getInstance().clear();
    }

    // Sends and waits for the answer, draining the main-thread queue as a frame would. Also
    // notes on which thread the callback ran.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        client_->send(std::move(request), [&](const HttpResponse& response) {
            answer = response;
            callbackThread_ = std::this_thread::get_id();
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The callback runs inside drain, on this thread, so answer changes only between two
        // checks of the loop and needs no lock.
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answer.has_value()) << "no answer in time";
        EXPECT_EQ(callbackThread_, std::this_thread::get_id());
        // After a time-out the caller gets a default response, so its own checks fail in the
        // normal way and no empty optional is read.
        return answer.value_or(HttpResponse{});
    }
    HttpResponse fetch(const std::string& path) {
        HttpRequest request;
        request.url = server_.url(path);
        request.maxResponseBytes = kSmallCap;
        return fetch(std::move(request));
    }

    // Declared before client_, so it is built first and destroyed last: the client never outlives
    // the server it talks to.
    LocalHttpServer server_{&route};
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
    std::thread::id callbackThread_;
};

TEST_F(HttpClientTest, AnswersCarryStatusAndBodyWhateverTheStatus) {
    const struct {
        const char* path;
        long status;
        std::string body;
    } cases[] = {
        {"/policy_ver_check/policy.json", 200, R"({"version":20230301,"chkday":7})"},
        {"/picture.png", 200, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"/moregame/main.json", 404, "not here"},
        {"/hop", 200, R"({"version":20230301,"chkday":7})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = fetch(c.path);
        EXPECT_TRUE(response.succeeded) << response.errorText;
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body);
        // succeeded means that an answer arrived, isOk that it was a 200 as well. The 404 row has
        // the first without the second.
        EXPECT_EQ(response.isOk(), c.status == 200);
        // For /hop the status and body are those of the redirect's target, but url remains the
        // address that was asked for.
        EXPECT_EQ(response.url, server_.url(c.path));
    }
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaders) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = server_.url("/echo");
    request.headers = {"X-LexiGrove: 1.0", "Content-Type: text/plain"};
    // The last three bytes are one Korean syllable in UTF-8, so the echo also shows that bytes
    // above 0x7f are sent unchanged.
    request.body = "coins=300&name=\xed\x95\x9c";
    request.tag = "ip-check";
    const HttpResponse response = fetch(request);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "POST|1.0|coins=300&name=\xed\x95\x9c");
    // The echo route does not send the tag back. The client itself carries it from the request to
    // the response, so a caller can tell answers apart.
    EXPECT_EQ(response.tag, "ip-check");

    request.body.clear();  // a POST without a body, as the IP check sends
    EXPECT_EQ(fetch(request).body, "POST|1.0|");
}

TEST_F(HttpClientTest, FailuresHaveNoStatusNoBodyAndAReason) {
    HttpRequest slow;
    slow.url = server_.url("/slow");
    slow.totalTimeoutMs = 300;

    // A port that was free a moment ago: nothing listens there.
    int closedPort = 0;
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at zero, so bind picks a free one and getsockname tells which. Closing
        // the probe frees it again, and a connection to it is then refused.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        closedPort = ntohs(address.sin_port);
        ::close(probe);
    }
    HttpRequest refused;
    refused.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";

    const struct {
        const char* what;
        HttpRequest request;
        const char* reasonPart;
    } cases[] = {
        {"time-out", slow, ""},
        {"connection refused", refused, ""},
        {"announced body above the cap",
         [&] {
             HttpRequest r;
             r.url = server_.url("/big");
             // This row and the next share cap and message but take different ways there: here the
             // announced length is already too large, there the size shows only while the body
             // arrives.
             r.maxResponseBytes = kSmallCap;
             return r;
         }(),
         "larger than 1024 bytes"},
        {"unannounced body above the cap",
         [&] {
             HttpRequest r;
             r.url = server_.url("/big-unannounced");
             r.maxResponseBytes = kSmallCap;
             return r;
         }(),
         "larger than 1024 bytes"},
        {"redirect loop",
         [&] {
             HttpRequest r;
             // The route sends /loop back to itself, so the request ends only because the client
             // stops following after some number of hops.
             r.url = server_.url("/loop");
             return r;
         }(),
         ""},
        {"redirect to a file",
         [&] {
             HttpRequest r;
             r.url = server_.url("/to-file");
             return r;
         }(),
         ""},
        {"file address",
         [] {
             HttpRequest r;
             r.url = "file:///etc/hostname";
             return r;
         }(),
         "only http and https"},
        {"ftp address",
         [] {
             HttpRequest r;
             r.url = "ftp://127.0.0.1/x";
             return r;
         }(),
         "only http and https"},
        {"empty address", HttpRequest{}, "only http and https"},
        {"header injection",
         [&] {
             HttpRequest r;
             r.url = server_.url("/echo");
             // Written out as it stands, this one entry would become two header lines, so the
             // whole request is refused.
             r.headers = {"X-LexiGrove: 1\r\nX-Evil: 1"};
             return r;
         }(),
         "line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse response = fetch(c.request);
        EXPECT_FALSE(response.succeeded);
        // The server did answer some of these, /loop with a 302 for instance. A failed request
        // still reports status 0 and no body, so a caller never sees half an answer.
        EXPECT_EQ(response.statusCode, 0);
        EXPECT_TRUE(response.body.empty());
        EXPECT_FALSE(response.errorText.empty());
        EXPECT_NE(response.errorText.find(c.reasonPart), std::string::npos) << response.errorText;
        EXPECT_FALSE(response.isOk());
    }
}

TEST_F(HttpClientTest, AnswersWaitInTheQueueUntilTheMainThreadDrainsIt) {
    // A plain int is enough, because the callbacks run inside drain on this same thread.
    int answered = 0;
    for (int i = 0; i < 3; ++i) {
        client_->get(server_.url("/policy_ver_check/policy.json"),
                     [&](const HttpResponse& response) {
                         EXPECT_TRUE(response.isOk());
                         ++answered;
                     });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // This loop waits without draining. pendingCount counts unfinished transfers and not callbacks
    // still to run, so it reaches 0 while three callbacks sit in the queue.
    while (client_->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(client_->pendingCount(), 0u);
    EXPECT_EQ(answered, 0) << "no callback may run on the worker thread";
    EXPECT_EQ(MainThreadQueue::getInstance().pending(), 3u);
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(answered, 3);
}

TEST_F(HttpClientTest, ASlowTransferDoesNotHoldUpOthersAndShutdownAbandonsIt) {
    bool slowAnswered = false;
    HttpRequest slow;
    slow.url = server_.url("/slow");
    // Sent first, so a client that handled one transfer at a time would keep the quick request
    // waiting behind it for 20 seconds.
    client_->send(slow, [&](const HttpResponse&) { slowAnswered = true; });
    const HttpResponse quick = fetch("/policy_ver_check/policy.json");
    EXPECT_TRUE(quick.isOk());
    EXPECT_FALSE(slowAnswered);
    EXPECT_EQ(client_->pendingCount(), 1u);

    client_.reset();  // must return promptly, without waiting for the slow answer
    // Draining once the client is gone shows that shutdown drops the callback and does not post it
    // as a failure.
    MainThreadQueue::getInstance().drain();
    EXPECT_FALSE(slowAnswered);
}

}  // namespace
