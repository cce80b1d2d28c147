#include "document/testing/DisplayDoubles.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/RecordingLog.h"
#include "document/model/ktWorkspace.h"
#include "document/testing/RecordingDocHost.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A member document whose open operation reads the file it is given: content beginning
// "graph" makes a graph document, content beginning "unreadable" fails to open. Like the real
// reader, it takes the file's name as its own.
class WorkbookMemberDoc : public ktDoc
{
public:
    bool OnOpenDocument(const wxString& file) override
    {
        openedFiles.push_back(file);
        struct stat status{};
        openedModes.push_back(::stat(file.fn_str(), &status) == 0 ? static_cast<unsigned>(status.st_mode & 0777) : 0u);
        wxFFile input(file, "rb");
        wxString text;
        if (!input.IsOpened() || !input.ReadAll(&text, wxConvUTF8))
            return false;
        content = text.utf8_string();
        if (text.StartsWith("graph"))
            documentKind = 1;
        SetFilename(file, true);
        Modify(false);
        return !text.StartsWith("unreadable");
    }

    std::string content;
    // Every file any member was asked to open.
    static std::vector<wxString> openedFiles;
    // The permission bits of each of those files while it was read.
    static std::vector<unsigned> openedModes;

    wxDECLARE_DYNAMIC_CLASS(WorkbookMemberDoc);
};
std::vector<wxString> WorkbookMemberDoc::openedFiles;
std::vector<unsigned> WorkbookMemberDoc::openedModes;
wxIMPLEMENT_DYNAMIC_CLASS(WorkbookMemberDoc, ktDoc);

// An open document whose user declines to close it.
class WorkbookRefusingDoc : public ktDoc
{
public:
    bool OnSaveModified() override
    {
        ++asked;
        return !refuse;
    }
    int asked = 0;
    // Cleared for the close at the test's end.
    bool refuse = true;

    wxDECLARE_DYNAMIC_CLASS(WorkbookRefusingDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(WorkbookRefusingDoc, ktDoc);

namespace file_ktWorkspaceTest {

struct Entry
{
    // As stored in the archive, byte for byte; a name ending in "/" is a folder entry.
    std::string name;
    std::string content;
};

// The archive is written by the toolkit, which tidies the names it is given; hostile names
// are written as placeholders of the same length and patched into the bytes afterwards. The
// members are stored uncompressed, so a test can spoil a member's bytes the same way.
void WriteArchive(const wxString& path, const std::vector<Entry>& entries)
{
    std::vector<std::pair<std::string, std::string>> patches;
    {
        wxFileOutputStream file(path);
        ASSERT_TRUE(file.IsOk());
        wxZipOutputStream zip(file);
        for (std::size_t index = 0; index < entries.size(); ++index)
        {
            const Entry& entry = entries[index];
            ASSERT_GE(entry.name.size(), 2u);
            std::string placeholder = "Q" + std::to_string(index);
            placeholder.resize(entry.name.size(), 'q');
            patches.emplace_back(placeholder, entry.name);
            if (entry.name.back() == '/')
            {
                placeholder.back() = 'q';
                placeholder.resize(entry.name.size() - 1);
                patches.back().first = placeholder + "/";
                ASSERT_TRUE(zip.PutNextDirEntry(placeholder));
                continue;
            }
            auto* zipEntry = new wxZipEntry(placeholder);
            zipEntry->SetMethod(wxZIP_METHOD_STORE);
            ASSERT_TRUE(zip.PutNextEntry(zipEntry));
            zip.Write(entry.content.data(), entry.content.size());
        }
        ASSERT_TRUE(zip.Close());
    }
    wxFFile file(path, "rb");
    std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
    ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
    file.Close();
    for (const auto& [placeholder, name] : patches)
        for (std::size_t at = bytes.find(placeholder); at != std::string::npos; at = bytes.find(placeholder, at))
            bytes.replace(at, placeholder.size(), name);
    wxFFile out(path, "wb");
    ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
}

// Every file of the folder, by name.
std::vector<wxString> FilesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

// The bytes of a file, and the file made of bytes.
std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string LittleEndian(std::uint32_t value, int width)
{
    std::string bytes(width, '\0');
    PutLittleEndian(bytes, 0, value, width);
    return bytes;
}

// Where the central directory record of the entry at the index starts.
std::size_t CentralRecord(const std::string& archive, std::size_t index)
{
    std::size_t at = archive.find("PK\x01\x02");
    for (std::size_t i = 0; i < index && at != std::string::npos; ++i)
        at = archive.find("PK\x01\x02", at + 4);
    return at;
}

// Workbooks open here in a folder of their own, whose name needs escaping in a location,
// with the temporary files made in a folder of their own too, so that a test sees every
// temporary file left behind.
class Workbooks : public DocumentFramework
{
protected:
    Workbooks()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/plimsy work#book-XXXXXX").utf8_string();
        folder_ = wxString::FromUTF8(mkdtemp(pattern.data()));
        temporaryFolder_ = folder_ + "/temporary";
        wxFileName::Mkdir(temporaryFolder_);
        hadTemporaryDirectory_ = wxGetEnv("TMPDIR", &previousTemporaryDirectory_);
        wxSetEnv("TMPDIR", temporaryFolder_);
        workbookTemplate = new ktWorkspaceTemplate(&manager, "Workbook", "*.plb", "", "plb", "ktDoc", "RecordingView",
                                                   CLASSINFO(WorkbookMemberDoc), CLASSINFO(RecordingView));
        WorkbookMemberDoc::openedFiles.clear();
        WorkbookMemberDoc::openedModes.clear();
    }
    ~Workbooks() override
    {
        CloseAll();
        if (hadTemporaryDirectory_)
            wxSetEnv("TMPDIR", previousTemporaryDirectory_);
        else
            wxUnsetEnv("TMPDIR");
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
    }

    wxString Archive(const std::vector<Entry>& entries, const wxString& name = "figures.plb")
    {
        const wxString path = folder_ + "/" + name;
        WriteArchive(path, entries);
        return path;
    }

    // Opens the workbook as the program does, through the document manager.
    wxDocument* Open(const wxString& path) { return manager.CreateDocument(path, wxDOC_SILENT); }

    std::vector<wxDocument*> Documents()
    {
        const wxDocVector documents = manager.GetDocumentsVector();
        return std::vector<wxDocument*>(documents.begin(), documents.end());
    }
    std::vector<WorkbookMemberDoc*> OpenDocuments()
    {
        std::vector<WorkbookMemberDoc*> documents;
        for (wxDocument* document : manager.GetDocumentsVector())
            documents.push_back(dynamic_cast<WorkbookMemberDoc*>(document));
        return documents;
    }
    std::vector<wxString> FileNames()
    {
        std::vector<wxString> names;
        for (wxDocument* document : manager.GetDocumentsVector())
        {
            // Every member is named inside the workbook, where no file can be, and has not been
            // saved there.
            const wxFileName name(document->GetFilename());
            EXPECT_EQ(name.GetPath(), wxFileName(workbookTemplate->GetWorkspace().GetFilename()).GetFullPath())
                << document->GetFilename();
            EXPECT_FALSE(document->GetDocumentSaved()) << document->GetFilename();
            names.push_back(name.GetFullName());
        }
        return names;
    }
    std::vector<wxString> TemporaryFiles() { return FilesIn(temporaryFolder_); }

    RecordingLog log;
    RecordingDocHost host;
    ktWorkspaceTemplate* workbookTemplate = nullptr;
    wxString folder_;
    wxString temporaryFolder_;

private:
    bool hadTemporaryDirectory_ = false;
    wxString previousTemporaryDirectory_;
};

using Names = std::vector<wxString>;

TEST_F(Workbooks, ThreeMembersOpenInArchiveOrderInTheirPagesAndTheFirstIsSelected)
{
    ktDoc* earlier = NewDocument();
    ASSERT_NE(earlier, nullptr);
    const wxString path = Archive({{"b.pz", "second"}, {"a.pz", "first"}, {"c.pz", "third"}});

    wxDocument* opened = Open(path);

    EXPECT_EQ(opened, &workbookTemplate->GetWorkspace());
    // The document open before is closed; the members are the manager's documents, in the
    // archive's order, so their pages are 0, 1 and 2.
    EXPECT_EQ(FileNames(), (Names{"b.pz", "a.pz", "c.pz"}));
    const std::vector<WorkbookMemberDoc*> members = OpenDocuments();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0]->content, "second");
    EXPECT_EQ(members[1]->content, "first");
    EXPECT_EQ(members[2]->content, "third");
    for (WorkbookMemberDoc* member : members)
    {
        EXPECT_NE(ViewOf(member), nullptr);
        EXPECT_FALSE(member->IsModified());
    }
    const ktWorkspace& workspace = workbookTemplate->GetWorkspace();
    ASSERT_EQ(workspace.GetMembers().size(), 3u);
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(workspace.GetMembers()[index].GetDocument(), members[index]);
    EXPECT_EQ(workspace.GetFilename(), path);
    EXPECT_EQ(host.selectedPages, (std::vector<int>{0}));
    EXPECT_TRUE(host.pageImages.empty());
    // Each member read a temporary file of its own, gone afterwards.
    EXPECT_EQ(WorkbookMemberDoc::openedFiles.size(), 3u);
    for (const wxString& file : WorkbookMemberDoc::openedFiles)
        EXPECT_TRUE(file.StartsWith(temporaryFolder_)) << file;
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(Workbooks, AGraphMemberMarksItsPageWithImageOne)
{
    Open(Archive({{"figure.pz", "figure"}, {"graph1.pz", "graph 1"}, {"graph2.pz", "graph 2"}}));

    EXPECT_EQ(host.pageImages, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
    const std::vector<WorkbookMemberDoc*> members = OpenDocuments();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0]->documentKind, 0);
    EXPECT_EQ(members[1]->documentKind, 1);
    EXPECT_EQ(host.selectedPages, (std::vector<int>{0}));
}

TEST_F(Workbooks, WithoutAFrameTheMembersStillOpen)
{
    RegisterDocHost(nullptr);
    Open(Archive({{"graph.pz", "graph"}, {"b.pz", "b"}}));

    EXPECT_EQ(FileNames(), (Names{"graph.pz", "b.pz"}));
    EXPECT_TRUE(host.pageImages.empty());
    EXPECT_TRUE(host.selectedPages.empty());
}

TEST_F(Workbooks, AnArchiveWithNothingToOpenOpensNothingAndClosesNothing)
{
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        bool archive;
    };
    const std::vector<Case> cases = {
        {"an empty archive", {}, true},
        {"only folders", {{"folder/", ""}, {"other/", ""}}, true},
        {"only names that are not opened", {{"../x.pz", "x"}, {"a#b.pz", "y"}}, true},
        {"a missing file", {}, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CloseAll();
        ktDoc* earlier = NewDocument();
        ASSERT_NE(earlier, nullptr);
        const wxString path = test.archive ? Archive(test.entries) : folder_ + "/missing.plb";

        EXPECT_EQ(Open(path), nullptr);

        ASSERT_EQ(manager.GetDocumentsVector().size(), 1u);
        EXPECT_EQ(manager.GetDocumentsVector()[0], earlier);
        EXPECT_TRUE(host.selectedPages.empty());
        EXPECT_TRUE(WorkbookMemberDoc::openedFiles.empty());
    }
}

TEST_F(Workbooks, AFileThatIsNoArchiveOpensNothing)
{
    const wxString path = folder_ + "/text.plb";
    wxFFile(path, "wb").Write(wxString("not a zip archive at all"));

    EXPECT_EQ(Open(path), nullptr);
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
}

TEST_F(Workbooks, ADocumentThatRefusesToCloseLeavesEverythingAsItWas)
{
    ktWorkspace& workspace = workbookTemplate->GetWorkspace();
    ASSERT_NE(Open(Archive({{"old.pz", "old"}}, "old.plb")), nullptr);
    ktDoc* earlierMember = workspace.GetMembers().at(0).GetDocument();
    ASSERT_NE(NewDocument(), nullptr);
    // Asked after the two documents that would close.
    auto* refusingTemplate = new wxDocTemplate(&manager, "Refusing", "*.rz", "", "rz", "ktDoc", "RecordingView",
                                               CLASSINFO(WorkbookRefusingDoc), CLASSINFO(RecordingView));
    auto* refusing = dynamic_cast<WorkbookRefusingDoc*>(refusingTemplate->CreateDocument("", wxDOC_NEW));
    ASSERT_NE(refusing, nullptr);
    const std::vector<wxDocument*> open = Documents();
    ASSERT_EQ(open.size(), 3u);
    host.selectedPages.clear();
    WorkbookMemberDoc::openedFiles.clear();

    EXPECT_EQ(Open(Archive({{"a.pz", "a"}, {"b.pz", "b"}})), nullptr);

    EXPECT_EQ(refusing->asked, 1);
    EXPECT_EQ(Documents(), open);
    // The workbook still names the member it had.
    ASSERT_EQ(workspace.GetMembers().size(), 1u);
    EXPECT_EQ(workspace.GetMembers()[0].GetDocument(), earlierMember);
    EXPECT_EQ(wxFileName(earlierMember->GetFilename()).GetFullName(), "old.pz");
    EXPECT_TRUE(host.selectedPages.empty());
    EXPECT_TRUE(WorkbookMemberDoc::openedFiles.empty());
    EXPECT_TRUE(TemporaryFiles().empty());
    refusing->refuse = false;
}

TEST_F(Workbooks, AMemberTakesOnlyItsEntrysBaseNameOrIsNotOpened)
{
    struct Case
    {
        std::string entry;
        // Empty: not opened.
        wxString fileName;
    };
    const std::vector<Case> cases = {
        {"../../x.pz", ""},
        {"sub/../../x.pz", ""},
        {"..\\..\\x.pz", ""},
        {"/abs/x.pz", "x.pz"},
        {"sub/folder/y.pz", "y.pz"},
        {"sub\\v.pz", "v.pz"},
        {"./z.pz", "z.pz"},
        {"a#b.pz", ""},
        {"dir/", ""},
        {"dir\\", ""},
        {"..", ""},
        {"c:x.pz", ""},
        {"a%23b.pz", "a%23b.pz"},
        {"sp ace.pz", "sp ace.pz"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.entry);
        CloseAll();
        host.selectedPages.clear();
        WorkbookMemberDoc::openedFiles.clear();

        ASSERT_NE(Open(Archive({{test.entry, "hostile"}, {"plain.pz", "plain"}})), nullptr);

        if (test.fileName.empty())
        {
            EXPECT_EQ(FileNames(), (Names{"plain.pz"}));
        }
        else
        {
            EXPECT_EQ(FileNames(), (Names{test.fileName, "plain.pz"}));
            EXPECT_EQ(OpenDocuments()[0]->content, "hostile");
        }
        EXPECT_EQ(host.selectedPages, (std::vector<int>{0}));
        EXPECT_TRUE(TemporaryFiles().empty());
        // Nothing was written beside the archive or above its folder.
        EXPECT_EQ(FilesIn(folder_), (Names{"figures.plb"}));
    }
}

TEST_F(Workbooks, EntryNamesThatShareABaseNameGiveDistinctFileNames)
{
    Open(Archive({{"a/x.pz", "1"}, {"b/x.pz", "2"}, {"X.pz", "3"}, {"c/x", "4"}, {"d/x", "5"}}));

    EXPECT_EQ(FileNames(), (Names{"x.pz", "x (2).pz", "X (3).pz", "x", "x (2)"}));
}

TEST_F(Workbooks, TheMemberFileNameTable)
{
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"a.pz", "a.pz"},         {"f/g/h.pz", "h.pz"}, {"f\\h.pz", "h.pz"}, {"/h.pz", "h.pz"},
        {"..a.pz", "..a.pz"},     {"a..pz", "a..pz"},   {"../a.pz", ""},     {"a/../b.pz", ""},
        {"a/..", ""},             {".", ""},            {"a/.", ""},         {"", ""},
        {"a/", ""},               {"#", ""},            {"x#zip:y", ""},     {"a.pz#", ""},
        {"c:a.pz", ""},           {"a:", ""},
    };
    for (const auto& [entry, fileName] : cases)
    {
        SCOPED_TRACE(entry);
        EXPECT_EQ(GetWorkbookMemberFileName(entry), fileName);
    }
}

TEST_F(Workbooks, AMemberOverTheByteCapIsSkippedAndTheOthersOpen)
{
    workbookTemplate->GetWorkspace().SetMemberByteLimit(100);
    Open(Archive({{"fits.pz", std::string(100, 'f')},
                  {"over.pz", "graph" + std::string(96, 'o')},
                  {"graph.pz", "graph"}}));

    EXPECT_EQ(FileNames(), (Names{"fits.pz", "graph.pz"}));
    // The graph member's page is the second: the skipped member has no page.
    EXPECT_EQ(host.pageImages, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(host.selectedPages, (std::vector<int>{0}));
    EXPECT_EQ(workbookTemplate->GetWorkspace().GetMembers().size(), 2u);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(Workbooks, TheDefaultByteCapIsGenerous)
{
    EXPECT_EQ(workbookTemplate->GetWorkspace().GetMemberByteLimit(), ktWorkspace::MaxMemberBytes);
    EXPECT_GE(ktWorkspace::MaxMemberBytes, std::uint64_t{256} << 20);
}

TEST_F(Workbooks, EntriesPastTheMemberCapAreNotOpened)
{
    std::vector<Entry> entries;
    for (std::size_t index = 0; index <= ktWorkspace::MaxMembers; ++index)
        entries.push_back({"m" + std::to_string(index) + ".pz", "m"});
    Open(Archive(entries));

    const std::vector<wxString> names = FileNames();
    ASSERT_EQ(names.size(), ktWorkspace::MaxMembers);
    EXPECT_EQ(names.front(), "m0.pz");
    EXPECT_EQ(names.back(), wxString::Format("m%zu.pz", ktWorkspace::MaxMembers - 1));
}

TEST_F(Workbooks, AMemberThatCannotBeReadOrOpenedIsClosedAndTheOthersOpen)
{
    const wxString path = Archive({{"spoilt.pz", "graph CORRUPTME"}, {"fails.pz", "unreadable"}, {"good.pz", "graph"}});
    // The stored bytes no longer match the member's check sum.
    {
        wxFFile file(path, "rb");
        std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
        file.Read(bytes.data(), bytes.size());
        file.Close();
        const std::size_t at = bytes.find("CORRUPTME");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 9, "SPOILTYOU");
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());
    }

    EXPECT_EQ(Open(path), &workbookTemplate->GetWorkspace());

    EXPECT_EQ(FileNames(), (Names{"good.pz"}));
    EXPECT_EQ(host.pageImages, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(host.selectedPages, (std::vector<int>{0}));
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(Workbooks, WhenNoMemberOpensNoPageIsSelected)
{
    Open(Archive({{"fails.pz", "unreadable"}}));

    EXPECT_TRUE(manager.GetDocumentsVector().empty());
    EXPECT_TRUE(host.selectedPages.empty());
    EXPECT_TRUE(workbookTemplate->GetWorkspace().GetMembers().empty());
    EXPECT_TRUE(TemporaryFiles().empty());
}

// An archive of one stored payload that many directory entries point at, each declaring
// 256 MiB: read member by member it would inflate for many minutes. The directory is written
// here byte by byte, as an attacker would.
std::string SharedPayloadArchive(std::size_t entries, std::uint32_t declaredSize, const std::string& payload)
{
    const std::string name = "m.pz";
    std::string archive = "PK\x03\x04";
    archive += LittleEndian(20, 2) + LittleEndian(0, 2) + LittleEndian(0, 2);  // version, flags, stored
    archive += LittleEndian(0, 4) + LittleEndian(0, 4);                         // time, check sum
    archive += LittleEndian(static_cast<std::uint32_t>(payload.size()), 4) + LittleEndian(declaredSize, 4);
    archive += LittleEndian(static_cast<std::uint32_t>(name.size()), 2) + LittleEndian(0, 2) + name + payload;
    const std::size_t directory = archive.size();
    for (std::size_t index = 0; index < entries; ++index)
    {
        const std::string entryName = "m" + std::to_string(index) + ".pz";
        archive += "PK\x01\x02";
        archive += LittleEndian(20, 2) + LittleEndian(20, 2) + LittleEndian(0, 2) + LittleEndian(0, 2);
        archive += LittleEndian(0, 4) + LittleEndian(0, 4);
        archive += LittleEndian(static_cast<std::uint32_t>(payload.size()), 4) + LittleEndian(declaredSize, 4);
        archive += LittleEndian(static_cast<std::uint32_t>(entryName.size()), 2) + LittleEndian(0, 2) +
                   LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(0, 4);
        archive += LittleEndian(0, 4);  // every entry's record is the one at the start
        archive += entryName;
    }
    const std::size_t directorySize = archive.size() - directory;
    archive += "PK\x05\x06";
    archive += LittleEndian(0, 2) + LittleEndian(0, 2);
    archive += LittleEndian(static_cast<std::uint32_t>(entries), 2) + LittleEndian(static_cast<std::uint32_t>(entries), 2);
    archive += LittleEndian(static_cast<std::uint32_t>(directorySize), 4) + LittleEndian(static_cast<std::uint32_t>(directory), 4);
    archive += LittleEndian(0, 2);
    return archive;
}

TEST_F(Workbooks, EntriesWhoseDataOverlapAreNotOpened)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> archive;
        Names opened;
    };
    const std::vector<Case> cases = {
        {"a thousand entries over one payload, each declaring 256 MiB",
         [] { return SharedPayloadArchive(1000, 256u << 20, std::string(64, '\0')); }, Names{}},
        {"two entries that point at one record",
         [this] {
             std::string bytes = ReadBytes(Archive({{"a.pz", "first"}, {"b.pz", "second"}, {"c.pz", "third"}}));
             const std::size_t second = CentralRecord(bytes, 1);
             EXPECT_NE(second, std::string::npos);
             PutLittleEndian(bytes, second + 42, 0, 4);
             return bytes;
         },
         Names{"c.pz"}},
        {"an entry whose data cover the next entry's record",
         [this] {
             std::string bytes = ReadBytes(Archive({{"a.pz", "first"}, {"b.pz", "second"}, {"c.pz", "third"}}));
             const std::size_t first = CentralRecord(bytes, 0);
             const std::size_t second = CentralRecord(bytes, 1);
             EXPECT_NE(second, std::string::npos);
             // Reaching one byte into the second entry's record, short of the third's.
             const auto next = static_cast<std::uint8_t>(bytes[second + 42]);
             PutLittleEndian(bytes, first + 20, next + 1 - 30, 4);
             return bytes;
         },
         Names{"c.pz"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CloseAll();
        log.messages.clear();
        WorkbookMemberDoc::openedFiles.clear();
        const wxString path = folder_ + "/figures.plb";
        WriteBytes(path, test.archive());

        wxDocument* opened = Open(path);

        EXPECT_EQ(opened != nullptr, !test.opened.empty());
        EXPECT_EQ(FileNames(), test.opened);
        EXPECT_EQ(WorkbookMemberDoc::openedFiles.size(), test.opened.size());
        EXPECT_TRUE(TemporaryFiles().empty());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_TRUE(log.messages[0].Contains("overlap")) << log.messages[0];
    }
}

TEST_F(Workbooks, TheMembersTogetherStayWithinTheWorkbookCap)
{
    ktWorkspace& workspace = workbookTemplate->GetWorkspace();
    EXPECT_EQ(workspace.GetWorkbookByteLimit(), ktWorkspace::MaxWorkbookBytes);
    EXPECT_GE(ktWorkspace::MaxWorkbookBytes, ktWorkspace::MaxMemberBytes);
    workspace.SetWorkbookByteLimit(250);
    Open(Archive({{"a.pz", std::string(100, 'a')},
                  {"b.pz", std::string(100, 'b')},
                  {"c.pz", std::string(100, 'c')},
                  {"d.pz", std::string(50, 'd')}}));

    // The third would pass the cap; the fourth still fits.
    EXPECT_EQ(FileNames(), (Names{"a.pz", "b.pz", "d.pz"}));
    EXPECT_EQ(OpenDocuments()[2]->content, std::string(50, 'd'));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.messages[0].Contains("larger")) << log.messages[0];
    EXPECT_FALSE(log.messages[0].Contains("c.pz")) << log.messages[0];
}

// An entry that inflates to more than its directory declares is cut off at the declared size,
// so the sizes counted against the caps are the sizes read.
TEST_F(Workbooks, AMemberLongerThanItDeclaresIsNotOpened)
{
    const wxString path = Archive({{"long.pz", std::string(100, 'l')}, {"plain.pz", "plain"}});
    std::string bytes = ReadBytes(path);
    const std::size_t first = CentralRecord(bytes, 0);
    ASSERT_NE(first, std::string::npos);
    PutLittleEndian(bytes, first + 24, 10, 4);
    WriteBytes(path, bytes);

    Open(path);

    EXPECT_EQ(FileNames(), (Names{"plain.pz"}));
    EXPECT_TRUE(TemporaryFiles().empty());
}

// Two entries of one name, and names that differ only in a "." part, are different members:
// each shows its own entry's bytes.
TEST_F(Workbooks, EachMemberReadsItsOwnEntry)
{
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        Names fileNames;
    };
    const std::vector<Case> cases = {
        {"one name twice", {{"x.pz", "one"}, {"x.pz", "two"}}, Names{"x.pz", "x (2).pz"}},
        {"a \".\" part", {{"x/y.pz", "one"}, {"x/./y.pz", "two"}}, Names{"y.pz", "y (2).pz"}},
        {"a folder entry and a name twice", {{"f/", ""}, {"a.pz", "one"}, {"a.pz", "two"}, {"b.pz", "three"}},
         Names{"a.pz", "a (2).pz", "b.pz"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CloseAll();
        ASSERT_NE(Open(Archive(test.entries)), nullptr);

        EXPECT_EQ(FileNames(), test.fileNames);
        std::vector<std::string> contents;
        for (WorkbookMemberDoc* member : OpenDocuments())
            contents.push_back(member->content);
        std::vector<std::string> expected;
        for (const Entry& entry : test.entries)
            if (entry.name.back() != '/')
                expected.push_back(entry.content);
        EXPECT_EQ(contents, expected);
    }
}

// While a workbook is open, opening the file beside it that has a member's name opens that
// file, not the member.
TEST_F(Workbooks, TheFileBesideTheWorkbookIsNotTakenForAMember)
{
    new wxDocTemplate(&manager, "Notes", "*.nz", "", "nz", "ktDoc", "RecordingView", CLASSINFO(WorkbookMemberDoc),
                      CLASSINFO(RecordingView));
    ASSERT_NE(Open(Archive({{"notes.nz", "the archive's copy"}})), nullptr);
    const std::vector<WorkbookMemberDoc*> members = OpenDocuments();
    ASSERT_EQ(members.size(), 1u);
    const wxString file = folder_ + "/notes.nz";
    WriteBytes(file, "the file itself");

    wxDocument* opened = Open(file);

    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, members[0]);
    auto* document = dynamic_cast<WorkbookMemberDoc*>(opened);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->content, "the file itself");
    EXPECT_TRUE(wxFileName(document->GetFilename()).SameAs(wxFileName(file)));
    EXPECT_EQ(members[0]->content, "the archive's copy");
    // The member's name is no file's: the workbook is a file, not a folder.
    EXPECT_EQ(wxFileName(members[0]->GetFilename()).GetFullPath(), folder_ + "/figures.plb/notes.nz");
    EXPECT_FALSE(wxFileExists(members[0]->GetFilename()));
    // Opened again, the file is found as the document already open.
    EXPECT_EQ(Open(file), opened);
}

// The copy of a member is never made at a name another user can foresee: a link planted at
// "temporary folder + entry name" is left alone, and the copy is readable by its owner only.
TEST_F(Workbooks, AMemberIsCopiedToAPrivateFileOfAnUnforeseeableName)
{
    const wxString victim = folder_ + "/victim.txt";
    WriteBytes(victim, "untouched");
    const wxString planted = temporaryFolder_ + "/notes.pz";
    ASSERT_EQ(::symlink(victim.fn_str(), planted.fn_str()), 0);

    ASSERT_NE(Open(Archive({{"notes.pz", "the member's bytes"}})), nullptr);

    ASSERT_EQ(WorkbookMemberDoc::openedFiles.size(), 1u);
    EXPECT_NE(WorkbookMemberDoc::openedFiles[0], planted);
    EXPECT_EQ(WorkbookMemberDoc::openedModes.at(0) & 077u, 0u) << std::oct << WorkbookMemberDoc::openedModes.at(0);
    EXPECT_EQ(ReadBytes(victim), "untouched");
    const std::vector<WorkbookMemberDoc*> members = OpenDocuments();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->content, "the member's bytes");
    // Only the planted link is left in the temporary folder.
    EXPECT_EQ(TemporaryFiles(), (std::vector<wxString>{"notes.pz"}));
}

// A workbook that opens nothing tells the user so, once, and the open documents stay.
TEST_F(Workbooks, AWorkbookThatIsNoArchiveOrEmptySaysSoAndLeavesTheOpenDocuments)
{
    struct Case
    {
        const char* what;
        std::string bytes;  // empty: an archive without entries
        bool archive;
        bool fifo = false;  // a FIFO under the name, which no process writes to
    };
    const Case cases[] = {
        {"not a zip archive", "not a zip archive at all", false},
        {"an empty file", "", false},
        {"an archive without entries", "", true},
        {"a FIFO named like a workbook: refused before it could block", "", false, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CloseAll();
        ktDoc* earlier = NewDocument();
        ASSERT_NE(earlier, nullptr);
        wxString path = folder_ + "/broken.plb";
        wxRemoveFile(path);
        if (test.fifo)
            ASSERT_EQ(::mkfifo(path.fn_str(), 0600), 0);
        else if (test.archive)
            path = Archive({}, "empty.plb");
        else if (test.bytes.empty())
            wxFFile(path, "wb").Close();
        else
            WriteBytes(path, test.bytes);
        RecordingNotifier notifier;

        EXPECT_EQ(Open(path), nullptr);

        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_NE(notifier.messages[0].message.find(wxFileName(path).GetFullName()), wxString::npos)
            << notifier.messages[0].message;
        EXPECT_TRUE(notifier.messages[0].style & wxICON_ERROR);
        ASSERT_EQ(manager.GetDocumentsVector().size(), 1u);
        EXPECT_EQ(manager.GetDocumentsVector()[0], earlier);
    }
}

} // namespace file_ktWorkspaceTest
