#pragma once

// One download of an update file, with a progress dialog that can abort it. The file is made
// new (O_EXCL, O_NOFOLLOW, mode 0600) at the target path, which the caller places in a private
// folder; it takes at most the announced number of bytes, and is kept only when its length
// equals the announced size and the MD5 digest of what is on disk, read back in 64 KB blocks,
// equals the announced digest exactly. Whatever is not kept is deleted: an aborted, failed,
// short, long or corrupted download leaves no file behind.

#include "app/shell/ktHttpClient.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>

class wxProgressDialog;
class wxWindow;

class ktUpdateDownloader
{
public:
    static constexpr int kCompleted = 0;
    static constexpr int kNotCompleted = 1;
    static constexpr int kCorrupted = 2;

    // Shows the progress dialog at once.
    ktUpdateDownloader(const wxString& title, const wxString& message, const wxString& url, const wxString& target,
                       std::int64_t expectedSize, int maximum, wxWindow* parent, int style);
    ~ktUpdateDownloader();
    ktUpdateDownloader(const ktUpdateDownloader&) = delete;
    ktUpdateDownloader& operator=(const ktUpdateDownloader&) = delete;

    // kCompleted when the file is kept, verified; kCorrupted when it arrived but its length or
    // digest differs from the announced one (or the announced values are unusable: a size of 0
    // or below, a digest that is not 32 lower-case hex digits); kNotCompleted when it could not
    // be made, fetched, or the user aborted.
    int Download(const wxString& expectedHash);
    // Whether the user aborted the last download.
    bool WasAborted() const { return aborted_; }

    // Trust anchors and time-outs for the transfer (the address, cap and abort flag are the
    // downloader's).
    void SetTransport(const ktHttpRequest& transport) { transport_ = transport; }
    // Runs after every update of the dialog with the value shown; the tests answer the dialog
    // through it, as a user would.
    void SetProgressObserver(std::function<void(wxProgressDialog&, int)> observer) { observer_ = std::move(observer); }

    // The dialog's value for received bytes of the expected size: 0 without a usable size,
    // never above the maximum.
    static int ProgressValue(std::uint64_t received, std::int64_t expectedSize, int maximum);

private:
    std::unique_ptr<wxProgressDialog> dialog_;
    wxString url_;
    wxString target_;
    std::int64_t expectedSize_;
    int maximum_;
    bool aborted_ = false;
    ktHttpRequest transport_;
    std::function<void(wxProgressDialog&, int)> observer_;
};
