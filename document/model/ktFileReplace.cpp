// Writing a file beside its target and renaming it over the target.

#include "document/model/ktFileReplace.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <sys/stat.h>

namespace file_ktFileReplace
{
// The new file is made private (0600); it takes the old file's permissions, or those a new
// file gets under the process's mask, before it becomes visible under the target's name.
void GivePermissions(const wxString& made, const wxString& target)
{
    struct stat old{};
    mode_t mode = 0;
    if (::stat(target.fn_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else
    {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(made.fn_str(), mode);
}
} // namespace file_ktFileReplace

bool WriteFileReplacing(const wxString& path, const std::function<bool(wxOutputStream&)>& write, bool overwrite,
                        wxString& message)
{
    wxLogNull quiet;
    const wxFileName target(path);
    if (!overwrite && wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
    {
        message = wxString::Format(wxGetTranslation("The file \"%s\" already exists and was left as it was."), path);
        return false;
    }
    if (wxFileName::DirExists(path))
    {
        message = wxString::Format(wxGetTranslation("\"%s\" is a folder, not a file."), path);
        return false;
    }
    // A hidden name in the same folder, so that the rename never crosses file systems.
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
    file_ktFileReplace::GivePermissions(madeName, path);
    if (!overwrite && wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
    {
        wxRemoveFile(madeName);
        message = wxString::Format(wxGetTranslation("The file \"%s\" already exists and was left as it was."), path);
        return false;
    }
    // rename() replaces the target in one step.
    if (!wxRenameFile(madeName, path, true))
    {
        wxRemoveFile(madeName);
        message = wxString::Format(wxGetTranslation("The file \"%s\" could not be replaced; the file that was there "
                                                    "is unchanged."),
                                   path);
        return false;
    }
    return true;
}
