// The frame's own commands as a user gives them: files dropped onto the window, workbooks
// saved, closed and opened again, panes shown and hidden from their menu items, the angle
// choice, the notebook's tabs and the window's close. The real frame, document manager,
// templates, document reader and writer and drawing views run; the dialogs are answered
// through the dialog seam as a user would answer them.
#include "app/shell/tests/FrameFixture.h"

#include "app/shell/ktDropTarget.h"
#include "app/shell/ktTestCommands.h"
#include "app/shell/ktWorkbookFile.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/cmdproc.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <deque>

#include <sys/stat.h>

namespace file_FrameCommandsTest {

using namespace frame_fixture;

// Answers the file dialogs with the queued paths (Cancel when none is left) and the message
// boxes with the queued answers (OK when none is left), noting each message as
// "<caption>: <text>".
class ScriptedDialogs : public ktModalRunner
{
public:
    ScriptedDialogs() : previous_(SetModalRunner(this)) {}
    ~ScriptedDialogs() override { SetModalRunner(previous_); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    int Run(wxDialog& dialog) override
    {
        if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
        {
            titles.push_back(file->GetMessage());
            if (paths.empty())
                return wxID_CANCEL;
            file->SetPath(paths.front());
            // The chooser reads its folder in the background: its path is there once the
            // events of that reading are handled. A chooser of several files answers a list.
            const auto chosen = [file] {
                if (!file->HasFlag(wxFD_MULTIPLE))
                    return file->GetPath();
                wxArrayString chosenPaths;
                file->GetPaths(chosenPaths);
                return chosenPaths.empty() ? wxString() : chosenPaths[0];
            };
            for (int k = 0; k < 100000 && chosen() != paths.front(); ++k)
                wxTheApp->Yield(true);
            paths.pop_front();
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        {
            messages.push_back(box->GetCaption() + ": " + box->GetMessage());
            if (answers.empty())
                return wxID_OK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return wxID_CANCEL;
    }

    std::deque<wxString> paths;
    std::deque<int> answers;
    std::vector<wxString> titles;
    std::vector<wxString> messages;

private:
    ktModalRunner* previous_;
};

// A figure that counts how often its views are told to update.
class CountingFigure : public ktDoc
{
public:
    void UpdateAllViews(wxView* sender = nullptr, wxObject* hint = nullptr) override
    {
        ++updates;
        ktDoc::UpdateAllViews(sender, hint);
    }
    int updates = 0;

    wxDECLARE_DYNAMIC_CLASS(CountingFigure);
};
wxIMPLEMENT_DYNAMIC_CLASS(CountingFigure, ktDoc);

// A figure whose save question is answered by the test: refusing keeps it open.
class AskingFigure : public ktDoc
{
public:
    bool OnSaveModified() override
    {
        if (!IsModified())
            return true;
        ++asked;
        return agree;
    }
    static inline int asked = 0;
    static inline bool agree = false;

    wxDECLARE_DYNAMIC_CLASS(AskingFigure);
};
wxIMPLEMENT_DYNAMIC_CLASS(AskingFigure, ktDoc);

// Fails to write the document saved under one file name; writes the others as the program does.
class FailingWriter : public ktDocFileWriter
{
public:
    FailingWriter(ktDocFileWriter& real, const wxString& failing) : real_(real), failing_(failing) {}
    bool SaveFile(ktDoc& document, const wxString& path, wxString& message) override
    {
        if (wxFileName(path).GetFullName() == failing_)
        {
            message = "disk full";
            return false;
        }
        return real_.SaveFile(document, path, message);
    }

private:
    ktDocFileWriter& real_;
    wxString failing_;
};

class FrameCommandsTest : public FrameTest
{
protected:
    void Command(const char* id, int checked = -1) { Command(XRCID(id), checked); }
    void Command(int id, int checked = -1)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        if (checked >= 0)
            command.SetInt(checked);
        frame->ProcessWindowEvent(command);
        Pump();
    }

    // The update handler's answer for the command: {checked, enabled}.
    std::pair<bool, bool> UpdateOf(const char* id)
    {
        wxUpdateUIEvent update(XRCID(id));
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return {update.GetSetChecked() && update.GetChecked(), update.GetSetEnabled() && update.GetEnabled()};
    }

    ktDoc* NewFigure(int points, const char* command = nullptr)
    {
        if (command)
            Command(command);
        else
            ChooseNew();
        auto* figure = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
        if (!figure)
            return nullptr;
        for (int k = 0; k < points; ++k)
            figure->AddPoint(s_point(10.0 * k, 5.0), KRReal(0.0));
        figure->Modify(true);
        return figure;
    }

    std::vector<ktDoc*> Figures() const
    {
        std::vector<ktDoc*> figures;
        for (wxDocument* document : frame->GetDocumentsInPageOrder())
            figures.push_back(dynamic_cast<ktDoc*>(document));
        return figures;
    }

    static std::vector<wxString> ZipEntryNames(const wxString& path)
    {
        std::vector<wxString> names;
        wxFFileInputStream file(path);
        wxZipInputStream zip(file);
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
            names.push_back(entry->GetInternalName());
        return names;
    }

    static std::vector<std::string> FolderListing(const wxString& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(folder.utf8_string())))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// --- file drop ---

TEST_F(FrameCommandsTest, DroppedPicturesAndDocumentsAreTakenAndTheRestNamedInOneMessage)
{
    RegisteredFileFormat format;
    ScriptedDialogs dialogs;
    xmlDocuments = true;
    Build();

    // The fixture files: a picture, a document of the program's own format, a plain-XML one
    // in capitals, and files of types a drop does not take.
    const wxString picture = Path("FIG.PNG");
    ASSERT_TRUE(wxImage(8, 6).SaveFile(picture, wxBITMAP_TYPE_PNG));
    {
        ktDoc* saved = NewFigure(2);
        ASSERT_NE(saved, nullptr);
        ASSERT_TRUE(saved->OnSaveDocument(Path("c.pz")));
        ASSERT_TRUE(saved->OnSaveDocument(Path("B.XML")));
        ASSERT_TRUE(manager->CloseDocument(saved));
        Pump();
    }
    for (const char* name : {"a.jpeg", "a.tif", "notes.txt", "d.tq"})
        wxFFile(Path(name), "wb").Write(wxString("not taken"));
    // Claims to be a PNG and is not: refused before any decoder sees it.
    wxFFile(Path("bad.png"), "wb").Write(wxString("\x89PNG garbage"));
    // A FIFO named like a picture, which no process writes to: refused before it could block.
    ASSERT_EQ(::mkfifo(Path("pipe.png").fn_str(), 0600), 0);

    ktDropTarget* target = dynamic_cast<ktDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);

    // Nothing dropped: answered at once, nothing said.
    EXPECT_FALSE(target->OnDropFiles(0, 0, wxArrayString()));
    EXPECT_TRUE(dialogs.messages.empty());

    // A picture with no drawing open is not taken.
    wxArrayString alone;
    alone.Add(picture);
    EXPECT_FALSE(target->OnDropFiles(10, 10, alone));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("FIG.PNG"), wxString::npos);
    dialogs.messages.clear();

    ktDoc* drawing = NewFigure(0);
    ASSERT_NE(drawing, nullptr);
    const size_t itemsBefore = drawing->GetItemSet()->GetCount();
    struct Case
    {
        std::vector<const char*> files;
        bool taken;
        size_t newPictures;
        size_t newDocuments;
        std::vector<const char*> named;  // in the one message, when any
    };
    const Case cases[] = {
        {{"FIG.PNG"}, true, 1, 0, {}},
        {{"c.pz"}, true, 0, 1, {}},
        {{"B.XML"}, true, 0, 1, {}},
        {{"a.jpeg", "a.tif", "notes.txt", "d.tq"}, false, 0, 0, {"a.jpeg", "a.tif", "notes.txt", "d.tq"}},
        {{"bad.png"}, false, 0, 0, {"bad.png"}},
        {{"pipe.png"}, false, 0, 0, {"pipe.png"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.files.front());
        // The drawing is current again for every drop.
        manager->ActivateView(ViewOf(drawing), true);
        const size_t documentsBefore = manager->GetDocumentsVector().size();
        const size_t items = drawing->GetItemSet()->GetCount();
        wxArrayString files;
        for (const char* name : test.files)
            files.Add(Path(name));
        dialogs.messages.clear();
        EXPECT_EQ(target->OnDropFiles(20, 20, files), test.taken);
        Pump();
        EXPECT_EQ(drawing->GetItemSet()->GetCount(), items + test.newPictures);
        EXPECT_EQ(manager->GetDocumentsVector().size(), documentsBefore + test.newDocuments);
        if (test.named.empty())
            EXPECT_TRUE(dialogs.messages.empty());
        else
        {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            for (const char* name : test.named)
                EXPECT_NE(dialogs.messages[0].find(name), wxString::npos) << name;
        }
    }
    // The picture went in as one step of its own.
    EXPECT_EQ(drawing->GetItemSet()->GetCount(), itemsBefore + 1);
    ASSERT_NE(drawing->GetCommandProcessor(), nullptr);
    ASSERT_NE(drawing->GetCommandProcessor()->GetCurrentCommand(), nullptr);
    EXPECT_EQ(drawing->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Paste Image");
    // The documents opened under their own names, the figure of two points in each.
    std::vector<wxString> titles;
    for (wxDocument* document : manager->GetDocumentsVector())
        titles.push_back(document->GetTitle());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "c.pz"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "B.XML"), titles.end());
}

TEST_F(FrameCommandsTest, WithoutThePlainXmlTemplateAnXmlFileIsNotOpenedButNamed)
{
    ScriptedDialogs dialogs;
    Build();
    wxFFile(Path("B.XML"), "wb").Write(wxString("<document/>"));
    ktDropTarget* target = dynamic_cast<ktDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Classify(Path("B.XML")), ktDropTarget::Kind::Ignored);
    EXPECT_EQ(target->Classify(Path("x.PZ")), ktDropTarget::Kind::Document);
    EXPECT_EQ(target->Classify(Path("x.Tiff")), ktDropTarget::Kind::Picture);
    wxArrayString files;
    files.Add(Path("B.XML"));
    EXPECT_FALSE(target->OnDropFiles(0, 0, files));
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("B.XML"), wxString::npos);
}

// --- workbooks ---

// Three figures (one a graph) saved as a workbook, closed and opened again come back in
// the same order, with the same points and kinds; a modified workbook asks before it closes.
TEST_F(FrameCommandsTest, AWorkbookSavedClosedAndReopenedGivesTheSameDocumentsInTheSameOrder)
{
    RegisteredFileFormat format;
    ScriptedDialogs dialogs;
    Build();
    EXPECT_FALSE(UpdateOf("FILE_CLOSE_WORKSPACE").second) << "nothing open";

    ASSERT_NE(NewFigure(1), nullptr);
    ktDoc* graph = NewFigure(2, "FILE_NEW_GRAPH");
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(NewFigure(3), nullptr);
    EXPECT_EQ(graph->documentKind, 1);
    wxImageList* images = frame->GetFrameNotebook()->GetImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(SameImage(frame->GetFrameNotebook()->GetPageBitmap(1), images->GetBitmap(1)));
    EXPECT_TRUE(SameImage(frame->GetFrameNotebook()->GetPageBitmap(0), images->GetBitmap(0)));
    EXPECT_TRUE(UpdateOf("FILE_CLOSE_WORKSPACE").second);
    EXPECT_TRUE(UpdateOf("FILE_SAVE_WORKSPACE").second);

    // One, two and three points added to empty figures: each point brings the same items;
    // the graph's paper has its two axes besides.
    std::vector<size_t> counts;
    std::vector<int> kinds;
    for (ktDoc* figure : Figures())
    {
        counts.push_back(figure->GetItemSet()->GetCount());
        kinds.push_back(figure->documentKind);
    }
    ASSERT_EQ(counts.size(), 3u);
    const size_t perPoint = counts[0];
    ASSERT_GT(perPoint, 0u);
    EXPECT_EQ(counts[1], 2 * perPoint + 2);
    EXPECT_EQ(counts[2], 3 * perPoint);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 0}));

    // Saved under a name typed without extension, the workbook takes ".plb".
    dialogs.paths.push_back(Path("y"));
    Command("FILE_SAVE_WORKSPACE");
    const wxString book = Path("y.plb");
    ASSERT_TRUE(wxFileExists(book)) << (dialogs.messages.empty() ? wxString() : dialogs.messages[0]);
    EXPECT_EQ(manager->GetWorkbookPath(), book);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<wxString> entries = ZipEntryNames(book);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(std::set<wxString>(entries.begin(), entries.end()).size(), 3u) << "every member has its own name";
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(Figures()[k]->GetTitle(), entries[k]);
        EXPECT_EQ(frame->GetFrameNotebook()->GetPageText(k), entries[k]) << "the tab shows the member's name";
    }

    // Nothing modified since: it closes without a question.
    Command("FILE_CLOSE_WORKSPACE");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_TRUE(manager->GetWorkbookPath().empty());

    dialogs.paths.push_back(book);
    Command("FILE_OPEN_WORKSPACE");
    ASSERT_EQ(Figures().size(), 3u);
    EXPECT_EQ(manager->GetWorkbookPath(), book);
    for (size_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(Figures()[k]->GetTitle(), entries[k]);
        EXPECT_EQ(Figures()[k]->GetItemSet()->GetCount(), counts[k]);
        EXPECT_EQ(Figures()[k]->documentKind, kinds[k]);
    }
    // The open dialog offered workbooks only, and the document types are back afterwards.
    EXPECT_TRUE(manager->FindTemplateForPath("x.pz")->IsVisible());

    // A change asks about the workbook by name; Cancel keeps everything open.
    Figures()[0]->AddPoint(s_point(1.0, 1.0), KRReal(0.0));
    Figures()[0]->Modify(true);
    dialogs.answers.push_back(wxID_CANCEL);
    Command("FILE_CLOSE_WORKSPACE");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Plimsy: Do you want to save changes to workbook y.plb?");
    EXPECT_EQ(Figures().size(), 3u);
    EXPECT_EQ(manager->GetWorkbookPath(), book);

    // Yes saves the workbook, whose members then close without asking again.
    dialogs.answers.push_back(wxID_YES);
    Command("FILE_CLOSE_WORKSPACE");
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    dialogs.paths.push_back(book);
    Command("FILE_OPEN_WORKSPACE");
    ASSERT_EQ(Figures().size(), 3u);
    EXPECT_EQ(Figures()[0]->GetItemSet()->GetCount(), counts[0] + perPoint);
}

TEST_F(FrameCommandsTest, AWorkbookSaveThatFailsLeavesThePreviousArchiveWholeAndNothingBeside)
{
    RegisteredFileFormat format;
    ScriptedDialogs dialogs;
    Build();
    ASSERT_NE(NewFigure(1), nullptr);
    ASSERT_NE(NewFigure(2), nullptr);
    const wxString book = Path("kept.plb");
    ASSERT_TRUE(frame->SaveWorkbook(book));
    const std::string before = ReadWhole(fs::path(book.utf8_string()));
    const std::vector<std::string> listing = FolderListing(wxFileName(book).GetPath());

    Figures()[0]->AddPoint(s_point(3.0, 4.0), KRReal(0.0));
    Figures()[0]->Modify(true);
    FailingWriter failing(format.io, Figures()[1]->GetTitle());
    RegisterFileWriter(&failing);
    Command("FILE_SAVE_WORKSPACE");
    RegisterFileWriter(&format.io);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("kept.plb"), wxString::npos);
    EXPECT_EQ(ReadWhole(fs::path(book.utf8_string())), before);
    EXPECT_EQ(FolderListing(wxFileName(book).GetPath()), listing);
    EXPECT_TRUE(Figures()[0]->IsModified()) << "what was not saved still counts as unsaved";
}

TEST_F(FrameCommandsTest, AWorkbookWhoseMembersAllFailSaysItOpenedNothing)
{
    RegisteredFileFormat format;
    ScriptedDialogs dialogs;
    Build();
    const wxString book = Path("broken.plb");
    WriteZip(book, {{"bad.pz", "not a document"}});
    dialogs.paths.push_back(book);
    Command("FILE_OPEN_WORKSPACE");
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_TRUE(manager->GetWorkbookPath().empty());
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_NE(dialogs.messages.back().find("broken.plb\" opened no documents"), wxString::npos)
        << dialogs.messages.back();
}

TEST_F(FrameCommandsTest, WorkbookEntryNamesAreBaseNamesOfTheirOwnWithADocumentExtension)
{
    struct Case
    {
        wxString file;
        wxString title;
        wxString entry;
    };
    const Case cases[] = {
        {"/a/notes.pz", "", "notes.pz"},
        {"/b/notes.PZ", "", "notes (2).PZ"},  // the same name, but for case
        {"/c/plain.xml", "", "plain.xml"},
        {"", "unnamed1", "unnamed1.pz"},
        {"/d/x.txt", "", "x.txt.pz"},
        {"", "a:b", "figure.pz"},  // a name a workbook cannot carry
    };
    std::vector<std::unique_ptr<ktDoc>> documents;
    std::vector<ktDoc*> pointers;
    for (const Case& test : cases)
    {
        documents.push_back(std::make_unique<ktDoc>());
        documents.back()->SetFilename(test.file, false);
        documents.back()->SetTitle(test.title);
        pointers.push_back(documents.back().get());
    }
    const std::vector<wxString> names = WorkbookEntryNames(pointers);
    ASSERT_EQ(names.size(), std::size(cases));
    for (size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(names[k], cases[k].entry) << k;
}

TEST_F(FrameCommandsTest, OpenAndSaveAsAskForTheirFileThroughTheDialogSeam)
{
    RegisteredFileFormat format;
    ScriptedDialogs dialogs;
    Build();
    ktDoc* figure = NewFigure(2);
    ASSERT_NE(figure, nullptr);
    const size_t items = figure->GetItemSet()->GetCount();
    // A name typed without extension takes the document type's.
    dialogs.paths.push_back(Path("s"));
    Command(wxID_SAVEAS);
    ASSERT_TRUE(wxFileExists(Path("s.pz")));
    EXPECT_EQ(figure->GetTitle(), "s.pz");
    EXPECT_FALSE(figure->IsModified());
    EXPECT_TRUE(manager->IsAnyModified()) << "saved under another name";
    ASSERT_TRUE(manager->CloseDocument(figure));
    Pump();

    // Cancel opens nothing; a chosen file opens in a page of its own.
    Command(wxID_OPEN);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    dialogs.paths.push_back(Path("s.pz"));
    Command(wxID_OPEN);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* opened = dynamic_cast<ktDoc*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetTitle(), "s.pz");
    EXPECT_EQ(opened->GetItemSet()->GetCount(), items);
    EXPECT_EQ(PageCount(), 1u);
    EXPECT_EQ(dialogs.titles.size(), 3u);
}

// --- help, updates and the test commands ---

TEST_F(FrameCommandsTest, CheckForUpdatesAsksTheServiceAndWithoutOneSaysItCannotConnect)
{
    Build();
    // No service address is set: the check cannot connect and says so in its own dialog.
    std::vector<wxString> titles;
    WhenModalDialogShows([&titles](wxDialog& dialog) {
        titles.push_back(dialog.GetTitle());
        dialog.EndModal(wxID_OK);
    });
    Command("HELP_CHECK_UPDATES");
    ASSERT_TRUE(PumpUntil([&titles] { return !titles.empty(); }));
    EXPECT_EQ(titles, std::vector<wxString>{"Update Error"});
}

// The test commands have no runner behind them yet: they ask for no file, say so and open
// nothing.
TEST_F(FrameCommandsTest, TheTestCommandsWithoutTheirRunnerAskForNothingAndSaySo)
{
    ScriptedDialogs dialogs;
    Build();
    Command("TEST_RUN_SUITE");
    Command("TEST_CREATE_CPP");
    EXPECT_TRUE(dialogs.titles.empty());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[0].EndsWith("This command is not available yet."));
    EXPECT_TRUE(dialogs.messages[1].EndsWith("This command is not available yet."));
    Command("HELP_ABOUT");
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

// With the test commands registered, the C++ writer's entry is enabled and asks for the cases
// and then the output; a program it could not write is named to the user.
TEST_F(FrameCommandsTest, CreateCppAsksForCasesAndOutputAndReportsAFailedWrite)
{
    struct RecordingCommands : ktTestCommands
    {
        RecordingCommands() { RegisterTestCommands(this); }
        ~RecordingCommands() override { RegisterTestCommands(nullptr); }
        bool WriteCppTests(const wxArrayString& cases, const wxString& to, wxString& message) override
        {
            paths.assign(cases.begin(), cases.end());
            output = to;
            message = "The file \"" + to + "\" could not be written.";
            return succeed;
        }
        bool RunSuite(const wxString&, wxString&) override { return true; }
        std::vector<wxString> paths;
        wxString output;
        bool succeed = true;
    } commands;
    ScriptedDialogs dialogs;
    testMenu = true;
    Build();
    EXPECT_TRUE(UpdateOf("TEST_CREATE_CPP").second);
    EXPECT_TRUE(UpdateOf("TEST_RUN_SUITE").second);

    wxFFile(Path("case.xml"), "w").Write("<document name=\"c\"/>");
    // Cancelling either chooser writes nothing.
    Command("TEST_CREATE_CPP");
    dialogs.paths.push_back(Path("case.xml"));
    Command("TEST_CREATE_CPP");
    EXPECT_TRUE(commands.output.empty());
    EXPECT_EQ(dialogs.titles, (std::vector<wxString>{"Select Test Files", "Select Test Files", "Output File"}));

    dialogs.paths = {Path("case.xml"), Path("tests.cpp")};
    Command("TEST_CREATE_CPP");
    EXPECT_EQ(commands.paths, std::vector<wxString>{Path("case.xml")});
    EXPECT_EQ(commands.output, Path("tests.cpp"));
    EXPECT_TRUE(dialogs.messages.empty());

    commands.succeed = false;
    dialogs.paths = {Path("case.xml"), Path("tests.cpp")};
    Command("TEST_CREATE_CPP");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].Contains(Path("tests.cpp"))) << dialogs.messages[0];
}

// With the runner registered, "Run test suite..." asks for the suite file and hands its path
// over; the user hears only of a suite file that could not be read. Cancelling runs nothing.
TEST_F(FrameCommandsTest, RunSuiteAsksForTheSuiteFileAndReportsOnlyAnUnreadableOne)
{
    struct RecordingCommands : ktTestCommands
    {
        RecordingCommands() { RegisterTestCommands(this); }
        ~RecordingCommands() override { RegisterTestCommands(nullptr); }
        bool WriteCppTests(const wxArrayString&, const wxString&, wxString&) override { return false; }
        bool RunSuite(const wxString& path, wxString& message) override
        {
            suites.push_back(path);
            message = problem;
            return problem.empty();
        }
        std::vector<wxString> suites;
        wxString problem;
    } commands;
    ScriptedDialogs dialogs;
    testMenu = true;
    Build();
    EXPECT_TRUE(UpdateOf("TEST_RUN_SUITE").second);
    wxFFile(Path("suite.xml"), "w").Write("<suite/>");

    Command("TEST_RUN_SUITE");
    EXPECT_TRUE(commands.suites.empty());
    dialogs.paths.push_back(Path("suite.xml"));
    Command("TEST_RUN_SUITE");
    EXPECT_EQ(commands.suites, std::vector<wxString>{Path("suite.xml")});
    EXPECT_EQ(dialogs.titles, (std::vector<wxString>{"Select Test Suite", "Select Test Suite"}));
    EXPECT_TRUE(dialogs.messages.empty());

    commands.problem = "The test suite file could not be read.";
    dialogs.paths.push_back(Path("suite.xml"));
    Command("TEST_RUN_SUITE");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].EndsWith(commands.problem)) << dialogs.messages[0];
}

// --- panes, angle mode, tabs, closing ---

TEST_F(FrameCommandsTest, AChangedPageActivatesItsViewAndTellsTheVariablesPanel)
{
    Build();
    ChooseNew();
    ChooseNew();
    const std::vector<wxDocument*> documents = frame->GetDocumentsInPageOrder();
    ASSERT_EQ(documents.size(), 2u);
    ktToolPanel* variables = frame->GetToolPanel("wxID_PANEL_VARIABLES_AUI");
    ASSERT_NE(variables, nullptr);

    frame->GetFrameNotebook()->SetSelection(0);
    Pump();
    EXPECT_EQ(manager->GetCurrentDocument(), documents[0]);
    EXPECT_EQ(variables->GetLastUpdate().kind, ktToolPanelUpdate::VariablesChanged);
    EXPECT_EQ(variables->GetLastUpdate().Document(), documents[0]);

    // And back: the panel follows the page.
    frame->GetFrameNotebook()->SetSelection(1);
    Pump();
    EXPECT_EQ(manager->GetCurrentDocument(), documents[1]);
    EXPECT_EQ(variables->GetLastUpdate().Document(), documents[1]);
}


TEST_F(FrameCommandsTest, PaneItemsShowAndHideThePaneTheirLabelNamesAndANamelessOneNothing)
{
    Build();
    wxAuiManager& panes = frame->GetAuiManager();
    ASSERT_TRUE(panes.GetPane(PaneNames::Symbols).IsShown());
    EXPECT_EQ(UpdateOf("VIEW_TOOL_PANEL_SYMBOLS"), std::make_pair(true, true));
    EXPECT_EQ(UpdateOf("VIEW_TOOL_PANEL_VARIABLES"), std::make_pair(false, true)) << "hidden at first";

    Command("VIEW_TOOL_PANEL_SYMBOLS", 0);
    EXPECT_FALSE(panes.GetPane(PaneNames::Symbols).IsShown());
    EXPECT_EQ(UpdateOf("VIEW_TOOL_PANEL_SYMBOLS"), std::make_pair(false, true));
    Command("VIEW_TOOL_PANEL_SYMBOLS", 1);
    EXPECT_TRUE(panes.GetPane(PaneNames::Symbols).IsShown());

    // An item whose label names no pane: never checked, and it changes no pane.
    wxMenu* view = frame->GetMenuBar()->GetMenu(static_cast<size_t>(frame->GetMenuBar()->FindMenu("View")));
    ASSERT_NE(view, nullptr);
    view->AppendCheckItem(XRCID("VIEW_TOOL_PANEL_MECHANICS_INPUT"), "Mechanics Input");
    std::map<wxString, bool> shown;
    for (const wxString& name : PaneNamesOf(*frame))
        shown[name] = panes.GetPane(name).IsShown();
    EXPECT_EQ(UpdateOf("VIEW_TOOL_PANEL_MECHANICS_INPUT"), std::make_pair(false, true));
    Command("VIEW_TOOL_PANEL_MECHANICS_INPUT", 1);
    Command("VIEW_TOOL_PANEL_MECHANICS_INPUT", 0);
    for (const auto& [name, wasShown] : shown)
        EXPECT_EQ(panes.GetPane(name).IsShown(), wasShown) << name;
}

TEST_F(FrameCommandsTest, TheAngleChoiceSetsTheDefaultModeAndUpdatesEveryDocument)
{
    Build({}, CLASSINFO(CountingFigure));
    ChooseNew();
    ChooseNew();
    std::vector<CountingFigure*> figures;
    for (wxDocument* document : manager->GetDocumentsVector())
        figures.push_back(dynamic_cast<CountingFigure*>(document));
    ASSERT_EQ(figures.size(), 2u);
    // The choice lists "Degrees", then "Radians"; degrees are mode 1.
    for (const auto& [item, mode] : {std::pair{1, 0}, std::pair{0, 1}})
    {
        SCOPED_TRACE(item);
        std::vector<int> before;
        for (CountingFigure* figure : figures)
            before.push_back(figure->updates);
        wxCommandEvent choice(wxEVT_CHOICE, XRCID("ANGLE_MODE_CHANGE"));
        choice.SetInt(item);
        choice.SetEventObject(frame->GetAngleChoice());
        frame->GetAngleChoice()->GetEventHandler()->ProcessEvent(choice);
        EXPECT_EQ(GetDefaultAngleMode(), mode);
        for (size_t k = 0; k < figures.size(); ++k)
            EXPECT_GT(figures[k]->updates, before[k]) << k;
    }
}

TEST_F(FrameCommandsTest, ARightClickSelectsTheTabUnderItAndTitlesItsMenu)
{
    Build();
    ChooseNew();
    ChooseNew();
    wxAuiNotebookEx* notebook = frame->GetFrameNotebook();
    ASSERT_EQ(notebook->GetSelection(), 1);
    // A point on the first tab.
    wxPoint onFirst(-1, -1);
    for (int y = 2; y < 40 && onFirst.x < 0; y += 2)
        for (int x = 2; x < notebook->GetClientSize().x && onFirst.x < 0; x += 4)
            if (notebook->HitTest(wxPoint(x, y)) == 0)
                onFirst = wxPoint(x, y);
    ASSERT_GE(onFirst.x, 0);
    wxString title;
    std::vector<int> items;
    frame->SetPopupRunner([&](wxMenu& menu, const wxPoint&) {
        title = menu.GetTitle();
        for (wxMenuItem* item : menu.GetMenuItems())
            items.push_back(item->GetId());
    });
    wxContextMenuEvent click(wxEVT_CONTEXT_MENU, notebook->GetId(), notebook->ClientToScreen(onFirst));
    click.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(title, notebook->GetPageText(0));
    EXPECT_NE(std::find(items.begin(), items.end(), int(wxID_CLOSE)), items.end());

    // Over the main toolbar no menu shows.
    title = "none";
    wxWindow* toolbar = frame->GetAuiManager().GetPane(PaneNames::MainToolbar).window;
    ASSERT_NE(toolbar, nullptr);
    wxContextMenuEvent onToolbar(wxEVT_CONTEXT_MENU, toolbar->GetId(), toolbar->ClientToScreen(wxPoint(5, 5)));
    onToolbar.SetEventObject(toolbar);
    toolbar->GetEventHandler()->ProcessEvent(onToolbar);
    EXPECT_EQ(title, "none");
}

TEST_F(FrameCommandsTest, ClosingAnInactiveTabClosesItsOwnDocumentNeverTheActiveOne)
{
    Build();
    ChooseNew();
    ChooseNew();
    const std::vector<wxDocument*> documents = frame->GetDocumentsInPageOrder();
    ASSERT_EQ(documents.size(), 2u);
    ASSERT_EQ(manager->GetCurrentDocument(), documents[1]);
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->GetFrameNotebook()->GetId());
    close.SetSelection(0);
    close.SetEventObject(frame->GetFrameNotebook());
    frame->GetFrameNotebook()->GetEventHandler()->ProcessEvent(close);
    ASSERT_TRUE(PumpUntil([this] { return manager->GetDocumentsVector().size() == 1; }));
    EXPECT_EQ(manager->GetDocumentsVector()[0], documents[1]);
}

TEST_F(FrameCommandsTest, ClosingTheWindowAsksForWhatIsModifiedAndARefusalKeepsItOpen)
{
    ScriptedDialogs dialogs;
    Build({}, CLASSINFO(AskingFigure));
    ChooseNew();
    ChooseNew();
    manager->GetDocumentsVector()[0]->Modify(true);
    AskingFigure::asked = 0;
    AskingFigure::agree = false;
    EXPECT_FALSE(frame->Close());
    Pump();
    EXPECT_EQ(AskingFigure::asked, 1);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(manager->GetDocumentsVector().empty());

    // A modified workbook is asked about first; Cancel keeps everything open.
    manager->SetWorkbookPath(Path("w.plb"));
    dialogs.answers.push_back(wxID_CANCEL);
    EXPECT_FALSE(frame->Close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Plimsy: Do you want to save changes to workbook w.plb?");
    EXPECT_EQ(AskingFigure::asked, 1);

    // Agreeing closes every document.
    AskingFigure::agree = true;
    EXPECT_TRUE(frame->CloseAllDocuments());
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

} // namespace file_FrameCommandsTest
