#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/WorkspaceLayouts.h"
#include "ui/toolkit/wxAuiManagerEx.h"
#include "ui/toolkit/wxAuiNotebookEx.h"

#include <wx/app.h>
#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <map>

namespace file_DockingTest {

namespace
{
// The pane fields of one pane in a layout string, by name.
std::map<wxString, wxString> PaneFields(const wxString& perspective, const wxString& pane)
{
    wxStringTokenizer records(perspective, "|");
    while (records.HasMoreTokens())
    {
        std::map<wxString, wxString> fields;
        wxStringTokenizer parts(records.GetNextToken(), ";");
        while (parts.HasMoreTokens())
        {
            const wxString part = parts.GetNextToken();
            fields[part.BeforeFirst('=')] = part.AfterFirst('=');
        }
        if (fields["name"] == pane)
            return fields;
    }
    return {};
}

TEST(PerspectiveStoreTest, ANamedLayoutIsStoredUnderItsTrimmedName)
{
    const PerspectiveStore store;
    const wxString layout = "layout2|name=Draw;caption=Draw;state=18876156|";
    ASSERT_TRUE(store.Save("  Work  ", layout));
    EXPECT_EQ(GetConfig(false)->Read("/Perspectives/Saved3/Work", wxString()), layout);
    EXPECT_EQ(store.Load("Work"), layout);
    EXPECT_EQ(store.Load("  Work  "), layout);
    // An existing layout of that name is replaced.
    ASSERT_TRUE(store.Save("Work", "layout2|"));
    EXPECT_EQ(store.Load("Work"), "layout2|");
}

TEST(PerspectiveStoreTest, EmptyNamesAndLayoutsAreRefused)
{
    const PerspectiveStore store;
    struct Case
    {
        const char* name;
        wxString layoutName;
        wxString layout;
    };
    const Case cases[] = {
        {"empty name", "", "layout2|"},
        {"blank name", "   ", "layout2|"},
        {"empty layout", "Work", ""},
        // The configuration reads "/" as a path: such a name would reach other settings.
        {"path in the name", "../Current3/Current", "layout2|"},
        {"absolute path", "/Settings/ColorDB", "layout2|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(store.Save(c.layoutName, c.layout));
    }
    EXPECT_EQ(store.LoadCurrent(), "");
    EXPECT_FALSE(GetConfig(false)->Exists("/Settings/ColorDB"));
    EXPECT_EQ(store.GetCount(), 2);
    EXPECT_FALSE(store.Delete("  "));
    EXPECT_EQ(store.Load("   "), "");
    EXPECT_EQ(store.Load("Nothing stored"), "");
}

TEST(PerspectiveStoreTest, TheCurrentLayoutIsKeptApart)
{
    const PerspectiveStore store;
    EXPECT_EQ(store.LoadCurrent(), "");
    EXPECT_FALSE(store.SaveCurrent(""));
    ASSERT_TRUE(store.SaveCurrent("layout2|"));
    EXPECT_EQ(GetConfig(false)->Read("/Perspectives/Current3/Current", wxString()), "layout2|");
    EXPECT_EQ(store.LoadCurrent(), "layout2|");
    EXPECT_EQ(store.GetCount(), 2);
}

TEST(PerspectiveStoreTest, CountAndNamesIncludeTheTwoBuiltInLayouts)
{
    const PerspectiveStore store;
    ASSERT_TRUE(store.Save("Zeta", "layout2|"));
    ASSERT_TRUE(store.Save("Alpha", "layout2|"));
    ASSERT_TRUE(store.Save("Lecture", "layout2|"));
    EXPECT_EQ(store.GetCount(), 5);
    wxArrayString names;
    store.GetNames(names);
    const wxArrayString expected = [] {
        wxArrayString sorted;
        for (const char* name : {"Alpha", "Dynamic Geometry", "Geometry Publishing", "Lecture", "Zeta"})
            sorted.Add(name);
        return sorted;
    }();
    EXPECT_EQ(names, expected);

    EXPECT_TRUE(store.Delete(" Lecture "));
    EXPECT_EQ(store.GetCount(), 4);
    EXPECT_FALSE(store.Delete("Lecture"));
}

TEST(PerspectiveStoreTest, AStoredLayoutUnderABuiltInNameWinsAndIsListedTwice)
{
    const PerspectiveStore store;
    ASSERT_TRUE(store.Save("Dynamic Geometry", "layout2|mine|"));
    EXPECT_EQ(store.Load("Dynamic Geometry"), "layout2|mine|");
    wxArrayString names;
    store.GetNames(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Dynamic Geometry");
    EXPECT_EQ(names[1], "Dynamic Geometry");
}

TEST(PerspectiveStoreTest, TheBuiltInLayoutsHideTheirOwnPanes)
{
    const PerspectiveStore store;
    const wxString dynamic = store.Load("Dynamic Geometry");
    const wxString publishing = store.Load("Geometry Publishing");
    EXPECT_EQ(dynamic, PerspectiveStore::DynamicGeometryPerspective());
    EXPECT_EQ(publishing, PerspectiveStore::GeometryPublishingPerspective());
    EXPECT_TRUE(dynamic.StartsWith("layout2|name=Main Toolbar;caption=Main Toolbar;state=2106096;dir=1;layer=10;"
                                   "row=0;pos=0;prop=100000;bestw=782;besth=34;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                                   "floatx=-1;floaty=-1;floatw=-1;floath=-1|name=FrameNotebook;"));
    EXPECT_TRUE(dynamic.EndsWith("|dock_size(1,10,0)=36|dock_size(5,0,0)=432|dock_size(2,0,0)=223|"));
    EXPECT_TRUE(publishing.EndsWith("|dock_size(1,10,0)=36|dock_size(5,0,0)=432|dock_size(2,0,0)=223|"));

    struct Case
    {
        const char* pane;
        const char* dynamicState;
        const char* publishingState;
    };
    const Case cases[] = {
        {"Annotate", "18876158", "18876156"},
        {"Annotation Symbols", "18876158", "18876156"},
        {"Calculate (Output)", "18876156", "18876158"},
        {"Variables", "18876156", "18876158"},
        {"Draw", "18876156", "18876156"},
        {"FrameNotebook", "768", "768"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pane);
        EXPECT_EQ(PaneFields(dynamic, c.pane)["state"], c.dynamicState);
        EXPECT_EQ(PaneFields(publishing, c.pane)["state"], c.publishingState);
    }
    std::map<wxString, wxString> variables = PaneFields(dynamic, "Variables");
    EXPECT_EQ(variables["pos"], "519");
    EXPECT_EQ(variables["floatx"], "973");
    EXPECT_EQ(variables["floath"], "340");
    EXPECT_EQ(PaneFields(publishing, "Variables")["floatx"], "-1");
    EXPECT_EQ(PaneFields(publishing, "Construct")["pos"], "283");
    for (const char* name : PaneNames::All)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(PaneFields(dynamic, name)["caption"], name);
        EXPECT_EQ(PaneFields(publishing, name)["prop"], "100000");
    }
}

// A frame with the ten panes of the built-in layouts, as the main frame adds them.
class DockingFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Docking", wxPoint(0, 0), wxSize(1000, 700));
        frame_->CreateStatusBar();
        manager_ = std::make_unique<wxAuiManagerEx>(frame_);
        int id = 3000;
        for (const char* name : PaneNames::All)
        {
            auto* panel = new wxPanel(frame_, id++, wxDefaultPosition, wxSize(200, 80));
            wxAuiPaneInfo info;
            info.Name(name).Caption(name);
            if (wxString(name) == PaneNames::FrameNotebook)
                info.CenterPane();
            else if (wxString(name) == PaneNames::MainToolbar)
                info.ToolbarPane().Top().Layer(10);
            else
                info.Right();
            manager_->AddPane(panel, info);
        }
        frame_->Show();
        manager_->Update();
        wxTheApp->Yield(true);
    }

    void TearDown() override
    {
        manager_->UnInit();
        frame_->Destroy();
        wxTheApp->Yield(true);
        manager_.reset();
    }

    wxFrame* frame_ = nullptr;
    std::unique_ptr<wxAuiManagerEx> manager_;
};

TEST_F(DockingFrameTest, TheBuiltInLayoutsLoadCleanly)
{
    for (const wxString* layout :
         {&PerspectiveStore::DynamicGeometryPerspective(), &PerspectiveStore::GeometryPublishingPerspective()})
    {
        SCOPED_TRACE(layout->ToStdString());
        EXPECT_TRUE(IsWellFormedPerspective(*layout));
        CapturedLog log;
        ASSERT_TRUE(manager_->LoadPerspective(*layout, true));
        EXPECT_TRUE(log.Messages().empty());
    }
    // The last one loaded is the publishing layout.
    EXPECT_FALSE(manager_->FindPane("Variables").IsShown());
    EXPECT_TRUE(manager_->FindPane("Annotate").IsShown());
    EXPECT_EQ(manager_->FindPane("Draw").caption, "Draw");
    EXPECT_FALSE(manager_->FindPane("No such pane").IsOk());
    EXPECT_EQ(manager_->GetPaneByWindowId(3002).name, "Draw");
    EXPECT_FALSE(manager_->GetPaneByWindowId(12).IsOk());
}

TEST_F(DockingFrameTest, ALayoutRoundTripsThroughTheStore)
{
    ASSERT_TRUE(manager_->LoadPerspective(PerspectiveStore::DynamicGeometryPerspective(), true));
    const PerspectiveStore store;
    ASSERT_TRUE(store.SaveCurrent(manager_->SavePerspective()));
    manager_->FindPane("Annotate").Show();
    manager_->Update();
    ASSERT_TRUE(manager_->LoadPerspective(store.LoadCurrent(), true));
    EXPECT_FALSE(manager_->FindPane("Annotate").IsShown());
}

TEST_F(DockingFrameTest, AGarbageOrTruncatedLayoutIsRefusedAndTheCurrentOneStays)
{
    ASSERT_TRUE(manager_->LoadPerspective(PerspectiveStore::GeometryPublishingPerspective(), true));
    const wxString before = manager_->SavePerspective();
    const wxString whole = PerspectiveStore::DynamicGeometryPerspective();
    struct Case
    {
        const char* name;
        wxString layout;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02 not a layout at all"},
        {"older version", "layout1|name=Draw;caption=Draw|"},
        {"truncated mid-field", whole.Left(whole.length() / 2)},
        {"truncated before the last bar", whole.Left(whole.length() - 1)},
        {"unknown field", "layout2|name=Draw;colour=red|"},
        {"field without a value", "layout2|name=Draw;state|"},
        {"number that is not one", "layout2|name=Draw;state=12abc|"},
        {"enormous size", "layout2|name=Draw;bestw=99999999999|"},
        {"direction out of range", "layout2|name=Draw;dir=9|"},
        {"pane without a name", "layout2|caption=Draw;state=0|"},
        {"empty record", "layout2||name=Draw|"},
        {"broken dock size", "layout2|dock_size(2,0)=223|"},
        {"dock size of text", "layout2|dock_size(2,0,0)=wide|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsWellFormedPerspective(c.layout));
        EXPECT_FALSE(manager_->LoadPerspective(c.layout, true));
        EXPECT_EQ(manager_->SavePerspective(), before);
    }
}

TEST_F(DockingFrameTest, PanesTheFrameLacksAreSkipped)
{
    const wxString layout = "layout2|name=Stranger;caption=Stranger;state=18876156;dir=2|"
                            "name=Annotate;caption=Annotate;state=18876158;dir=2|";
    ASSERT_TRUE(manager_->LoadPerspective(layout, true));
    EXPECT_FALSE(manager_->FindPane("Stranger").IsOk());
    EXPECT_FALSE(manager_->FindPane("Annotate").IsShown());
}

// A window that the layout cannot give a size: what a pane looks like when a layout saved on
// a larger screen leaves it no room.
class SizelessWindow : public wxWindow
{
public:
    SizelessWindow(wxWindow* parent, int id) : wxWindow(parent, id, wxDefaultPosition, wxSize(0, 0)) {}

protected:
    void DoSetSize(int x, int y, int, int, int flags) override { wxWindow::DoSetSize(x, y, 0, 0, flags); }
};

TEST_F(DockingFrameTest, LostPanesFloatFromTheFramesTopLeftOneStepApart)
{
    auto* first = new SizelessWindow(frame_, 4001);
    auto* second = new SizelessWindow(frame_, 4002);
    manager_->AddPane(first, wxAuiPaneInfo().Name("Lost one").Caption("Lost one").Left().BestSize(220, 90));
    manager_->AddPane(second, wxAuiPaneInfo().Name("Lost two").Caption("Lost two").Left().BestSize(220, 90));
    manager_->Update();
    wxTheApp->Yield(true);
    ASSERT_TRUE(first->GetSize().x == 0 || first->GetSize().y == 0);

    manager_->FloatLostPanes();
    wxTheApp->Yield(true);
    const wxPoint corner = frame_->GetScreenRect().GetTopLeft();
    wxAuiDockArt* art = manager_->GetArtProvider();
    const int step = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const wxAuiPaneInfo& one = manager_->FindPane("Lost one");
    const wxAuiPaneInfo& two = manager_->FindPane("Lost two");
    EXPECT_TRUE(one.IsFloating());
    EXPECT_TRUE(two.IsFloating());
    EXPECT_EQ(one.floating_pos, corner);
    EXPECT_EQ(two.floating_pos, corner + wxPoint(0, step));
    // Panes in sight stay docked.
    for (const char* name : PaneNames::All)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager_->FindPane(name).IsFloating());
    }
    EXPECT_TRUE(SaveScreenshot(*frame_, "FloatLostPanes.png"));
}

TEST_F(DockingFrameTest, PanesInSightAreLeftAlone)
{
    ASSERT_TRUE(manager_->LoadPerspective(PerspectiveStore::DynamicGeometryPerspective(), true));
    const wxString before = manager_->SavePerspective();
    manager_->FloatLostPanes();
    EXPECT_EQ(manager_->SavePerspective(), before);
}

class NotebookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Notebook", wxPoint(0, 0), wxSize(600, 400));
        notebook_ = new wxAuiNotebookEx(frame_, wxID_ANY);
        frame_->Show();
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->Yield(true);
    }

    wxImageList* TwoImages() const
    {
        auto* images = new wxImageList(16, 16);
        wxBitmap red(16, 16);
        wxBitmap blue(16, 16);
        images->Add(red);
        images->Add(blue);
        return images;
    }

    wxFrame* frame_ = nullptr;
    wxAuiNotebookEx* notebook_ = nullptr;
};

TEST_F(NotebookTest, PageImagesComeFromTheImageListByIndex)
{
    EXPECT_FALSE(notebook_->IsPageLocked());
    EXPECT_EQ(notebook_->GetImageList(), nullptr);
    ASSERT_TRUE(notebook_->AddPage(new wxPanel(notebook_), "No list", false, 0));
    EXPECT_FALSE(notebook_->GetPageBitmap(0).IsOk());
    EXPECT_FALSE(notebook_->SetPageImage(0, 0));

    notebook_->AssignImageList(TwoImages());
    ASSERT_TRUE(notebook_->AddPage(new wxPanel(notebook_), "Geometry", true, 0));
    ASSERT_TRUE(notebook_->AddPage(new wxPanel(notebook_), "Out of range", false, 7));
    EXPECT_TRUE(notebook_->GetPageBitmap(1).IsOk());
    EXPECT_FALSE(notebook_->GetPageBitmap(2).IsOk());

    struct Case
    {
        const char* name;
        size_t page;
        int image;
        bool expected;
    };
    const Case cases[] = {
        {"graph image", 0, 1, true}, {"negative image", 0, -1, false}, {"image past the list", 1, 2, false},
        {"page past the end", 3, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(notebook_->SetPageImage(c.page, c.image), c.expected);
    }
    EXPECT_TRUE(notebook_->GetPageBitmap(0).IsOk());
}

TEST_F(NotebookTest, ANotebookThatOnlyUsesAListLeavesItToItsOwner)
{
    wxImageList* images = TwoImages();
    notebook_->SetImageList(images);
    ASSERT_TRUE(notebook_->AddPage(new wxPanel(notebook_), "Page", true, 1));
    frame_->Destroy();
    wxTheApp->Yield(true);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Again");
    EXPECT_EQ(images->GetImageCount(), 2);
    delete images;
}

TEST_F(NotebookTest, WithThePageLockSetPageChangesAndClosesAreVetoed)
{
    for (bool locked : {true, false})
    {
        for (wxEventType type : {wxEVT_AUINOTEBOOK_PAGE_CHANGING, wxEVT_AUINOTEBOOK_PAGE_CLOSE})
        {
            SCOPED_TRACE(testing::Message() << "locked " << locked << ", event " << type);
            notebook_->SetPageLock(locked);
            wxAuiNotebookEvent event(type, notebook_->GetId());
            event.SetEventObject(notebook_);
            notebook_->GetEventHandler()->ProcessEvent(event);
            EXPECT_EQ(event.IsAllowed(), !locked);
        }
    }
}

TEST_F(NotebookTest, ALockedNotebookKeepsItsPageWhenAnotherTabIsChosen)
{
    ASSERT_TRUE(notebook_->AddPage(new wxPanel(notebook_), "First", true, -1));
    ASSERT_TRUE(notebook_->AddPage(new wxPanel(notebook_), "Second", false, -1));
    notebook_->SetSelection(0);
    notebook_->SetPageLock(true);
    // What a click on the other tab asks of the notebook.
    wxAuiNotebookEvent changing(wxEVT_AUINOTEBOOK_PAGE_CHANGING, notebook_->GetId());
    changing.SetSelection(1);
    changing.SetOldSelection(0);
    changing.SetEventObject(notebook_);
    notebook_->GetEventHandler()->ProcessEvent(changing);
    if (changing.IsAllowed())
        notebook_->SetSelection(1);
    EXPECT_EQ(notebook_->GetSelection(), 0);
}

TEST(StatusBarRefreshTest, UpdatingALayoutWithoutAFrameOrStatusBarStillLaysOut)
{
    wxFrame frame(nullptr, wxID_ANY, "Plain");
    wxAuiManagerEx manager(&frame);
    manager.AddPane(new wxPanel(&frame), wxAuiPaneInfo().Name("Only").CenterPane());
    manager.Update();
    EXPECT_TRUE(manager.FindPane("Only").IsOk());
    frame.CreateStatusBar();
    manager.Update();
    manager.UnInit();
}
} // namespace

}  // namespace file_DockingTest
