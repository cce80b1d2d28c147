// The main frame as the program builds it: from a resource archive written like the one
// beside the program (all of res/, or with files left out), with the real document manager,
// templates, drawing views, docking manager and notebook, shown on the test's X server.
#include "app/shell/tests/FrameFixture.h"

#include "app/shell/ktApp.h"
#include "app/shell/ktFrame.h"
#include "app/shell/ktToolPanel.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktWorkspace.h"
#include "document/testing/DisplayDoubles.h"
#include "ui/testing/UITesting.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFramePage.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace file_ktFrameTest {

namespace fs = std::filesystem;
using namespace frame_fixture;

// A workbook member that reads what the test wrote: content beginning "graph" makes a graph
// document. The program's reader of document files is not what these tests are about.
class WorkbookFigure : public ktDoc
{
public:
    bool OnOpenDocument(const wxString& file) override
    {
        wxFFile input(file, "rb");
        wxString text;
        if (!input.IsOpened() || !input.ReadAll(&text, wxConvUTF8))
            return false;
        if (text.StartsWith("graph"))
            documentKind = 1;
        Modify(false);
        return true;
    }

    wxDECLARE_DYNAMIC_CLASS(WorkbookFigure);
};
wxIMPLEMENT_DYNAMIC_CLASS(WorkbookFigure, ktDoc);


// --- templates ---

TEST_F(FrameTest, TheTemplateTableListsEachFileTypeOnceAndOpensWorkbooksThroughTheHiddenOne)
{
    struct Case
    {
        bool xml;
        std::vector<std::pair<wxString, wxString>> listed;  // description, filter of the visible ones
        wxString documentFilter;                             // the template a ".pz" path finds
    };
    const Case cases[] = {
        {false, {{"Plimsy Files", "*.pz"}, {"Plimsy Workbook Files", "*.plb"}}, "*.pz"},
        {true,
         {{"Plimsy Files", "*.xml;*.pz"}, {"Plimsy Files", "*.pz"}, {"Plimsy Workbook Files", "*.plb"}},
         "*.xml;*.pz"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.xml ? "with -x" : "without -x");
        wxDocManagerEx templates(0, true);
        RegisterDocumentTemplates(templates, test.xml);

        std::vector<std::pair<wxString, wxString>> listed;
        for (wxDocTemplate* documentTemplate : templates.GetTemplatesVector())
            if (documentTemplate->IsVisible())
                listed.emplace_back(documentTemplate->GetDescription(), documentTemplate->GetFileFilter());
        EXPECT_EQ(listed, test.listed);

        const wxDocTemplateVector all = templates.GetTemplatesVector();
        ASSERT_EQ(all.size(), test.xml ? 4u : 3u);
        wxDocTemplate* hidden = all[all.size() - 2];
        EXPECT_FALSE(hidden->IsVisible());
        EXPECT_NE(dynamic_cast<ktWorkspaceTemplate*>(hidden), nullptr);
        EXPECT_EQ(templates.FindTemplateForPath("/somewhere/book.plb"), hidden);
        EXPECT_EQ(hidden->GetDefaultExtension(), "*.plb");
        ASSERT_NE(templates.FindTemplateForPath("/somewhere/figure.pz"), nullptr);
        EXPECT_EQ(templates.FindTemplateForPath("/somewhere/figure.pz")->GetFileFilter(), test.documentFilter);
        for (wxDocTemplate* documentTemplate : all)
        {
            EXPECT_EQ(documentTemplate->GetDocumentName(), "PZ Doc");
            EXPECT_EQ(documentTemplate->GetViewName(), "PZ View");
        }
    }
}

// --- the frame's parts ---

TEST_F(FrameTest, TheMainWindowHasItsToolbarPanelsNotebookAndStatusLine)
{
    Build();
    EXPECT_EQ(frame->GetName(), "ktFrame");
    EXPECT_EQ(PaneNamesOf(*frame), AllPaneNames());

    wxAuiManagerEx& panes = frame->GetAuiManager();
    wxAuiPaneInfo& toolbar = panes.GetPane(PaneNames::MainToolbar);
    ASSERT_TRUE(toolbar.IsOk());
    EXPECT_TRUE(toolbar.IsToolbar());
    EXPECT_EQ(toolbar.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(toolbar.dock_layer, 10);
    EXPECT_TRUE(toolbar.IsShown());
    EXPECT_NE(dynamic_cast<wxAuiToolBar*>(toolbar.window), nullptr);
    EXPECT_GT(dynamic_cast<wxAuiToolBar*>(toolbar.window)->GetToolCount(), 0u);
    EXPECT_EQ(frame->GetToolBar(), nullptr) << "the docking manager hosts the toolbar";

    wxAuiPaneInfo& notebook = panes.GetPane(PaneNames::FrameNotebook);
    EXPECT_EQ(notebook.window, frame->GetFrameNotebook());
    EXPECT_EQ(notebook.dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_EQ(frame->GetFrameNotebook()->GetId(), XRCID("FRAME_NOTEBOOK"));

    const std::set<wxString> hidden = {PaneNames::Calculate, PaneNames::Variables};
    for (size_t i = 2; i < PaneNames::All.size(); ++i)
    {
        const wxString name = PaneNames::All[i];
        SCOPED_TRACE(name.utf8_string());
        wxAuiPaneInfo& pane = panes.GetPane(name);
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
        EXPECT_EQ(pane.IsShown(), !hidden.count(name));
        // Each shares the column's height and scrolls its buttons when squeezed.
        EXPECT_TRUE(pane.IsResizable());
        EXPECT_GT(pane.dock_proportion, 0);
        EXPECT_TRUE(pane.window->HasScrollbar(wxVERTICAL) || pane.window->HasFlag(wxVSCROLL));
        EXPECT_TRUE(pane.HasPinButton());
        EXPECT_TRUE(pane.HasCloseButton());
        EXPECT_EQ(pane.caption, name);
        EXPECT_NE(dynamic_cast<ktToolPanel*>(pane.window), nullptr);
        EXPECT_TRUE(frame->GetPaneWidths().count(name));
    }
    EXPECT_EQ(frame->GetDefaultLayout(), panes.SavePerspective());

    // Both tab icons: geometry 0, graph 1.
    ASSERT_NE(frame->GetFrameNotebook()->GetImageList(), nullptr);
    EXPECT_EQ(frame->GetFrameNotebook()->GetImageList()->GetImageCount(), 2);
    EXPECT_TRUE(frame->GetIcons().GetIconCount() > 0);
    // The frame is what the documents and views know of the window above them.
    EXPECT_EQ(GetDocHost(), frame);
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_EQ(GetDisplayDepth(), wxDisplayDepth());
    EXPECT_NE(frame->GetUndoMenu(), nullptr);
    EXPECT_NE(frame->GetRecentFilesMenu(), nullptr);
}

TEST_F(FrameTest, TheStatusLineHasFiveFieldsReadyAndTheAngleChoice)
{
    Build();
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetName(), "status_line");
    ASSERT_EQ(bar->GetFieldsCount(), 5);
    wxChoice* choice = frame->GetAngleChoice();
    ASSERT_NE(choice, nullptr);
    const int widths[5] = {-1, -1, 150, choice->GetSize().x + 45, 250};
    for (int field = 0; field < 5; ++field)
        EXPECT_EQ(bar->GetStatusWidth(field), widths[field]) << field;
    EXPECT_EQ(bar->GetStatusText(0), "Ready");
    EXPECT_EQ(choice->GetParent(), bar);
    EXPECT_EQ(choice->GetName(), "choice");
    EXPECT_EQ(choice->GetId(), XRCID("ANGLE_MODE_CHANGE"));
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "Degrees");
    EXPECT_EQ(choice->GetString(1), "Radians");
    // The choice sits in field 3.
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(3, field));
    EXPECT_EQ(choice->GetPosition(), wxPoint(field.x + 3, field.y + 1));

    struct Step
    {
        int mode;
        int selection;
    };
    // A mode that is neither leaves the choice as the one before left it.
    const Step steps[] = {{1, 0}, {0, 1}, {7, 1}, {1, 0}, {-1, 0}};
    for (const Step& step : steps)
    {
        frame->SyncAngleModeChoice(step.mode);
        EXPECT_EQ(choice->GetSelection(), step.selection) << step.mode;
    }

    frame->SetStatusMessage("message");
    frame->SetModeStatus("mode");
    frame->SetPositionStatus("(1, 2)");
    frame->NotifyZoomChanged(1.5);
    EXPECT_EQ(bar->GetStatusText(0), "message");
    EXPECT_EQ(bar->GetStatusText(1), "mode");
    EXPECT_EQ(bar->GetStatusText(2), "(1, 2)");
    EXPECT_EQ(bar->GetStatusText(4), "150%");
}

TEST_F(FrameTest, APaneWhoseLayoutIsMissingIsLeftOutAndTheOthersKeepTheirOrder)
{
    Build({"kt_panel_constructions.xrc"});
    std::vector<wxString> expected = AllPaneNames();
    std::erase(expected, wxString(PaneNames::Construct));
    EXPECT_EQ(PaneNamesOf(*frame), expected);
    EXPECT_EQ(frame->GetToolPanel("wxID_PANEL_CONSTRUCTIONS_AUI"), nullptr);
    EXPECT_NE(frame->GetToolPanel("wxID_PANEL_SYMBOLS_AUI"), nullptr);
}

TEST_F(FrameTest, WithoutBothTabIconsOrTheToolbarTheFrameStillStarts)
{
    struct Case
    {
        const char* leftOut;
        bool imageList;
        bool toolbar;
    };
    const Case cases[] = {
        {"tab_icon_geometry.png", false, true},
        {"tab_icon_graph.png", false, true},
        {"kt_main_toolbar.xrc", true, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.leftOut);
        Build({test.leftOut});
        EXPECT_EQ(frame->GetFrameNotebook()->GetImageList() != nullptr, test.imageList);
        EXPECT_EQ(frame->GetAuiManager().GetPane(PaneNames::MainToolbar).IsOk(), test.toolbar);
        EXPECT_TRUE(frame->GetAuiManager().GetPane(PaneNames::FrameNotebook).IsOk());
        ChooseNew();
        ASSERT_EQ(PageCount(), 1u);
        EXPECT_EQ(frame->GetFrameNotebook()->GetPageBitmap(0).IsOk(), test.imageList);
        CloseFrame();
        delete wxXmlResourceEx::Set(nullptr);
    }
}

TEST_F(FrameTest, AMenuIdentifierCutToSixteenBitsIsStillFound)
{
    Build();
    const int id = XRCID("RECENT_FILES");
    ASSERT_LT(id, 0) << "layout identifiers are negative";
    wxMenuItem* item = frame->FindItemInMenuBar(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(frame->FindItemInMenuBar(id & 0xFFFF), item);
    EXPECT_EQ(frame->FindItemInMenuBar(0x7123), nullptr);
    frame->EnableRecentFiles(false);
    for (wxMenuItem* entry : frame->GetRecentFilesMenu()->GetMenuItems())
        EXPECT_FALSE(entry->IsEnabled());
}

// --- the window's state ---

TEST_F(FrameTest, AtExitAUsableSizeAndTheAngleModeAreWritten)
{
    struct Case
    {
        int width;
        int height;
        int angleMode;
        bool sizeWritten;
        const char* angle;
    };
    const Case cases[] = {
        {500, 250, 1, true, "DEGREES"},
        {350, 250, 0, false, "RADIANS"},
        {399, 299, 1, false, "DEGREES"},
        // The width alone makes a size usable (a frame cannot be made lower than its bars).
        {400, 100, 0, true, "RADIANS"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
        wxConfigBase* config = GetConfig(false);
        ASSERT_NE(config, nullptr);
        config->SetPath("/");
        config->DeleteAll();
        Build();
        // The menu bar's own width (seven menus, about 400 pixels in the test's font) would
        // keep the frame wider than the narrow cases once the toolkit enforces it; what is
        // written at exit does not depend on the menus.
        wxMenuBar* menus = frame->GetMenuBar();
        frame->SetMenuBar(nullptr);
        delete menus;
        frame->SetSize(test.width, test.height);
        Pump();
        ASSERT_EQ(frame->GetSize(), wxSize(test.width, test.height));
        SetDefaultAngleMode(test.angleMode);
        CloseFrame();
        delete wxXmlResourceEx::Set(nullptr);

        config->SetPath("/");
        EXPECT_EQ(config->Exists("Frame.Width"), test.sizeWritten);
        EXPECT_EQ(config->Exists("Frame.Height"), test.sizeWritten);
        if (test.sizeWritten)
        {
            EXPECT_EQ(config->ReadLong("Frame.Width", 0), test.width);
            EXPECT_EQ(config->ReadLong("Frame.Height", 0), test.height);
            EXPECT_FALSE(config->ReadBool("Frame.FullScreen", true));
        }
        EXPECT_EQ(config->Read("Frame.AngleMode", wxString()), test.angle);
    }
}

// The angle unit chosen in the status bar is in the settings file as soon as it is chosen,
// with the frame still open: a program that ends abnormally afterwards keeps it.
TEST_F(FrameTest, TheAngleUnitChosenInTheStatusBarIsWrittenAtOnce)
{
    Build();
    wxChoice* choice = frame->GetAngleChoice();
    ASSERT_NE(choice, nullptr);
    struct Case
    {
        int selection;
        const char* frameEntry;
        const char* modeEntry;
    };
    const Case cases[] = {{1, "Frame.AngleMode=RADIANS", "Angle.Mode=0"}, {0, "Frame.AngleMode=DEGREES", "Angle.Mode=1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frameEntry);
        choice->SetSelection(c.selection);
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(c.selection);
        choice->ProcessWindowEvent(chosen);
        EXPECT_EQ(GetDefaultAngleMode(), c.selection == 0 ? 1 : 0);
        const std::string settings = ReadWhole(fs::path(TestConfigFile().utf8_string()));
        EXPECT_NE(settings.find(c.frameEntry), std::string::npos) << settings;
        // The program's default angle mode, in the math record's group, is what the next start
        // reads.
        const std::size_t group = settings.find("[DP_16]");
        ASSERT_NE(group, std::string::npos) << settings;
        const std::size_t next = settings.find("[DP_", group + 1);
        const std::size_t entry = settings.find(c.modeEntry, group);
        EXPECT_TRUE(entry != std::string::npos && entry < next) << settings;
    }
}

TEST_F(FrameTest, TheStoredSizeComesBackAtTheNextStartAndBadValuesGiveTheScreen)
{
    const wxSize screen(1280, 1024);
    wxConfigBase* config = GetConfig(false);
    ASSERT_NE(config, nullptr);

    // What the last run wrote is what the next start reads.
    Build();
    frame->SetSize(640, 480);
    Pump();
    CloseFrame();
    const ktFrameGeometry restored = ReadFrameGeometry(screen);
    EXPECT_EQ(restored.width, 640);
    EXPECT_EQ(restored.height, 480);
    EXPECT_FALSE(restored.maximized);

    struct Case
    {
        const char* what;
        const char* width;
        const char* height;
        const char* fullScreen;
        ktFrameGeometry expected;
    };
    const Case cases[] = {
        {"nothing stored", nullptr, nullptr, nullptr, {1280, 1024, true}},
        {"a stored size", "500", "250", "0", {500, 250, false}},
        {"maximised", "800", "600", "1", {800, 600, true}},
        {"negative", "-40", "-1", "0", {1280, 1024, false}},
        {"not numbers", "many", "1e3x", "perhaps", {1280, 1024, true}},
        {"larger than the screen", "99999", "2000000000000", "0", {1280, 1024, false}},
        {"zero", "0", "700", "0", {1280, 700, false}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        config->SetPath("/");
        config->DeleteAll();
        if (test.width)
            config->Write("Frame.Width", wxString(test.width));
        if (test.height)
            config->Write("Frame.Height", wxString(test.height));
        if (test.fullScreen)
            config->Write("Frame.FullScreen", wxString(test.fullScreen));
        const ktFrameGeometry read = ReadFrameGeometry(screen);
        EXPECT_EQ(read.width, test.expected.width);
        EXPECT_EQ(read.height, test.expected.height);
        EXPECT_EQ(read.maximized, test.expected.maximized);
    }
}

// --- documents in the notebook ---

TEST_F(FrameTest, FileNewOpensADocumentInANewTabHoldingItsDrawingView)
{
    Build();
    ChooseNew();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    wxDocument* first = manager->GetDocumentsVector()[0];
    ktDrawView* view = ViewOf(first);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(PageCount(), 1u);
    EXPECT_EQ(frame->GetFrameNotebook()->GetPage(0), view->GetFramePage());
    EXPECT_EQ(frame->GetFrameNotebook()->GetSelection(), 0);
    EXPECT_EQ(frame->GetFrameNotebook()->GetPageText(0), first->GetUserReadableName());
    EXPECT_TRUE(frame->GetFrameNotebook()->GetPageBitmap(0).IsOk()) << "the geometry tab icon";
    EXPECT_EQ(frame->GetCurrentView(), view);

    ChooseNew();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    ktDrawView* second = ViewOf(manager->GetDocumentsVector()[1]);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(frame->FindPage(second->GetFramePage()), 1);
    EXPECT_EQ(frame->GetFrameNotebook()->GetSelection(), 1);

    // The page operations the views use.
    EXPECT_TRUE(frame->ActivatePage(view->GetFramePage()));
    EXPECT_EQ(frame->GetFrameNotebook()->GetSelection(), 0);
    EXPECT_FALSE(frame->SelectPage(2));
    EXPECT_FALSE(frame->SelectPage(-1));
    EXPECT_TRUE(frame->SetPageCaption(second->GetFramePage(), "renamed"));
    EXPECT_EQ(frame->GetFrameNotebook()->GetPageText(1), "renamed");
    EXPECT_TRUE(frame->SetPageImage(1, 1));
    EXPECT_FALSE(frame->SetPageImage(1, 2));
    EXPECT_FALSE(frame->SetPageImage(5, 0));
    EXPECT_EQ(frame->FindPage(nullptr), -1);
    EXPECT_EQ(frame->FindPage(frame), -1);
    EXPECT_FALSE(frame->ActivatePage(frame));
    EXPECT_NE(frame->GetNotebookSize(), wxSize(0, 0));

    // Closing a document takes its page.
    manager->CloseDocument(first, true);
    Pump();
    EXPECT_EQ(PageCount(), 1u);
    EXPECT_EQ(frame->GetFrameNotebook()->GetPage(0), second->GetFramePage());
}

TEST_F(FrameTest, ClosingATabClosesItsDocumentInsteadOfDestroyingThePageUnderTheView)
{
    Build();
    ChooseNew();
    ChooseNew();
    ASSERT_EQ(PageCount(), 2u);
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->GetFrameNotebook()->GetId());
    close.SetSelection(0);
    close.SetEventObject(frame->GetFrameNotebook());
    frame->GetFrameNotebook()->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(close.IsAllowed()) << "the notebook leaves the page to its view";
    ASSERT_TRUE(PumpUntil([this] { return manager->GetDocumentsVector().size() == 1; }));
    EXPECT_EQ(PageCount(), 1u);
}

TEST_F(FrameTest, AViewsModeReachesTheDrawingPanelAndItsPromptTheStatusLine)
{
    Build();
    ChooseNew();
    ktDrawView* view = ViewOf(manager->GetDocumentsVector().at(0));
    ASSERT_NE(view, nullptr);
    ktToolPanel* drawing = frame->GetToolPanel("wxID_PANEL_DRAWING_PZ_AUI");
    ASSERT_NE(drawing, nullptr);

    view->SetMode(modes.Make(9));
    EXPECT_EQ(drawing->GetLastUpdate().kind, ktToolPanelUpdate::ModeActive);
    EXPECT_EQ(drawing->GetLastUpdate().ModeKind(), 9);
    EXPECT_EQ(drawing->GetLastUpdate().Document(), nullptr);
    EXPECT_EQ(frame->GetToolPanel("wxID_PANEL_ANNOTATIONS_AUI")->GetLastUpdate().ModeKind(), 9);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "mode 9");
    // A pane the frame lacks ignores what it is told.
    const int before = drawing->GetUpdateCount();
    frame->UpdateToolPanel("wxID_PANEL_NO_SUCH_AUI", drawing->GetLastUpdate());
    EXPECT_EQ(drawing->GetUpdateCount(), before);
}

// --- workbooks ---

TEST_F(FrameTest, AWorkbookOpensItsMembersInArchiveOrderGraphsMarkedAndTheFirstPageSelected)
{
    Build({}, CLASSINFO(WorkbookFigure));
    ChooseNew();
    ASSERT_EQ(PageCount(), 1u);
    const wxString path = Path("book.plb");
    WriteZip(path, {{"p.pz", "figure p"}, {"q.pz", "graph q"}});

    wxDocument* opened = manager->CreateDocument(path, wxDOC_SILENT);
    Pump();

    ASSERT_NE(opened, nullptr);
    EXPECT_NE(dynamic_cast<ktWorkspace*>(opened), nullptr);
    const wxDocVector documents = manager->GetDocumentsVector();
    ASSERT_EQ(documents.size(), 2u) << "the document open before was closed";
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(wxFileName(documents[0]->GetFilename()).GetFullName(), "p.pz");
    EXPECT_EQ(wxFileName(documents[1]->GetFilename()).GetFullName(), "q.pz");
    EXPECT_EQ(frame->GetFrameNotebook()->GetPage(0), ViewOf(documents[0])->GetFramePage());
    EXPECT_EQ(frame->GetFrameNotebook()->GetPage(1), ViewOf(documents[1])->GetFramePage());
    EXPECT_EQ(dynamic_cast<ktDoc*>(documents[1])->documentKind, 1);
    // q's tab shows the graph icon, p's the geometry one.
    wxImageList* images = frame->GetFrameNotebook()->GetImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(SameImage(frame->GetFrameNotebook()->GetPageBitmap(1), images->GetBitmap(1)));
    EXPECT_TRUE(SameImage(frame->GetFrameNotebook()->GetPageBitmap(0), images->GetBitmap(0)));
    EXPECT_FALSE(SameImage(frame->GetFrameNotebook()->GetPageBitmap(1), images->GetBitmap(0)));
    EXPECT_EQ(frame->GetFrameNotebook()->GetSelection(), 0);
}

TEST_F(FrameTest, AWorkbookThatIsNoArchiveOrEmptySaysSoAndOpensNothing)
{
    Build({}, CLASSINFO(WorkbookFigure));
    ChooseNew();
    ASSERT_EQ(PageCount(), 1u);
    wxDocument* open = manager->GetDocumentsVector().at(0);

    const wxString notZip = Path("not.plb");
    {
        wxFFile file(notZip, "wb");
        file.Write(wxString("just some text"));
    }
    const wxString empty = Path("empty.plb");
    WriteZip(empty, {});
    for (const wxString& path : {notZip, empty})
    {
        SCOPED_TRACE(path.utf8_string());
        RecordingNotifier notifier;
        EXPECT_EQ(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
        Pump();
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_NE(notifier.messages[0].message.find(wxFileName(path).GetFullName()), wxString::npos);
        ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
        EXPECT_EQ(manager->GetDocumentsVector()[0], open);
        EXPECT_EQ(PageCount(), 1u);
    }
}

// --- saving ---

// A saved figure is written whole, marked saved under its new name and opens again in a page
// of its own; a save that cannot make its file says so and leaves the figure modified, with
// nothing written, so that closing it still asks.
TEST_F(FrameTest, SavingAFigureWritesItAndAFailedSaveKeepsItModified)
{
    RegisteredFileFormat format;
    Build();
    ChooseNew();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* figure = dynamic_cast<ktDoc*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(figure, nullptr);
    ASSERT_FALSE(figure->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).expired());
    ASSERT_FALSE(figure->AddPoint(s_point(-3.0, 0.5), KRReal(0.0)).expired());
    const std::size_t items = figure->GetItemSet()->GetCount();
    figure->Modify(true);
    RecordingNotifier notifier;

    // A folder stands where the file would go: nothing is written and the figure stays as it was.
    const wxString blocked = Path("blocked.pz");
    ASSERT_TRUE(wxFileName::Mkdir(blocked));
    EXPECT_FALSE(figure->OnSaveDocument(blocked));
    EXPECT_TRUE(wxDirExists(blocked));
    EXPECT_TRUE(figure->IsModified());
    EXPECT_FALSE(figure->GetDocumentSaved());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].message.find("blocked.pz"), wxString::npos);

    const wxString path = Path("figure.pz");
    ASSERT_TRUE(figure->OnSaveDocument(path));
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_FALSE(figure->IsModified());
    EXPECT_TRUE(figure->GetDocumentSaved());
    EXPECT_EQ(figure->GetFilename(), path);
    EXPECT_EQ(notifier.messages.size(), 1u);

    // Saved, it closes without a question, and opens again as it was.
    ASSERT_TRUE(manager->CloseDocument(figure));
    Pump();
    EXPECT_EQ(PageCount(), 0u);
    auto* opened = dynamic_cast<ktDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
    Pump();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetItemSet()->GetCount(), items);
    EXPECT_EQ(opened->GetTitle(), "figure.pz");
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(PageCount(), 1u);
    EXPECT_FALSE(opened->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(notifier.messages.size(), 1u);
}

// The picture of the frame with one open document, for whoever reviews the window: written
// only when PLIMSY_FRAME_SCREENSHOT names a file.
TEST_F(FrameTest, Screenshot)
{
    const char* target = std::getenv("PLIMSY_FRAME_SCREENSHOT");
    if (!target)
        GTEST_SKIP() << "PLIMSY_FRAME_SCREENSHOT names no file";
    Build({}, nullptr, wxSize(1024, 720));
    frame->Move(0, 0);
    ChooseNew();
    frame->SetModeStatus("Select items");
    frame->NotifyZoomChanged(1.0);
    Pump();
    EXPECT_TRUE(SaveScreenshot(*frame, wxString::FromUTF8(target)));
}

} // namespace file_ktFrameTest
