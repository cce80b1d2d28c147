// Writing a file beside its target and renaming it over the target.

#include "document/model/ktFileReplace.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_ktFileReplace
{
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

std::string NativeName(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    return name.data() ? std::string(name.data()) : std::string();
}

// The file a chain of symbolic links ends at (the path itself when it is no link), whether or
// not that file exists yet. False for a chain that loops or cannot be read.
bool FinalTarget(const wxString& path, wxString& resolved)
{
    std::string current = NativeName(path);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop)
    {
        struct stat link{};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        {
            resolved = wxString(current.c_str(), *wxConvFileName);
            return true;
        }
        std::vector<char> text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 2);
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size() - 1);
        if (length <= 0 || static_cast<std::size_t>(length) >= text.size() - 1)
            return false;
        std::string next(text.data(), static_cast<std::size_t>(length));
        // A relative link is relative to the folder that holds it.
        if (next[0] != '/')
        {
            const std::size_t slash = current.rfind('/');
            next = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + next;
        }
        current = next;
    }
    return false;
}

// Copies every byte of the file `from` over the start of the open file `to`, cuts `to` to that
// length and syncs it.
bool CopyInto(const wxString& from, int to)
{
    const int source = ::open(NativeName(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    bool copied = ::lseek(to, 0, SEEK_SET) == 0;
    off_t total = 0;
    char block[65536];
    while (copied)
    {
        const ssize_t got = ::read(source, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            copied = got == 0;
            break;
        }
        for (ssize_t done = 0; copied && done < got;)
        {
            const ssize_t put = ::write(to, block + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            copied = put > 0;
            if (copied)
                done += put;
        }
        total += got;
    }
    ::close(source);
    return copied && ::ftruncate(to, total) == 0 && ::fsync(to) == 0;
}

// Writes the finished new file's bytes into the target itself, for a target whose other names
// (hard links) or owner a replacing rename would lose. Its old bytes go first into a backup
// beside it, so that a write failing midway can put them back.
bool RewriteInPlace(const wxString& made, const wxString& target, const wxString& shown, wxString& message)
{
    const wxString prefix = wxFileName(target).GetPathWithSep() + "." + wxFileName(target).GetFullName() + "-";
    wxFile backupFile;
    const wxString backup = wxFileName::CreateTempFileName(prefix, &backupFile);
    const int file = ::open(NativeName(target).c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool saved = !backup.empty() && backupFile.IsOpened() && file >= 0 && CopyInto(target, backupFile.fd());
    backupFile.Close();
    if (!saved)
    {
        if (file >= 0)
            ::close(file);
        if (!backup.empty())
            wxRemoveFile(backup);
        message = wxString::Format(wxGetTranslation("The file \"%s\" could not be written: it has other names or "
                                                    "another owner, and it cannot be changed in place. The file "
                                                    "that was there is unchanged."),
                                   shown);
        return false;
    }
    bool written = CopyInto(made, file);
    bool restored = false;
    if (!written)
        restored = CopyInto(backup, file);
    ::close(file);
    if (written || restored)
        wxRemoveFile(backup);
    if (written)
        return true;
    message = restored ? wxString::Format(wxGetTranslation("The file \"%s\" could not be written completely; the file "
                                                           "that was there is unchanged."),
                                          shown)
                       : wxString::Format(wxGetTranslation("The file \"%s\" could not be written completely; what it "
                                                           "held before is kept in \"%s\"."),
                                          shown, backup);
    return false;
}
} // namespace file_ktFileReplace

bool WriteFileReplacing(const wxString& path, const std::function<bool(wxOutputStream&)>& write, bool overwrite,
                        wxString& message)
{
    using namespace file_ktFileReplace;
    wxLogNull quiet;
    if (!overwrite && wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
    {
        message = wxString::Format(wxGetTranslation("The file \"%s\" already exists and was left as it was."), path);
        return false;
    }
    // A symbolic link stays a link: the file it leads to is the one replaced.
    wxString resolved;
    if (!FinalTarget(path, resolved))
    {
        message = wxString::Format(
            wxGetTranslation("The file \"%s\" is a symbolic link that leads nowhere readable; nothing was written."),
            path);
        return false;
    }
    if (wxFileName::DirExists(resolved))
    {
        message = wxString::Format(wxGetTranslation("\"%s\" is a folder, not a file."), path);
        return false;
    }
    // A hidden name in the same folder, so that the rename never crosses file systems.
    const wxFileName target(resolved);
    wxFile made;
    const wxString prefix = target.GetPathWithSep() + "." + target.GetFullName() + "-";
    const wxString madeName = wxFileName::CreateTempFileName(prefix, &made);
    if (madeName.empty() || !made.IsOpened())
    {
        message = wxString::Format(
            wxGetTranslation("The file \"%s\" could not be written: no new file can be made in its folder."), path);
        return false;
    }
    bool written = false;
    {
        wxFileOutputStream stream(made);
        try
        {
            written = write(stream);
        }
        catch (...)
        {
            written = false;
        }
        stream.Sync();
        written = written && stream.IsOk();
    }
    // Durable before it takes the target's place: a crash then leaves one file or the other.
    written = written && made.Flush();
    made.Close();
    if (!written)
    {
        wxRemoveFile(madeName);
        message = wxString::Format(wxGetTranslation("The file \"%s\" could not be written completely; the file "
                                                    "that was there is unchanged."),
                                   path);
        return false;
    }
    if (!overwrite && wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
    {
        wxRemoveFile(madeName);
        message = wxString::Format(wxGetTranslation("The file \"%s\" already exists and was left as it was."), path);
        return false;
    }
    // The new file is private (0600) until now. It takes the old file's permissions, owner and
    // group, or those a new file gets under the process's mask, before it becomes visible under
    // the target's name. A file with other names, or whose owner or group this process cannot
    // give the new file, would come apart from them through a rename: its bytes are rewritten
    // in place instead.
    const std::string madeNative = NativeName(madeName);
    struct stat old{};
    if (::stat(NativeName(resolved).c_str(), &old) == 0 && S_ISREG(old.st_mode))
    {
        ::chmod(madeNative.c_str(), old.st_mode & 07777);
        struct stat fresh{};
        const bool owned = ::stat(madeNative.c_str(), &fresh) == 0 &&
                           ((fresh.st_uid == old.st_uid && fresh.st_gid == old.st_gid) ||
                            ::chown(madeNative.c_str(), old.st_uid, old.st_gid) == 0);
        if (old.st_nlink > 1 || !owned)
        {
            const bool rewritten = RewriteInPlace(madeName, resolved, path, message);
            wxRemoveFile(madeName);
            return rewritten;
        }
        // chown may clear the set-id bits; the mode is given once more.
        ::chmod(madeNative.c_str(), old.st_mode & 07777);
    }
    else
    {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        ::chmod(madeNative.c_str(), 0666 & ~mask);
    }
    // rename() replaces the target in one step.
    if (!wxRenameFile(madeName, resolved, true))
    {
        wxRemoveFile(madeName);
        message = wxString::Format(wxGetTranslation("The file \"%s\" could not be replaced; the file that was there "
                                                    "is unchanged."),
                                   path);
        return false;
    }
    return true;
}
