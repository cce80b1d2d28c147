#pragma once

// The update check: the program asks its update service whether a newer version exists, at
// most once every 30 days at start-up (and whenever it is asked interactively), and on the
// user's word downloads the offered file with a progress dialog and verifies it.
//
// The service is reached at the address under "/Updates/BaseUrl", which is empty until someone
// sets it, so no request is made by default. Every request goes through ktHttpClient: HTTPS
// with certificate checks (plain HTTP only to the loopback host), short time-outs, a 64 KB cap
// on the reply. While a request runs the windows keep painting; user input waits.
//
// What the service answers is untrusted. The reply is read by the hardened SAX layer; a reply
// without a valid result counts as no answer, so no date is stored and the next start asks
// again. A download is offered only from HTTPS on the service's own host, into a private
// folder (mode 0700) under a sanitised name; it is kept only when its length and MD5 digest
// match the announced ones exactly. The downloaded file is never run and the main window is
// never closed: the program says where the file is and offers to open its folder.

#include "app/shell/ktHttpClient.h"
#include "document/fileformat/xml/ktXMLParser.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

class wxConfigBase;
class wxWindow;

class ktUpdateChecker
{
public:
    // Result codes.
    static constexpr int kNotChecked = -1;
    static constexpr int kNoConnection = 0;
    static constexpr int kUpToDate = 1;
    static constexpr int kUpdateAvailable = 2;
    static constexpr int kMajorUpgrade = 5;

    // Check flags: with neither kAutomatic nor kInteractive the check only answers.
    static constexpr int kQueryOnly = 1;
    static constexpr int kAutomatic = 2;
    static constexpr int kInteractive = 4;
    static constexpr int kForce = 8;

    static constexpr int kDaysBetweenChecks = 30;
    static constexpr std::uint64_t kMaxReplyBytes = 64 * 1024;
    static constexpr long kTimeoutSeconds = 10;
    // The whole check, however slowly its answer trickles in.
    static constexpr long kDeadlineSeconds = 15;

    // The service's check path, below the base address.
    static const char* const kCheckPath;
    // The configuration's keys.
    static const char* const kBaseUrlKey;
    static const char* const kGroup;

    // Reads the service's reply: one handler, for "ktupdate_result".
    class UpdateResponseParser : public ktXMLParser
    {
    public:
        class Handler : public ktXMLHandler
        {
        public:
            explicit Handler(UpdateResponseParser& parser) : parser_(parser) {}
            void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override;

        private:
            UpdateResponseParser& parser_;
        };

        UpdateResponseParser();
        // Result -1, empty address and digest, size 0.
        void Reset();
        // Reset, then parse the text; false when it is not well-formed XML.
        bool Parse(const wxString& text);
        int GetResult() const { return result_; }
        const wxString& GetUrl() const { return url_; }
        const wxString& GetHash() const { return hash_; }
        std::int64_t GetSize() const { return size_; }

    private:
        friend class Handler;
        int result_ = kNotChecked;
        wxString url_;
        wxString hash_;
        std::int64_t size_ = 0;
    };

    ktUpdateChecker();

    // Asks the service when due (always with kForce), once per checker; then, with kAutomatic
    // or kInteractive, shows the outcome (ShowResult), otherwise answers whether an update is
    // available.
    bool Check(int flags);
    // The request's address from the base address; false without a configuration, without a
    // base address, or when the address may not be fetched.
    bool BuildRequestUrl(wxString& url);
    // Takes the reply's result, address, digest and size.
    void ReadReply(const wxString& text);
    // Shows the outcome; true only when the user accepted an offered update.
    bool ShowResult(int result, int flags);
    // Downloads and verifies the offered update when Check(kQueryOnly) reports one; true when
    // the verified file was kept (DownloadedPath).
    bool DownloadAndInstall(wxWindow* parent);

    int GetResult() const { return result_; }
    const wxString& GetDownloadUrl() const { return downloadUrl_; }
    std::int64_t GetSize() const { return size_; }
    const wxString& GetHash() const { return hash_; }
    // The verified file of the last DownloadAndInstall; empty when none was kept.
    const wxString& DownloadedPath() const { return downloadedPath_; }

    // The trust anchors and time-outs of every request (its address, cap and abort flag are
    // the checker's); by default the system's trust store and kTimeoutSeconds.
    void SetTransport(const ktHttpRequest& transport) { transport_ = transport; }

    // Whether the text is an MD5 digest as the service announces it: 32 lower-case hex digits.
    static bool IsDigest(const wxString& text);
    // The file name a download is stored under: the address's last path segment, with every
    // character other than letters, digits, '.', '-' and '_' replaced by '_', no leading dot,
    // at most 100 characters; empty when the address has no last segment.
    static wxString SafeFileName(const wxString& url);
    // Whether the download address may be fetched: allowed by ktHttpClient, on the base
    // address's host, with the base address's scheme or HTTPS, and naming a file.
    static bool IsDownloadAddress(const wxString& url, const wxString& baseUrl);

private:
    // Whether the last successful query is at least kDaysBetweenChecks whole days ago, or
    // unknown.
    static bool IsDue(wxConfigBase& config);
    static void StoreQueryDate(wxConfigBase& config);
    wxString BaseUrl() const;

    int result_ = kNotChecked;
    wxString downloadUrl_;
    std::int64_t size_ = 0;
    wxString hash_;
    wxString downloadedPath_;
    ktHttpRequest transport_;
};

// Start-up's check: automatic, and a download when the user accepts one.
void CheckForUpdatesAtStartup(wxWindow* frame);
