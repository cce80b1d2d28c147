#include "document/model/ktWorkspace.h"

#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHost.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktRegularFile.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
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

// Copies the member's bytes (the zip stream's current entry) into a new temporary file and
// gives its name; empty, with no file left behind, when the member cannot be read, is too
// long or cannot be written. What the toolkit would log of it is of no use to the user: the
// member is skipped.
wxString CopyToTemporaryFile(wxInputStream& source, std::uint64_t limit)
{
    wxLogNull quiet;
    wxFile temporary;
    const wxString temporaryName = wxFileName::CreateTempFileName(TemporaryFilePrefix, &temporary);
    if (temporaryName.empty())
        return wxString();
    wxScopeGuard removal = wxMakeGuard(wxRemoveFile, temporaryName);
    {
        wxFileOutputStream output(temporary);
        if (!output.IsOk() || !CopyBounded(source, output, limit))
            return wxString();
    }
    if (!temporary.Close())
        return wxString();
    removal.Dismiss();
    return temporaryName;
}

// Lets the member open its bytes as its own file; the temporary file is gone afterwards.
bool OpenMember(ktDoc& document, wxInputStream& source, std::uint64_t limit, const wxString& entryName)
{
    const wxString temporaryName = CopyToTemporaryFile(source, limit);
    if (temporaryName.empty())
        return false;
    wxON_BLOCK_EXIT1(wxRemoveFile, temporaryName);
    // The reader takes the entry's name for the container and the title, not the temporary's.
    ktMemberOpenScope member(entryName);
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

// Where an entry's stored record lies in the archive, at least: its local header (30 bytes
// before the name) and its compressed data.
struct EntryExtent
{
    std::size_t candidate;  // the entry's place among the candidates
    std::uint64_t begin;
    std::uint64_t end;
};

// The candidates whose records overlap another's: the same stored bytes read as several
// members. A genuine archive stores every entry once, one after another.
std::vector<bool> OverlappingEntries(std::vector<EntryExtent> extents, std::size_t count)
{
    std::vector<bool> overlapping(count, false);
    std::sort(extents.begin(), extents.end(),
              [](const EntryExtent& a, const EntryExtent& b) { return a.begin < b.begin; });
    // The extent reaching furthest so far, against which each next one is checked.
    const EntryExtent* furthest = nullptr;
    for (const EntryExtent& extent : extents)
    {
        if (furthest && extent.begin < furthest->end)
        {
            overlapping[extent.candidate] = true;
            overlapping[furthest->candidate] = true;
        }
        if (!furthest || extent.end > furthest->end)
            furthest = &extent;
    }
    return overlapping;
}

// The user asked for the workbook and gets nothing: say why. The open documents stay.
void ReportUnreadableWorkbook(const wxString& path)
{
    NotifyUser(wxString::Format(wxGetTranslation("The workbook \"%s\" cannot be opened: it is not a workbook file "
                                                 "or holds no documents."),
                                wxFileName(path).GetFullName()),
               wxGetTranslation("Open Workbook"), wxOK | wxICON_ERROR);
}

// Closes a member that did not open, without asking to save what it half read.
void CloseMember(ktDoc& document)
{
    document.Modify(false);
    if (wxDocManager* manager = document.GetDocumentManager())
        manager->CloseDocument(&document, true);
}
} // namespace

wxString DistinctWorkbookMemberName(const wxString& name, const std::vector<wxString>& taken)
{
    return DistinctName(name, taken);
}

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

void ktWorkspace::AddMember(ktDoc* document, const wxString& entryName, std::size_t entryIndex,
                            std::uint64_t declaredBytes)
{
    members_.push_back({document, entryName, entryIndex, declaredBytes});
}

bool ktWorkspace::OnOpenDocument(const wxString& path)
{
    ktDocHost* host = GetDocHost();
    // Each opened member's page follows the pages of those before it; a member that did not
    // open has closed with its page.
    int page = 0;
    std::uint64_t budget = workbookByteLimit_;
    {
        // The directory is walked once, in the order the members were made in; each member
        // reads the entry at its own place, which must still carry its name. A member whose
        // bytes fail leaves the archive stream failed: it is opened afresh for the next.
        std::unique_ptr<wxFileInputStream> file;
        std::unique_ptr<wxZipInputStream> zip;
        std::unique_ptr<wxZipEntry> entry;
        std::size_t read = 0;  // entries taken from the directory so far
        // What the toolkit would log of a broken archive is of no use to the user; the
        // members it spoils are skipped.
        auto reopen = [&] {
            wxLogNull quiet;
            entry.reset();
            zip.reset();
            read = 0;
            // Only a regular file: anything else (a FIFO) could block here for good.
            const int descriptor = OpenRegularFileForReading(path);
            if (descriptor < 0)
                return;
            file = std::make_unique<wxFileInputStream>(descriptor);
            if (file->IsOk())
                zip = std::make_unique<wxZipInputStream>(*file);
        };
        reopen();
        for (const Member& member : members_)
        {
            ktDoc* document = member.GetDocument();
            if (!document)
                continue;
            if (zip && read > member.entryIndex)
                reopen();
            while (zip && read <= member.entryIndex)
            {
                wxLogNull quiet;
                entry.reset(zip->GetNextEntry());
                ++read;
                if (!entry)
                    zip.reset();
            }
            const bool found = zip && entry && entry->GetInternalName() == member.entryName;
            const std::uint64_t limit = std::min({memberByteLimit_, budget, member.declaredBytes});
            const bool opened = found && OpenMember(*document, *zip, limit, member.entryName);
            if (zip && !zip->IsOk() && zip->GetLastError() != wxSTREAM_EOF)
                reopen();
            if (!opened)
            {
                CloseMember(*document);
                continue;
            }
            budget -= std::min(budget, member.declaredBytes);
            if (host && document->documentKind == 1)
                host->SetNotebookPageImage(page, GraphPageImage);
            ++page;
        }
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
    // The entries that may become members, in archive order.
    struct Candidate
    {
        wxString entryName;
        std::size_t entryIndex;
        std::uint64_t declaredBytes;
    };
    std::vector<Candidate> candidates;
    std::vector<EntryExtent> extents;
    {
        // What the toolkit would log of a missing file or a broken archive is of no use to
        // the user; the workbook opens nothing.
        wxLogNull quiet;
        // Only a regular file: anything else (a FIFO named like a workbook) could block the
        // opening for good.
        const int descriptor = OpenRegularFileForReading(path);
        if (descriptor < 0)
        {
            ReportUnreadableWorkbook(path);
            return nullptr;
        }
        wxFileInputStream file(descriptor);
        if (!file.IsOk())
        {
            ReportUnreadableWorkbook(path);
            return nullptr;
        }
        wxZipInputStream zip(file);
        std::size_t index = 0;
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
             entry && candidates.size() < ktWorkspace::MaxMembers; entry.reset(zip.GetNextEntry()), ++index)
        {
            if (entry->IsDir() || GetWorkbookMemberFileName(entry->GetInternalName()).empty())
                continue;
            const wxFileOffset size = entry->GetSize();
            const wxFileOffset offset = entry->GetOffset();
            const wxFileOffset compressed = entry->GetCompressedSize();
            const std::uint64_t declared = size < 0 ? workspace_.GetMemberByteLimit() : static_cast<std::uint64_t>(size);
            if (offset >= 0 && compressed >= 0)
                extents.push_back({candidates.size(), static_cast<std::uint64_t>(offset),
                                   static_cast<std::uint64_t>(offset) + 30 + static_cast<std::uint64_t>(compressed)});
            candidates.push_back({entry->GetInternalName(), index, declared});
        }
    }
    // Not an archive at all reads as one without entries.
    if (candidates.empty())
    {
        ReportUnreadableWorkbook(path);
        return nullptr;
    }
    // Overlapping entries, and entries beyond what a member or the whole workbook may hold,
    // are refused before anything is inflated.
    const std::vector<bool> overlapping = OverlappingEntries(std::move(extents), candidates.size());
    std::vector<Candidate> entries;
    std::vector<wxString> fileNames;
    std::size_t overlaps = 0;
    std::size_t oversized = 0;
    std::uint64_t total = 0;
    for (std::size_t at = 0; at < candidates.size(); ++at)
    {
        const Candidate& candidate = candidates[at];
        if (overlapping[at])
        {
            ++overlaps;
            continue;
        }
        if (candidate.declaredBytes > workspace_.GetMemberByteLimit() ||
            candidate.declaredBytes > workspace_.GetWorkbookByteLimit() - total)
        {
            ++oversized;
            continue;
        }
        total += candidate.declaredBytes;
        entries.push_back(candidate);
        fileNames.push_back(DistinctName(GetWorkbookMemberFileName(candidate.entryName), fileNames));
    }
    if (overlaps > 0)
        wxLogError("Documents of the workbook were not opened because their data overlap in the archive (%zu).",
                   overlaps);
    if (oversized > 0)
        wxLogError("Documents of the workbook were not opened because they are larger than a workbook may hold (%zu).",
                   oversized);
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
    // Members are named inside the workbook, where no file can be.
    wxFileName workbookName(path);
    workbookName.MakeAbsolute();
    const wxString workbook = workbookName.GetFullPath();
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
        if (InitDocument(member, wxFileName(workbook, fileNames[index]).GetFullPath(), flags))
            workspace_.AddMember(member, entries[index].entryName, entries[index].entryIndex,
                                 entries[index].declaredBytes);
    }
    return &workspace_;
}
