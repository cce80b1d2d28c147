// Where a new measurement, constraint or annotation lands, made by its command from the
// selection: a distance's line on the open side of the figure (the votes of the adjoining
// segments, else away from the window's centre) an eighth of its length off; an arc length's
// label 28 pixels outside its arc at every zoom; a right angle's marker sized by its label; a
// direction's marker slid to where its line was clicked; a proportion's label turned by pi/6;
// coordinates and a pin reaction spread around their point; the plain placement at the parent's anchor; and
// which family each command's record places by.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPointProportional.h"
#include "engine/core/FormulaLayout.h"
#include "document/items/ktTwoPointAttachment.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/view/ktDrawViewGenerators.h"
#include "ui/view/ktGeneratorBodies.h"
#include "document/items/ktPolyLineCollection.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktItemShapeCache.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/drawing/vnShapeRecorder.h"

#include <wx/xrc/xmlres.h>

#include <wx/dcmemory.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <typeinfo>

namespace file_ktDrawViewPlacementTest
{
using view_document_testing::ViewDocumentTest;

// The bodies the modes will register, one per record class as the test sets them, each made
// with the document's real edits.
class PlacementBodies : public ktGeneratorBodies
{
public:
    using Body = std::function<std::weak_ptr<ktItem>(ktDrawView::ItemGenerator&, ktDoc&)>;

    PlacementBodies() { RegisterGeneratorBodies(this); }
    ~PlacementBodies() override { RegisterGeneratorBodies(nullptr); }

    std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator& generator, ktDoc& document) override
    {
        const auto found = bodies.find(typeid(generator).name());
        return found != bodies.end() ? found->second(generator, document) : std::weak_ptr<ktItem>();
    }

    template <class Record>
    void Set(Body body)
    {
        bodies[typeid(Record).name()] = std::move(body);
    }

    std::map<std::string, Body> bodies;
};

constexpr double kPi = std::numbers::pi;

class PlacementTest : public ViewDocumentTest
{
protected:
    void SetUp() override { ASSERT_NE(NewView(), nullptr); }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    std::shared_ptr<ktItem> AddLine(s_vector normal, s_point through)
    {
        return document->AddLineInfinite(s_line(normal, through), {}).lock();
    }

    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    void Command(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }

    // The last item of the class in the document.
    template <class Item>
    std::shared_ptr<Item> Last()
    {
        std::shared_ptr<Item> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto cast = std::dynamic_pointer_cast<Item>(item))
                found = cast;
        return found;
    }

    static s_point Place(const std::shared_ptr<ktItem>& item)
    {
        s_point place;
        item->GetLocation(place);
        return place;
    }

    // The first selected item, as the bodies read it.
    static std::shared_ptr<ktItem> FirstSelected(ktDoc& document)
    {
        std::weak_ptr<ktItem> item;
        document.GetSelectedItem(item);
        return item.lock();
    }

    PlacementBodies bodies;
};

// Triangle A (0, 0), B (2, 0), C: the measured side AB with the sides AC and BC. The side flag
// is the placement's left side: the line goes to the side without the third corner.
TEST_F(PlacementTest, TheDistanceLineGoesToTheSideAwayFromTheThirdCorner)
{
    struct Case
    {
        const char* what;
        double cy;
        // A made as the crossing of two lines rather than by a click.
        bool crossing;
        bool leftSide;
    };
    const Case cases[] = {
        {"third corner counter-clockwise", 1.5, false, false},
        {"third corner clockwise", -1.5, false, true},
        {"counter-clockwise, A a crossing", 1.5, true, false},
        {"clockwise, A a crossing", -1.5, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::shared_ptr<ktItem> a;
        if (c.crossing)
        {
            const auto vertical = AddLine(s_vector(1, 0), s_point(0, 0));
            const auto horizontal = AddLine(s_vector(0, 1), s_point(0, 0));
            a = document->AddIntersection(vertical, horizontal).lock();
        }
        else
            a = AddPoint(0, 0);
        const auto b = AddPoint(2, 0);
        const auto third = AddPoint(1, c.cy);
        ASSERT_TRUE(a && b && third);
        ASSERT_NEAR(Place(a).x.value, 0.0, 1e-12);
        ASSERT_TRUE(document->AddLineSegment(a, b).lock());
        ASSERT_TRUE(document->AddLineSegment(a, third).lock());
        ASSERT_TRUE(document->AddLineSegment(third, b).lock());
        Select({a, b});
        Command("CALC_DISTANCE_REAL");
        const auto measure = Last<ktDistanceMeasure>();
        ASSERT_TRUE(measure);
        const auto* placement = dynamic_cast<const ktTwoPointAttachment*>(measure->GetBehavior().get());
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->leftSide, c.leftSide);
        // An eighth of the length 2, on that side of the midpoint (1, 0).
        EXPECT_NEAR(placement->normalOffset.value, 0.25, 1e-12);
        const s_point at = measure->GetAttachmentPoint(0);
        EXPECT_NEAR(at.x.value, 1.0, 1e-9);
        EXPECT_GE(std::abs(at.y.value), 0.25 - 1e-12);
        EXPECT_EQ(at.y.value > 0, c.leftSide);
        for (const auto& item : std::vector<std::shared_ptr<ktItem>>(document->GetItemSet()->GetItems()))
            document->RemoveItem(item);
    }
}

// The window's centre is the world origin.
TEST_F(PlacementTest, WithoutVotesTheLineGoesAwayFromTheWindowsCentre)
{
    struct Case
    {
        const char* what;
        double y;
        // Segments to add, by index into A, B, C (0, y + 2), D (0, y - 2).
        std::vector<std::pair<int, int>> segments;
        bool leftSide;
    };
    const Case cases[] = {
        {"above the centre, nothing around", 1, {}, true},
        {"below the centre, nothing around", -1, {}, false},
        {"only the measured segment", 1, {{0, 1}}, true},
        {"one side each way", 1, {{0, 2}, {1, 3}}, true},
        {"one side each way, below", -1, {{0, 2}, {1, 3}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<ktItem> corners[] = {AddPoint(-1, c.y), AddPoint(1, c.y), AddPoint(0, c.y + 2),
                                                   AddPoint(0, c.y - 2)};
        for (const auto& [from, to] : c.segments)
            ASSERT_TRUE(document->AddLineSegment(corners[from], corners[to]).lock());
        Select({corners[0], corners[1]});
        Command("CALC_DISTANCE_REAL");
        const auto measure = Last<ktDistanceMeasure>();
        ASSERT_TRUE(measure);
        const auto* placement = dynamic_cast<const ktTwoPointAttachment*>(measure->GetBehavior().get());
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->leftSide, c.leftSide);
        for (const auto& item : std::vector<std::shared_ptr<ktItem>>(document->GetItemSet()->GetItems()))
            document->RemoveItem(item);
    }
}

TEST_F(PlacementTest, ADistanceOfLength48StandsWhereAnOffsetOf6PutsIt)
{
    const auto a = AddPoint(-24, 0);
    const auto b = AddPoint(24, 0);
    ASSERT_TRUE(a && b);
    Select({a, b});
    Command("CALC_DISTANCE_REAL");
    const auto measure = Last<ktDistanceMeasure>();
    ASSERT_TRUE(measure);
    const auto* placement = dynamic_cast<const ktTwoPointAttachment*>(measure->GetBehavior().get());
    ASSERT_NE(placement, nullptr);
    EXPECT_NEAR(placement->normalOffset.value, 6.0, 1e-12);
    EXPECT_NEAR(placement->alongOffset.value, 0.0, 1e-12);
    // The centre lies on the measured line: the turn to it is 0, so the line goes right.
    EXPECT_FALSE(placement->leftSide);
    const s_point at = measure->GetAttachmentPoint(0);
    EXPECT_NEAR(at.x.value, 0.0, 1e-9);
    EXPECT_LE(at.y.value, -6.0 + 1e-12);
}

// The arc of the circle about the origin through (2, 0) from angle 0 to pi/2; its middle is at
// pi/4, and 28 pixels are 28 / (48 zoom) world units.
TEST_F(PlacementTest, AnArcLengthsLabelSits28PixelsOutsideTheMiddleOfItsArc)
{
    const auto centre = AddPoint(0, 0);
    const auto rim = AddPoint(2, 0);
    const auto circle = document->AddCircle(centre, rim).lock();
    ASSERT_TRUE(circle);
    std::weak_ptr<ktItem> start;
    std::weak_ptr<ktItem> end;
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(kPi / 2), false, start, end).lock();
    ASSERT_TRUE(arc);
    for (const double zoom : {1.0, 3.0})
    {
        SCOPED_TRACE(zoom);
        view->GetZoom()->SetZoomAndPan(KRReal(zoom), view->GetZoom()->GetPan());
        Select({arc});
        Command("CALC_DISTANCE_REAL");
        const auto measure = Last<ktArcDistanceMeasure>();
        ASSERT_TRUE(measure);
        const double reach = 2.0 + 28.0 / (48.0 * zoom);
        const s_point at = measure->GetAttachmentPoint(0);
        EXPECT_NEAR(at.x.value, reach * std::cos(kPi / 4), 1e-9);
        EXPECT_NEAR(at.y.value, reach * std::sin(kPi / 4), 1e-9);
        document->RemoveItem(measure);
    }
}

// A new angle's label stands just outside its arc, not a marker's length beyond it: after the
// first paint it lies no further from the vertex than the arc's radius and the label's own
// extent, whatever the zoom.
TEST_F(PlacementTest, ANewAnglesLabelStandsJustOutsideItsArc)
{
    const auto vertical = AddLine(s_vector(1, 0), s_point(0, 0));
    const auto horizontal = AddLine(s_vector(0, 1), s_point(0, 0));
    ASSERT_TRUE(vertical && horizontal);
    bodies.Set<ktDrawView::AngleMeasureGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
        return doc.AddAngleMeasure(vnAngleQuadrant(), vertical, horizontal, ktValueMode::Real, nullptr, nullptr, false);
    });
    for (const double zoom : {1.0, 2.0})
    {
        SCOPED_TRACE(zoom);
        view->GetZoom()->SetZoomAndPan(KRReal(zoom), view->GetZoom()->GetPan());
        Command("CALC_ANGLE_REAL");
        const auto angle = Last<ktAngleMeasure>();
        ASSERT_TRUE(angle);
        ASSERT_NE(angle->GetAngleAttachment(), nullptr);
        EXPECT_EQ(angle->GetAngleAttachment()->radius.value, 0.0);
        wxBitmap bitmap(400, 300, 24);
        {
            wxMemoryDC memory(bitmap);
            view->GetCanvas()->Render(&memory, false, false);
        }
        const double arc = angle->GetAngleAttachment()->arcRadius.value;
        ASSERT_GT(arc, 0.0);
        const s_point label = angle->GetAttachmentPoint(0);
        const double reach = std::hypot(label.x.value, label.y.value);
        EXPECT_GE(reach, arc);
        EXPECT_LE(reach, arc + angle->labelExtent.length().value);
        document->RemoveItem(angle);
    }
}

// The line y = 1 clicked at (3, 1): the direction's marker slides along it until its label
// stands above that click.
TEST_F(PlacementTest, ADirectionsMarkerSlidesToWhereItsLineWasClicked)
{
    const auto line = AddLine(s_vector(0, 1), s_point(0, 1));
    ASSERT_TRUE(line);
    line->storedPosition = s_point(3, 1);
    line->hasStoredPosition = true;
    bodies.Set<ktDrawView::DirectionMeasureGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
        return doc.AddDirectionMeasure(line, ktDirectionKind::Direction, ktValueMode::Real, nullptr, nullptr, false);
    });
    Command("CALC_DIRECTION_REAL");
    const auto direction = Last<ktDirectionMeasure>();
    ASSERT_TRUE(direction);
    EXPECT_NEAR(direction->GetAttachmentPoint(0).x.value, 3.0, 1e-9);
}

// A circle radius has one parent: its label goes to where the circle was clicked, (2, 2),
// and the reset of its placement halves that towards the centre.
TEST_F(PlacementTest, ThePlainPlacementStartsFromWhereTheParentWasClicked)
{
    const auto circle = document->AddCircle(AddPoint(0, 0), AddPoint(2, 0)).lock();
    ASSERT_TRUE(circle);
    circle->storedPosition = s_point(2, 2);
    circle->hasStoredPosition = true;
    bodies.Set<ktDrawView::CircleRadiusMeasureGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
        return doc.AddCircleRadiusMeasure(circle, ktValueMode::Real, nullptr, nullptr, false);
    });
    Command("CALC_CIRCLE_RADIUS_REAL");
    const auto radius = Last<ktAttachedItem>();
    ASSERT_TRUE(radius);
    EXPECT_NEAR(radius->GetAttachmentPoint(0).x.value, 1.0, 1e-9);
    EXPECT_NEAR(radius->GetAttachmentPoint(0).y.value, 1.0, 1e-9);
}

// An area or a perimeter measured for a hexagon clicked inside: the result and its
// marker stand beside the hexagon, not over it, so that a click inside the hexagon picks
// the hexagon (a measurement over it would win by the picking priorities).
TEST_F(PlacementTest, AnAreasResultStandsBesideItsFigureNotOverIt)
{
    struct Case
    {
        const char* command;
        bool area;
    };
    for (const Case& c : {Case{"CALC_AREA_REAL", true}, Case{"CALC_PERIMETER_REAL", false}})
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        const auto ngon = document->AddNgon(AddPoint(0, 0), AddPoint(1, 0), 6).lock();
        ASSERT_TRUE(ngon);
        ngon->storedPosition = s_point(0.3, -0.5);
        ngon->hasStoredPosition = true;
        bodies.Set<ktDrawView::AreaMeasureGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
            return doc.AddAreaMeasure(ngon, ktValueMode::Real, nullptr, nullptr, false);
        });
        bodies.Set<ktDrawView::PerimeterMeasureGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
            return doc.AddPerimeterMeasure(ngon, ktValueMode::Real, nullptr, nullptr, false);
        });
        Command(c.command);
        const auto measure = Last<ktAttachedItem>();
        ASSERT_TRUE(measure);
        ASSERT_NE(measure, ngon);
        view->PaintNow();
        vnShapeRecorder shapes;
        ASSERT_TRUE(view->GetShapeCache().GetShapes(measure, shapes));
        wxRect result;
        for (const int id : shapes.GetTargetIds())
            result = result.IsEmpty() ? shapes.GetTargetBounds(id) : result.Union(shapes.GetTargetBounds(id));
        ASSERT_FALSE(result.IsEmpty());
        const wxPoint left = view->GetZoom()->WorldToScreenPixel(s_point(-1, 0));
        const wxPoint right = view->GetZoom()->WorldToScreenPixel(s_point(1, 0));
        EXPECT_TRUE(result.x > right.x || result.GetRight() < left.x)
            << "the result spans " << result.x << " to " << result.GetRight() << ", the hexagon " << left.x << " to "
            << right.x;
        // About the height where the hexagon was clicked.
        const int clicked = view->GetZoom()->WorldToScreenPixel(s_point(0.3, -0.5)).y;
        EXPECT_TRUE(result.GetTop() <= clicked + 2 && clicked - 2 <= result.GetBottom());
        const std::shared_ptr<ktItemTarget> picked = view->PickTarget(view->GetZoom()->WorldToScreenPixel(s_point(0.3, -0.5)), 2, 0);
        ASSERT_TRUE(picked);
        const std::shared_ptr<ktItem> pickedItem = picked->item.lock();
        const ktItem* shown = pickedItem.get();
        EXPECT_EQ(pickedItem, ngon) << (shown ? typeid(*shown).name() : "nothing");
    }
}

TEST_F(PlacementTest, APointProportionsLabelTurnsByPiOverSix)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(4, 0);
    const auto p = AddPoint(1, 0);
    ASSERT_TRUE(a && b && p);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    bodies.Set<ktDrawView::PointProportionalGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
        return doc.AddPointProportionality(segment, p, ktValue(SymExpression(algebra_building::Real(0.25)), 0));
    });
    Command("CONSTRAIN_POINT_PROPORTIONAL");
    const auto proportion = Last<ktPointProportional>();
    ASSERT_TRUE(proportion);
    const auto* placement = dynamic_cast<const ktPointProportionalAttachment*>(proportion->GetBehavior().get());
    ASSERT_NE(placement, nullptr);
    EXPECT_NEAR(placement->angle.value, kPi / 6, 1e-15);
}

// The point (1, 1) with its label half a unit to its right: one coordinate measure goes
// opposite the label; with a coordinate annotation, the two share the circle with the label
// at thirds of a turn.
TEST_F(PlacementTest, CoordinatesSpreadEvenlyAroundTheirPointFromItsLabel)
{
    const auto point = AddPoint(1, 1);
    ASSERT_TRUE(point);
    const auto label = document->FindLabelForPoint(point).lock();
    ASSERT_TRUE(label);
    label->DragAttachment(s_point(1.5, 1), 0);
    bodies.Set<ktDrawView::CoordinateMeasureGenerator>([&](ktDrawView::ItemGenerator& generator, ktDoc& doc) {
        const auto& record = dynamic_cast<ktDrawView::CoordinateMeasureGenerator&>(generator);
        return doc.AddCoordinateMeasure(FirstSelected(doc),
                                        record.real ? ktValueMode::Real : ktValueMode::Symbolic, nullptr, nullptr,
                                        false);
    });
    const auto turnOf = [&](const std::shared_ptr<ktAttachedItem>& item) {
        const s_point at = item->GetAttachmentPoint(0);
        double turn = std::atan2(at.y.value - 1.0, at.x.value - 1.0);
        return turn < 0 ? turn + 2 * kPi : turn;
    };
    Select({point});
    Command("CALC_COORDINATE_REAL");
    const auto first = Last<ktCoordinateMeasure>();
    ASSERT_TRUE(first);
    EXPECT_NEAR(turnOf(first), kPi, 1e-9);
    bodies.Set<ktDrawView::CoordinateAnnotationGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
        return doc.AddCoordinateAnnotation(FirstSelected(doc), KRMUIObject());
    });
    Select({point});
    Command("CREATE_COORDINATE_ANNOTATION");
    view->PopAllModes();
    view->ReturnToSelectMode();
    const auto second = Last<ktCoordinateAnnotation>();
    ASSERT_TRUE(second);
    EXPECT_NEAR(turnOf(first), 2 * kPi / 3, 1e-9);
    EXPECT_NEAR(turnOf(second), 4 * kPi / 3, 1e-9);
    // The label keeps its place.
    EXPECT_NEAR(label->GetAttachmentPoint(0).x.value, 1.5, 1e-12);
    EXPECT_NEAR(label->GetAttachmentPoint(0).y.value, 1.0, 1e-12);
    // Nothing to spread for an item that is no point, or a point without annotations.
    EXPECT_FALSE(view->DistributeAroundPoint(label));
    EXPECT_FALSE(view->DistributeAroundPoint(AddPoint(-2, -2)));
}

// A pin reaction on the point (1, 0) of a segment, its label half a unit to the point's right:
// the measure goes opposite the label. On the segment, as its first parent, it is placed
// plainly instead.
TEST_F(PlacementTest, APinReactionOnAPointSpreadsThePointsLabels)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(4, 0);
    const auto p = AddPoint(1, 0);
    ASSERT_TRUE(a && b && p);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    ASSERT_TRUE(document->AddIncidence(p, segment).lock());
    const auto label = document->FindLabelForPoint(p).lock();
    ASSERT_TRUE(label);
    label->DragAttachment(s_point(1.5, 0), 0);
    bodies.Set<ktDrawView::PinReactionMeasureGenerator>([&](ktDrawView::ItemGenerator&, ktDoc& doc) {
        return doc.AddPinReactionMeasure(p, segment, ktValueMode::Real, nullptr, nullptr, false);
    });
    Command("MECHANICS_PIN_REACTION_REAL");
    const auto pin = Last<ktPinReactionMeasure>();
    ASSERT_TRUE(pin);
    ASSERT_EQ(pin->LockParent(0), p);
    const s_point at = pin->GetAttachmentPoint(0);
    EXPECT_NEAR(std::atan2(at.y.value, at.x.value - 1.0), kPi, 1e-9);
    EXPECT_NEAR(label->GetAttachmentPoint(0).x.value, 1.5, 1e-12);
}

// The placement family of every command's record, as the commands' table gives them; and an
// item that has gone before it is placed is passed over by each.
TEST_F(PlacementTest, EachCommandsRecordPlacesByItsFamily)
{
    enum Family { Base, Distance, Angle, Direction, Coordinate, PointDistribution, Proportion, Equation };
    struct Case
    {
        const char* command;
        Family family;
    };
    const Case cases[] = {
        {"CALC_DISTANCE_SYMBOLIC", Distance}, {"CONSTRAIN_DISTANCE", Distance},
        {"CREATE_DISTANCE_ANNOTATION", Distance}, {"CALC_ANGLE_REAL", Angle},
        {"CONSTRAIN_ANGLE", Angle}, {"CREATE_ANGLE_ANNOTATION", Angle},
        {"CALC_SLOPE_REAL", Direction}, {"CONSTRAIN_DIRECTION", Direction},
        {"CREATE_SLOPE_ANNOTATION", Direction}, {"CALC_COORDINATE_SYMBOLIC", Coordinate},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", Coordinate}, {"CONSTRAIN_COORDINATE", Coordinate},
        {"CREATE_COORDINATE_ANNOTATION", Coordinate}, {"MECHANICS_PIN_REACTION_REAL", PointDistribution},
        {"MECHANICS_VELOCITY_ACCELERATION_REAL", PointDistribution},
        {"CONSTRAIN_POINT_PROPORTIONAL", Proportion}, {"CALC_EQUATION_IMPLICIT_REAL", Equation},
        {"CALC_AREA_REAL", Base}, {"CONSTRAIN_VECTOR_COEFFICIENT", Base},
        {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", Base}, {"CONSTRAIN_CIRCLE_RADIUS", Base},
        {"CONSTRUCT_MIDPOINT", Base}, {"CONSTRAIN_PARALLEL", Base}, {"DRAW_LOCUS", Base},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const std::unique_ptr<ktDrawView::ItemGenerator> record = ktDrawView::MakeCommandGenerator(c.command);
        ASSERT_TRUE(record);
        const ktDrawView::ItemGenerator* r = record.get();
        EXPECT_EQ(dynamic_cast<const ktDrawView::DistanceGenerator*>(r) != nullptr, c.family == Distance);
        EXPECT_EQ(dynamic_cast<const ktDrawView::AngleGenerator*>(r) != nullptr, c.family == Angle);
        EXPECT_EQ(dynamic_cast<const ktDrawView::DirectionGenerator*>(r) != nullptr, c.family == Direction);
        EXPECT_EQ(dynamic_cast<const ktDrawView::CoordinateGenerator*>(r) != nullptr, c.family == Coordinate);
        EXPECT_EQ(dynamic_cast<const ktDrawView::PointDistributionGenerator*>(r) != nullptr,
                  c.family == PointDistribution);
        EXPECT_EQ(dynamic_cast<const ktDrawView::PointProportionalGenerator*>(r) != nullptr, c.family == Proportion);
        EXPECT_EQ(dynamic_cast<const ktDrawView::EquationMeasureGenerator*>(r) != nullptr, c.family == Equation);
        record->AfterCreate(*view, std::weak_ptr<ktItem>());
    }
}
} // namespace file_ktDrawViewPlacementTest
