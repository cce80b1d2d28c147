// The axes and grid switches as undoable steps, the pointer's position in the status bar and
// the region that stands for the whole drawing.

#include "ViewDocumentFixture.h"

#include "document/display/ktPropertyMask.h"
#include "document/items/ktLabel.h"
#include "document/model/ktDocGuards.h"

#include <wx/statusbr.h>

#include <clocale>
#include <string>

namespace file_ktDrawViewTogglesTest
{
using view_document_testing::ViewDocumentTest;

class ToggleTest : public ViewDocumentTest
{
protected:
    // A view with the document's axes, both switches off and no step in the history.
    void NewFigure(bool axes, bool grid)
    {
        ASSERT_NE(NewView(), nullptr);
        document->AddAxes();
        view->SetAxesVisible(axes);
        view->GetMajorGridRecord().SetVisible(grid);
        // The first bracket of a document files its opening state; an empty one does only
        // that.
        {
            ktDocEditGuard opening(document, "opening");
        }
        document->Modify(false);
        base = History();
    }

    wxString LastStep() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }

    // Whether the document hides both of its axes.
    bool AxesHiddenInDocument() const
    {
        std::weak_ptr<ktItem> axes[2];
        document->GetAxes(axes[0], axes[1]);
        bool hidden = true;
        for (const auto& axis : axes)
        {
            const auto held = axis.lock();
            EXPECT_TRUE(held);
            if (held)
                hidden &= !held->GetDisplayProperties().GetVisible(held->GetDisplayKind());
        }
        return hidden;
    }

    // The steps in the history before the switches were used.
    std::size_t base = 0;
};

TEST_F(ToggleTest, CyclingFromNothingShowsTheAxesThenBothThenNothingOneStepEach)
{
    NewFigure(false, false);
    struct Step
    {
        bool axes;
        bool grid;
    };
    std::size_t steps = 0;
    for (const Step& expected : {Step{true, false}, Step{true, true}, Step{false, false}})
    {
        SCOPED_TRACE(testing::Message() << "after step " << steps + 1);
        document->Modify(false);
        view->CycleAxesAndGrid();
        EXPECT_EQ(view->GetAxesVisible(), expected.axes);
        EXPECT_EQ(view->GetGridVisible(), expected.grid);
        EXPECT_EQ(History(), base + ++steps);
        EXPECT_EQ(LastStep(), "Toggle Grid");
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(AxesHiddenInDocument(), !expected.axes) << "the document's axes follow";
    }
}

TEST_F(ToggleTest, CyclingWithOnlyOneOfThemShownShowsBoth)
{
    for (const bool axesShown : {false, true})
    {
        SCOPED_TRACE(axesShown ? "axes only" : "grid only");
        NewFigure(axesShown, !axesShown);
        view->CycleAxesAndGrid();
        EXPECT_TRUE(view->GetAxesVisible());
        EXPECT_TRUE(view->GetGridVisible());
        EXPECT_EQ(History(), base + 1);
    }
}

TEST_F(ToggleTest, EachSwitchFlipsItsOwnRecordInAStepNamedAfterIt)
{
    NewFigure(true, false);
    struct Case
    {
        const char* step;
        void (ktDrawView::*toggle)();
        bool axes;
        bool grid;
    };
    std::size_t steps = 0;
    for (const Case& c : {Case{"Toggle Axes", &ktDrawView::ToggleAxes, false, false},
                          Case{"Toggle Grid", &ktDrawView::ToggleGrid, false, true},
                          Case{"Toggle Axes", &ktDrawView::ToggleAxes, true, true},
                          Case{"Toggle Grid", &ktDrawView::ToggleGrid, true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.step << " as step " << steps + 1);
        document->Modify(false);
        (view->*c.toggle)();
        EXPECT_EQ(view->GetAxesVisible(), c.axes);
        EXPECT_EQ(view->GetGridVisible(), c.grid);
        EXPECT_EQ(view->GetAxesRecord().GetVisible(DisplayKind::Axes), c.axes) << "the record kept as kind 11";
        EXPECT_EQ(History(), base + ++steps);
        EXPECT_EQ(LastStep(), c.step);
        EXPECT_TRUE(document->IsModified());
    }

    // Without a document nothing happens.
    ktDrawView bare;
    const bool axes = bare.GetAxesVisible();
    bare.ToggleAxes();
    bare.CycleAxesAndGrid();
    EXPECT_EQ(bare.GetAxesVisible(), axes);
}

// --- the pointer's position ---

TEST_F(ViewDocumentTest, ThePointersWorldPositionIsWrittenAsPrintfsGeneralFormWithoutBlanksInAnyLocale)
{
    ASSERT_NE(NewView(), nullptr);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    struct Case
    {
        double x;
        double y;
        const char* text;
    };
    const Case cases[] = {
        {1.5, -2.0, "(1.5,-2)"},
        {0.0, 1e-7, "(0,1e-07)"},
        {1234567.0, -0.000123456789, "(1.23457e+06,-0.000123457)"},
        {100000.0, 2.0 / 3.0, "(100000,0.666667)"},
    };
    // A locale with a decimal comma, where one is installed, must not change the text.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        view->ShowWorldPosition(s_point(c.x, c.y));
        EXPECT_EQ(bar->GetStatusText(2), c.text);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!comma)
        std::printf("no decimal-comma locale installed: checked in the C locale only\n");

    KRReal infinite;
    infinite.SetKind(KRReal::PlusInfinity);
    view->ShowWorldPosition(s_point(infinite, KRReal(3.0)));
    EXPECT_EQ(bar->GetStatusText(2), "(inf,3)");

    // The pointer at a pixel shows the world point under it: 72 pixels right of the centre
    // pixel and 96 below are 1.5 and -2 world units at 48 pixels a unit.
    bar->SetStatusText("", 2);
    view->ShowPointerPosition(wxPoint(199 + 72, 149 + 96));
    EXPECT_EQ(bar->GetStatusText(2), "(1.5,-2)");

    // Without a canvas nothing is written.
    bar->SetStatusText("untouched", 2);
    ktDrawView bare;
    bare.ShowWorldPosition(s_point(1.0, 1.0));
    bare.ShowPointerPosition(wxPoint(1, 1));
    EXPECT_EQ(bar->GetStatusText(2), "untouched");
}

// --- the whole drawing ---

TEST_F(ViewDocumentTest, TheWholeDrawingIsTheItemsBoxGrownByATenthOfItsWidthOrTheClientArea)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    RecordShapes();
    EXPECT_EQ(view->GetWholeDrawingRegion(), wxRect(0, 0, 400, 300)) << "no items";

    ASSERT_TRUE(document->AddPoint(s_point(-2.0, 0.5), KRReal(0.0)).lock());
    ASSERT_TRUE(document->AddPoint(s_point(1.0, 1.0), KRReal(0.0)).lock());
    for (const auto& item : Items(ktDoc::VisitOrder::Storage))
        if (const auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()))
            label->GetDisplayProperties().SetVisible(false);
    RecordShapes();
    // The points at pixels (103, 125) and (247, 101): 145 x 25 pixels, grown by 14 each side.
    EXPECT_EQ(view->GetDrawingExtentInWindow(), wxRect(103, 101, 145, 25));
    EXPECT_EQ(view->GetWholeDrawingRegion(), wxRect(103 - 14, 101 - 14, 145 + 28, 25 + 28));
}

} // namespace file_ktDrawViewTogglesTest
