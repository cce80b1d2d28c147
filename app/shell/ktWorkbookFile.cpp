#include "app/shell/ktWorkbookFile.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktFileReplace.h"
#include "document/model/ktWorkspace.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace file_ktWorkbookFile
{
// A private folder for the members' files, removed with everything in it when it goes.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/plimsy-workbook-XXXXXX").utf8_string();
        if (::mkdtemp(pattern.data()))
            path_ = wxString::FromUTF8(pattern);
    }
    ~ScratchFolder()
    {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(path_.utf8_string()), ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString& Path() const { return path_; }

private:
    wxString path_;
};

bool HasDocumentExtension(const wxString& name)
{
    const wxString extension = wxFileName(name).GetExt().Lower();
    return extension == "pz" || extension == "xml";
}

// Copies the file into the archive's current entry; false on a read or write error.
bool CopyMember(const wxString& file, wxZipOutputStream& zip)
{
    wxFileInputStream input(file);
    if (!input.IsOk())
        return false;
    zip.Write(input);
    // Copying ends at the file's end; any other stop is a read error.
    const wxStreamError read = input.GetLastError();
    return (read == wxSTREAM_EOF || read == wxSTREAM_NO_ERROR) && zip.IsOk();
}
} // namespace file_ktWorkbookFile

using namespace file_ktWorkbookFile;

std::vector<wxString> WorkbookEntryNames(const std::vector<ktDoc*>& documents)
{
    std::vector<wxString> names;
    names.reserve(documents.size());
    for (ktDoc* document : documents)
    {
        wxString name = document ? wxFileName(document->GetFilename()).GetFullName() : wxString();
        if (name.empty() && document)
            name = document->GetTitle();
        // Only what the workbook's reader opens again: a plain base name.
        name = GetWorkbookMemberFileName(name);
        if (name.empty())
            name = "figure.pz";
        else if (!HasDocumentExtension(name))
            name += ".pz";
        names.push_back(DistinctWorkbookMemberName(name, names));
    }
    return names;
}

bool SaveWorkbookFile(const std::vector<ktDoc*>& documents, const wxString& path, wxString& message)
{
    wxLogNull quiet;
    const wxString workbook = wxFileName(path).GetFullName();
    if (documents.empty())
    {
        message = wxString::Format(wxGetTranslation("The workbook \"%s\" was not saved: no document is open."), workbook);
        return false;
    }
    if (documents.size() > ktWorkspace::MaxMembers)
    {
        message = wxString::Format(
            wxGetTranslation("The workbook \"%s\" was not saved: a workbook holds at most %zu documents."), workbook,
            ktWorkspace::MaxMembers);
        return false;
    }
    ktDocFileWriter* writer = GetFileWriter();
    const ScratchFolder scratch;
    if (!writer || scratch.Path().empty())
    {
        message = wxString::Format(wxGetTranslation("The workbook \"%s\" could not be saved."), workbook);
        return false;
    }
    // Each member is first saved as the document saves itself, under its own name: the file
    // carries the name it is saved under.
    const std::vector<wxString> names = WorkbookEntryNames(documents);
    std::vector<wxString> files;
    for (std::size_t index = 0; index < documents.size(); ++index)
    {
        const wxString file = scratch.Path() + wxFILE_SEP_PATH + names[index];
        wxString reason;
        bool saved = false;
        try
        {
            saved = documents[index] && writer->SaveFile(*documents[index], file, reason);
        }
        catch (...)
        {
            saved = false;
        }
        if (!saved)
        {
            message = wxString::Format(
                wxGetTranslation("The workbook \"%s\" was not saved: the document \"%s\" could not be written."),
                workbook, names[index]);
            return false;
        }
        const wxULongLong size = wxFileName::GetSize(file);
        if (size == wxInvalidSize || size.GetValue() > ktWorkspace::MaxMemberBytes)
        {
            message = wxString::Format(
                wxGetTranslation("The workbook \"%s\" was not saved: the document \"%s\" is larger than a workbook "
                                 "member may be."),
                workbook, names[index]);
            return false;
        }
        files.push_back(file);
    }
    const auto write = [&](wxOutputStream& stream) {
        wxZipOutputStream zip(stream);
        for (std::size_t index = 0; index < files.size(); ++index)
            if (!zip.PutNextEntry(names[index]) || !CopyMember(files[index], zip))
                return false;
        return zip.Close() && stream.IsOk();
    };
    wxString reason;
    if (!WriteFileReplacing(path, write, true, reason))
    {
        message = reason.empty() ? wxString::Format(wxGetTranslation("The workbook \"%s\" could not be saved."), workbook)
                                 : reason;
        return false;
    }
    return true;
}
