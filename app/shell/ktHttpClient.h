#pragma once

// The program's client for its web services, over libcurl (the toolkit of this system has no
// HTTPS client of its own). Everything it fetches is untrusted, so its rules are fixed here
// rather than left to each caller:
// - an address is fetched only over HTTPS, with the peer's certificate and host name checked
//   against the system's trust store (or the given CA file), except plain HTTP to the loopback
//   host, which is where the tests' servers listen and which never leaves the machine;
// - redirects are followed by hand, at most kMaxRedirects of them, each checked by the same
//   rule, and never from HTTPS down to plain HTTP;
// - a connection must be made within the connect time-out, a transfer that receives no byte
//   for the stall time-out ends, and the whole exchange, redirects included, ends at its
//   deadline however the bytes trickle (a peer sending one byte a second never stalls);
// - a body longer than the caller's cap ends the transfer as "too large";
// - proxies come from the environment ("https_proxy", "no_proxy", as libcurl reads them); the
//   loopback host is always reached directly.
// A fetch blocks its calling thread and may run on any thread; the caller keeps the window
// alive (see RunWhileWindowsPaint).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ktHttpRequest
{
    std::string url;
    long connectTimeoutSeconds = 10;
    // The longest time without a received byte.
    long stallTimeoutSeconds = 10;
    // The longest the whole exchange may take, from the first connection to the last byte of
    // the final answer, across redirects.
    long deadlineMilliseconds = 60000;
    // The most body bytes accepted.
    std::uint64_t maxBytes = 64 * 1024;
    // The trust anchors in a PEM file; empty for the system's store.
    std::string caFile;
    // Set from another thread to end the transfer as aborted.
    const std::atomic<bool>* abort = nullptr;
    // Further request header lines ("Name: value"); a line holding a line break fails the
    // request unsent, so no caller's text can add a header or a request of its own.
    std::vector<std::string> headerLines;
};

enum class ktHttpStatus
{
    Ok,
    // The address (or a redirect's) breaks the rules above, or is not an address.
    RefusedAddress,
    // No connection, a failed certificate check, a broken transfer, a time-out or the deadline.
    Failed,
    // The server answered with a status other than 2xx (after redirects).
    HttpError,
    TooLarge,
    TooManyRedirects,
    Aborted,
};

struct ktHttpResult
{
    ktHttpStatus status = ktHttpStatus::Failed;
    long httpCode = 0;
    // The body's length as the server announced it; -1 when it did not.
    std::int64_t announcedLength = -1;
    // The address the body came from, after redirects.
    std::string finalUrl;
    // libcurl's explanation of a failure, for the log.
    std::string error;

    bool Ok() const { return status == ktHttpStatus::Ok; }
};

class ktHttpClient
{
public:
    static constexpr int kMaxRedirects = 3;
    // libcurl's receive buffer: the body reaches the sink in blocks of at most this many bytes.
    static constexpr long kBlockBytes = 64 * 1024;

    // The body's bytes as they arrive (only those of the final, successful answer); the sink
    // answers false to abort. Runs on the fetching thread.
    using Sink = std::function<bool(const char* bytes, std::size_t count)>;

    // Fetches the address with GET.
    static ktHttpResult Get(const ktHttpRequest& request, const Sink& sink);
    // Get into a string (within the request's cap).
    static ktHttpResult GetText(const ktHttpRequest& request, std::string& body);
    // Sends the body with POST under the content type (which replaces any "Content-Type" of
    // the header lines). A redirect is not followed: it answers HttpError, so a form is never
    // carried to an address the caller did not choose.
    static ktHttpResult Post(const ktHttpRequest& request, const std::string& body, const std::string& contentType,
                             const Sink& sink);
    static ktHttpResult PostText(const ktHttpRequest& request, const std::string& body,
                                 const std::string& contentType, std::string& reply);
    // Only connects to the address's host (and, for HTTPS, completes the checked handshake),
    // then closes: Ok, RefusedAddress, or Failed when no connection could be made within the
    // connect time-out. Nothing is sent.
    static ktHttpResult Connect(const ktHttpRequest& request);

    // Whether the address may be fetched: HTTPS with a host, or plain HTTP to the loopback host.
    static bool IsAllowedAddress(const std::string& url);
    // The address's scheme and host (lower case); false when it is not an absolute address.
    static bool SplitAddress(const std::string& url, std::string& scheme, std::string& host);
    static bool IsLoopbackHost(const std::string& host);

private:
    enum class Method
    {
        Get,
        Post,
        ConnectOnly
    };
    static ktHttpResult Exchange(const ktHttpRequest& request, Method method, const std::string& body,
                                 const std::string& contentType, const Sink& sink);
};

// Runs the work on a thread of its own while this thread keeps handling the toolkit's paint
// and layout events (not user input), so the windows stay drawn; tick runs on this thread
// about every 50 ms until the work is done. Without a running application it just waits.
void RunWhileWindowsPaint(const std::function<void()>& work, const std::function<void()>& tick = {});
