#include "app/shell/ktUpdateChecker.h"

#include "app/shell/HtmlMessageDialog.h"
#include "app/shell/ProgramVersion.h"
#include "app/shell/ktUpdateDownloader.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

const char* const ktUpdateChecker::kCheckPath = "/updates/checkForUpdates.php";
const char* const ktUpdateChecker::kBaseUrlKey = "/Updates/BaseUrl";
const char* const ktUpdateChecker::kGroup = "/Updates/";

namespace
{
const char* const kApplicationName = "Plimsy";

// A decimal integer as the service writes it: an optional minus sign and ASCII digits, nothing
// else, within the type's range.
template <typename Integer>
bool ParseDecimal(const wxString& text, Integer& value)
{
    const std::string ascii = text.utf8_string();
    if (ascii.empty() || ascii.size() > 32)
        return false;
    const char* end = ascii.data() + ascii.size();
    Integer parsed = 0;
    const auto [stop, error] = std::from_chars(ascii.data(), end, parsed, 10);
    if (error != std::errc() || stop != end)
        return false;
    value = parsed;
    return true;
}

// A message box of the toolkit's own drawing, so that it is a real dialog of this program.
int ShowMessage(wxWindow* parent, const wxString& title, const wxString& message, long style,
                const wxString& yes = wxString(), const wxString& no = wxString())
{
    wxGenericMessageDialog dialog(parent, message, title, style);
    if (!yes.empty())
        dialog.SetYesNoLabels(yes, no);
    return dialog.ShowModal();
}

wxString Fill(const wxString& format, const wxString& value)
{
    wxString text = format;
    text.Replace("%s", value);
    return text;
}

void ShowDownloadFailure(wxWindow* parent)
{
    ShowMessage(parent, _("Update Error"),
                Fill(_("The update could not be downloaded, so nothing was kept.  Please try again later.  If this "
                       "problem persists contact %s support."),
                     kApplicationName),
                wxOK | wxICON_ERROR);
}

// A folder only this user can enter, made anew under the temporary folder.
wxString MakePrivateFolder()
{
    std::string pattern = (wxFileName::GetTempDir() + "/plimsy-update-XXXXXX").utf8_string();
    if (!::mkdtemp(pattern.data()))
        return wxString();
    return wxString::FromUTF8(pattern);
}
} // namespace

// --- the reply ------------------------------------------------------------------------------

void ktUpdateChecker::UpdateResponseParser::Handler::StartElement(const wxString&,
                                                                   wxStringToStringHashMap& attributes)
{
    parser_.url_ = attributes["url"];
    parser_.hash_ = attributes["hash"];
    int result = 0;
    if (ParseDecimal(attributes["result"], result))
        parser_.result_ = result;
    std::int64_t size = 0;
    if (ParseDecimal(attributes["size"], size))
        parser_.size_ = size;
}

ktUpdateChecker::UpdateResponseParser::UpdateResponseParser()
{
    AddHandler("ktupdate_result", std::make_shared<Handler>(*this));
}

void ktUpdateChecker::UpdateResponseParser::Reset()
{
    result_ = kNotChecked;
    url_.clear();
    hash_.clear();
    size_ = 0;
}

bool ktUpdateChecker::UpdateResponseParser::Parse(const wxString& text)
{
    Reset();
    return ParseString(text);
}

// --- the check ------------------------------------------------------------------------------

ktUpdateChecker::ktUpdateChecker()
{
    transport_.connectTimeoutSeconds = kTimeoutSeconds;
    transport_.stallTimeoutSeconds = kTimeoutSeconds;
    // The check runs while the start-up window waits for it.
    transport_.deadlineMilliseconds = kDeadlineSeconds * 1000;
}

wxString ktUpdateChecker::BaseUrl() const
{
    wxConfigBase* config = GetConfig(false);
    return config ? config->Read(kBaseUrlKey, wxString()) : wxString();
}

bool ktUpdateChecker::BuildRequestUrl(wxString& url)
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return false;
    config->SetPath("/");
    wxString base = config->Read(kBaseUrlKey, wxString());
    const wxString test = config->Read("update_test", wxString());
    while (base.EndsWith("/"))
        base.RemoveLast();
    if (base.empty())
        return false;
    wxString request = base + kCheckPath + "?major=" + wxString::Format("%d", kProgramVersion.major) +
                       "&minor=" + wxString::Format("%d", kProgramVersion.minor) +
                       "&build=" + wxString::Format("%d", kProgramVersion.build) + "&platform=1";
    if (test == "1")
        request += "&d=1";
    if (!ktHttpClient::IsAllowedAddress(request.utf8_string()))
        return false;
    url = request;
    return true;
}

bool ktUpdateChecker::IsDue(wxConfigBase& config)
{
    long year = 0, month = 0, day = 0;
    const wxString group = kGroup;
    if (!config.Read(group + "Year", &year) || !config.Read(group + "Month", &month) ||
        !config.Read(group + "Day", &day))
        return true;
    // A hand-edited date that is no date counts as none.
    if (year < 1970 || year > 9999 || month < 0 || month > 11 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), static_cast<int>(year)))
        return true;
    const wxDateTime last(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month),
                          static_cast<int>(year));
    // Counted in calendar days, so that a change of summer time on the way changes nothing.
    const long days = std::lround(wxDateTime::Today().GetJDN() - last.GetJDN());
    // A date ahead of the clock says nothing about when the service was last asked.
    return days < 0 || days >= kDaysBetweenChecks;
}

void ktUpdateChecker::StoreQueryDate(wxConfigBase& config)
{
    const wxDateTime today = wxDateTime::Today();
    const wxString group = kGroup;
    config.Write(group + "Year", static_cast<long>(today.GetYear()));
    config.Write(group + "Month", static_cast<long>(today.GetMonth()));
    config.Write(group + "Day", static_cast<long>(today.GetDay()));
    config.Write(group + "major", static_cast<long>(kProgramVersion.major));
    config.Write(group + "minor", static_cast<long>(kProgramVersion.minor));
    config.Write(group + "build", static_cast<long>(kProgramVersion.build));
    config.SetPath("/");
    config.Flush();
}

void ktUpdateChecker::ReadReply(const wxString& text)
{
    UpdateResponseParser parser;
    parser.Parse(text);
    result_ = parser.GetResult();
    downloadUrl_ = parser.GetUrl();
    hash_ = parser.GetHash();
    size_ = parser.GetSize();
}

bool ktUpdateChecker::Check(int flags)
{
    if (result_ == kNotChecked)
    {
        result_ = kNoConnection;
        wxString url;
        wxConfigBase* config = GetConfig(false);
        if (config && BuildRequestUrl(url) && ((flags & kForce) || IsDue(*config)))
        {
            ktHttpRequest request = transport_;
            request.url = url.utf8_string();
            request.maxBytes = kMaxReplyBytes;
            std::string body;
            ktHttpResult answer;
            RunWhileWindowsPaint([&] { answer = ktHttpClient::GetText(request, body); });
            if (answer.Ok())
            {
                wxString text = wxString::FromUTF8(body);
                if (text.empty() && !body.empty())
                    text = wxString(body.data(), wxConvISO8859_1, body.size());
                ReadReply(text);
                // Only an answer that says something is remembered; anything else is asked
                // again at the next start.
                if (result_ == kUpToDate || result_ == kUpdateAvailable || result_ == kMajorUpgrade)
                    StoreQueryDate(*config);
                else
                    result_ = kNoConnection;
            }
            else
                wxLogDebug("The update service could not be asked: %s", wxString::FromUTF8(answer.error));
        }
    }
    if (flags & (kAutomatic | kInteractive))
        return ShowResult(result_, flags);
    return result_ == kUpdateAvailable;
}

bool ktUpdateChecker::ShowResult(int result, int flags)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxString name = kApplicationName;
    switch (result)
    {
    case kNoConnection:
        if (flags & kInteractive)
        {
            const wxString advice = ConnectionHelpText();
            wxString text = _("<p>%s is unable to connect to the internet to check for updates. <br/>%s</p>");
            text.Replace("%s", name, false);
            text.Replace("%s", advice, false);
            ShowHtmlMessage(parent, _("Update Error"), text, _("OK"));
        }
        return false;
    case kUpToDate:
        if (flags & kInteractive)
            ShowMessage(parent, _("Up to Date"), Fill(_("You are currently using the most recent version of %s."), name),
                        wxOK | wxICON_INFORMATION);
        return false;
    case kUpdateAvailable:
        if (flags & (kAutomatic | kInteractive))
            return ShowMessage(parent, _("Update Available"),
                               Fill(_("There is a new update of %s available.  Would you like to download it now?"),
                                    name),
                               wxYES_NO | wxICON_QUESTION) == wxID_YES;
        return false;
    case kMajorUpgrade:
        if (flags & (kAutomatic | kInteractive))
        {
            const wxString site = EscapeHtml(BaseUrl());
            wxString text = _("<p>There is a new major upgrade of %s available.</p><p>Please visit <a "
                              "href=\"%s\">%s</a> for details on pricing.</p>");
            text.Replace("%s", name, false);
            text.Replace("%s", site, false);
            text.Replace("%s", site, false);
            ShowHtmlMessage(parent, _("Update Available"), text, _("OK"));
        }
        return false;
    default:
        return false;
    }
}

// --- the download ---------------------------------------------------------------------------

bool ktUpdateChecker::IsDigest(const wxString& text)
{
    if (text.length() != 32)
        return false;
    for (wxUniChar c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

wxString ktUpdateChecker::SafeFileName(const wxString& url)
{
    std::string scheme, host;
    if (!ktHttpClient::SplitAddress(url.utf8_string(), scheme, host))
        return wxString();
    // The path alone: no query, no fragment.
    wxString path = url;
    path = path.BeforeFirst('#').BeforeFirst('?');
    const wxString segment = path.AfterLast('/');
    wxString name;
    for (wxUniChar c : segment)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        name += plain ? c : wxUniChar('_');
    }
    while (name.StartsWith("."))
        name.Remove(0, 1);
    if (name.length() > 100)
        name = name.Right(100);
    return name;
}

bool ktUpdateChecker::IsDownloadAddress(const wxString& url, const wxString& baseUrl)
{
    std::string scheme, host, baseScheme, baseHost;
    if (!ktHttpClient::IsAllowedAddress(url.utf8_string()) ||
        !ktHttpClient::SplitAddress(url.utf8_string(), scheme, host) ||
        !ktHttpClient::SplitAddress(baseUrl.utf8_string(), baseScheme, baseHost))
        return false;
    if (host != baseHost || (scheme != "https" && scheme != baseScheme))
        return false;
    return !SafeFileName(url).empty();
}

bool ktUpdateChecker::DownloadAndInstall(wxWindow* parent)
{
    downloadedPath_.clear();
    if (!Check(kQueryOnly))
        return false;
    if (!IsDownloadAddress(downloadUrl_, BaseUrl()) || size_ <= 0 || !IsDigest(hash_))
    {
        wxLogDebug("The update offered (%s) cannot be downloaded safely.", downloadUrl_);
        ShowDownloadFailure(parent);
        return false;
    }
    const wxString folder = MakePrivateFolder();
    if (folder.empty())
    {
        ShowDownloadFailure(parent);
        return false;
    }
    const wxString target = folder + wxFileName::GetPathSeparator() + SafeFileName(downloadUrl_);

    int outcome;
    bool aborted;
    {
        ktUpdateDownloader downloader(Fill(_("%s Update"), kApplicationName), _("Downloading update file"),
                                      downloadUrl_, target, size_, 100, parent,
                                      wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                                          wxPD_REMAINING_TIME);
        downloader.SetTransport(transport_);
        outcome = downloader.Download(hash_);
        aborted = downloader.WasAborted();
    }
    if (outcome != ktUpdateDownloader::kCompleted)
    {
        // The downloader has deleted what it did not keep; the folder goes too.
        wxFileName::Rmdir(folder);
        if (outcome == ktUpdateDownloader::kCorrupted)
            ShowMessage(parent, _("Update Error"),
                        Fill(_("The update file is corrupted.  Please try downloading the file again.  If this problem "
                               "persists contact %s support."),
                             kApplicationName),
                        wxOK | wxICON_ERROR);
        else if (!aborted)
            ShowDownloadFailure(parent);
        return false;
    }
    downloadedPath_ = target;
    // Nothing installs itself: the user decides what to do with the file.
    const int answer = ShowMessage(parent, _("Update Downloaded"),
                                   Fill(_("A new version was downloaded to %s\n\nIt has not been installed or run.  "
                                          "Close your work and install it when you are ready."),
                                        target),
                                   wxYES_NO | wxICON_INFORMATION, _("Open Folder"), _("Close"));
    if (answer == wxID_YES)
        wxLaunchDefaultApplication(folder);
    return true;
}

void CheckForUpdatesAtStartup(wxWindow* frame)
{
    // The frame may be closed while the service is asked; the dialogs then have no parent.
    wxWeakRef<wxWindow> parent(frame);
    ktUpdateChecker checker;
    if (checker.Check(ktUpdateChecker::kAutomatic))
        checker.DownloadAndInstall(parent.get());
}
