#include "app/shell/ktUpdateDownloader.h"

#include "app/shell/ktUpdateChecker.h"
#include "ui/toolkit/MD5.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
bool WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0)
    {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// The digest of what the descriptor holds on disk, read back from its start in blocks of the
// transfer's size by a thread of its own that follows the writer, so that the reading and the
// digest overlap the transfer instead of following it.
class DiskDigest
{
public:
    explicit DiskDigest(int fd) : fd_(fd), block_(static_cast<std::size_t>(ktHttpClient::kBlockBytes))
    {
        reader_ = std::thread([this] { Follow(); });
    }
    ~DiskDigest() { Finish(); }

    // So many more bytes are on disk.
    void Written(std::size_t count)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        written_ += count;
        more_.notify_one();
    }
    // Reads the rest, to the end of the file. False when a read failed.
    bool Finish()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
            more_.notify_one();
        }
        if (reader_.joinable())
            reader_.join();
        return ok_;
    }
    std::uint64_t Length() const { return read_; }
    wxString Digest()
    {
        char hex[33];
        MD5HexDigest(context_, hex);
        return wxString::FromAscii(hex);
    }

private:
    void Follow()
    {
        for (;;)
        {
            std::uint64_t limit;
            bool toEnd;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                more_.wait(lock, [&] { return finished_ || written_ - read_ >= block_.size(); });
                toEnd = finished_;
                limit = written_;
            }
            while (toEnd || read_ + block_.size() <= limit)
            {
                const ssize_t got = ::pread(fd_, block_.data(), block_.size(), static_cast<off_t>(read_));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                {
                    ok_ = false;
                    return;
                }
                if (got == 0)
                    return;
                context_.Add(block_.data(), static_cast<std::size_t>(got));
                read_ += static_cast<std::uint64_t>(got);
            }
        }
    }

    int fd_;
    std::vector<char> block_;
    MD5Context context_;
    std::uint64_t read_ = 0;
    bool ok_ = true;
    std::mutex mutex_;
    std::condition_variable more_;
    std::uint64_t written_ = 0;
    bool finished_ = false;
    std::thread reader_;
};

// The new file, made here and by no one else; closed, and deleted unless it is kept.
class TargetFile
{
public:
    explicit TargetFile(const wxString& path)
        : path_(path.utf8_string()),
          fd_(::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR))
    {
    }
    ~TargetFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (fd_ >= 0 && !keep_)
            ::unlink(path_.c_str());
    }
    int Descriptor() const { return fd_; }
    void Keep() { keep_ = true; }

private:
    std::string path_;
    int fd_;
    bool keep_ = false;
};
} // namespace

ktUpdateDownloader::ktUpdateDownloader(const wxString& title, const wxString& message, const wxString& url,
                                       const wxString& target, std::int64_t expectedSize, int maximum,
                                       wxWindow* parent, int style)
    : dialog_(std::make_unique<wxProgressDialog>(title, message, maximum > 0 ? maximum : 100, parent, style)),
      url_(url), target_(target), expectedSize_(expectedSize), maximum_(maximum > 0 ? maximum : 100)
{
    transport_.connectTimeoutSeconds = ktUpdateChecker::kTimeoutSeconds;
    transport_.stallTimeoutSeconds = ktUpdateChecker::kTimeoutSeconds;
    // A minute, and as long again as the file takes at 16 KB a second; the user may cancel
    // sooner.
    const std::int64_t size = std::clamp<std::int64_t>(expectedSize, 0, std::int64_t{1} << 40);
    transport_.deadlineMilliseconds = static_cast<long>(60000 + size / 16);
}

ktUpdateDownloader::~ktUpdateDownloader() = default;

int ktUpdateDownloader::ProgressValue(std::uint64_t received, std::int64_t expectedSize, int maximum)
{
    if (expectedSize <= 0 || maximum <= 0)
        return 0;
    const auto size = static_cast<std::uint64_t>(expectedSize);
    if (received >= size)
        return maximum;
    // received < size, so the product stays below size * maximum and the quotient below maximum.
    return static_cast<int>(static_cast<unsigned __int128>(received) * static_cast<unsigned>(maximum) / size);
}

int ktUpdateDownloader::Download(const wxString& expectedHash)
{
    aborted_ = false;
    const std::string url = url_.utf8_string();
    if (!ktHttpClient::IsAllowedAddress(url))
        return kNotCompleted;
    // Without both announced values nothing could be verified, so nothing is fetched.
    if (expectedSize_ <= 0 || !ktUpdateChecker::IsDigest(expectedHash))
        return kCorrupted;

    TargetFile file(target_);
    if (file.Descriptor() < 0)
    {
        wxLogDebug("The update file %s could not be made.", target_);
        return kNotCompleted;
    }

    std::atomic<bool> abort{false};
    std::atomic<std::uint64_t> received{0};
    bool writeFailed = false;
    ktHttpRequest request = transport_;
    request.url = url;
    request.maxBytes = static_cast<std::uint64_t>(expectedSize_);
    request.abort = &abort;
    ktHttpResult result;
    const int fd = file.Descriptor();
    DiskDigest onDisk(fd);
    RunWhileWindowsPaint(
        [&] {
            result = ktHttpClient::Get(request, [&](const char* bytes, std::size_t count) {
                if (!WriteAll(fd, bytes, count))
                {
                    writeFailed = true;
                    return false;
                }
                received += count;
                onDisk.Written(count);
                return true;
            });
        },
        [&] {
            if (abort)
                return;
            const int value = std::min(ProgressValue(received, expectedSize_, maximum_), maximum_ - 1);
            if (!dialog_->Update(value))
                abort = true;
            if (observer_)
                observer_(*dialog_, value);
        });

    if (abort || dialog_->WasCancelled())
    {
        aborted_ = true;
        return kNotCompleted;
    }
    if (result.status == ktHttpStatus::TooLarge)
    {
        dialog_->Update(maximum_, _("Download Corrupted"));
        return kCorrupted;
    }
    if (!result.Ok() || writeFailed)
    {
        wxLogDebug("The update could not be downloaded: %s", wxString::FromUTF8(result.error));
        return kNotCompleted;
    }

    // What is on disk, through the descriptor that wrote it, to its end.
    if (!onDisk.Finish())
        return kNotCompleted;
    const std::uint64_t length = onDisk.Length();
    const wxString digest = onDisk.Digest();
    // Exactly, case and all: the service announces lower-case digits.
    if (length != static_cast<std::uint64_t>(expectedSize_) || digest != expectedHash)
    {
        dialog_->Update(maximum_, _("Download Corrupted"));
        return kCorrupted;
    }
    file.Keep();
    dialog_->Update(maximum_, _("Download Completed"));
    return kCompleted;
}
