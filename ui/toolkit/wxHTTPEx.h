#pragma once

// The program's HTTP client for the figure gallery and the update check: the toolkit's wxHTTP
// with a connection that is retried in rounds, helpers that build a form POST, and readers that
// turn a reply body into text, one of them for bodies sent base64-encoded and compressed.
//
// Connecting. The toolkit's HTTP client only resolves the host when asked to connect and opens
// the socket when a request is made, so a refused port would pass unnoticed until the request.
// ConnectWithRetry therefore opens the socket itself: five attempts make a round, each followed
// on failure by a one-second pause (injectable, so tests do not wait); after a failed round
// AskRetry decides whether another round starts. The request itself opens its own socket again.
// The retry rounds block the caller; the program calls them on the main thread.
//
// The exchange. GetInputStream sends the request and reads the reply itself rather than through
// the toolkit's reader, so that every step is bounded: one deadline (kExchangeDeadline, which a
// caller may shorten) covers connecting, sending, the reply's head and its whole body, besides
// the per-read timeout, so a peer that trickles a byte now and then is cut off. The reply must
// start with an HTTP/1.x status line of a 2xx code (a redirect, an error or a reply without a
// status line is a failure); its head may hold at most kMaxReplyHeadBytes in kMaxReplyHeaders
// lines. The body is framed by "Transfer-Encoding: chunked" (decoded; chunk sizes are checked,
// and the chunks must end with the last, empty one), by a Content-Length (decimal digits only,
// one value, at most kMaxReplyBytes; a body cut short or longer than it is a failure), or by
// the peer closing the connection. Any other transfer coding is refused.
//
// Trust. Every reply is outside bytes. The readers copy every byte a read delivered (zero bytes
// included), fail on a read error, on a body beyond kMaxReplyBytes and on text that is not UTF-8,
// and inflate a compressed body only up to the same cap. A reader that fails leaves its output
// text as it was. Nothing of a request or a reply is logged.

#include <wx/protocol/http.h>
#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

class wxGauge;
class wxInputStream;

class wxHTTPEx : public wxHTTP
{
public:
    wxHTTPEx();
    ~wxHTTPEx() override;

    // True at once when connected. wait is handed to the toolkit's connect.
    virtual bool ConnectWithRetry(const wxString& host, unsigned short port, bool wait = true);
    // Whether another round of attempts shall be made: by default asks the user (Yes or No,
    // No the default) with GetRetryMessage under the caption "Connection Failed".
    virtual bool AskRetry();
    virtual wxString GetRetryMessage();

    void SetContentType(const wxString& value);
    void SetFormContentType();
    // Appends name=value to the form body, with "&" between parameters and the value
    // URL-encoded. A form body makes the next request a POST.
    void AddPostParameter(const wxString& name, const wxString& value);

    // The whole reply as text; empty on any failure.
    wxString GetResponseText(const wxString& path);
    // Append the reply (decoded from base64 and inflated, for ReadCompressedText) to output;
    // false, leaving output as it was, when the request or the reply failed. The gauge, when
    // given, is pulsed while the body arrives.
    bool ReadText(wxString& output, const wxString& path, wxGauge* gauge = nullptr);
    bool ReadCompressedText(wxString& output, const wxString& path, wxGauge* gauge = nullptr);

    // What runs after every failed attempt: a one-second sleep unless replaced.
    void SetRetryPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // Sends the request and gives a stream of the reply's body, or null (GetError then says
    // why) when the peer could not be reached, the reply is not a success or its head or
    // framing is broken. The stream fails when the body breaks its framing or the exchange's
    // deadline passes; deleting it closes the connection.
    wxInputStream* GetInputStream(const wxString& path) override;
    // The longest one exchange may take, from connecting to the body's end.
    void SetExchangeDeadline(std::chrono::milliseconds deadline) { exchangeDeadline_ = deadline; }

    static constexpr int kAttemptsPerRound = 5;
    static constexpr long kTimeoutSeconds = 4;
    static constexpr std::chrono::milliseconds kExchangeDeadline{120'000};
    static constexpr std::size_t kMaxReplyHeadBytes = 64 * 1024;
    static constexpr std::size_t kMaxReplyHeaders = 100;

private:
    // The reply body of a request to the path; false when the request failed.
    bool Request(const wxString& path, std::string& body, wxGauge* gauge);
    // Requests, decodes and appends (taking the text over when output is empty).
    bool Read(wxString& output, const wxString& path, wxGauge* gauge, bool (*decode)(const std::string&, wxString&));

    std::function<void()> pause_;
    std::chrono::milliseconds exchangeDeadline_ = kExchangeDeadline;
};

// The most a reply body may hold, and the most a compressed one may inflate to.
constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;

// Reads a reply body to its end in 2000-byte blocks, keeping every byte read and pulsing the
// gauge after each block; false on a read error or when the body exceeds the cap.
bool CollectReplyBody(wxInputStream& stream, std::string& body, wxGauge* gauge = nullptr,
                      std::size_t cap = kMaxReplyBytes);
// A whole reply as a peer sends it (status line, head and framed body), handed over in pieces
// of the given size, read as an exchange reads it: false when it is no success or its head or
// framing is broken; otherwise the body as CollectReplyBody collects it.
bool ReadReply(const std::string& reply, std::string& body, std::size_t piece = 16 * 1024,
               std::size_t cap = kMaxReplyBytes);
// The body as UTF-8 text; false (and empty text) when it is not UTF-8.
bool DecodeReplyText(const std::string& body, wxString& text);
// The body as base64 text of zlib or gzip data, inflated and read as UTF-8; false when the
// body is not UTF-8, the compressed data are damaged or cut short, or they inflate beyond the cap.
bool DecodeCompressedReply(const std::string& body, wxString& text, std::size_t cap = kMaxReplyBytes);

// Form encoding: ASCII letters, digits and "*", "-", "@", "_" stay; a line feed becomes
// "%0D%0A"; every other character becomes "%" and two upper-case hexadecimal digits for each
// byte of its UTF-8 form (so the euro sign gives "%E2%82%AC").
wxString UrlEncode(const wxString& text);
