// The web client's rules: which addresses it fetches, how it ends what it must not take, and
// that a body reaches the caller whole. Its servers run on 127.0.0.1 in the test.
#include <gtest/gtest.h>

#include "app/shell/ktHttpClient.h"
#include "ui/testing/LocalHttpServer.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace file_ktHttpClientTest {

TEST(HttpAddresses, OnlyHttpsOrThePlainLoopbackHost)
{
    struct Case
    {
        const char* name;
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https", "https://updates.example/x", true},
        {"https with a port", "https://updates.example:8443/x?y=1", true},
        {"https in capitals", "HTTPS://Updates.Example/x", true},
        {"plain loopback address", "http://127.0.0.1:8080/x", true},
        {"plain localhost", "http://localhost/x", true},
        {"plain loopback v6", "http://[::1]:80/x", true},
        {"plain http elsewhere", "http://updates.example/x", false},
        {"a host that starts like the loopback address", "http://127.0.0.1.example/x", false},
        {"loopback as a user name", "http://127.0.0.1@updates.example/x", false},
        {"a file", "file:///etc/passwd", false},
        {"ftp", "ftp://updates.example/x", false},
        {"no host", "https://", false},
        {"no scheme", "updates.example/x", false},
        {"empty", "", false},
        {"script", "javascript:alert(1)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ktHttpClient::IsAllowedAddress(c.url), c.allowed);
    }
}

TEST(HttpTransfers, EndWhatMustNotBeTaken)
{
    const std::string body(1000, 'b');
    struct Case
    {
        const char* name;
        std::string reply;
        std::uint64_t cap;
        ktHttpStatus status;
        std::string received;
    };
    const Case cases[] = {
        {"a body within the cap", LocalHttpServer::Reply(body), 1000, ktHttpStatus::Ok, body},
        {"a body over the cap", LocalHttpServer::Reply(body), 999, ktHttpStatus::TooLarge, ""},
        {"an unannounced body over the cap", "HTTP/1.0 200 OK\r\n\r\n" + body, 999, ktHttpStatus::TooLarge,
         body.substr(0, 0)},
        {"not found", LocalHttpServer::Reply("gone", "404 Not Found"), 1000, ktHttpStatus::HttpError, ""},
        {"a redirect without a target", "HTTP/1.0 302 Found\r\nContent-Length: 0\r\n\r\n", 1000,
         ktHttpStatus::HttpError, ""},
        {"a long error page", LocalHttpServer::Reply(std::string(200000, 'e'), "500 Oops"), 1000000,
         ktHttpStatus::Failed, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](const LocalHttpRequest&) { return c.reply; });
        ASSERT_TRUE(server.IsOk());
        ktHttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/x";
        request.maxBytes = c.cap;
        std::string received;
        const ktHttpResult result = ktHttpClient::GetText(request, received);
        EXPECT_EQ(result.status, c.status) << result.error;
        if (c.status == ktHttpStatus::Ok)
        {
            EXPECT_EQ(received, c.received);
        }
    }
}

TEST(HttpTransfers, TheCallerCanAbort)
{
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply(std::string(100000, 'a')); });
    server.SetTrickle(1000, std::chrono::milliseconds(100));
    std::atomic<bool> abort{false};
    ktHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/x";
    request.maxBytes = 1000000;
    request.abort = &abort;
    const ktHttpResult result = ktHttpClient::Get(request, [&](const char*, std::size_t) {
        abort = true;
        return true;
    });
    EXPECT_EQ(result.status, ktHttpStatus::Aborted);
}

// A peer that announces a body and then sends a byte now and then never stalls; the exchange's
// one deadline ends it all the same, with what arrived so far.
TEST(HttpTransfers, ATricklingPeerIsCutOffAtTheDeadline)
{
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply(std::string(65536, 't')); });
    ASSERT_TRUE(server.IsOk());
    const std::size_t headerBytes = LocalHttpServer::Reply(std::string(65536, 't')).size() - 65536;
    server.SetTrickle(headerBytes, std::chrono::milliseconds(50));
    ktHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/x";
    request.maxBytes = 1 << 20;
    request.stallTimeoutSeconds = 60;
    request.deadlineMilliseconds = 1000;
    std::string received;
    const ktHttpResult result = ktHttpClient::GetText(request, received);
    EXPECT_EQ(result.status, ktHttpStatus::Failed);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
    EXPECT_LT(received.size(), 65536u);
}

TEST(HttpTransfers, ARefusedConnectionFails)
{
    ktHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusedPort()) + "/x";
    std::string body;
    EXPECT_EQ(ktHttpClient::GetText(request, body).status, ktHttpStatus::Failed);
    request.url = "http://updates.example/x";
    EXPECT_EQ(ktHttpClient::GetText(request, body).status, ktHttpStatus::RefusedAddress) << "never asked";
}

// Sets an environment variable for the scope and puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HttpProxies, TheEnvironmentsProxyCarriesHttpsAndTheLoopbackHostIsReachedDirectly)
{
    // The proxy is a local server that refuses every tunnel, so nothing leaves the machine.
    LocalHttpServer proxy([](const LocalHttpRequest&) {
        return std::string("HTTP/1.0 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    });
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply("direct"); });
    ASSERT_TRUE(proxy.IsOk() && server.IsOk());
    const std::string proxyAddress = "http://127.0.0.1:" + std::to_string(proxy.Port());
    ScopedEnvironment https("https_proxy", proxyAddress);
    ScopedEnvironment http("http_proxy", proxyAddress);
    ScopedEnvironment none("no_proxy", "");

    ktHttpRequest request;
    request.url = "https://updates.example/x";
    std::string body;
    EXPECT_EQ(ktHttpClient::GetText(request, body).status, ktHttpStatus::Failed);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].method, "CONNECT");
    EXPECT_EQ(proxy.Requests()[0].path, "updates.example:443");

    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/x";
    EXPECT_TRUE(ktHttpClient::GetText(request, body).Ok());
    EXPECT_EQ(body, "direct");
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

TEST(HttpForms, APostCarriesItsBodyAndContentTypeAndIsNotRedirected)
{
    struct Case
    {
        const char* name;
        std::string reply;
        ktHttpStatus status;
        std::string received;
    };
    const Case cases[] = {
        {"an answer", LocalHttpServer::Reply("<figures/>"), ktHttpStatus::Ok, "<figures/>"},
        {"a redirect", "HTTP/1.0 307 Temporary Redirect\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n",
         ktHttpStatus::HttpError, ""},
        {"a server error", LocalHttpServer::Reply("oops", "500 Internal Server Error"), ktHttpStatus::HttpError, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](const LocalHttpRequest&) { return c.reply; });
        ASSERT_TRUE(server.IsOk());
        ktHttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/form?q=1";
        // The form's own content type wins over one among the header lines.
        request.headerLines = {"Content-Type: text/xml", "X-Check: yes"};
        std::string received;
        const ktHttpResult result =
            ktHttpClient::PostText(request, "hashes=a%2Cb", "application/x-www-form-urlencoded", received);
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_EQ(received, c.received);
        const std::vector<LocalHttpRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u) << "a redirect is not followed";
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, "/form?q=1");
        EXPECT_EQ(requests[0].body, "hashes=a%2Cb");
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(requests[0].Header("X-Check"), "yes");
    }
}

TEST(HttpForms, HeaderLinesReachTheServerAndALineBreakSendsNothing)
{
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply("ok"); });
    ktHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/x";
    request.headerLines = {"Content-Type: text/xml"};
    std::string body;
    EXPECT_EQ(ktHttpClient::GetText(request, body).status, ktHttpStatus::Ok);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].Header("Content-Type"), "text/xml");

    request.headerLines = {"Content-Type: text/xml\r\nX-Injected: 1"};
    EXPECT_EQ(ktHttpClient::GetText(request, body).status, ktHttpStatus::Failed);
    EXPECT_EQ(ktHttpClient::PostText(request, "a=1", "text/plain\r\nX: 1", body).status, ktHttpStatus::Failed);
    EXPECT_EQ(server.Connections(), 1) << "nothing more was sent";
}

TEST(HttpConnections, AConnectionCheckSendsNothing)
{
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply("ok"); });
    ktHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(ktHttpClient::Connect(request).status, ktHttpStatus::Ok);
    request.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusedPort());
    EXPECT_EQ(ktHttpClient::Connect(request).status, ktHttpStatus::Failed);
    request.url = "http://gallery.example";
    EXPECT_EQ(ktHttpClient::Connect(request).status, ktHttpStatus::RefusedAddress);
    // The peer serves one connection after another: once a request has its answer, the check's
    // connection came and went before it, without a request.
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/after";
    std::string body;
    EXPECT_EQ(ktHttpClient::GetText(request, body).status, ktHttpStatus::Ok);
    EXPECT_EQ(server.Connections(), 2);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/after");
}

} // namespace file_ktHttpClientTest
