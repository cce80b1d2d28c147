// The zoom and scale region mode as the user reaches it: the menu command pushes it over the
// selection mode, a left drag spans the band and the release applies it. The canvas is
// 400 x 300 pixels, 48 pixels to a world unit (model scale 12.7 mm, zoom factor 1 at 96 dpi).

#include "ModesFixture.h"

#include "ui/modes/ktSelectMode.h"
#include "ui/modes/ktZoomSelectMode.h"

namespace
{
using namespace modes_testing;

class ZoomSelectModeTest : public ModesTest
{
public:
    ktDrawView::ZoomSelectMode* Region() const
    {
        return dynamic_cast<ktDrawView::ZoomSelectMode*>(view->GetMode().get());
    }
};

TEST_F(ZoomSelectModeTest, TheCommandsPushTheRegionModeOfTheirKind)
{
    struct Case
    {
        const char* command;
        bool scale;
        const char* status;
    };
    const Case cases[] = {
        {"VIEW_ZOOM_SELECTION", false, "Selecting Zoom Region"},
        {"GEOMETRY_SCALE_SELECTION", true, "Selecting Scale Region"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        ASSERT_TRUE(Menu(c.command));
        ASSERT_NE(Region(), nullptr);
        EXPECT_EQ(view->GetModeKind(), 20);
        EXPECT_EQ(Region()->IsScaling(), c.scale);
        EXPECT_EQ(Region()->GetStatusText(), c.status);
        EXPECT_NE(Region()->GetCursor(), nullptr);
    }
}

TEST_F(ZoomSelectModeTest, AClickWithoutADragChangesNothingAndReturnsToTheSelection)
{
    for (const char* command : {"VIEW_ZOOM_SELECTION", "GEOMETRY_SCALE_SELECTION"})
    {
        SCOPED_TRACE(command);
        ASSERT_NE(NewView(), nullptr);
        AddPoint(1, 1);
        document->Modify(false);
        const std::size_t before = History();
        const double zoom = view->GetZoom()->GetZoomFactor().value;
        const double scale = view->GetZoom()->GetModelScaleX();
        ASSERT_TRUE(Menu(command));
        LeftDrag(wxPoint(120, 80), {});
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_EQ(view->GetZoom()->GetZoomFactor().value, zoom);
        EXPECT_EQ(view->GetZoom()->GetModelScaleX(), scale);
        EXPECT_EQ(History(), before);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(ZoomSelectModeTest, AZoomRegionFillsTheWindowAndMarksTheDocumentWithoutAStep)
{
    ASSERT_NE(NewView(), nullptr);
    AddPoint(1, 1);
    document->Modify(false);
    const std::size_t before = History();
    ASSERT_TRUE(Menu("VIEW_ZOOM_SELECTION"));
    // A band 101 pixels square (100 pixels between the centres of its corner pixels) in a
    // window of 400 x 300: the shorter side, 299 pixels between its edge pixels' centres,
    // takes the band's 100, so the zoom grows about 2.99 times.
    LeftDrag(wxPoint(150, 100), {wxPoint(200, 150), wxPoint(250, 200)});
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_NEAR(view->GetZoom()->GetZoomFactor().value, 2.99, 0.04);
    EXPECT_EQ(view->GetZoom()->GetModelScaleX(), 12.7);
    EXPECT_EQ(History(), before);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ZoomSelectModeTest, AScaleRegionScalesTheGeometryAsOneStep)
{
    ASSERT_NE(NewView(), nullptr);
    AddPoint(1, 1);
    document->Modify(false);
    const std::size_t before = History();
    ASSERT_TRUE(Menu("GEOMETRY_SCALE_SELECTION"));
    LeftDrag(wxPoint(150, 100), {wxPoint(250, 200)});
    EXPECT_EQ(view->GetModeKind(), 0);
    // The model scale grows by the same 299 / 100; the zoom stays.
    EXPECT_NEAR(view->GetZoom()->GetModelScaleX(), 12.7 * 2.99, 12.7 * 0.04);
    EXPECT_EQ(view->GetZoom()->GetZoomFactor().value, 1.0);
    EXPECT_EQ(History(), before + 1);
    EXPECT_EQ(LastStepName(), "Scale to Selection");
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ZoomSelectModeTest, TheBandHoldsBothCornerPixels)
{
    struct Case
    {
        const char* name;
        wxPoint first;
        wxPoint second;
        wxRect band;
        // Whether the view zooms: it refuses a band one pixel high, which spans no height
        // between its pixels' centres.
        bool zooms;
    };
    const Case cases[] = {
        {"one pixel apart in x", wxPoint(100, 100), wxPoint(101, 100), wxRect(100, 100, 2, 1), false},
        {"dragged up and left", wxPoint(200, 150), wxPoint(150, 120), wxRect(150, 120, 51, 31), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        ASSERT_TRUE(Menu("VIEW_ZOOM_SELECTION"));
        const std::shared_ptr<ktDrawView::Mode> held = view->GetMode();
        const auto* region = dynamic_cast<ktDrawView::ZoomSelectMode*>(held.get());
        ASSERT_NE(region, nullptr);
        const double zoom = view->GetZoom()->GetZoomFactor().value;
        Mouse(wxEVT_LEFT_DOWN, c.first, true);
        Mouse(wxEVT_MOTION, c.second, true);
        EXPECT_EQ(region->GetBand(), c.band);
        Mouse(wxEVT_LEFT_UP, c.second);
        EXPECT_EQ(view->GetZoom()->GetZoomFactor().value != zoom, c.zooms);
        EXPECT_EQ(view->GetModeKind(), 0);
    }
}
} // namespace
