#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/facade/CurveDomainUpdatedNotificationHandler.h"
#include "engine/facade/TransformedObjectCreationHandler.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/Transformations.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/ParsedExpressions.h"
#include "engine/facade/tests/FacadeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace file_CorvaneEditingTest {

using namespace algebra_building;
using parsed_expressions::Parsed;

namespace
{
class IgnoringImages : public TransformedObjectCreationHandler
{
public:
    std::vector<KRGObject> images;
    void created(const KRGObject& object, const KRGObject& owner) override
    {
        (void)owner;
        images.push_back(object);
    }
};

class CountingDomains : public CurveDomainUpdatedNotificationHandler
{
public:
    std::vector<gobject*> curves;
    void domainUpdated(const KRGObject& curve) override { curves.push_back(curve.Get()); }
};

struct EditingTest : FacadeFixture
{
    static double Distance(const KRGObject& a, const KRGObject& b)
    {
        const s_point p = a->point(), q = b->point();
        return std::hypot((p.x - q.x).value, (p.y - q.y).value);
    }
    // The image of the curve under the translation by (dx, dy), made as the document makes it.
    KRGObject Translated(const KRGObject& curve, double dx, double dy)
    {
        const KRGObject from = Point(0, 0), to = Point(dx, dy);
        const KRGObject translation = facade.AddTranslation(facade.AddVector(from, to, false));
        // A graph alone stays undetermined (nothing states its expression); the points and the
        // translation are solved all the same.
        facade.ResolveConstraints();
        facade.ClearMarks();
        Corvane::MarkObject(curve);
        IgnoringImages handler;
        facade.TransformMarkedObjects(translation, handler);
        return handler.images.empty() ? KRGObject() : handler.images.back();
    }
};

// ---------------------------------------------------------------------------------------
// Values

TEST_F(EditingTest, ADistanceChangedFrom4To6Is6SymbolicallyAndNumerically)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0);
    const KRGObject distance = facade.AddDistance(a, b, Int(4));
    Resolve();
    facade.SetConstraintValue(distance, Int(6));
    auto& edge = dynamic_cast<SymDistance&>(*distance);
    EXPECT_EQ(Text(edge.GetValue()), L"6");
    EXPECT_DOUBLE_EQ(edge.value().value, 6.0);
    Resolve();
    EXPECT_NEAR(Distance(a, b), 6.0, 1e-9);
}

TEST_F(EditingTest, ADistanceChangedToAVariableRegistersIt)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0);
    const KRGObject distance = facade.AddDistance(a, b, Int(4));
    Resolve();
    EXPECT_FALSE(facade.Variables().HasVariable(L"d"));
    facade.SetConstraintValue(distance, Var(L"d", 5));
    EXPECT_EQ(Text(dynamic_cast<SymDistance&>(*distance).GetValue()), L"d");
    EXPECT_TRUE(facade.Variables().HasVariable(L"d"));
    // A constant again: the variable's vertex no longer ties the distance.
    facade.SetConstraintValue(distance, Int(2));
    EXPECT_FALSE(distance->HasExpressionVertex());
    Resolve();
    EXPECT_NEAR(Distance(a, b), 2.0, 1e-9);
}

TEST_F(EditingTest, CoordinatesChangedKeepTheNumberOfASymbolicComponent)
{
    const KRGObject p = Point(2, 5);
    const KRGObject coordinates = facade.AddCoordinates(p, Int(2), Int(5));
    Resolve();
    facade.SetVectorConstraintValue(coordinates, SymVector(Var(L"a", 0), Int(3)));
    auto& edge = dynamic_cast<SymCoordinates&>(*coordinates);
    EXPECT_EQ(Text(edge.GetComponent(0)), L"a");
    EXPECT_EQ(Text(edge.GetComponent(1)), L"3");
    EXPECT_DOUBLE_EQ(coordinates->direction().x.value, 2.0);
    EXPECT_DOUBLE_EQ(coordinates->direction().y.value, 3.0);
    EXPECT_TRUE(facade.Variables().HasVariable(L"a"));
}

TEST_F(EditingTest, APointGivenCoordinatesLeavesAnAxisAndKeepsAnOrdinaryLine)
{
    const KRGObject axis = facade.AddLine(Real(0), Real(1), Real(0), true);
    bool added = false;
    ASSERT_TRUE(facade.AddLineEquation(axis, Parsed(L"y = 0"), added, true));
    ASSERT_TRUE(added);
    const KRGObject line = facade.AddLine(Real(1), Real(-1), Real(0), true);
    const KRGObject p = Point(0, 0);
    const KRGObject onAxis = facade.AddIncidence(p, axis);
    const KRGObject onLine = facade.AddIncidence(p, line);
    Resolve();
    std::vector<gobject*> told;
    struct Recording : KRGObjectNotificationHandler
    {
        std::vector<gobject*>* told;
        void notify(const KRGObject& object) override { told->push_back(object.Get()); }
    } handler;
    handler.told = &told;
    EXPECT_TRUE(facade.RemoveConflictingIncidences(p, &handler));
    EXPECT_EQ(p->edge_of_type_to(axis.Get(), graph_type::gincidence), nullptr);
    EXPECT_NE(p->edge_of_type_to(line.Get(), graph_type::gincidence), nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], onAxis.Get());
    EXPECT_FALSE(facade.RemoveConflictingIncidences(p, &handler));
    EXPECT_FALSE(facade.RemoveConflictingIncidences(KRGObject(), &handler));
    (void)onLine;
}

// ---------------------------------------------------------------------------------------
// Dragging

TEST_F(EditingTest, DraggingASegmentsEndMovesItAndTheResolveClosesTheTrial)
{
    const KRGObject a = Point(0, 0), b = Point(3, 0);
    const KRGObject segment = facade.AddSegment(a, b, true);
    Resolve();
    b->set_view_flag(view_flag::Selected, true);
    EXPECT_TRUE(facade.DragSelection(KRReal(1.0), KRReal(0.0)));
    EXPECT_TRUE(facade.Solver().trial_open);
    EXPECT_TRUE(facade.SymbolicResultsStale());
    EXPECT_DOUBLE_EQ(b->point().x.value, 4.0);
    Resolve();
    EXPECT_FALSE(facade.Solver().trial_open);
    EXPECT_NEAR(b->point().x.value, 4.0, 1e-9);
    EXPECT_NEAR(a->point().x.value, 0.0, 1e-9);
    EXPECT_NEAR(segment->line().c.value, 0.0, 1e-9);
}

TEST_F(EditingTest, APointPinnedByCoordinatesDoesNotMove)
{
    const KRGObject p = Point(2, 5);
    facade.AddCoordinates(p, Int(2), Int(5));
    Resolve();
    p->set_view_flag(view_flag::Selected, true);
    EXPECT_FALSE(facade.DragSelection(KRReal(1.0), KRReal(1.0)));
    Resolve();
    EXPECT_NEAR(p->point().x.value, 2.0, 1e-9);
    EXPECT_NEAR(p->point().y.value, 5.0, 1e-9);
}

TEST_F(EditingTest, NothingSelectedMovesNothing)
{
    Point(1, 1);
    Resolve();
    EXPECT_FALSE(facade.DragSelection(KRReal(1.0), KRReal(0.0)));
    EXPECT_FALSE(facade.SymbolicResultsStale());
    Resolve();
}

TEST_F(EditingTest, ANonFiniteDragVectorIsTakenAsAnExtendedReal)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double dx;
        int kind;
    };
    for (const Case& c : {Case{"+inf", inf, KRReal::PlusInfinity}, Case{"-inf", -inf, KRReal::MinusInfinity},
                          Case{"nan", nan, KRReal::Indeterminate}})
    {
        SCOPED_TRACE(c.name);
        Corvane fresh;
        const KRGObject p = fresh.AddPoint(Real(1), Real(1), true);
        ASSERT_EQ(fresh.ResolveConstraints(), 0);
        p->set_view_flag(view_flag::Selected, true);
        EXPECT_TRUE(fresh.DragSelection(KRReal(c.dx), KRReal(0.0)));
        EXPECT_EQ(p->point().x.kind, c.kind);
        fresh.ResolveConstraints();
        EXPECT_FALSE(fresh.Solver().trial_open);
    }
}

TEST_F(EditingTest, ALineIsDraggedToItsTargetKeepingItsOrientation)
{
    const KRGObject line = facade.AddLine(Real(0), Real(1), Real(0), true);
    const KRGObject point = Point(1, 1);
    Resolve();
    EXPECT_FALSE(facade.DragLine(point, s_line(0, 1, -1), s_point(0, 0)));
    // The target faces down: the line is turned round, y = 2 still with normal (0, 1).
    ASSERT_TRUE(facade.DragLine(line, s_line(0, -1, 2), s_point(3, 2)));
    EXPECT_TRUE(facade.Solver().trial_open);
    EXPECT_DOUBLE_EQ(static_cast<gline&>(*line).reference_point.x.value, 3.0);
    Resolve();
    EXPECT_NEAR(line->line().normal.y.value, 1.0, 1e-9);
    EXPECT_NEAR(line->line().c.value, -2.0, 1e-9);

    // A target that is no number is carried in the extended kinds, never as a raw NaN.
    ASSERT_TRUE(facade.DragLine(line, s_line(0, 1, std::numeric_limits<double>::quiet_NaN()), s_point(0, 0)));
    EXPECT_EQ(line->line().c.kind, KRReal::Indeterminate);
    facade.ResolveConstraints();
    EXPECT_FALSE(facade.Solver().trial_open);
}

TEST_F(EditingTest, AnAngleChangedToANumberIsTakenNumerically)
{
    const KRGObject a = Point(0, 0), b = Point(1, 0), c = Point(0, 1);
    const KRGObject first = facade.AddSegment(a, b, true), second = facade.AddSegment(a, c, true);
    const KRGObject angle = facade.AddAngle(first, second, Real(1.0), 1, 1, false);
    ASSERT_TRUE(angle);
    Resolve();
    facade.SetConstraintValue(angle, Real(0.5));
    auto& edge = dynamic_cast<SymAngle&>(*angle);
    EXPECT_DOUBLE_EQ(edge.GetValueRef().CachedValue().value, 0.5);
    EXPECT_NEAR(edge.value().value, 0.5, 1e-12);
    // The algebra may take an angle's sine as never negative.
    facade.SetConstraintValue(angle, Var(L"w", 0.5));
    EXPECT_EQ(edge.GetValueRef().Node()->SignHint(), KnownSign::UnsignedAngle);
    EXPECT_TRUE(facade.Variables().HasVariable(L"w"));
    // Edges of other kinds only refresh their numbers.
    const KRGObject incidence = facade.AddIncidence(Point(2, 2), first);
    facade.SetConstraintValue(incidence, Real(7));
    EXPECT_TRUE(facade.Solver().changed);
}

// ---------------------------------------------------------------------------------------
// Curve domains and drag handles

TEST_F(EditingTest, AGraphsTranslatedImageTakesTheTranslatedDomain)
{
    const KRGObject graph = facade.AddFunction(Parsed(L"X^2"), Var(L"X"), KRReal(0), KRReal(2));
    const KRGObject image = Translated(graph, 3, 1);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->type_code(), graph_type::SymGFunction);
    dynamic_cast<SymGAbstractParametricCurve&>(*graph).SetRange(KRReal(1), KRReal(4));
    CountingDomains told;
    facade.PropagateCurveDomain(graph, &told, KRGObject());
    const auto& moved = dynamic_cast<SymGAbstractParametricCurve&>(*image);
    EXPECT_DOUBLE_EQ(moved.RangeStart().value, 4.0);
    EXPECT_DOUBLE_EQ(moved.RangeEnd().value, 7.0);
    ASSERT_EQ(told.curves.size(), 1u);
    EXPECT_EQ(told.curves[0], image.Get());
    // From the image back to its source: the inverse map.
    dynamic_cast<SymGAbstractParametricCurve&>(*image).SetRange(KRReal(3), KRReal(5));
    facade.PropagateCurveDomain(image, nullptr, KRGObject());
    EXPECT_DOUBLE_EQ(dynamic_cast<SymGAbstractParametricCurve&>(*graph).RangeStart().value, 0.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<SymGAbstractParametricCurve&>(*graph).RangeEnd().value, 2.0);
}

TEST_F(EditingTest, AParametricCurveWithAnEmptyDomainGivesItsImageMinus10To10)
{
    const SymScalar t = Var(L"T", 0);
    const KRGObject curve = facade.AddDraggableParametricCurve(t, Parsed(L"T^2"), t, KRReal(0), KRReal(1));
    const KRGObject image = Translated(curve, 1, 1);
    ASSERT_TRUE(image);
    dynamic_cast<SymGAbstractParametricCurve&>(*curve).SetRange(KRReal(2), KRReal(2));
    facade.PropagateCurveDomain(curve, nullptr, KRGObject());
    const auto& moved = dynamic_cast<SymGAbstractParametricCurve&>(*image);
    EXPECT_DOUBLE_EQ(moved.RangeStart().value, -10.0);
    EXPECT_DOUBLE_EQ(moved.RangeEnd().value, 10.0);
}

TEST_F(EditingTest, ACycleOfImagesIsVisitedOncePerCurve)
{
    const KRGObject first = facade.AddFunction(Parsed(L"X^2"), Var(L"X"), KRReal(0), KRReal(2));
    const KRGObject second = Translated(first, 1, 0);
    ASSERT_TRUE(second);
    const KRGObject third = Translated(second, 1, 0);
    ASSERT_TRUE(third);
    // A document closes the ring: the first curve is the image of the third.
    const KRGObject back = facade.AddTranslation(facade.AddVector(Point(2, 0), Point(0, 0), false));
    ASSERT_TRUE(facade.AddTransformImage(back, third, first));
    CountingDomains told;
    facade.PropagateCurveDomain(first, &told, KRGObject());
    std::vector<gobject*> expected{second.Get(), third.Get()};
    std::sort(told.curves.begin(), told.curves.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told.curves, expected);
}

TEST_F(EditingTest, DraggingAGraphsHandleSolvesItsParameter)
{
    // y = a x + 1 with a = 1 passes (2, 3); dragged to (2, 7) it needs a = 3.
    const KRGObject graph = facade.AddFunction(Parsed(L"a*X + 1"), Var(L"X"), KRReal(-5), KRReal(5));
    SymDraggableCurve* draggable = ToSymDraggableCurve(graph.Get());
    ASSERT_NE(draggable, nullptr);
    ASSERT_EQ(facade.GetDragHandleCount(graph), 1);
    draggable->SetParameterValue(0, KRReal(1.0));
    const SymScalar a =
        facade.AddDragHandle(graph, KRReal(2), KRReal(2), KRReal(3), KRReal(2), KRReal(7), SymScalarList());
    EXPECT_EQ(Text(a), L"a");
    // The drag solves numerically, to the finder's tolerance.
    EXPECT_NEAR(draggable->GetParameterValue(0).value, 3.0, 1e-4);
    // Every parameter already dragged: none left to choose.
    SymScalarList dragged;
    dragged.Append(a);
    EXPECT_TRUE(facade.AddDragHandle(graph, KRReal(2), KRReal(2), KRReal(7), KRReal(2), KRReal(9), dragged).IsZero());
    facade.MoveDragHandle(graph, KRReal(2), KRReal(7), KRReal(2), KRReal(9), a);
    EXPECT_NEAR(draggable->GetParameterValue(0).value, 4.0, 1e-4);
    facade.MoveDragHandle(graph, KRReal(2), KRReal(9), KRReal(2), KRReal(11), Var(L"b"));
    EXPECT_NEAR(draggable->GetParameterValue(0).value, 4.0, 1e-4);
}

TEST_F(EditingTest, AnImageCurveHasNoHandleToAdd)
{
    const KRGObject graph = facade.AddFunction(Parsed(L"a*X + 1"), Var(L"X"), KRReal(-5), KRReal(5));
    const KRGObject image = Translated(graph, 1, 0);
    ASSERT_TRUE(image);
    const SymScalar none =
        facade.AddDragHandle(image, KRReal(2), KRReal(2), KRReal(3), KRReal(2), KRReal(7), SymScalarList());
    EXPECT_TRUE(none.IsZero());
    EXPECT_EQ(facade.GetDragHandleCount(Point(0, 0)), 0);
    EXPECT_TRUE(
        facade.AddDragHandle(Point(0, 0), KRReal(2), KRReal(2), KRReal(3), KRReal(2), KRReal(7), SymScalarList()).IsZero());
}

TEST_F(EditingTest, ACurveTakesANewParameterAndRange)
{
    const SymScalar t = Var(L"T", 0);
    const KRGObject curve = facade.AddDraggableParametricCurve(t, Parsed(L"T^2"), t, KRReal(0), KRReal(1));
    facade.SetCurveParameter(curve, Var(L"s", 0), KRReal(-2), KRReal(3));
    const auto& parametric = dynamic_cast<SymGAbstractParametricCurve&>(*curve);
    EXPECT_EQ(Text(parametric.GetParameter()), L"s");
    EXPECT_DOUBLE_EQ(parametric.RangeStart().value, -2.0);
    EXPECT_DOUBLE_EQ(parametric.RangeEnd().value, 3.0);
    EXPECT_TRUE(facade.Solver().changed);
    // A range end that is no number is kept in its extended kind.
    facade.SetCurveParameter(curve, SymScalar(static_cast<RValue*>(nullptr)), KRReal(0),
                             KRReal(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(Text(parametric.GetParameter()), L"s");
    EXPECT_EQ(parametric.RangeEnd().kind, KRReal::PlusInfinity);
}
} // namespace

}  // namespace file_CorvaneEditingTest
