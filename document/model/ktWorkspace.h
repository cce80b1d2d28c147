#pragma once

// Workbooks: a zip archive ("*.plb") that holds several figure documents, one archive member
// per document. Opening a workbook opens every member as an ordinary document in a page of
// its own; saving a workbook is not done here.
//
// The toolkit's document manager opens a workbook in two steps. The template's
// CreateDocument reads the archive's directory, closes the open documents (each may ask to
// save, and may refuse, which cancels the whole open) and makes one member document, with its
// view, per usable entry, in archive order. The manager then calls the workbook's
// OnOpenDocument, which copies each member out of the archive into a temporary file, lets the
// member open that file as its own and deletes the file again.
//
// The archive comes from outside. An entry's name only decides the member's file name, and
// only its base name is used: a name with a ".." part, a directory entry, or a name the
// archive location syntax cannot carry ("#", ":") is not opened, and equal base names are told
// apart, so that a later save of a member never writes outside the folder it is saved in nor
// over a sibling. A member is named inside the workbook ("folder/book.plb/notes.pz"): no file
// can have that path, so opening the file "folder/notes.pz" beside the workbook opens that
// file and never finds the member in its place. Each member is read from its own entry, found
// by its place in the archive's directory and never by its name again, so two entries of one
// name, or names that differ only in "." parts, each give their own bytes.
//
// Bounds: at most MaxMembers entries become members, at most MaxMemberBytes are copied per
// member and at most MaxWorkbookBytes per workbook, each checked against the sizes the
// directory declares before anything is inflated and against the bytes actually inflated
// while copying. Entries whose data overlap in the archive (one payload read as many
// members) are not opened. A member that cannot be read, copied or opened is closed again, so
// no half-loaded document stays behind; the others still open. Entries refused for their
// size or their overlap are reported once per workbook, without their names.

#include <wx/docview.h>
#include <wx/weakref.h>

#include <cstdint>
#include <vector>

class ktDoc;

class ktWorkspace : public wxDocument
{
public:
    // A member's decompressed size may not exceed this; larger members are skipped.
    static constexpr std::uint64_t MaxMemberBytes = std::uint64_t{256} << 20;
    // Entries past this many are not opened.
    static constexpr std::size_t MaxMembers = 1000;
    // All members of a workbook together, decompressed.
    static constexpr std::uint64_t MaxWorkbookBytes = std::uint64_t{1} << 30;

    struct Member
    {
        // Null once the member closed.
        ktDoc* GetDocument() const;

        // Not owned: the document manager owns the members.
        wxWeakRef<wxDocument> document;
        // The entry's name inside the archive.
        wxString entryName;
        // The entry's place in the archive's directory, from 0, through which its bytes are
        // found; its name must still match when they are read.
        std::size_t entryIndex = 0;
        // The size the directory declares, which the copy may not exceed.
        std::uint64_t declaredBytes = 0;
    };

    ktWorkspace() = default;
    ktWorkspace(const ktWorkspace&) = delete;
    ktWorkspace& operator=(const ktWorkspace&) = delete;

    // Opens the members in list order from the archive at the path; the notebook page of a
    // graph member shows image 1 and the first page is selected when any member opened.
    // Always true: a member that fails is closed and the others still open.
    bool OnOpenDocument(const wxString& path) override;

    const std::vector<Member>& GetMembers() const { return members_; }
    void ClearMembers() { members_.clear(); }
    void AddMember(ktDoc* document, const wxString& entryName, std::size_t entryIndex, std::uint64_t declaredBytes);

    // Tests lower the caps to reach the over-long member without writing 256 MiB.
    void SetMemberByteLimit(std::uint64_t limit) { memberByteLimit_ = limit; }
    std::uint64_t GetMemberByteLimit() const { return memberByteLimit_; }
    void SetWorkbookByteLimit(std::uint64_t limit) { workbookByteLimit_ = limit; }
    std::uint64_t GetWorkbookByteLimit() const { return workbookByteLimit_; }

private:
    std::vector<Member> members_;
    std::uint64_t memberByteLimit_ = MaxMemberBytes;
    std::uint64_t workbookByteLimit_ = MaxWorkbookBytes;

    wxDECLARE_CLASS(ktWorkspace);
};

// The workbook's document template: its document class is the figure document (ktDoc, or a
// class derived from it), its view class the members' view; it holds the one workbook it
// opens.
class ktWorkspaceTemplate : public wxDocTemplate
{
public:
    ktWorkspaceTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                        const wxString& directory, const wxString& extension, const wxString& documentTypeName,
                        const wxString& viewTypeName, wxClassInfo* documentClass, wxClassInfo* viewClass,
                        long flags = wxDEFAULT_TEMPLATE_FLAGS);

    // The workbook with one member per usable entry of the archive at the path, or null when
    // the archive cannot be read, has no usable entry or an open document refused to close
    // (every open document is then left as it was).
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    ktWorkspace& GetWorkspace() { return workspace_; }

private:
    ktWorkspace workspace_;
};

// The name, made distinct from the taken ones (compared without case, as some file systems
// do) by " (2)", " (3)"... before its extension.
wxString DistinctWorkbookMemberName(const wxString& name, const std::vector<wxString>& taken);

// The file name a member takes from its entry name: the base name, or empty when the entry
// is not opened (a directory, a ".." part, "#" or ":", nothing left).
wxString GetWorkbookMemberFileName(const wxString& entryName);
