#include "gallery/store/ktRepositoryHTTPConnection.h"

#include "app/shell/HtmlMessageDialog.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxHTTPEx.h"

#include <wx/config.h>
#include <wx/gauge.h>
#include <wx/intl.h>

#include <atomic>
#include <chrono>
#include <thread>

const char* const ktRepositoryHTTPConnection::kServiceBaseUrlKey = "/Gallery/ServiceBaseUrl";
const char* const ktRepositoryHTTPConnection::kGalleryBaseUrlKey = "/Gallery/GalleryBaseUrl";

ktRepositoryHTTPConnection::ktRepositoryHTTPConnection()
{
    transport_.connectTimeoutSeconds = kConnectTimeoutSeconds;
    transport_.deadlineMilliseconds = kDeadlineMilliseconds;
    transport_.maxBytes = kMaxReplyBytes;
}

ktRepositoryHTTPConnection::~ktRepositoryHTTPConnection() = default;

wxString ktRepositoryHTTPConnection::BaseUrl() const
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return wxString();
    wxString base = config->Read(orbexMode ? kServiceBaseUrlKey : kGalleryBaseUrlKey, wxString());
    while (base.EndsWith("/"))
        base.RemoveLast();
    // The paths and queries are the connection's to add; a user part would be sent along.
    for (wxUniChar c : base)
        if (c == '?' || c == '#' || c == '@' || c <= ' ' || c.GetValue() >= 0x7F)
            return wxString();
    if (!ktHttpClient::IsAllowedAddress(base.utf8_string()))
        return wxString();
    return base;
}

bool ktRepositoryHTTPConnection::ConnectToServer(bool /*wait*/)
{
    if (connected_)
        return true;
    const wxString base = BaseUrl();
    if (base.empty())
        return false;
    ktHttpRequest request = transport_;
    request.url = base.utf8_string();
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    for (;;)
    {
        for (int attempt = 0; attempt < kAttemptsPerRound; ++attempt)
        {
            ktHttpResult result;
            RunWhileWindowsPaint([&] { result = ktHttpClient::Connect(request); });
            if (result.Ok())
            {
                connected_ = true;
                return true;
            }
            if (result.status != ktHttpStatus::Failed)
                return false;
            if (pause_)
                pause_();
            else
                RunWhileWindowsPaint([] { std::this_thread::sleep_for(std::chrono::seconds(1)); });
        }
        if (!AskRetry())
            return false;
    }
}

bool ktRepositoryHTTPConnection::AskRetry()
{
    return ShowHtmlMessage(nullptr, _("Connection Error"), GetRetryMessage(), _("Yes"), "No") ==
           kHtmlMessageFirstButton;
}

wxString ktRepositoryHTTPConnection::GetRetryMessage()
{
    const wxString service = orbexMode ? _("Orbex") : _("Figure Gallery");
    const wxString address = EscapeHtml(BaseUrl());
    const wxString link = "<a href=\"" + address + "\">" + address + "</a>";
    wxString text = _("<p>%s is unable to connect to the %s. <br/>%s</p><p>Would you like to try to connect "
                      "again?</p><p>If you continue to experience connectivity problems you can browse the entire "
                      "%s online at:<br>%s</p>");
    // One at a time and in order, so that no inserted text is taken for a later "%s".
    wxString message;
    for (const wxString& value : {AppDisplayName(), service, ConnectionHelpText(), service, link})
    {
        const int at = text.Find("%s");
        if (at == wxNOT_FOUND)
            break;
        message += text.Left(at) + value;
        text = text.Mid(at + 2);
    }
    return message + text;
}

void ktRepositoryHTTPConnection::SetContentType(const wxString& value)
{
    contentType_ = value;
}

void ktRepositoryHTTPConnection::SetFormContentType()
{
    contentType_ = "application/x-www-form-urlencoded";
}

void ktRepositoryHTTPConnection::AddFormField(const wxString& name, const wxString& value)
{
    if (!form_.empty())
        form_ += '&';
    form_ += (UrlEncode(name) + "=" + UrlEncode(value)).utf8_string();
    posting_ = true;
}

bool ktRepositoryHTTPConnection::GetPage(wxString& text, const wxString& path, wxGauge* gauge)
{
    ktHttpRequest request = transport_;
    const wxString base = BaseUrl();
    lastResult_ = ktHttpResult();
    if (base.empty())
    {
        lastResult_.status = ktHttpStatus::RefusedAddress;
        return false;
    }
    request.url = (base + path).utf8_string();
    const std::string contentType = contentType_.utf8_string();
    std::string body;
    std::atomic<std::size_t> received{0};
    const ktHttpClient::Sink sink = [&](const char* bytes, std::size_t count) {
        body.append(bytes, count);
        received += count;
        return true;
    };
    std::size_t shown = 0;
    RunWhileWindowsPaint(
        [&] {
            if (posting_)
                lastResult_ = ktHttpClient::Post(request, form_, contentType, sink);
            else
            {
                request.headerLines.push_back("Content-Type: " + contentType);
                lastResult_ = ktHttpClient::Get(request, sink);
            }
        },
        [&] {
            if (gauge && received != shown)
            {
                shown = received;
                gauge->Pulse();
                gauge->Update();
            }
        });
    wxString decoded;
    if (!lastResult_.Ok())
        return false;
    if (!DecodeReplyText(body, decoded))
    {
        lastResult_.status = ktHttpStatus::Failed;
        lastResult_.error = "the reply is not UTF-8 text";
        return false;
    }
    text += decoded;
    return true;
}

void ktRepositoryHTTPConnection::Close()
{
    connected_ = false;
    form_.clear();
    posting_ = false;
}
