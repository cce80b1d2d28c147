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
// Trust. Every reply is outside bytes. The readers copy every byte a read delivered (zero bytes
// included), fail on a read error, on a body beyond kMaxReplyBytes and on text that is not UTF-8,
// and inflate a compressed body only up to the same cap. A reader that fails leaves its output
// text as it was. Nothing of a request or a reply is logged.

#include <wx/protocol/http.h>
#include <wx/string.h>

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

    static constexpr int kAttemptsPerRound = 5;
    static constexpr long kTimeoutSeconds = 4;

private:
    // The reply body of a request to the path; false when the request failed.
    bool Request(const wxString& path, std::string& body, wxGauge* gauge);
    // Requests, decodes and appends (taking the text over when output is empty).
    bool Read(wxString& output, const wxString& path, wxGauge* gauge, bool (*decode)(const std::string&, wxString&));

    std::function<void()> pause_;
};

// The most a reply body may hold, and the most a compressed one may inflate to.
constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;

// Reads a reply body to its end in 2000-byte blocks, keeping every byte read and pulsing the
// gauge after each block; false on a read error or when the body exceeds the cap.
bool CollectReplyBody(wxInputStream& stream, std::string& body, wxGauge* gauge = nullptr,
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
