#include "document/model/ktWorkspace.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocHost.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/scopeguard.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(ktWorkspace, wxDocument);

namespace
{
// The image a graph document's page shows in the frame's notebook.
constexpr int GraphPageImage = 1;
const wxString TemporaryFilePrefix = "plimsy-member";

bool IsSeparator(wxUniChar c)
{
    // Archives made on other systems may separate folders with a backslash.
    return c == '/' || c == '\\';
}

// The name, made distinct from the taken ones (compared without case, as some file systems
// do) by " (2)", " (3)"... before its extension.
wxString DistinctName(const wxString& name, const std::vector<wxString>& taken)
{
    auto isTaken = [&taken](const wxString& candidate) {
        return std::any_of(taken.begin(), taken.end(),
                           [&candidate](const wxString& other) { return other.CmpNoCase(candidate) == 0; });
    };
    if (!isTaken(name))
        return name;
    const wxFileName parts(name);
    const wxString extension = parts.HasExt() ? "." + parts.GetExt() : wxString();
    for (int number = 2;; ++number)
    {
        const wxString candidate = wxString::Format("%s (%d)%s", parts.GetName(), number, extension);
        if (!isTaken(candidate))
            return candidate;
    }
}

// Copies the input to its end; false on a read or write error, or when the input holds more
// than limit bytes (what was copied so far is then of no use).
bool CopyBounded(wxInputStream& input, wxOutputStream& output, std::uint64_t limit)
{
    std::vector<char> buffer(64 * 1024);
    std::uint64_t copied = 0;
    for (;;)
    {
        input.Read(buffer.data(), buffer.size());
        const std::size_t count = input.LastRead();
        copied += count;
        if (copied > limit)
            return false;
        if (count > 0 && !output.WriteAll(buffer.data(), count))
            return false;
        if (input.GetLastError() == wxSTREAM_EOF)
            return true;
        // A zip member whose check sum does not match ends in a read error.
        if (input.GetLastError() != wxSTREAM_NO_ERROR || count == 0)
            return false;
    }
}

// Copies the member's bytes out of the archive into a new temporary file and gives its name;
// empty, with no file left behind, when the member cannot be read, is too long or cannot be
// written. What the toolkit would log of it is of no use to the user: the member is skipped.
wxString CopyToTemporaryFile(wxArchiveFSHandler& archives, const wxString& location, std::uint64_t limit)
{
    wxLogNull quiet;
    wxFileSystem fileSystem;
    std::unique_ptr<wxFSFile> source(archives.OpenFile(fileSystem, location));
    if (!source || !source->GetStream())
        return wxString();
    wxFile temporary;
    const wxString temporaryName = wxFileName::CreateTempFileName(TemporaryFilePrefix, &temporary);
    if (temporaryName.empty())
        return wxString();
    wxScopeGuard removal = wxMakeGuard(wxRemoveFile, temporaryName);
    {
        wxFileOutputStream output(temporary);
        if (!output.IsOk() || !CopyBounded(*source->GetStream(), output, limit))
            return wxString();
    }
    if (!temporary.Close())
        return wxString();
    removal.Dismiss();
    return temporaryName;
}

// Lets the member open its bytes as its own file; the temporary file is gone afterwards.
bool OpenMember(ktDoc& document, wxArchiveFSHandler& archives, const wxString& location, std::uint64_t limit)
{
    const wxString temporaryName = CopyToTemporaryFile(archives, location, limit);
    if (temporaryName.empty())
        return false;
    wxON_BLOCK_EXIT1(wxRemoveFile, temporaryName);
    // The member's own open names it after the file it read, which is about to go: it keeps
    // the name it was given instead.
    const wxString fileName = document.GetFilename();
    const bool opened = document.OnOpenDocument(temporaryName);
    document.SetFilename(fileName, true);
    // The member has never been written under that name: its first save asks where to, so
    // that it never silently replaces a file of the same name beside the workbook.
    document.SetDocumentSaved(false);
    return opened;
}

// Closes a member that did not open, without asking to save what it half read.
void CloseMember(ktDoc& document)
{
    document.Modify(false);
    if (wxDocManager* manager = document.GetDocumentManager())
        manager->CloseDocument(&document, true);
}
} // namespace

wxString GetWorkbookMemberFileName(const wxString& entryName)
{
    // "#" and ":" separate the parts of a virtual file system location: an entry named with
    // either cannot be addressed as itself.
    if (entryName.empty() || entryName.find_first_of("#:") != wxString::npos || IsSeparator(entryName.Last()))
        return wxString();
    wxString part;
    for (wxString::const_iterator c = entryName.begin();; ++c)
    {
        if (c == entryName.end() || IsSeparator(*c))
        {
            if (part == "..")
                return wxString();
            if (c == entryName.end())
                break;
            part.clear();
        }
        else
            part += *c;
    }
    return part == "." ? wxString() : part;
}

// --- the workbook ---

ktDoc* ktWorkspace::Member::GetDocument() const
{
    return dynamic_cast<ktDoc*>(document.get());
}

void ktWorkspace::AddMember(ktDoc* document, const wxString& entryName)
{
    members_.push_back({document, entryName});
}

bool ktWorkspace::OnOpenDocument(const wxString& path)
{
    // The toolkit's archive file system, held here rather than registered for the process: it
    // keeps the archives it opened until it goes, so the archive is closed again once its
    // members are read and a workbook rewritten meanwhile is read afresh next time.
    wxArchiveFSHandler archives;
    const wxString archive = wxFileSystem::FileNameToURL(wxFileName(path)) + "#zip:";
    ktDocHost* host = GetDocHost();
    // Each opened member's page follows the pages of those before it; a member that did not
    // open has closed with its page.
    int page = 0;
    for (const Member& member : members_)
    {
        ktDoc* document = member.GetDocument();
        if (!document)
            continue;
        if (!OpenMember(*document, archives, archive + member.entryName, memberByteLimit_))
        {
            CloseMember(*document);
            continue;
        }
        if (host && document->documentKind == 1)
            host->SetNotebookPageImage(page, GraphPageImage);
        ++page;
    }
    std::erase_if(members_, [](const Member& member) { return !member.document; });
    if (page > 0 && host)
        host->SelectNotebookPage(0);
    return true;
}

// --- the template ---

ktWorkspaceTemplate::ktWorkspaceTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                         const wxString& directory, const wxString& extension,
                                         const wxString& documentTypeName, const wxString& viewTypeName,
                                         wxClassInfo* documentClass, wxClassInfo* viewClass, long flags)
    : wxDocTemplate(manager, description, filter, directory, extension, documentTypeName, viewTypeName, documentClass,
                    viewClass, flags)
{
    workspace_.SetDocumentTemplate(this);
}

wxDocument* ktWorkspaceTemplate::CreateDocument(const wxString& path, long flags)
{
    // The entries that become members, and the file names they take, in archive order.
    std::vector<wxString> entries;
    std::vector<wxString> fileNames;
    {
        // What the toolkit would log of a missing file or a broken archive is of no use to
        // the user; the workbook opens nothing.
        wxLogNull quiet;
        wxFileInputStream file(path);
        if (!file.IsOk())
            return nullptr;
        wxZipInputStream zip(file);
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
             entry && entries.size() < ktWorkspace::MaxMembers; entry.reset(zip.GetNextEntry()))
        {
            if (entry->IsDir())
                continue;
            const wxString fileName = GetWorkbookMemberFileName(entry->GetInternalName());
            if (fileName.empty())
                continue;
            entries.push_back(entry->GetInternalName());
            fileNames.push_back(DistinctName(fileName, fileNames));
        }
    }
    if (entries.empty())
        return nullptr;

    wxDocManager* manager = GetDocumentManager();
    // Every document is asked before any closes, so that a refusal leaves all of them open.
    for (wxDocument* document : manager->GetDocumentsVector())
        if (!document->OnSaveModified())
            return nullptr;
    if (!manager->CloseDocuments(false))
        return nullptr;

    workspace_.ClearMembers();
    workspace_.SetFilename(path, false);
    // Members are named inside the workbook's folder, never wherever the program happens to run.
    const wxString folder = wxFileName(path).GetPath();
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        wxDocument* made = DoCreateDocument();
        auto* member = dynamic_cast<ktDoc*>(made);
        if (!member)
        {
            delete made;
            continue;
        }
        // A member that cannot be set up (its view) has been deleted by the toolkit.
        if (InitDocument(member, wxFileName(folder, fileNames[index]).GetFullPath(), flags))
            workspace_.AddMember(member, entries[index]);
    }
    return &workspace_;
}
