#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace file_CorvaneConstraintsTest {

using namespace algebra_building;

namespace
{
constexpr double kTurn = 2 * std::numbers::pi;

struct Range
{
    double lower;
    double upper;
};

Range RangeOf(const SymScalar& variable)
{
    KRReal lower, upper;
    if (!RVVariable::From(variable.Node())->GetRange(lower, upper))
        return {NAN, NAN};
    return {lower.value, upper.value};
}

bool InGraph(const gob_list& list, const gobject* object)
{
    gob_list_iterator walk(list);
    while (gobject* present = walk.next())
        if (present == object)
            return true;
    return false;
}

struct ConstraintsTest : ::testing::Test
{
    Corvane facade;

    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), false); }
    // a x + b y + c = 0.
    KRGObject Line(double a, double b, double c) { return facade.AddLine(Real(a), Real(b), Real(c), false); }
    KRGObject Circle(double x, double y, double r) { return facade.AddCircle(Point(x, y), Point(x + r, y), false); }
    int ObjectCount()
    {
        int count = 0;
        gob_list_iterator walk(facade.Solver().objects);
        while (walk.next())
            ++count;
        return count;
    }
    bool InFigure(const KRGObject& object) { return InGraph(facade.Solver().objects, object.Get()); }
};

// ---------------------------------------------------------------------------------------
// Angles, perpendicularity and parallelism

TEST_F(ConstraintsTest, AnglesAreStoredInRadiansAndAVariableAngleRangesOverATurn)
{
    struct Case
    {
        const char* name;
        double value;
        bool degrees;
        double radians;
    };
    for (const Case& c : {Case{"60 degrees", 60, true, std::numbers::pi / 3}, Case{"90 degrees", 90, true, std::numbers::pi / 2},
                          Case{"1 radian", 1, false, 1}})
    {
        SCOPED_TRACE(c.name);
        const KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0);
        bool added = false;
        const KRGObject angle = facade.AddAngle(a, b, Int(static_cast<int>(c.value)), 1, -1, c.degrees, added);
        ASSERT_TRUE(added);
        ASSERT_EQ(angle->type_code(), graph_type::gangle);
        auto& edge = static_cast<SymAngle&>(*angle);
        EXPECT_FALSE(edge.GetAngleValue().IsDegrees());
        EXPECT_FALSE(edge.GetAngleValue().IsSupplementary());
        EXPECT_NEAR(Evaluated(edge.GetValue()).CachedValue().value, c.radians, 1e-12);
        EXPECT_NEAR(edge.value().value, c.radians, 1e-12);
    }
    EXPECT_EQ(EvaluatedText(static_cast<SymAngle&>(*facade.AddAngle(Line(1, 0, 1), Line(0, 1, 1), Int(60), 1, 1, true))
                                .GetValue()),
              EvaluatedText(Pi() / Int(3)));

    const SymScalar a = Var(L"a", 0.5);
    ASSERT_TRUE(facade.AddAngle(Line(1, 0, 2), Line(1, 1, 0), a, 1, 1, false));
    EXPECT_DOUBLE_EQ(RangeOf(a).lower, 0);
    EXPECT_DOUBLE_EQ(RangeOf(a).upper, kTurn);
    EXPECT_EQ(a.Node()->SignHint(), KnownSign::UnsignedAngle);
}

TEST_F(ConstraintsTest, AnAngleBindsToTheVariablesRegisteredAfterARestructuring)
{
    const KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0);
    facade.SetVisibilityCondition(a, Int(1));
    ASSERT_TRUE(facade.VariablesRestructured());
    bool added = false;
    const KRGObject angle = facade.AddAngle(a, b, Var(L"w", 1.0), 1, 1, false, added);
    ASSERT_TRUE(added);
    EXPECT_FALSE(facade.VariablesRestructured());
    // Attached before the registration, the angle's vertex would have been cleared away with
    // the old entries.
    const KRGObject& vertex = static_cast<SymAngle&>(*angle).ExpressionVertex();
    ASSERT_TRUE(vertex);
    EXPECT_TRUE(InGraph(facade.Variables().objects, vertex.Get()));
}

TEST_F(ConstraintsTest, NoSecondAngleBetweenLinesAlreadyPerpendicularOrParallelInEitherOrder)
{
    struct Case
    {
        const char* name;
        bool perpendicular;
        bool reversed;
    };
    for (const Case& c : {Case{"perpendicular", true, false}, Case{"perpendicular reversed", true, true},
                          Case{"parallel", false, false}, Case{"parallel reversed", false, true}})
    {
        SCOPED_TRACE(c.name);
        const KRGObject a = Line(1, 0, 0), b = Line(c.perpendicular ? 0 : 1, 1, 3);
        EXPECT_TRUE(facade.CanAddAngle(a, b));
        const KRGObject& first = c.reversed ? b : a;
        const KRGObject& second = c.reversed ? a : b;
        bool added = false;
        const KRGObject edge = c.perpendicular ? facade.AddPerpendicularConstraint(first, second, added)
                                               : facade.AddParallel(first, second, added);
        ASSERT_TRUE(added);
        EXPECT_NEAR(static_cast<class edge&>(*edge).value().value, c.perpendicular ? std::numbers::pi / 2 : 0.0,
                    1e-12);
        EXPECT_FALSE(facade.CanAddAngle(a, b));
        EXPECT_FALSE(facade.CanAddAngle(b, a));
        EXPECT_FALSE(facade.AddPerpendicularConstraint(a, b));
        EXPECT_FALSE(facade.AddParallel(b, a));
        const KRGObject refused = facade.AddAngle(b, a, Int(1), 1, 1, false, added);
        EXPECT_FALSE(added);
        EXPECT_TRUE(refused);
        EXPECT_FALSE(InFigure(refused));
    }
}

// ---------------------------------------------------------------------------------------
// Distances, radii, directions, coordinates and vectors

TEST_F(ConstraintsTest, ValuedConstraintsFixTheFigure)
{
    const KRGObject origin = Point(0.5, 0.5), p = Point(2, 1);
    ASSERT_TRUE(facade.AddCoordinates(origin, Int(0), Int(0)));
    ASSERT_TRUE(facade.AddDistance(origin, p, Int(5)));
    const KRGObject through = Line(1, -1, 0.2);
    ASSERT_TRUE(facade.AddIncidence(origin, through));
    ASSERT_TRUE(facade.AddDirection(through, Int(2), KRReal(2.0)));
    ASSERT_TRUE(facade.AddIncidence(p, through));
    EXPECT_EQ(facade.ResolveConstraints(), 0);

    EXPECT_NEAR(origin->point().x.value, 0, 1e-9);
    EXPECT_NEAR(origin->point().y.value, 0, 1e-9);
    EXPECT_NEAR(facade.MeasureDistanceReal(origin, p).value, 5, 1e-9);
    EXPECT_NEAR(p->point().y.value, 2 * p->point().x.value, 1e-9);
}

TEST_F(ConstraintsTest, ADirectionTakesItsVectorFromTheAngleOrTheSlope)
{
    bool added = false;
    const KRGObject byAngle = facade.AddDirection(Line(1, 1, 0), Int(90), true, added);
    ASSERT_TRUE(added);
    EXPECT_NEAR(byAngle->direction().x.value, 0, 1e-12);
    EXPECT_NEAR(byAngle->direction().y.value, 1, 1e-12);
    const SymScalar theta = Var(L"theta", 1);
    ASSERT_TRUE(facade.AddDirection(Line(1, 2, 0), theta, false));
    EXPECT_DOUBLE_EQ(RangeOf(theta).upper, kTurn);

    const KRGObject bySlope = facade.AddDirection(Line(0, 1, 1), Int(2), KRReal(7.0), added);
    ASSERT_TRUE(added);
    EXPECT_TRUE(static_cast<SymDirection&>(*bySlope).IsSlopeDirection());
    EXPECT_NEAR(bySlope->direction().x.value, 1 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(bySlope->direction().y.value, 2 / std::sqrt(5.0), 1e-12);
}

TEST_F(ConstraintsTest, ADistanceBetweenPointsIsALength)
{
    const SymScalar d = Var(L"d", 2);
    const KRGObject edge = facade.AddDistance(Point(0, 0), Point(3, 4), d);
    ASSERT_TRUE(edge);
    EXPECT_EQ(static_cast<SymDistance&>(*edge).GetValueRef().Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_TRUE(static_cast<SymDistance&>(*edge).IsSymbolic());
}

TEST_F(ConstraintsTest, OneObjectQuestionsSeeOnlyTheirOwnCategory)
{
    struct Case
    {
        const char* name;
        std::function<bool(Corvane&, const KRGObject&)> add;
        int answered; // 0 radius, 1 direction, 2 coordinates
    };
    const std::vector<Case> cases = {
        {"radius", [](Corvane& f, const KRGObject& o) { return bool(f.AddRadius(o, Int(2))); }, 0},
        {"direction", [](Corvane& f, const KRGObject& o) { return bool(f.AddDirection(o, Int(1), false)); }, 1},
        {"coordinates", [](Corvane& f, const KRGObject& o) { return bool(f.AddCoordinates(o, Int(1), Int(2))); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KRGObject object = c.answered == 0 ? Circle(0, 0, 1) : c.answered == 1 ? Line(1, 0, 0) : Point(1, 1);
        const auto answers = [&] {
            return std::vector<bool>{facade.CanAddRadius(object), facade.CanAddDirection(object),
                                     facade.CanAddCoordinates(object), facade.CanAddEquation(object)};
        };
        EXPECT_EQ(answers(), std::vector<bool>(4, true));
        ASSERT_TRUE(c.add(facade, object));
        std::vector<bool> expected(4, true);
        expected[static_cast<std::size_t>(c.answered)] = false;
        EXPECT_EQ(answers(), expected);
        // The second one is refused, and its value leaves the variable engine at the next update.
        EXPECT_FALSE(c.add(facade, object));
    }
    EXPECT_FALSE(facade.CanAddRadius(KRGObject()));
    EXPECT_FALSE(facade.CanAddAngle(Line(1, 0, 0), KRGObject()));
}

TEST_F(ConstraintsTest, ARefusedValueLeavesTheVariableEngineAtTheNextUpdate)
{
    const KRGObject a = Point(0, 0), b = Point(3, 4);
    ASSERT_TRUE(facade.AddIncidence(a, Line(1, 0, 0)));
    ASSERT_TRUE(facade.AddDistance(a, b, Var(L"d", 5)));
    bool added = true;
    const KRGObject refused = facade.AddDistance(b, a, Var(L"e", 5), added);
    EXPECT_FALSE(added);
    EXPECT_FALSE(InFigure(refused));
    EXPECT_TRUE(facade.VariablesRestructured());
    facade.UpdateVariables(false);
    const KRGObject& vertex = static_cast<SymDistance&>(*refused).ExpressionVertex();
    ASSERT_TRUE(vertex);
    EXPECT_FALSE(InGraph(facade.Variables().objects, vertex.Get()));
}

TEST_F(ConstraintsTest, DistanceIncidenceAndTangencyShareTheirCategory)
{
    const KRGObject p = Point(1, 1), circle = Circle(0, 0, 2);
    EXPECT_TRUE(facade.CanAddDistanceLike(p, circle));
    ASSERT_TRUE(facade.AddIncidence(p, circle));
    EXPECT_FALSE(facade.CanAddDistanceLike(circle, p));
    bool added = true;
    const KRGObject distance = facade.AddDistance(p, circle, Int(1), added);
    EXPECT_FALSE(added);
    EXPECT_TRUE(distance);
    EXPECT_FALSE(facade.AddTangency(p, circle));
}

TEST_F(ConstraintsTest, VectorCoefficientsJoinTwoPointsOnce)
{
    const KRGObject a = Point(0, 0), b = Point(1, 1);
    EXPECT_TRUE(facade.CanAddVectorCoefficients(b, a));
    bool added = false;
    const KRGObject edge = facade.AddVectorCoefficients(a, b, Int(3), Var(L"k", 1), added);
    ASSERT_TRUE(added);
    EXPECT_EQ(edge->type_code(), graph_type::gvector_difference);
    EXPECT_FALSE(facade.CanAddVectorCoefficients(b, a));
    EXPECT_FALSE(facade.AddVectorCoefficients(b, a, Int(1), Int(1)));
}

TEST_F(ConstraintsTest, ACountIsAlwaysReportedAdded)
{
    bool added = false;
    const KRGObject centre = Point(0, 0), corner = Point(1, 0);
    const KRGObject ngon = facade.AddNgon(centre, corner, Int(5), added);
    ASSERT_TRUE(added);
    added = false;
    const KRGObject count = facade.AddCount(ngon, Int(6), added);
    EXPECT_TRUE(added);
    EXPECT_EQ(count->type_code(), graph_type::gcount);
    EXPECT_TRUE(InFigure(count));
    EXPECT_FALSE(facade.AddCount(KRGObject(), Int(6), added));
}

// ---------------------------------------------------------------------------------------
// Incidence and tangency

TEST_F(ConstraintsTest, AnIncidenceJoinsThePointToWhatItLiesOnInEitherOrder)
{
    const KRGObject p = Point(2, 0), circle = Circle(0, 0, 2);
    const KRGObject edge = facade.AddIncidence(circle, p);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->type_code(), graph_type::gincidence);
    EXPECT_EQ(static_cast<class edge&>(*edge).first_end, p.Get());
    EXPECT_EQ(static_cast<class edge&>(*edge).second_end, circle.Get());
    // Already on it: nothing more, in either order.
    EXPECT_FALSE(facade.AddIncidence(p, circle));
    EXPECT_FALSE(facade.AddIncidence(circle, p));

    const KRGObject q = Point(0, 0);
    const int before = ObjectCount();
    bool added = true;
    EXPECT_FALSE(facade.AddIncidence(q, p, added));
    EXPECT_FALSE(added);
    EXPECT_FALSE(facade.AddIncidence(circle, circle));
    EXPECT_FALSE(facade.AddIncidence(q, KRGObject()));
    EXPECT_EQ(ObjectCount(), before);
}

TEST_F(ConstraintsTest, APointLiesOnACurveThroughAnOnCurveEdge)
{
    const KRGObject f1 = Point(-1, 0), f2 = Point(1, 0), on = Point(0, 1);
    const KRGObject ellipse = facade.AddCentralConic(f1, f2, on, 0, false);
    const KRGObject p = Point(3, 3);
    const KRGObject edge = facade.AddIncidence(ellipse, p);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->type_code(), graph_type::gon_curve);
    EXPECT_EQ(static_cast<gon_curve&>(*edge).kind(), on_curve_kind::Nearest);
    // The conic's own point on it already lies there.
    EXPECT_FALSE(facade.AddIncidence(on, ellipse));

    // The vertex of a parabola lies on it.
    const KRGObject focus = Point(0, 1), vertex = Point(0, 0);
    const KRGObject parabola = facade.AddParabola(focus, vertex, false);
    ASSERT_TRUE(parabola);
    facade.ResolveConstraints();
    ASSERT_EQ(static_cast<gcentral_conic&>(*parabola).conic().kind, kind_parabola);
    const KRGObject parabolaVertex(static_cast<gcentral_conic&>(*parabola).first_object());
    EXPECT_FALSE(facade.AddIncidence(parabolaVertex, parabola));
}

TEST_F(ConstraintsTest, APointCannotLieOnTheLocusItDrives)
{
    const KRGObject driver = Point(1, 1);
    KRReal start(0), end(1);
    const KRGObject locus = facade.AddLocus(driver, Var(L"t", 0.5), start, end);
    ASSERT_TRUE(locus);
    const int before = ObjectCount();
    EXPECT_FALSE(facade.AddIncidence(driver, locus));
    EXPECT_FALSE(facade.CanAddPointProportional(driver, locus));
    bool added = true;
    EXPECT_FALSE(facade.AddPointProportional(driver, locus, Var(L"s", 0.5), added));
    EXPECT_FALSE(added);
    EXPECT_EQ(ObjectCount(), before);
}

TEST_F(ConstraintsTest, TangencyToAConicUsesTheConicTangencyEdge)
{
    const KRGObject ellipse = facade.AddCentralConic(Point(-1, 0), Point(1, 0), Point(0, 1), 0, false);
    const KRGObject toConic = facade.AddTangency(Line(0, 1, -3), ellipse);
    ASSERT_TRUE(toConic);
    EXPECT_EQ(toConic->type_code(), graph_type::gellipse_tangency);
    const KRGObject toCircle = facade.AddTangency(Line(0, 1, -3), Circle(0, 0, 1));
    ASSERT_TRUE(toCircle);
    EXPECT_EQ(toCircle->type_code(), graph_type::gtangency);
}

// ---------------------------------------------------------------------------------------
// Points at a ratio or a parameter

TEST_F(ConstraintsTest, ARatioTakesItsTargetsRangeWidenedToItsValue)
{
    struct Case
    {
        const char* name;
        double value;
        Range expected;
    };
    // A polar graph r = 2 over [1, 4], its point placed at the curve's parameter.
    for (const Case& c : {Case{"inside", 2, {1, 4}}, Case{"above", 5, {1, 5}}, Case{"below", 0.5, {0.5, 4}}})
    {
        SCOPED_TRACE(c.name);
        const KRGObject curve = facade.AddPolarFunction(Int(2), Var(L"x", 1), KRReal(1), KRReal(4));
        ASSERT_TRUE(curve);
        const KRGObject p = Point(2 * std::cos(c.value), 2 * std::sin(c.value));
        const SymScalar t = Var(L"t", c.value);
        EXPECT_TRUE(facade.CanAddPointProportional(p, curve));
        bool added = false;
        const KRGObject edge = facade.AddPointProportional(p, curve, t, added);
        ASSERT_TRUE(added);
        EXPECT_EQ(edge->type_code(), graph_type::ganimation);
        EXPECT_NEAR(RangeOf(t).lower, c.expected.lower, 1e-9);
        EXPECT_NEAR(RangeOf(t).upper, c.expected.upper, 1e-9);
        EXPECT_FALSE(facade.CanAddPointProportional(p, curve));
        EXPECT_FALSE(facade.AddPointProportional(p, curve, Var(L"v", 2)));
    }
}

TEST_F(ConstraintsTest, ARatioOnACircleRangesOverATurnAndOnASegmentOverTheUnit)
{
    const KRGObject circle = Circle(0, 0, 1);
    const SymScalar t = Var(L"t", std::numbers::pi / 2);
    bool added = false;
    facade.AddPointProportional(Point(0, 1), circle, t, added);
    ASSERT_TRUE(added);
    EXPECT_DOUBLE_EQ(RangeOf(t).lower, 0);
    EXPECT_NEAR(RangeOf(t).upper, kTurn, 1e-12);

    const KRGObject parabola = facade.AddParabola(Point(0, 1), Point(0, 0), false);
    const SymScalar q = Var(L"q", 0.5);
    facade.AddPointProportional(Point(3, 3), parabola, q, added);
    ASSERT_TRUE(added);
    EXPECT_DOUBLE_EQ(RangeOf(q).lower, 0);
    EXPECT_GE(RangeOf(q).upper, 1);

    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(1, 0);
    const KRGObject segment = facade.AddSegment(a, b, false);
    const SymScalar s = Var(L"s", 0.25);
    const KRGObject placed = facade.AddPointProportional(c, segment, s, added);
    ASSERT_TRUE(added);
    ASSERT_EQ(placed->type_code(), graph_type::gproportionalpoint);
    auto& proportional = static_cast<SymGProportionalpoint&>(*placed);
    EXPECT_EQ(proportional.first_part(), a.Get());
    EXPECT_EQ(proportional.second_part(), b.Get());
    EXPECT_EQ(proportional.derived_part(), c.Get());
    EXPECT_DOUBLE_EQ(proportional.ratio.value, 0.25);
    EXPECT_DOUBLE_EQ(RangeOf(s).lower, 0);
    EXPECT_DOUBLE_EQ(RangeOf(s).upper, 1);

    // A point at an end of its segment adds nothing.
    const int before = ObjectCount();
    for (const KRGObject& end : {a, b})
    {
        added = true;
        EXPECT_FALSE(facade.AddPointProportional(end, segment, Var(L"u", 0.5), added));
        EXPECT_FALSE(added);
    }
    EXPECT_EQ(ObjectCount(), before);
}

TEST_F(ConstraintsTest, APointDividingTheSameTwoPointsIsADuplicate)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(1, 0), d = Point(2, 0);
    const KRGObject segment = facade.AddSegment(a, b, false);
    bool added = false;
    ASSERT_TRUE(facade.AddPointProportional(c, segment, Var(L"s", 0.25), added));
    ASSERT_TRUE(added);
    ASSERT_TRUE(facade.AddMidpoint(a, b, d));
    struct Case
    {
        const char* name;
        std::function<KRGObject()> add;
        bool duplicate;
    };
    const Case cases[] = {
        {"the same point on the same segment", [&] { return facade.AddPointProportional(c, segment, Var(L"u", 0.5), added); },
         true},
        {"the same point between the ends swapped",
         [&] { return facade.AddProportionalPoint(c, b, a, Var(L"w", 0.75), added); }, true},
        {"the same midpoint", [&] { return facade.AddMidpoint(a, b, d); }, true},
        {"the same midpoint between the ends swapped", [&] { return facade.AddMidpoint(b, a, d); }, true},
        {"another point on the segment", [&] { return facade.AddPointProportional(Point(3, 0), segment, Var(L"v", 0.75), added); },
         false},
        {"the point between other ends", [&] { return facade.AddProportionalPoint(c, a, Point(0, 4), Var(L"r", 0.5), added); },
         false},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        const int before = ObjectCount();
        added = each.duplicate;
        const KRGObject made = each.add();
        ASSERT_TRUE(made);
        EXPECT_EQ(InFigure(made), !each.duplicate);
        if (made->type_code() == graph_type::gproportionalpoint)
        {
            EXPECT_EQ(added, !each.duplicate);
        }
        if (each.duplicate)
        {
            EXPECT_EQ(ObjectCount(), before);
        }
    }
}
} // namespace

}  // namespace file_CorvaneConstraintsTest
