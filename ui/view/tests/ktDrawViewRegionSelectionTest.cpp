// The rubber band's selection, and the scan that decides what a new point would lie on.
//
// Pixels are worked out here from the transform's definition: at 96 dots per inch and zoom
// factor 1 a world unit is 12.7 mm of the page, 12.7 * 96 / 25.4 = 48 pixels, and the world
// origin stands at the canvas's centre pixel (199, 149) of a 400 by 300 client area.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktLabel.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/testing/AlgebraBuilding.h"

#include <climits>
#include <cmath>
#include <map>
#include <string>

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

    // A band over the whole pixel range takes everything and its centre stays in range.
    view->SelectItemsInRect(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, 0);
    EXPECT_TRUE(b->hasPickPosition);
    EXPECT_TRUE(std::isfinite(b->pickPosition.x.value));
}

// A figure with one object of every kind the scan tells apart, each under a name.
class PlacementScanTest : public RegionSelectionTest
{
protected:
    void BuildFigure()
    {
        using algebra_building::Int;
        using algebra_building::Real;
        using algebra_building::Var;
        const auto a = Point(0.0, 0.0);
        const auto b = Point(4.0, 0.0);
        const auto c = Point(0.0, 3.0);
        const auto d = Point(1.0, 3.0);
        const auto e = Point(-3.0, -2.0);
        const auto f = Point(3.0, -2.0);
        const auto g = Point(0.0, -1.0);
        ASSERT_TRUE(a && b && c && d && e && f && g);
        items["point"] = a;
        items["segment"] = document->AddLineSegment(a, b).lock();
        items["line A"] = document->AddLineInfinite(s_line(s_vector(-6.0, 4.0), s_point(6.0, 1.0)), {}).lock();
        items["line B"] = document->AddLineInfinite(s_line(s_vector(-6.0, -4.0), s_point(6.0, 1.0)), {}).lock();
        items["circle"] = document->AddCircle(c, d).lock();
        items["circle 2"] = document->AddCircle(a, c).lock();
        items["ellipse"] = document->AddEllipse(e, f, g).lock();
        const SymScalar x = Var(L"x");
        items["graph"] = document->AddFunction(x, x * x / Int(10), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
        items["rotation"] =
            document->AddRotation({b}, a, ktValue(SymExpression(Real(1.0)), 0)).lock();
        for (const auto& item : Items(ktDoc::VisitOrder::Storage))
            if (const auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()); label && !items.count("label"))
                items["label"] = label;
        for (const auto& [name, item] : items)
            ASSERT_TRUE(item) << name;
    }

    std::vector<std::shared_ptr<ktItemTarget>> Candidates(const std::vector<std::string>& names)
    {
        std::vector<std::shared_ptr<ktItemTarget>> list;
        for (const std::string& name : names)
            list.push_back(std::make_shared<ktItemTarget>(
                name == "gone" ? std::weak_ptr<ktItem>() : std::weak_ptr<ktItem>(items.at(name)), -1));
        return list;
    }

    // The name of the item whose engine object the handle holds; "" for an empty handle.
    std::string NameOf(const KRGObject& object)
    {
        if (!object.Get())
            return "";
        for (const auto& [name, item] : items)
            if (item->GetEngineObject().Get() == object.Get())
                return name;
        return "?";
    }

    std::map<std::string, std::shared_ptr<ktItem>> items;
};

TEST_F(PlacementScanTest, TheScanNamesWhatANewPointWouldLieOn)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    BuildFigure();
    // About the segment's midpoint (2, 0), and somewhere far from it.
    const s_region nearMidpoint(KRReal(1.9), KRReal(-0.1), KRReal(2.1), KRReal(0.1));
    const s_region elsewhere(KRReal(-5.1), KRReal(3.9), KRReal(-4.9), KRReal(4.1));
    struct Case
    {
        const char* name;
        std::vector<std::string> candidates;
        int mask;
        const s_region* region;
        int code;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"a point after a segment wins", {"segment", "point"}, 0x7F, &elsewhere, 1, "point", ""},
        {"a segment met under two of its targets does not cross itself", {"segment", "segment", "point"}, 0x7F,
         &elsewhere, 1, "point", ""},
        {"nor does a line", {"line A", "line A"}, 0x7F, &elsewhere, 3, "line A", ""},
        {"two lines cross", {"line A", "line B"}, 0x7F, &elsewhere, 4, "line A", "line B"},
        {"no crossings: the first line alone", {"line A", "line B"}, 0x7E, &elsewhere, 3, "line A", ""},
        {"no crossings: a segment about its midpoint takes the place", {"line A", "segment"}, 0x7E, &nearMidpoint,
         3, "segment", ""},
        {"no crossings: a segment away from its midpoint does not", {"line A", "segment"}, 0x7E, &elsewhere, 3,
         "line A", ""},
        {"two circles cross like lines", {"circle", "circle 2"}, 0x7F, &elsewhere, 4, "circle", "circle 2"},
        {"an ellipse with the line behind it", {"ellipse", "line A"}, 0x7F, &elsewhere, 5, "ellipse", "line A"},
        {"a line before an ellipse gives up the first place", {"line A", "ellipse"}, 0x7F, &elsewhere, 5,
         "ellipse", "line A"},
        {"the point right behind an ellipse is never examined", {"ellipse", "point"}, 0x7F, &elsewhere, 5,
         "ellipse", ""},
        {"a circle before an ellipse is dropped", {"circle", "ellipse"}, 0x7F, &elsewhere, 5, "ellipse", ""},
        {"a graph pairs with nothing", {"graph", "line A"}, 0x7F, &elsewhere, 5, "graph", ""},
        {"a graph after a line is ignored", {"line A", "graph"}, 0x7F, &elsewhere, 3, "line A", ""},
        {"points not accepted", {"point", "segment"}, 0x7D, &elsewhere, 3, "segment", ""},
        {"a rotation is skipped unless asked for", {"rotation"}, 0x7F, &elsewhere, 0, "", ""},
        {"a rotation asked for", {"segment", "rotation"}, 0xFF, &elsewhere, 6, "rotation", ""},
        {"a rotation after two objects is not reached", {"line A", "line B", "rotation"}, 0xFF, &elsewhere, 4,
         "line A", "line B"},
        {"vanished items and items without an engine object are skipped", {"gone", "label", "line A", "line B"},
         0x7F, &elsewhere, 4, "line A", "line B"},
        {"nothing at all", {}, 0x7F, &elsewhere, 0, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject first;
        KRGObject second;
        const int code = view->ClassifyPlacementTargets(Candidates(c.candidates), first, second, *c.region, c.mask);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(NameOf(first), c.first);
        EXPECT_EQ(NameOf(second), c.second);
    }
}
} // namespace file_ktDrawViewRegionSelectionTest
