#pragma once

// The connection to the program's two figure services: the online figure service that the
// remote store reads (orbexMode) and the figure gallery service that receives submissions.
// One object serves one operation: the caller connects, sets the content type or builds a
// form, reads one page and closes.
//
// Where. The services' base addresses are settings ("/Gallery/ServiceBaseUrl" and
// "/Gallery/GalleryBaseUrl": "https://host[:port][/prefix]"), empty until someone sets them;
// then nothing is ever sent and connecting fails at once. Every exchange goes through
// ktHttpClient: HTTPS with certificate and host checks, plain HTTP only to the loopback host,
// so no form, search text or figure travels in the clear to another machine.
//
// Connecting. ConnectToServer makes rounds of five attempts, each only opening a connection
// (and, for HTTPS, its checked handshake) within kConnectTimeoutSeconds, with a pause after
// each failed one (a second unless replaced, so tests do not wait). After a failed round
// AskRetry asks the user whether to go on. Only an attempt that could not connect is tried
// again: a refused address ends the rounds at once.
//
// Reading. GetPage sends the request and takes the reply as untrusted bytes: a status outside
// 200-299 (a redirect of a form included), a body beyond the cap, a broken transfer or text
// that is not UTF-8 is a failure and gives no text at all. While a request runs the windows
// keep painting (no user input is handled) and the gauge, when given, pulses.

#include "app/shell/ktHttpClient.h"

#include <wx/string.h>

#include <functional>
#include <string>

class wxGauge;

class ktRepositoryHTTPConnection
{
public:
    static const char* const kServiceBaseUrlKey;
    static const char* const kGalleryBaseUrlKey;
    static constexpr int kAttemptsPerRound = 5;
    static constexpr long kConnectTimeoutSeconds = 4;
    // A page may take this long, however slowly its bytes come.
    static constexpr long kDeadlineMilliseconds = 120000;

    ktRepositoryHTTPConnection();
    virtual ~ktRepositoryHTTPConnection();
    ktRepositoryHTTPConnection(const ktRepositoryHTTPConnection&) = delete;
    ktRepositoryHTTPConnection& operator=(const ktRepositoryHTTPConnection&) = delete;

    // True at once when connected. The flag is kept for callers; connecting always waits.
    virtual bool ConnectToServer(bool wait);
    // Whether another round of attempts shall be made: asks the user in the "Connection Error"
    // dialog (Yes or No).
    virtual bool AskRetry();
    // The dialog's HTML text: who could not connect to which service, what to check, and the
    // service's address (as configured, escaped, never markup of its own).
    virtual wxString GetRetryMessage();

    // The request header "Content-Type" of a GET.
    void SetContentType(const wxString& value);
    // Starts a form: "application/x-www-form-urlencoded".
    void SetFormContentType();
    // Appends name=value (both URL-encoded) to the form body, after "&" when it is not empty. A
    // form body, even an empty field, makes the next request a POST.
    void AddFormField(const wxString& name, const wxString& value);

    // Requests the path below the base address and appends the reply's text to text; false,
    // leaving text as it was, on any failure (LastResult says which).
    bool GetPage(wxString& text, const wxString& path, wxGauge* gauge);
    // Ends the connection and drops the form; the next request must connect again.
    void Close();

    bool IsConnected() const { return connected_; }
    const ktHttpResult& LastResult() const { return lastResult_; }
    // The service's base address from the settings, without a trailing "/"; empty when unset
    // or when it is not a base address (a query, fragment or user part, or a disallowed scheme).
    wxString BaseUrl() const;

    // The trust anchors, time-outs and reply cap of every exchange; its address and header
    // lines are the connection's. By default the system's trust store and a cap of
    // kMaxReplyBytes.
    void SetTransport(const ktHttpRequest& transport) { transport_ = transport; }
    void SetRetryPause(std::function<void()> pause) { pause_ = std::move(pause); }

    bool orbexMode = false;

private:
    wxString contentType_ = "text/xml";
    std::string form_;
    bool posting_ = false;
    bool connected_ = false;
    ktHttpRequest transport_;
    std::function<void()> pause_;
    ktHttpResult lastResult_;
};
