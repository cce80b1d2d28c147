// Table boxes: the panel, the title's band and the grid below it, the fade of a transparent
// box, and the table window's OK and Cancel.

#include "BoxTesting.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktBoxWindows.h"
#include "document/testing/BoxWindowDoubles.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktTableBoxImage.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <vector>

namespace file_ktTableBoxImageTest
{
using box_testing::AnsweringRunner;
using box_testing::BoxDocument;

// A grid that keeps where it was asked to draw and the alpha its colours were given.
class DrawnTable : public QuietTableWindow
{
public:
    void SetGridLineColour(const wxColour& colour) override { gridAlphas.push_back(colour.Alpha()); }
    wxColour GetGridLineColour() const override { return *wxBLACK; }
    wxColour GetCellBackgroundColour() const override { return wxColour(255, 255, 0); }
    void Draw(wxDC& dc, const wxRect& area) override
    {
        areas.push_back(area);
        origins.push_back(dc.GetDeviceOrigin());
    }
    std::vector<wxRect> areas;
    std::vector<wxPoint> origins;
    std::vector<int> gridAlphas;
};

struct TableBoxes : BoxDocument
{
    void SetUp() override
    {
        BoxDocument::SetUp();
        SetTableWindowMaker([this](wxWindow*, int, const std::shared_ptr<ktTableData>&) {
            made.push_back(std::make_shared<DrawnTable>());
            return made.back();
        });
    }
    void TearDown() override
    {
        SetTableWindowMaker(nullptr);
        BoxDocument::TearDown();
    }
    std::shared_ptr<ktTableBox> Table(const wxRealRect& rect, const wxString& title, int transparency = 0)
    {
        const auto box = AddTable(rect, std::make_shared<ktTableData>());
        ktDisplayProperties properties = box->GetDisplayProperties();
        ktTableProperties look = properties.GetTableProperties(box->GetDisplayKind());
        look.title = title;
        look.titleFont = wxFont(wxFontInfo(10));
        look.titleColour = wxColour(0, 0, 200);
        properties.SetTableProperties(look);
        properties.SetTransparency(transparency);
        box->SetDisplayProperties(properties);
        return box;
    }
    void Draw(const std::shared_ptr<ktItem>& box)
    {
        logDC.ClearCalls();
        dc.BeginRecording(kWholeItemTarget);
        image.Draw(&dc, &zoom, box);
        dc.EndRecording();
    }
    DrawnTable& Grid() { return *made.back(); }

    ktTableBoxImage image;
    std::vector<std::shared_ptr<DrawnTable>> made;
};

// The box's pixels (100, 50, 201, 101) less 2 a side are (102, 52, 197, 97).
TEST_F(TableBoxes, WithoutTitleTheGridHasTheBoxLessTwoPixelsASide)
{
    const auto box = Table(wxRealRect(10, 5, 20, 10), "");
    Draw(box);
    EXPECT_EQ(logDC.CallsStartingWith("DrawRectangle("), (std::vector<wxString>{"DrawRectangle(100, 50, 201, 101)"}));
    ASSERT_EQ(Grid().areas.size(), 1u);
    EXPECT_EQ(Grid().areas[0], wxRect(0, 0, 197, 97));
    EXPECT_EQ(Grid().origins[0], wxPoint(102, 52));
    // The origin is given back.
    EXPECT_EQ(logDC.CallsStartingWith("SetDeviceOrigin("),
              (std::vector<wxString>{"SetDeviceOrigin(102, 52)", "SetDeviceOrigin(0, 0)"}));
    EXPECT_EQ(dc.recorder.GetTargetBounds(16), wxRect(100, 50, 201, 101));
    EXPECT_DOUBLE_EQ(box->scale, 1.0);
}

// At zoom factor 1.5 the 10-point title is set at trunc(15) points; 7 pixels a character and 13
// high on the logging context: "Runs" is 28 wide, its band 13 + 2 trunc(1.3) = 15. The box
// spans (150, 75) to (450, 225): 301 x 151; the title at (150 + (301 - 28) / 2, 75 + 1).
TEST_F(TableBoxes, TheTitlesBandIsItsHeightAndTwoTenthsAboveTheGrid)
{
    zoom.SetZoomAndPan(KRReal(1.5), s_vector(0, 0));
    const auto box = Table(wxRealRect(10, 5, 20, 10), "Runs");
    Draw(box);
    EXPECT_EQ(logDC.CallsStartingWith("SetFont(15)").size(), 1u);
    EXPECT_EQ(logDC.CallsStartingWith("DrawText("), (std::vector<wxString>{"DrawText(Runs, 286, 76)"}));
    // The panel, then the panel again in the table's background.
    EXPECT_EQ(logDC.CallsStartingWith("DrawRectangle(").size(), 2u);
    EXPECT_EQ(logDC.CallsStartingWith("SetBrush(#FFFF00"), (std::vector<wxString>{"SetBrush(#FFFF00, 100)"}));
    ASSERT_EQ(Grid().areas.size(), 1u);
    EXPECT_EQ(Grid().origins[0], wxPoint(152, 77 + 15));
    EXPECT_EQ(Grid().areas[0], wxRect(0, 0, 297, 147 - 15));
    EXPECT_DOUBLE_EQ(box->scale, 1.5);
}

// 10 points at zoom factor 0.05 would be trunc(0.5) = 0 points.
TEST_F(TableBoxes, ATitleAtASmallZoomKeepsAtLeastOnePoint)
{
    zoom.SetZoomAndPan(KRReal(0.05), s_vector(0, 0));
    const auto box = Table(wxRealRect(10, 5, 400, 200), "Runs");
    Draw(box);
    EXPECT_EQ(logDC.CallsStartingWith("SetFont(1)").size(), 1u);
    EXPECT_TRUE(logDC.CallsStartingWith("SetFont(0)").empty());
}

// 12 pixels high: 8 inside, all taken by the 15-pixel band.
TEST_F(TableBoxes, AGridWhoseHeightTheTitleUsesUpIsNotDrawn)
{
    const auto box = Table(wxRealRect(10, 5, 20, 1.1), "Runs");
    Draw(box);
    EXPECT_TRUE(Grid().areas.empty());
    EXPECT_TRUE(logDC.CallsStartingWith("SetDeviceOrigin(").empty());
    // Higher than the box less its margins, the title is not drawn either.
    EXPECT_TRUE(logDC.CallsStartingWith("DrawText(").empty());
    EXPECT_EQ(dc.recorder.GetTargetBounds(16), wxRect(100, 50, 201, 12));
}

// Black at alpha 127 over white: 255 - 127 = 128 by hand.
TEST_F(TableBoxes, HalfTransparentBoxesDrawWithAlpha127)
{
    const auto box = Table(wxRealRect(10, 5, 20, 10), "", 50);
    wxBitmap bitmap(400, 300, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx smooth(memory);
        vnDC painter(&smooth);
        image.Draw(&painter, &zoom, box);
    }
    const wxImage painted = bitmap.ConvertToImage();
    // The middle of the 3-pixel frame on the top edge.
    EXPECT_NEAR(painted.GetRed(200, 50), 128, 2);
    EXPECT_NEAR(painted.GetBlue(200, 50), 128, 2);
    ASSERT_FALSE(Grid().gridAlphas.empty());
    EXPECT_EQ(Grid().gridAlphas.back(), 127);
}

// The table's window shown for real and closed with Cancel: activating a table read from a
// file changes nothing, its title typed over included.
TEST_F(TableBoxes, ATableWindowShownForRealAndCancelledChangesNothing)
{
    const auto box = Table(wxRealRect(10, 5, 20, 10), "Runs");
    Draw(box);
    const std::shared_ptr<ktTableData> before = box->GetVisualOutputData();
    const auto target = image.GetTarget(box, wxRect(), 16);
    ktModalRunner* previous = SetModalRunner(nullptr);
    document->Modify(false);
    const std::size_t steps = StepCount();
    int shown = 0;
    wxTheApp->CallAfter([&shown] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<ktTableEditDialog*>(window); dialog && dialog->IsModal())
            {
                ++shown;
                if (auto* title = dynamic_cast<wxTextCtrl*>(dialog->FindWindow("title")))
                    title->SetValue("Typed over");
                dialog->EndModal(wxID_CANCEL);
            }
    });
    EXPECT_FALSE(target->Activate(document, &zoom));
    SetModalRunner(previous);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(box->GetVisualOutputData(), before);
    EXPECT_EQ(StepCount(), steps);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(TableBoxes, CancelSetsTheFormerTableAgainAndOkIsOneStepEditTable)
{
    const auto box = Table(wxRealRect(10, 5, 20, 10), "Runs");
    Draw(box);
    const std::shared_ptr<ktTableData> before = box->GetVisualOutputData();
    const ktDisplayProperties lookBefore = box->GetDisplayProperties();
    const auto target = image.GetTarget(box, wxRect(), 16);

    wxString caption;
    AnsweringRunner cancel([&](wxDialog& dialog) {
        auto& window = dynamic_cast<ktTableEditDialog&>(dialog);
        caption = window.GetTitle();
        window.GetData()->properties.title = "Changed";
        window.GetData()->rows = 7;
        return wxID_CANCEL;
    });
    document->Modify(false);
    const std::size_t steps = StepCount();
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(caption, "Runs");
    EXPECT_EQ(box->GetVisualOutputData(), before);
    EXPECT_EQ(before->rows, 0);
    EXPECT_EQ(before->properties.title, "Runs");
    EXPECT_EQ(box->GetDisplayProperties().GetTableProperties(box->GetDisplayKind()),
              lookBefore.GetTableProperties(box->GetDisplayKind()));
    EXPECT_EQ(StepCount(), steps);
    EXPECT_FALSE(document->IsModified());

    AnsweringRunner ok([](wxDialog& dialog) {
        auto& window = dynamic_cast<ktTableEditDialog&>(dialog);
        window.GetData()->properties.title = "Laps";
        window.GetData()->rows = 3;
        return wxID_OK;
    });
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(StepCount(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Table");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(box->GetVisualOutputData()->rows, 3);
    EXPECT_EQ(box->GetDisplayProperties().GetTableProperties(box->GetDisplayKind()).title, "Laps");
}

TEST(TableCaption, TheTitleOrTable)
{
    ktTableData table;
    EXPECT_EQ(TableCaption(table), "Table");
    table.properties.title = "Laps";
    EXPECT_EQ(TableCaption(table), "Laps");
}
} // namespace file_ktTableBoxImageTest
