// The rubber band's selection, and the scan that decides what a new point would lie on.
//
// Pixels are worked out here from the transform's definition: at 96 dots per inch and zoom
// factor 1 a world unit is 12.7 mm of the page, 12.7 * 96 / 25.4 = 48 pixels, and the world
// origin stands at the canvas's centre pixel (199, 149) of a 400 by 300 client area.

#include "ViewDocumentFixture.h"

#include "document/items/ktLabel.h"

#include <cmath>

namespace file_ktDrawViewRegionSelectionTest
{
using view_document_testing::ViewDocumentTest;

constexpr double kPixelsPerUnit = 48.0;
constexpr int kCentreX = 199;
constexpr int kCentreY = 149;

wxPoint Pixel(double x, double y)
{
    return wxPoint(kCentreX + static_cast<int>(std::lround(x * kPixelsPerUnit)),
                   kCentreY - static_cast<int>(std::lround(y * kPixelsPerUnit)));
}

class RegionSelectionTest : public ViewDocumentTest
{
protected:
    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    // The labels the points get would be selected with them: hidden, so that only the
    // geometry counts.
    void HideLabels()
    {
        for (const auto& item : Items(ktDoc::VisitOrder::Storage))
            if (const auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()))
                label->GetDisplayProperties().SetVisible(false);
    }
    std::vector<std::shared_ptr<ktItem>> Selected()
    {
        std::vector<std::shared_ptr<ktItem>> selected;
        for (const auto& item : Items(ktDoc::VisitOrder::Storage))
            if (const auto held = item.lock(); held && held->IsSelected())
                selected.push_back(held);
        return selected;
    }
};

TEST_F(RegionSelectionTest, ARubberBandTakesWhatItCoversInModeOneAndWhatItTouchesOtherwise)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    const auto a = Point(-2.0, 0.0);
    const auto b = Point(2.0, 0.0);
    ASSERT_TRUE(a && b);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    HideLabels();
    RecordShapes();

    // A band over the left half of the segment, the left end well inside it.
    const wxPoint left = Pixel(-2.0, 0.0);
    const wxRect band(left.x - 10, left.y - 10, Pixel(0.0, 0.0).x - (left.x - 10), 21);
    // Its centre pixel, ((2x + w - 1) / 2, (2y + h - 1) / 2), in world units.
    const int cx = (2 * band.x + band.width - 1) / 2;
    const int cy = (2 * band.y + band.height - 1) / 2;
    const s_point centre((cx - kCentreX) / kPixelsPerUnit, (kCentreY - cy) / kPixelsPerUnit);

    struct Case
    {
        const char* name;
        int mode;
        bool segmentSelected;
    };
    const Case cases[] = {
        {"mode 1: only what lies wholly inside", 1, false},
        {"mode 0: whatever it touches", 0, true},
        {"any other mode touches too", 7, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document->ClearSelection();
        for (const auto& item : {a, b, segment})
            item->hasPickPosition = false;
        view->SelectItemsInRect(band.x, band.y, band.width, band.height, c.mode);
        EXPECT_TRUE(a->IsSelected()) << "the left end lies inside";
        EXPECT_FALSE(b->IsSelected()) << "the right end lies far outside";
        EXPECT_EQ(segment->IsSelected(), c.segmentSelected);
        // Every item selected carries the band's centre, the others nothing.
        for (const auto& item : Selected())
        {
            EXPECT_TRUE(item->hasPickPosition);
            EXPECT_NEAR(item->pickPosition.x.value, centre.x.value, 1e-9);
            EXPECT_NEAR(item->pickPosition.y.value, centre.y.value, 1e-9);
        }
        EXPECT_FALSE(b->hasPickPosition);
    }
}

TEST_F(RegionSelectionTest, ARubberBandAddsToTheSelectionAndAnEmptyBandChangesNothing)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    const auto a = Point(-2.0, 1.0);
    const auto b = Point(2.0, -1.0);
    ASSERT_TRUE(a && b);
    HideLabels();
    RecordShapes();
    document->SetSelection({b}, true, true);
    ASSERT_TRUE(b->IsSelected());

    // A band far from both points selects nothing and deselects nothing.
    view->SelectItemsInRect(0, 0, 20, 20, 0);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    // A band round the first point adds it; the second stays selected.
    const wxPoint p = Pixel(-2.0, 1.0);
    view->SelectItemsInRect(p.x - 8, p.y - 8, 17, 17, 1);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(b->hasPickPosition) << "only the items this band selects get its centre";
}
} // namespace file_ktDrawViewRegionSelectionTest
