// The view's one-item services: a new point's label placed away from the window's centre, the
// details editor of a box, and one item redrawn alone.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktItemCodes.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/items/ktResizeableBox.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRendererSet.h"
#include "engine/geometry/NumericLine.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <wx/dcmemory.h>

#include <memory>
#include <string>
#include <vector>

namespace file_ktDrawViewItemServicesTest
{
using view_document_testing::ViewDocumentTest;

// The label's top-left corner and its point, in canvas pixels.
struct Placed
{
    wxPoint point;
    wxPoint label;
};

class ItemServicesTest : public ViewDocumentTest
{
protected:
    // A point at the pixel offset from the window's centre, named as asked, its label placed.
    Placed PlaceAt(const wxPoint& offset, const std::wstring& name = L"")
    {
        ktZoom* zoom = view->GetZoom();
        const wxSize client = view->GetCanvasClientSize();
        const s_point position = zoom->ScreenToWorld(wxPoint(client.x / 2, client.y / 2) + offset);
        const std::weak_ptr<ktItem> point = document->AddPoint(position, KRReal(0.0));
        const std::shared_ptr<ktLabel> label = document->FindLabelForPoint(point).lock();
        EXPECT_TRUE(label);
        if (!label)
            return {};
        if (!name.empty())
        {
            EXPECT_TRUE(document->RenameObject(label->GetLabelledObject(), name, true));
        }
        view->PlaceNewPointLabel(point, position);
        return {zoom->WorldToScreenPixel(position), zoom->WorldToScreenPixel(label->GetAttachmentPoint(0))};
    }
};

// The label's box is held at its top-left corner and its centre goes 0.75 of its diagonal
// from the point along the direction from the window's centre: to the right its corner lies
// right of the point and half its height above; to the upper left, left of and above it.
TEST_F(ItemServicesTest, ANewPointsLabelGoesAwayFromTheWindowCentre)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    const Placed right = PlaceAt(wxPoint(100, 0));
    EXPECT_GT(right.label.x, right.point.x);
    EXPECT_LT(right.label.y, right.point.y);
    const Placed upperLeft = PlaceAt(wxPoint(-80, -80));
    EXPECT_LT(upperLeft.label.x, upperLeft.point.x);
    EXPECT_LT(upperLeft.label.y, upperLeft.point.y);
    // Under the centre there is no direction: the label goes to the right, as for a point
    // right of the centre.
    const Placed centre = PlaceAt(wxPoint(0, 0));
    EXPECT_NEAR(centre.label.x - centre.point.x, right.label.x - right.point.x, 2);
    EXPECT_NEAR(centre.label.y - centre.point.y, right.label.y - right.point.y, 2);
    // A longer name goes further out: its corner lies further right.
    const Placed longer = PlaceAt(wxPoint(100, 40), L"Longername");
    EXPECT_GT(longer.label.x - longer.point.x, right.label.x - right.point.x);
}

TEST_F(ItemServicesTest, ALabelIsLeftWhereItIsWithoutAViewDocumentOrPoint)
{
    ASSERT_NE(NewView(), nullptr);
    const std::weak_ptr<ktItem> point = document->AddPoint(s_point(1.0, 1.0), KRReal(0.0));
    const std::shared_ptr<ktLabel> label = document->FindLabelForPoint(point).lock();
    ASSERT_TRUE(label);
    const s_point before = label->GetAttachmentPoint(0);
    ktDrawView bare;
    bare.PlaceNewPointLabel(point, s_point(1.0, 1.0));
    view->PlaceNewPointLabel(std::weak_ptr<ktItem>(), s_point(1.0, 1.0));
    EXPECT_EQ(label->GetAttachmentPoint(0).x.value, before.x.value);
    EXPECT_EQ(label->GetAttachmentPoint(0).y.value, before.y.value);
}

// Stands in for a box's renderer: its whole-item target notes that it was activated.
class ActivationLog
{
public:
    std::vector<std::string> activated;
};

class NotedTarget : public ktItemTarget
{
public:
    NotedTarget(std::weak_ptr<ktItem> item, std::string name, ActivationLog& log)
        : ktItemTarget(std::move(item), -1), name_(std::move(name)), log_(log)
    {
    }
    std::shared_ptr<ktEditRequest> Activate(ktDoc*, const ktZoom*) override
    {
        log_.activated.push_back(name_);
        return nullptr;
    }

private:
    std::string name_;
    ActivationLog& log_;
};

class NotingBoxImage : public ktItemImage
{
public:
    NotingBoxImage(std::string name, ActivationLog& log) : name_(std::move(name)), log_(log) {}
    void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>&) override {}
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect&, int targetId) override
    {
        EXPECT_EQ(targetId, -1) << "the whole item";
        return std::make_shared<NotedTarget>(item, name_, log_);
    }

private:
    std::string name_;
    ActivationLog& log_;
};

TEST_F(ItemServicesTest, TheDetailsEditorOpensTheTableFirstThenThePlotThenTheText)
{
    ASSERT_NE(NewView(), nullptr);
    ActivationLog log;
    view->GetRenderers().Install(typeid(ktTableBox), std::make_unique<NotingBoxImage>("table", log));
    view->GetRenderers().Install(typeid(ktPlotBox), std::make_unique<NotingBoxImage>("plot", log));
    view->GetRenderers().Install(typeid(ktText), std::make_unique<NotingBoxImage>("text", log));
    const auto table = std::make_shared<ktTableBox>(0, 0, 1, 1, KRGObject(), -1, nullptr);
    const auto text = std::make_shared<ktText>(0, 0, 1, 1, KRGObject());
    std::weak_ptr<ktItem> added;
    document->AddItem(added, table);
    document->AddItem(added, text);
    struct Case
    {
        ktDrawView::DetailsTarget target;
        bool opened;
        std::vector<std::string> activated;
    };
    const Case cases[] = {
        {{table, {}, text}, true, {"table"}},
        {{{}, {}, text}, true, {"text"}},
        {{table, {}, {}}, true, {"table"}},
        {{}, false, {}},
    };
    for (const Case& c : cases)
    {
        log.activated.clear();
        EXPECT_EQ(view->OpenDetailsEditor(c.target, document, view->GetZoom()), c.opened);
        EXPECT_EQ(log.activated, c.activated);
    }
}

// The point at the window's centre is redrawn alone: its shapes are recorded anew (the cache
// was emptied) and its mark is drawn there.
TEST_F(ItemServicesTest, RedrawingOneItemRecordsItsShapesAndDrawsIt)
{
    ASSERT_NE(NewView(wxSize(200, 150)), nullptr);
    const s_point centre = view->GetZoom()->ScreenToWorld(wxPoint(100, 75));
    const std::weak_ptr<ktItem> point = document->AddPoint(centre, KRReal(0.0));
    ASSERT_FALSE(point.expired());
    view->GetShapeCache().Clear();
    wxBitmap bitmap(200, 150, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC dc(&memory);
    dc.clipRect = wxRect(0, 0, 200, 150);
    view->RedrawItem(&dc, point);
    vnShapeRecorder shapes;
    ASSERT_TRUE(view->GetShapeCache().GetShapes(point, shapes));
    EXPECT_TRUE(shapes.HitTestAny(wxRect(99, 74, 3, 3)));
    EXPECT_TRUE(dc.drawing) << "drawing is switched back on";
    memory.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    EXPECT_LT(picture.GetRed(100, 75), 255);
    // A gone item and a missing context change nothing.
    view->RedrawItem(&dc, std::weak_ptr<ktItem>());
    view->RedrawItem(nullptr, point);
}
// Notes which items the incidence renderer is asked to draw.
class NotingIncidenceImage : public ktItemImage
{
public:
    void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>& item) override
    {
        drawn.push_back(std::dynamic_pointer_cast<ktTempIncidence>(item.lock()) != nullptr);
    }
    std::vector<bool> drawn;
};

// A point being placed over the segment AB: the incidence it would make is drawn when the
// segment is selected, and for nothing else.
TEST_F(ItemServicesTest, APlacingModeSeesTheIncidencesAClickWouldMakeWithSelectedItems)
{
    ASSERT_NE(NewView(), nullptr);
    auto noting = std::make_unique<NotingIncidenceImage>();
    NotingIncidenceImage* incidences = noting.get();
    view->GetRenderers().Install(typeid(ktIncidence), std::move(noting));
    const std::weak_ptr<ktItem> a = document->AddPoint(s_point(-2.0, 0.0), KRReal(0.0));
    const std::weak_ptr<ktItem> b = document->AddPoint(s_point(2.0, 0.0), KRReal(0.0));
    const std::weak_ptr<ktItem> segment = document->AddLineSegment(a, b);
    const std::weak_ptr<ktItem> placed = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
    ASSERT_FALSE(segment.expired());
    ASSERT_FALSE(placed.expired());
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    vnDC dc(&memory);
    const s_line line(KRReal(0.0), KRReal(1.0), KRReal(0.0));
    struct Case
    {
        const char* what;
        std::vector<std::weak_ptr<ktItem>> selected;
        std::weak_ptr<ktItem> point;
        std::vector<bool> drawn;
    };
    const Case cases[] = {
        {"the segment selected", {segment}, placed, {true}},
        {"nothing selected", {}, placed, {}},
        {"only a point selected", {a}, placed, {}},
        {"no point", {segment}, {}, {}},
    };
    for (const Case& c : cases)
    {
        document->ClearSelection();
        document->SetSelection(c.selected, true, true);
        incidences->drawn.clear();
        view->DrawIncidenceToSelected(&dc, c.point, line);
        EXPECT_EQ(incidences->drawn, c.drawn) << c.what;
    }
}
// A point with its label, a coordinate measurement, a coordinate constraint and a distance
// measurement to another point (the document makes no second equal coordinate measurement):
// the scan lists the measurement and the constraint, in storage order, and the label.
TEST_F(ItemServicesTest, ThePointScanFindsItsCoordinatesAndItsLabelAndNothingElse)
{
    ASSERT_NE(NewView(), nullptr);
    const std::weak_ptr<ktItem> a = document->AddPoint(s_point(1.0, 1.0), KRReal(0.0));
    const std::weak_ptr<ktItem> b = document->AddPoint(s_point(3.0, 1.0), KRReal(0.0));
    const std::weak_ptr<ktItem> first = document->AddCoordinateMeasure(a, ktValueMode::Real, nullptr, nullptr, false);
    const SymPoint fixed(algebra_building::Real(1), algebra_building::Real(1));
    const std::weak_ptr<ktItem> second = document->AddCoordinateConstraint(a, ktValue(SymExpression(fixed), 0));
    const std::weak_ptr<ktItem> distance =
        document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false);
    const std::weak_ptr<ktItem> ofB = document->AddCoordinateMeasure(b, ktValueMode::Real, nullptr, nullptr, false);
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    ASSERT_FALSE(distance.expired());
    ASSERT_FALSE(ofB.expired());
    const std::shared_ptr<ktLabel> label = document->FindLabelForPoint(a).lock();
    ASSERT_TRUE(label);
    PointDistributeScanVisitor scan(a);
    document->VisitItems(scan, ktDoc::VisitOrder::Storage);
    std::vector<std::shared_ptr<ktItem>> found;
    for (const std::weak_ptr<ktItem>& item : scan.annotations)
        found.push_back(item.lock());
    EXPECT_EQ(found, (std::vector<std::shared_ptr<ktItem>>{first.lock(), second.lock()}));
    EXPECT_TRUE(scan.labelFound);
    EXPECT_EQ(scan.labelPosition.x.value, label->GetAttachmentPoint(0).x.value);
    EXPECT_EQ(scan.labelPosition.y.value, label->GetAttachmentPoint(0).y.value);
}
} // namespace file_ktDrawViewItemServicesTest
