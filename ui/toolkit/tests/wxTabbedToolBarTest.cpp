#include "ui/testing/UITesting.h"
#include "ui/toolkit/wxTabbedToolBar.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <memory>

namespace file_wxTabbedToolBarTest {

namespace
{
// Runs an event loop until the condition holds (checked every 50 ms), at most 100 times.
void RunUntil(std::function<bool()> condition)
{
    wxGUIEventLoop loop;
    auto tries = std::make_shared<int>(0);
    RepeatUntil([&loop, condition = std::move(condition), tries] {
        const bool met = condition();
        if (met || ++*tries == 100)
            loop.Exit();
        return met;
    });
    loop.Run();
}

wxTabbedToolBar* CreateByName(wxFrame& frame)
{
    auto* toolbar = dynamic_cast<wxTabbedToolBar*>(wxCreateDynamicObject("wxTabbedToolBar"));
    EXPECT_NE(toolbar, nullptr);
    if (toolbar)
    {
        EXPECT_TRUE(toolbar->Create(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL));
    }
    return toolbar;
}

TEST(TabbedToolBarTest, ANotebookIsMadeOnceOnAPanelWithTabsAtTheBottom)
{
    wxFrame frame(nullptr, wxID_ANY, "Tools");
    wxTabbedToolBar* toolbar = CreateByName(frame);
    ASSERT_NE(toolbar, nullptr);
    wxNotebook* notebook = toolbar->GetNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(toolbar->GetNotebook(), notebook);
    EXPECT_EQ(notebook->GetName(), "notebook");
    EXPECT_TRUE(notebook->HasFlag(wxNB_BOTTOM));
    wxWindow* panel = notebook->GetParent();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), toolbar);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
    int notebooks = 0;
    for (wxWindow* child : panel->GetChildren())
        notebooks += dynamic_cast<wxNotebook*>(child) != nullptr;
    EXPECT_EQ(notebooks, 1);
}

TEST(TabbedToolBarTest, PagesTakeTheWidthOfTheResizedParent)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tools", wxDefaultPosition, wxSize(400, 300));
    wxTabbedToolBar* toolbar = CreateByName(*frame);
    ASSERT_NE(toolbar, nullptr);
    wxNotebook* notebook = toolbar->GetNotebook();
    auto* first = new wxPanel(notebook, wxID_ANY);
    auto* second = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(first, "Draw");
    notebook->AddPage(second, "Construct");
    frame->SetToolBar(toolbar);
    toolbar->Realize();
    frame->Show();

    frame->SetSize(500, 300);
    RunUntil([&] { return frame->GetSize().GetWidth() == 500 && first->GetSize().GetWidth() == 500; });
    EXPECT_EQ(first->GetSize().GetWidth(), 500);
    EXPECT_EQ(first->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(toolbar->GetToolBitmapSize().GetHeight(), notebook->GetSize().GetHeight());
    EXPECT_EQ(toolbar->GetNotebook(), notebook);
    frame->Destroy();
}

TEST(TabbedToolBarTest, AToolbarNotYetCreatedLeavesSizeEventsToTheToolkit)
{
    wxTabbedToolBar toolbar;
    wxSizeEvent size(wxSize(500, 40));
    size.SetEventObject(&toolbar);
    // Skipped on to the toolkit's own handling, and no notebook is made on a window that
    // does not exist yet.
    EXPECT_FALSE(toolbar.GetEventHandler()->ProcessEvent(size));
    EXPECT_FALSE(toolbar.Layout());
}
} // namespace

}  // namespace file_wxTabbedToolBarTest
