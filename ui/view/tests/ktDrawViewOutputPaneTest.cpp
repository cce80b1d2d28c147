// The output pane below the canvas: the output window opens it when its first result page
// arrives and closes it with its last, exactly as the user's "VIEW_OUTPUT" check item does;
// it first takes a quarter of the canvas's height and comes back at the size the user left;
// closing it makes the curves be traced again for the larger canvas.

#include "ViewDocumentFixture.h"

#include "document/items/ktLineCacheItem.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <filesystem>

namespace file_ktDrawViewOutputPaneTest
{
using view_document_testing::ViewDocumentTest;

class OutputPaneTest : public ViewDocumentTest
{
protected:
    struct CheckState
    {
        bool enabled;
        bool checkedSet;
        bool checked;
    };

    CheckState Update()
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID("VIEW_OUTPUT"));
        view->ProcessEvent(event);
        return CheckState{event.GetEnabled(), event.GetSetChecked(), event.GetChecked()};
    }

    void Click(bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID("VIEW_OUTPUT"));
        event.SetInt(checked ? 1 : 0);
        view->ProcessEvent(event);
    }

    bool Split() const { return view->GetFramePage()->IsSplit(); }
};

// The canvas's client height h gives the first sash (h x -25) / 100, truncated toward zero:
// 300 gives -75 (a quarter measured from the bottom), 3 gives 0 (-0.75), the splitter's default.
TEST_F(OutputPaneTest, TheFirstResultPageOpensThePaneAtAQuarterOfTheCanvas)
{
    struct Case
    {
        int height;
        int sash;
    };
    for (const Case& c : {Case{300, -75}, Case{3, 0}, Case{401, -100}})
    {
        SCOPED_TRACE(c.height);
        ASSERT_NE(NewView(wxSize(400, c.height)), nullptr);
        ASSERT_EQ(view->GetCanvasClientSize().y, c.height);
        ASSERT_TRUE(outputs.handler);
        ASSERT_EQ(outputs.handler->GetView(), view);
        EXPECT_FALSE(Split());
        EXPECT_FALSE(Update().checked);
        // What the output window does when its first page arrives.
        outputs.handler->ShowPane();
        EXPECT_TRUE(Split());
        EXPECT_EQ(view->GetOutputSash(), c.sash);
        EXPECT_EQ(view->GetFramePage()->GetWindow1(), view->GetCanvas());
        EXPECT_EQ(view->GetFramePage()->GetWindow2(), view->GetOutputWindow());
        EXPECT_EQ(view->GetFramePage()->GetSplitMode(), wxSPLIT_HORIZONTAL);
        EXPECT_TRUE(Update().checked);
        // And when its last page goes.
        outputs.handler->HidePane();
        EXPECT_FALSE(Split());
        EXPECT_FALSE(Update().checked);
    }
}

TEST_F(OutputPaneTest, ReopenedThePaneKeepsTheSizeTheUserLeft)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    ktFramePage* page = view->GetFramePage();
    page->SetSize(wxSize(400, 300));
    Click(true);
    ASSERT_TRUE(Split());
    // The user drags the sash.
    page->SetSashPosition(180);
    const int dragged = page->GetSashPosition();
    ASSERT_NE(dragged, 0);
    Click(false);
    EXPECT_FALSE(Split());
    EXPECT_EQ(view->GetOutputSash(), dragged);
    Click(true);
    EXPECT_TRUE(Split());
    EXPECT_EQ(page->GetSashPosition(), dragged);
    // Opening an open pane keeps the sash as it is.
    page->SetSashPosition(150);
    const int moved = page->GetSashPosition();
    Click(true);
    EXPECT_EQ(page->GetSashPosition(), moved);
}

// The graph's samples were taken for the canvas as it was: closing the pane grows the canvas,
// so they are dropped; closing a closed pane keeps them.
TEST_F(OutputPaneTest, ClosingThePaneDropsTheCurveSamplesOnce)
{
    using namespace algebra_building;
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    const SymScalar X = Var(L"x");
    const auto graph = document->AddFunction(X, X * X / Int(10), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(graph);
    auto* curve = dynamic_cast<ktLineCacheItem*>(graph.get());
    ASSERT_NE(curve, nullptr);
    const auto sample = [&] {
        curve->InvalidateCache();
        view->GetDrawingExtentWorld();
        ASSERT_TRUE(curve->IsCacheValid());
    };
    Click(true);
    // The canvas shrank as the pane opened; sampled for it.
    sample();
    Click(false);
    EXPECT_FALSE(curve->IsCacheValid()) << "closing";
    sample();
    Click(false);
    EXPECT_TRUE(curve->IsCacheValid()) << "closing a closed pane";
}

// The output window's way to clear the view's selection, as when its page loses its item.
TEST_F(OutputPaneTest, TheOutputWindowClearsTheSelection)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = document->AddPoint(s_point(1, 1), KRReal(0.0)).lock();
    ASSERT_TRUE(a);
    document->SetSelection({a}, true, true);
    ASSERT_EQ(document->GetSelectionCount(), 1u);
    outputs.handler->ClearSelection();
    EXPECT_EQ(document->GetSelectionCount(), 0u);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    // A handler whose view has gone reaches nothing.
    outputs.handler->ForgetView();
    document->SetSelection({a}, true, true);
    outputs.handler->ClearSelection();
    outputs.handler->ShowPane();
    EXPECT_EQ(document->GetSelectionCount(), 1u);
    EXPECT_FALSE(Split());
}

// A document that is not a figure has no output window: the command changes nothing.
TEST_F(OutputPaneTest, AViewWithoutOutputWindowIgnoresTheCommand)
{
    ASSERT_NE(NewView(), nullptr);
    wxWindow* output = view->GetOutputWindow();
    ASSERT_NE(output, nullptr);
    // The window destroyed under the view, as its parent may do.
    output->Destroy();
    ASSERT_EQ(view->GetOutputWindow(), nullptr);
    Click(true);
    EXPECT_FALSE(Split());
    EXPECT_EQ(view->GetOutputSash(), 0);
    const CheckState state = Update();
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checkedSet);
    EXPECT_FALSE(state.checked);
}

// A figure with the pane open at a quarter of the canvas; its picture is saved where the
// environment's PLIMSY_SHOT_DIR names a folder.
TEST_F(OutputPaneTest, TheOpenPaneShownBelowTheFigure)
{
    ASSERT_NE(NewView(wxSize(480, 360)), nullptr);
    const auto a = document->AddPoint(s_point(-4, -1.5), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(4, -0.5), KRReal(0.0)).lock();
    const auto c = document->AddPoint(s_point(0, 2.5), KRReal(0.0)).lock();
    ASSERT_TRUE(a && b && c);
    document->AddLineSegment(a, b);
    document->AddLineSegment(b, c);
    document->AddLineSegment(c, a);
    ktFramePage* page = view->GetFramePage();
    // The notebook lays its page out first; the canvas fills the page then.
    wxTheApp->Yield(true);
    const int height = view->GetCanvasClientSize().y;
    ASSERT_GT(height, 40);
    outputs.handler->ShowPane();
    ASSERT_TRUE(Split());
    view->GetOutputWindow()->SetBackgroundColour(wxColour(230, 230, 250));
    wxTheApp->Yield(true);
    // The lower pane takes a quarter of the canvas's height, the sash's width aside.
    EXPECT_NEAR(view->GetOutputWindow()->GetSize().y, height / 4, page->GetSashSize() + 2);
    view->GetCanvas()->Refresh();
    view->GetCanvas()->Update();
    wxTheApp->Yield(true);

    // The picture is written only where asked for.
    const char* shots = std::getenv("PLIMSY_SHOT_DIR");
    if (!shots || !std::filesystem::is_directory(shots))
        return;
    const wxSize size = page->GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    {
        wxMemoryDC memory(shot);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxClientDC canvasDC(view->GetCanvas());
        const wxSize canvas = view->GetCanvas()->GetClientSize();
        memory.Blit(0, 0, canvas.x, canvas.y, &canvasDC, 0, 0);
        memory.SetBrush(wxBrush(wxColour(230, 230, 250)));
        memory.SetPen(*wxGREY_PEN);
        const wxRect lower = view->GetOutputWindow()->GetRect();
        memory.DrawRectangle(lower);
        memory.DrawText("output pane", lower.x + 8, lower.y + 8);
    }
    shot.SaveFile(std::string(shots) + "/j23-output-pane.png", wxBITMAP_TYPE_PNG);
}
} // namespace file_ktDrawViewOutputPaneTest
