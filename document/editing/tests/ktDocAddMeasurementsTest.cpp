// The nine measurement edits on a real document: one named step each, reuse of an equivalent
// measurement of the same kind only, the stored value, mode and settings a document hands
// them, and inputs that do not fit; then a figure built with the edits, solved and measured,
// against values worked out here.

#include "EditingTesting.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktConic.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/DerivedVertices.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace file_ktDocAddMeasurementsTest {

// Every kind of item a measurement is taken of, in one document: the points, segments and
// the vector through the edits, the curves and figures on the document's own facade.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, tail, head, ab, ac, vector, rim, circle, conic, polygon, ngon, arcStart, arcEnd,
        arc;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }
    template <class Item>
    std::shared_ptr<ktItem> Wrap(const KRGObject& object)
    {
        EXPECT_TRUE(object);
        std::weak_ptr<ktItem> added;
        document->AddItem(added, std::make_shared<Item>(object));
        return added.lock();
    }
    Corvane& Engine() { return *document->GetEngine(); }

    explicit Figure(ktDoc* on) : document(on)
    {
        // One step and one resolution for the whole figure, as a file read builds it: the
        // figure is the stage, not what is tested, and resolving it after every object would
        // cost the sanitizer build minutes.
        {
            ktDocEditGuard step(document, "Figure");
            ktDocResolveConstraints once(document);
            Build();
            step.unchanged = 0;
        }
        document->ResolveConstraints();
    }

    void Build()
    {
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        tail = Point(1, 2);
        head = Point(4, 6);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        vector = document->AddVector(tail, head).lock();
        rim = Point(1, 0);
        circle = Wrap<ktCircle>(Engine().AddCircle(a->GetEngineObject(), rim->GetEngineObject(), true));
        conic = Wrap<ktConic>(Engine().AddCentralConic(Point(-3, 0)->GetEngineObject(), Point(3, 0)->GetEngineObject(),
                                                       Point(5, 0)->GetEngineObject(), 0, true));
        bool added = false;
        polygon = Wrap<ktPolygon>(Engine().AddPolygonFromPoints(
            {a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, added));
        ngon = Wrap<ktNgon>(Engine().AddNgon(Point(10, 0)->GetEngineObject(), Point(11, 0)->GetEngineObject(),
                                             SymScalar(4), added));
        arcStart = Point(0, 1);
        arcEnd = Point(-1, 0);
        std::weak_ptr<ktItem> arcItem;
        document->AddItem(arcItem, std::make_shared<ktArc>(Engine().AddArc(circle->GetEngineObject(), added), circle,
                                                           arcStart, arcEnd));
        arc = arcItem.lock();
    }
};

using AddEdit = std::function<std::weak_ptr<ktItem>(Figure&, ktValueMode, const SymExpression*,
                                                    const ktResultSettings*, bool)>;

struct EditCase
{
    const char* what;
    const char* undoName;
    // The kind of stored value the quantity takes: SymKind::Scalar, Point or Vector.
    int shape;
    AddEdit add;
    std::function<bool(const ktItem*)> isOwnClass;
    // The request with its input gone.
    std::function<std::weak_ptr<ktItem>(Figure&)> addWithoutInput;
};

template <class Item>
std::function<bool(const ktItem*)> IsA()
{
    return [](const ktItem* item) { return dynamic_cast<const Item*>(item) != nullptr; };
}

vnAngleQuadrant Quadrant(int index)
{
    vnAngleQuadrant quadrant;
    quadrant.firstForward = (index & 1) != 0;
    quadrant.secondForward = (index & 2) != 0;
    return quadrant;
}

std::vector<EditCase> EditCases()
{
    const std::weak_ptr<ktItem> none;
    return {
        {"distance", "Add Distance Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddDistanceMeasure(f.a, f.b, m, s, r, k); },
         IsA<ktDistanceMeasure>(),
         [none](Figure& f) { return f.document->AddDistanceMeasure(f.a, none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"angle", "Add Angle Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) {
             return f.document->AddAngleMeasure(Quadrant(3), f.ab, f.ac, m, s, r, k);
         },
         IsA<ktAngleMeasure>(),
         [none](Figure& f) {
             return f.document->AddAngleMeasure(Quadrant(3), none, f.ac, ktValueMode::Symbolic, nullptr, nullptr, false);
         }},
        {"circle radius", "Add Circle Radius Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddCircleRadiusMeasure(f.circle, m, s, r, k); },
         IsA<ktCircleRadiusMeasure>(),
         [none](Figure& f) { return f.document->AddCircleRadiusMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"coordinates", "Add Coordinate Measure", SymKind::Point,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddCoordinateMeasure(f.c, m, s, r, k); },
         IsA<ktCoordinateMeasure>(),
         [none](Figure& f) { return f.document->AddCoordinateMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"coefficients", "Add Coefficient Measure", SymKind::Vector,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddCoefficientMeasure(f.vector, m, s, r, k); },
         IsA<ktVectorCoefficientMeasure>(),
         [none](Figure& f) { return f.document->AddCoefficientMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"slope", "Add Slope Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddDirectionMeasure(f.ab, ktDirectionKind::Slope, m, s, r, k); },
         IsA<ktDirectionMeasure>(),
         [none](Figure& f) { return f.document->AddDirectionMeasure(none, ktDirectionKind::Slope, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"direction", "Add Direction Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddDirectionMeasure(f.ab, ktDirectionKind::Direction, m, s, r, k); },
         IsA<ktDirectionMeasure>(),
         [none](Figure& f) { return f.document->AddDirectionMeasure(none, ktDirectionKind::Direction, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"arc length", "Add Arc Distance Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddArcDistanceMeasure(f.arc, m, s, r, k); },
         IsA<ktArcDistanceMeasure>(),
         [none](Figure& f) { return f.document->AddArcDistanceMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"polygon area", "Add Polygon Area Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddAreaMeasure(f.polygon, m, s, r, k); },
         IsA<ktAreaMeasure>(),
         [none](Figure& f) { return f.document->AddAreaMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"circle area", "Add Circle Area Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddAreaMeasure(f.circle, m, s, r, k); },
         IsA<ktAreaMeasure>(),
         [none](Figure& f) { return f.document->AddAreaMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"n-gon area", "Add Ngon Area Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddAreaMeasure(f.ngon, m, s, r, k); },
         IsA<ktAreaMeasure>(),
         [none](Figure& f) { return f.document->AddAreaMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"conic area", "Add Conic Area Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddAreaMeasure(f.conic, m, s, r, k); },
         IsA<ktAreaMeasure>(),
         [none](Figure& f) { return f.document->AddAreaMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"polygon perimeter", "Add Polygon Perimeter Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddPerimeterMeasure(f.polygon, m, s, r, k); },
         IsA<ktPerimeterMeasure>(),
         [none](Figure& f) { return f.document->AddPerimeterMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"circle perimeter", "Add Circle Perimeter Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddPerimeterMeasure(f.circle, m, s, r, k); },
         IsA<ktPerimeterMeasure>(),
         [none](Figure& f) { return f.document->AddPerimeterMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"n-gon perimeter", "Add Ngon Perimeter Measure", SymKind::Scalar,
         [](Figure& f, auto m, auto s, auto r, bool k) { return f.document->AddPerimeterMeasure(f.ngon, m, s, r, k); },
         IsA<ktPerimeterMeasure>(),
         [none](Figure& f) { return f.document->AddPerimeterMeasure(none, ktValueMode::Symbolic, nullptr, nullptr, false); }},
    };
}

// A stored value of each shape.
SymExpression StoredOfShape(int shape)
{
    switch (shape)
    {
    case SymKind::Point:
        return SymExpression(SymPoint(SymScalar(7), SymScalar(8)));
    case SymKind::Vector:
        return SymExpression(SymVector(SymScalar(7), SymScalar(8)));
    default:
        return SymExpression(SymScalar(7));
    }
}

// A stored value of a shape the quantity does not take.
SymExpression StoredOfOtherShape(int shape)
{
    return shape == SymKind::Scalar ? StoredOfShape(SymKind::Vector) : StoredOfShape(SymKind::Scalar);
}

ktItemSymbolicResult* ResultOf(const std::shared_ptr<ktItem>& item)
{
    return dynamic_cast<ktItemSymbolicResult*>(item.get());
}

std::wstring JobText(const std::shared_ptr<ktItem>& item)
{
    const SymExpression value = ResultOf(item)->GetGenerator().GetEvaluation().GetResult().currentValue.GetExpression(0);
    return value.IsEmpty() ? L"(empty)" : value.AsString(15);
}

class AddMeasurements : public EditingFramework
{
protected:
    Figure NewFigure() { return Figure(FreshDocument()); }
    bool IsVisible(const std::shared_ptr<ktItem>& item)
    {
        return item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
    }
};

TEST_F(AddMeasurements, EachEditMakesItsMeasurementAsOneNamedStepAndThenReusesIt)
{
    for (const EditCase& k : EditCases())
    {
        SCOPED_TRACE(k.what);
        Figure f = NewFigure();
        std::size_t steps = StepCount(f.document);
        const std::size_t items = f.document->GetItemSet()->GetCount();
        const auto made = k.add(f, ktValueMode::Real, nullptr, nullptr, false).lock();
        ASSERT_TRUE(made);
        EXPECT_TRUE(k.isOwnClass(made.get()));
        EXPECT_EQ(made->GetValueMode(), ktValueMode::Real);
        EXPECT_EQ(f.document->GetItemSet()->GetCount(), items + 1);
        EXPECT_EQ(StepCount(f.document), ++steps);
        EXPECT_EQ(LastStepName(f.document), k.undoName);
        EXPECT_TRUE(f.document->IsModified());

        // Asked again, in the other mode and with a value: the same item, untouched, no step.
        const SymExpression stored = StoredOfShape(k.shape);
        EXPECT_EQ(k.add(f, ktValueMode::Symbolic, &stored, nullptr, true).lock(), made);
        EXPECT_EQ(made->GetValueMode(), ktValueMode::Real);
        EXPECT_EQ(f.document->GetItemSet()->GetCount(), items + 1);
        EXPECT_EQ(StepCount(f.document), steps);

        // A hidden one is shown again, in a step of its own.
        ASSERT_TRUE(f.document->SetItemsHidden(made, true));
        steps = StepCount(f.document);
        EXPECT_EQ(k.add(f, ktValueMode::Real, nullptr, nullptr, false).lock(), made);
        EXPECT_TRUE(IsVisible(made));
        EXPECT_EQ(StepCount(f.document), steps + 1);
        EXPECT_EQ(LastStepName(f.document), "Show Item");
    }
}

TEST_F(AddMeasurements, AStoredValueIsTheResultUnlessARecomputeIsAsked)
{
    for (const EditCase& k : EditCases())
    {
        SCOPED_TRACE(k.what);
        const SymExpression stored = StoredOfShape(k.shape);
        for (const bool recompute : {false, true})
        {
            SCOPED_TRACE(recompute ? "recompute" : "keep");
            Figure f = NewFigure();
            // As the reader adds them: while reading, nothing is evaluated.
            ktDocReadGuard reading(f.document);
            const auto made = k.add(f, ktValueMode::Symbolic, &stored, nullptr, recompute).lock();
            ASSERT_TRUE(made);
            EXPECT_EQ(ResultOf(made)->IsMarkedForRecompute(), recompute);
            EXPECT_EQ(ResultOf(made)->GetGenerator().GetEvaluation().GetResult().status, ktResultStatus::Complete);
            EXPECT_EQ(JobText(made), stored.AsString(15));
        }
    }
}

// Values, modes and settings come from documents.
TEST_F(AddMeasurements, UntrustedModesAndValuesOfTheWrongShapeAreNotTaken)
{
    for (const EditCase& k : EditCases())
    {
        SCOPED_TRACE(k.what);
        Figure f = NewFigure();
        ktDocReadGuard reading(f.document);
        const SymExpression wrong = StoredOfOtherShape(k.shape);
        const auto made = k.add(f, static_cast<ktValueMode>(7), &wrong, nullptr, false).lock();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetValueMode(), ktValueMode::Symbolic);
        // The value was dropped: the result is computed afresh.
        EXPECT_TRUE(ResultOf(made)->IsMarkedForRecompute());
        EXPECT_EQ(ResultOf(made)->GetGenerator().GetEvaluation().GetResult().status, ktResultStatus::None);

        Figure g = NewFigure();
        ktDocReadGuard readingToo(g.document);
        const SymExpression empty;
        const auto negative = k.add(g, static_cast<ktValueMode>(-1), &empty, nullptr, false).lock();
        ASSERT_TRUE(negative);
        EXPECT_EQ(negative->GetValueMode(), ktValueMode::Symbolic);
        EXPECT_TRUE(ResultOf(negative)->IsMarkedForRecompute());
    }
}

TEST_F(AddMeasurements, NullSettingsGiveTheDefaultsAndAGivenRecordIsCopied)
{
    for (const EditCase& k : EditCases())
    {
        SCOPED_TRACE(k.what);
        Figure f = NewFigure();
        const auto plain = k.add(f, ktValueMode::Real, nullptr, nullptr, false).lock();
        ASSERT_TRUE(plain);
        ktResultSettings settings;
        ASSERT_TRUE(plain->GetResultSettings(settings));
        EXPECT_TRUE(settings == ktResultSettings());

        Figure g = NewFigure();
        ktResultSettings given;
        given.approximation = true;
        given.approximationOrder = 3;
        const auto made = k.add(g, ktValueMode::Real, nullptr, &given, false).lock();
        ASSERT_TRUE(made);
        given.approximationOrder = 5;
        ASSERT_TRUE(made->GetResultSettings(settings));
        EXPECT_TRUE(settings.approximation);
        EXPECT_EQ(settings.approximationOrder, 3);
    }
}

TEST_F(AddMeasurements, ARequestWithAnInputGoneAddsNothingAndRecordsNothing)
{
    for (const EditCase& k : EditCases())
    {
        SCOPED_TRACE(k.what);
        Figure f = NewFigure();
        const std::size_t items = f.document->GetItemSet()->GetCount();
        const std::size_t steps = StepCount(f.document);
        EXPECT_TRUE(k.addWithoutInput(f).expired());
        EXPECT_EQ(f.document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(StepCount(f.document), steps);
    }
}

TEST_F(AddMeasurements, InputsOfTheWrongKindAddNothing)
{
    Figure f = NewFigure();
    const std::size_t items = f.document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(f.document);
    const auto without = std::make_shared<ktPoint>(KRGObject());
    const struct
    {
        const char* what;
        std::function<std::weak_ptr<ktItem>()> add;
    } cases[] = {
        {"a distance between a point and a circle",
         [&] { return f.document->AddDistanceMeasure(f.a, f.circle, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"a distance to a point without engine object",
         [&] { return f.document->AddDistanceMeasure(f.a, without, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"an angle between a line and a point",
         [&] { return f.document->AddAngleMeasure(Quadrant(0), f.ab, f.a, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the radius of a point", [&] { return f.document->AddCircleRadiusMeasure(f.a, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the coordinates of a line", [&] { return f.document->AddCoordinateMeasure(f.ab, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the coefficients of a segment",
         [&] { return f.document->AddCoefficientMeasure(f.ab, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the slope of a circle", [&] { return f.document->AddDirectionMeasure(f.circle, ktDirectionKind::Slope, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the arc length of a circle",
         [&] { return f.document->AddArcDistanceMeasure(f.circle, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the area of a segment", [&] { return f.document->AddAreaMeasure(f.ab, ktValueMode::Symbolic, nullptr, nullptr, false); }},
        {"the perimeter of a conic", [&] { return f.document->AddPerimeterMeasure(f.conic, ktValueMode::Symbolic, nullptr, nullptr, false); }},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(k.add().expired());
        EXPECT_EQ(f.document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(StepCount(f.document), steps);
    }
}

TEST_F(AddMeasurements, ADistanceIsFoundWithItsPointsInEitherOrderAndInEitherMode)
{
    Figure f = NewFigure();
    const auto real = f.document->AddDistanceMeasure(f.a, f.b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(real);
    ASSERT_TRUE(f.document->SetItemsHidden(real, true));
    const std::size_t items = f.document->GetItemSet()->GetCount();
    const auto reversed = f.document->AddDistanceMeasure(f.b, f.a, ktValueMode::Symbolic, nullptr, nullptr, false);
    EXPECT_EQ(reversed.lock(), real);
    EXPECT_TRUE(IsVisible(real));
    EXPECT_EQ(real->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(f.document->GetItemSet()->GetCount(), items);
    // Another pair is another distance.
    EXPECT_NE(f.document->AddDistanceMeasure(f.a, f.c, ktValueMode::Symbolic, nullptr, nullptr, false).lock(), real);
}

TEST_F(AddMeasurements, AnAngleIsFoundOnlyForItsOwnQuadrantSeenFromEitherLine)
{
    Figure f = NewFigure();
    const vnAngleQuadrant asked = Quadrant(1);
    const auto first = f.document->AddAngleMeasure(asked, f.ab, f.ac, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(first);
    vnAngleQuadrant swapped;
    swapped.firstForward = asked.secondForward;
    swapped.secondForward = asked.firstForward;
    const std::size_t items = f.document->GetItemSet()->GetCount();
    EXPECT_EQ(f.document->AddAngleMeasure(swapped, f.ac, f.ab, ktValueMode::Symbolic, nullptr, nullptr, false).lock(), first);
    EXPECT_EQ(f.document->GetItemSet()->GetCount(), items);
    // The same flags with the lines swapped name another angle.
    const auto other = f.document->AddAngleMeasure(asked, f.ac, f.ab, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    const auto third = f.document->AddAngleMeasure(Quadrant(3), f.ab, f.ac, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(third);
    EXPECT_NE(third, first);
    EXPECT_NE(third, other);
    EXPECT_EQ(f.document->GetItemSet()->GetCount(), items + 2);
}

// A slope request answered by a direction measure (an angle), or an arc-length measure
// request by an annotation (no value), would lose the request's quantity; a document holding
// both would lose one of them when read.
TEST_F(AddMeasurements, OnlyAMeasurementOfTheSameKindIsReused)
{
    Figure f = NewFigure();
    const auto direction = f.document->AddDirectionMeasure(f.ab, ktDirectionKind::Direction, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(direction);
    const auto slope = f.document->AddDirectionMeasure(f.ab, ktDirectionKind::Slope, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(slope);
    EXPECT_NE(slope, direction);
    EXPECT_EQ(static_cast<ktDirection*>(slope.get())->kind, ktDirectionKind::Slope);
    EXPECT_EQ(static_cast<ktDirection*>(direction.get())->kind, ktDirectionKind::Direction);
    EXPECT_EQ(f.document->AddDirectionMeasure(f.ab, ktDirectionKind::Slope, ktValueMode::Symbolic, nullptr, nullptr, false).lock(), slope);
    EXPECT_EQ(f.document->AddDirectionMeasure(f.ab, ktDirectionKind::Direction, ktValueMode::Symbolic, nullptr, nullptr, false).lock(), direction);
    // Any kind but 0 is a direction.
    EXPECT_EQ(f.document->AddDirectionMeasure(f.ab, static_cast<ktDirectionKind>(9), ktValueMode::Symbolic, nullptr, nullptr, false).lock(), direction);

    const auto arcItem = std::static_pointer_cast<ktArc>(f.arc);
    std::weak_ptr<ktItem> annotation;
    f.document->AddItem(annotation, std::make_shared<ktArcDistanceAnnotation>(
                                        arcItem->GetSecondPoint(), arcItem->GetThirdPoint(), f.arc, KRMUIObject()));
    ASSERT_TRUE(annotation.lock());
    const auto length = f.document->AddArcDistanceMeasure(f.arc, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(dynamic_cast<ktArcDistanceMeasure*>(length.get()));
    EXPECT_EQ(f.document->AddArcDistanceMeasure(f.arc, ktValueMode::Real, nullptr, nullptr, false).lock(), length);
}

// Real mode numbers straight from the figure.
TEST_F(AddMeasurements, RealModeGivesTheFiguresNumbers)
{
    Figure f = NewFigure();
    const auto circle = f.document->AddPerimeterMeasure(f.circle, ktValueMode::Real, nullptr, nullptr, false).lock();
    const auto ngon = f.document->AddPerimeterMeasure(f.ngon, ktValueMode::Real, nullptr, nullptr, false).lock();
    const auto vector = f.document->AddCoefficientMeasure(f.vector, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(circle && ngon && vector);
    ktResult result;
    circle->GetResult(result, 0);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(result.currentValue.GetExpression(0).AsString(15), SymExpression(SymScalar(6.283185307179586)).AsString(15));
    EXPECT_EQ(static_cast<ktPerimeterMeasure*>(circle.get())->GetNumericValue().value, 6.283185307179586);
    // n x 2R x sin(pi / n) with R = 1 and n = 4: 4 sqrt(2), to the last bits of the sine.
    EXPECT_DOUBLE_EQ(static_cast<ktPerimeterMeasure*>(ngon.get())->GetNumericValue().value, 5.656854249492381);

    vector->GetResult(result, 0);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(result.currentValue.GetExpression(0).AsString(15),
              SymExpression(SymVector(SymScalar(3.0), SymScalar(4.0))).AsString(15));
    vector->GetResult(result, 1);
    EXPECT_EQ(result.status, ktResultStatus::None);
    EXPECT_FALSE(result.currentValue.HasExpression());
}

// --- the angle choosers ---

class ChooseQuadrants : public AddMeasurements
{
protected:
    void SetUp() override
    {
        figure = std::make_unique<Figure>(FreshDocument());
        const s_line first = static_cast<ktLine*>(figure->ab.get())->GetLineValue();
        const s_line second = static_cast<ktLine*>(figure->ac.get())->GetLineValue();
        firstDirection = LineDirection(first);
        secondDirection = LineDirection(second);
    }
    // Inside quadrant i, on its bisector: the lines meet at the origin and are perpendicular.
    s_point Inside(int index) const
    {
        const s_vector u = (index & 1) ? firstDirection : -firstDirection;
        const s_vector v = (index & 2) ? secondDirection : -secondDirection;
        return s_point(0, 0) + (u + v);
    }
    int Chosen(const s_point& click, bool allowUsed, bool* chosen = nullptr)
    {
        vnAngleQuadrant quadrant;
        const bool found = figure->document->ChooseAngleQuadrant(figure->ab, figure->ac, click, quadrant, allowUsed);
        if (chosen)
            *chosen = found;
        return found ? (quadrant.firstForward ? 1 : 0) + (quadrant.secondForward ? 2 : 0) : -1;
    }

    std::unique_ptr<Figure> figure;
    s_vector firstDirection, secondDirection;
};

TEST_F(ChooseQuadrants, TheFreeQuadrantNearestTheClickIsChosen)
{
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Chosen(Inside(index), false), index);
    }
    // On the first line's forward ray the click is as near quadrants 1 and 3: the lower wins.
    EXPECT_EQ(Chosen(s_point(0, 0) + KRReal(2.0) * firstDirection, false), 1);
    EXPECT_EQ(Chosen(s_point(0, 0) + KRReal(2.0) * secondDirection, false), 2);
}

TEST_F(ChooseQuadrants, TakenQuadrantsAreSkippedUnlessAllowed)
{
    ktDoc* document = figure->document;
    ASSERT_TRUE(document->AddAngleMeasure(Quadrant(3), figure->ab, figure->ac, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    // Taken by an angle seen from the other line: quadrant 1 in this order.
    ASSERT_TRUE(document->AddAngleMeasure(Quadrant(2), figure->ac, figure->ab, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    // Quadrants 1 and 3 are taken. Beside 3 lies the free 2 (0 is opposite); beside 1 the free 0.
    EXPECT_EQ(Chosen(Inside(3), false), 2);
    EXPECT_EQ(Chosen(Inside(1), false), 0);
    EXPECT_EQ(Chosen(Inside(3), true), 3);

    ASSERT_TRUE(document->AddAngleMeasure(Quadrant(0), figure->ab, figure->ac, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    ASSERT_TRUE(document->AddAngleMeasure(Quadrant(2), figure->ab, figure->ac, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    bool chosen = true;
    EXPECT_EQ(Chosen(Inside(2), false, &chosen), -1);
    EXPECT_FALSE(chosen);
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Chosen(Inside(index), true), index);
    }
}

TEST_F(ChooseQuadrants, ItemsThatAreNotTwoCrossingLinesChooseNothing)
{
    ktDoc* document = figure->document;
    const auto parallel = document->AddLineSegment(figure->c, figure->Point(4, 3)).lock();
    const auto without = std::make_shared<ktLineSegment>(KRGObject());
    const struct
    {
        const char* what;
        std::shared_ptr<ktItem> first, second;
    } cases[] = {
        {"a line and a point", figure->ab, figure->c},
        {"parallel lines", figure->ab, parallel},
        {"a line without engine object", figure->ab, without},
        {"a line that is gone", figure->ab, nullptr},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.what);
        vnAngleQuadrant quadrant;
        quadrant.firstForward = false;
        quadrant.secondForward = true;
        EXPECT_FALSE(document->ChooseAngleQuadrant(k.first, k.second, s_point(1, 1), quadrant, true));
        EXPECT_FALSE(document->ChooseAngleBisectorQuadrant(k.first, k.second, s_point(1, 1), quadrant));
        EXPECT_FALSE(quadrant.firstForward);
        EXPECT_TRUE(quadrant.secondForward);
    }
}

TEST_F(ChooseQuadrants, TheBisectorChooserSkipsTheQuadrantsOfItsConstraints)
{
    ktDoc* document = figure->document;
    const KRGObject x = figure->ab->GetEngineObject();
    const KRGObject y = figure->ac->GetEngineObject();
    vnAngleQuadrant chosen;
    // Angle items take nothing from the bisector chooser.
    ASSERT_TRUE(document->AddAngleMeasure(Quadrant(0), figure->ab, figure->ac, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    ASSERT_TRUE(document->ChooseAngleBisectorQuadrant(figure->ab, figure->ac, Inside(0), chosen));
    EXPECT_FALSE(chosen.firstForward || chosen.secondForward);

    const KRGObject bisector = document->GetEngine()->AddLine(SymScalar(1), SymScalar(-1), SymScalar(0), false);
    const auto constraint =
        std::make_shared<ktAngleBisectorConstraint>(KRGObject(new gangle_bisector(x.Get(), y.Get(), bisector.Get(), 1, -1)));
    std::weak_ptr<ktItem> added;
    document->AddItem(added, constraint);
    int taken = -1;
    for (int index = 0; index < 4; ++index)
        if (constraint->Matches(x, y, Quadrant(index)))
            taken = index;
    ASSERT_NE(taken, -1);
    const int opposite = 3 - taken;
    // The two quadrants beside the taken one are equally near a click inside it.
    const int expected = std::min(taken ^ 1, taken ^ 2);
    for (const int click : {taken, opposite})
    {
        SCOPED_TRACE(click);
        ASSERT_TRUE(document->ChooseAngleBisectorQuadrant(figure->ab, figure->ac, Inside(click), chosen));
        const int index = (chosen.firstForward ? 1 : 0) + (chosen.secondForward ? 2 : 0);
        EXPECT_EQ(index, expected);
    }
}

// --- end to end ---

// A triangle with a vector and a circle built with the edits, solved and measured in both
// modes, against the numbers of its coordinates.
TEST_F(AddMeasurements, AFigureBuiltWithTheEditsMeasuresWhatItsCoordinatesSay)
{
    ktDoc* document = FreshDocument();
    const auto p = document->AddPoint(s_point(1, 1), KRReal(0.0)).lock();
    const auto q = document->AddPoint(s_point(7, 1), KRReal(0.0)).lock();
    const auto r = document->AddPoint(s_point(3, 5), KRReal(0.0)).lock();
    const auto pq = document->AddLineSegment(p, q).lock();
    const auto pr = document->AddLineSegment(p, r).lock();
    const auto qr = document->AddVector(q, r).lock();
    ASSERT_TRUE(p && q && r && pq && pr && qr);
    document->ResolveConstraints();

    // Worked out from the coordinates alone.
    const double pqLength = 6.0;
    const double rToPq = 4.0;
    const double anglePqPr = std::atan2(4.0, 2.0);
    const double prSlope = 2.0;
    const double qrDirection = std::atan2(4.0, -4.0);

    struct Measured
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        double expected;
    };
    vnAngleQuadrant inner;
    ASSERT_TRUE(document->ChooseAngleQuadrant(pq, pr, s_point(4, 2), inner, false));
    const Measured scalars[] = {
        {"distance of p and q", document->AddDistanceMeasure(p, q, ktValueMode::Real, nullptr, nullptr, false).lock(),
         pqLength},
        {"distance of r from pq",
         document->AddDistanceMeasure(r, pq, ktValueMode::Symbolic, nullptr, nullptr, false).lock(), rToPq},
        {"angle at p", document->AddAngleMeasure(inner, pq, pr, ktValueMode::Symbolic, nullptr, nullptr, false).lock(),
         anglePqPr},
        {"slope of pr", document->AddDirectionMeasure(pr, ktDirectionKind::Slope, ktValueMode::Symbolic, nullptr, nullptr, false).lock(),
         prSlope},
        {"direction of qr", document->AddDirectionMeasure(qr, ktDirectionKind::Direction, ktValueMode::Real, nullptr, nullptr, false).lock(),
         qrDirection},
    };
    Corvane* engine = document->GetEngine();
    for (const Measured& m : scalars)
    {
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(m.item);
        ktItemSymbolicResult* result = ResultOf(m.item);
        if (m.item->GetValueMode() == ktValueMode::Real)
        {
            ktResult shown;
            m.item->GetResult(shown, 0);
            ASSERT_EQ(shown.status, ktResultStatus::Complete);
            EXPECT_NEAR(result->GetNumericValue().value, m.expected, 1e-9);
        }
        ktValue exact;
        bool success = false;
        result->ComputeExpression(exact, engine, success);
        ASSERT_TRUE(success);
        SymScalar number = exact.GetExpression(0).Object()->AsScalar();
        number.ReevaluateReals();
        EXPECT_NEAR(number.CachedValue().value, m.expected, 1e-9) << exact.GetExpression(0).AsString(15);
    }

    // The coordinates of r and the coefficients of qr, exact and real.
    const auto coordinates = document->AddCoordinateMeasure(r, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    const auto coefficients = document->AddCoefficientMeasure(qr, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(coordinates && coefficients);
    const struct
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        double x, y;
    } pairs[] = {{"coordinates of r", coordinates, 3.0, 5.0}, {"coefficients of qr", coefficients, -4.0, 4.0}};
    for (const auto& m : pairs)
    {
        SCOPED_TRACE(m.what);
        ktValue exact;
        bool success = false;
        ResultOf(m.item)->ComputeExpression(exact, engine, success);
        ASSERT_TRUE(success);
        const SymVector components = exact.GetExpression(0).Object()->AsVector();
        SymScalar x = components.GetX(), y = components.GetY();
        x.ReevaluateReals();
        y.ReevaluateReals();
        EXPECT_NEAR(x.CachedValue().value, m.x, 1e-9);
        EXPECT_NEAR(y.CachedValue().value, m.y, 1e-9);
    }
    ktResult shown;
    coefficients->GetResult(shown, 0);
    EXPECT_EQ(shown.currentValue.GetExpression(0).AsString(15),
              SymExpression(SymVector(SymScalar(-4.0), SymScalar(4.0))).AsString(15));

    // A circle about p through q: its radius, area and perimeter.
    std::weak_ptr<ktItem> circle;
    document->AddItem(circle, std::make_shared<ktCircle>(engine->AddCircle(p->GetEngineObject(), q->GetEngineObject(), true)));
    document->ResolveConstraints();
    const double radius = 6.0;
    const auto radiusMeasure = document->AddCircleRadiusMeasure(circle, ktValueMode::Real, nullptr, nullptr, false).lock();
    const auto area = document->AddAreaMeasure(circle, ktValueMode::Real, nullptr, nullptr, false).lock();
    const auto perimeter = document->AddPerimeterMeasure(circle, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(radiusMeasure && area && perimeter);
    EXPECT_NEAR(ResultOf(radiusMeasure)->GetNumericValue().value, radius, 1e-9);
    EXPECT_NEAR(ResultOf(area)->GetNumericValue().value, std::numbers::pi * radius * radius, 1e-9);
    EXPECT_NEAR(ResultOf(perimeter)->GetNumericValue().value, 2 * std::numbers::pi * radius, 1e-9);

    EXPECT_EQ(LastStepName(document), "Add Circle Perimeter Measure");
}

}  // namespace file_ktDocAddMeasurementsTest
