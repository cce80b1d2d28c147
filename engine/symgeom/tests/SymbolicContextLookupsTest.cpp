// The context's lookups of known distances, coordinates and intersections: the figure's
// constraints first, then the relations the context recorded.

#include "ContextFigure.h"

#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_SymbolicContextLookupsTest {

using namespace context_figure;

TEST(SymbolicContextLookups, AConstraintsDistanceIsFoundInEitherOrder)
{
    Figure f;
    gobject* a = f.Point(0, 0);
    gobject* b = f.Point(3, 4);
    gobject* c = f.Point(9, 9);
    const SymScalar k = Var(L"k", 5.0);
    f.Distance(a, b, k);

    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}})
    {
        SymScalar found;
        ASSERT_TRUE(f.context.FindDistance(from, to, found));
        EXPECT_TRUE(Same(found, k));
    }
    SymScalar untouched = Var(L"w", 1.0);
    EXPECT_FALSE(f.context.FindDistance(a, c, untouched));
    EXPECT_EQ(NameOf(untouched), L"w");
}

TEST(SymbolicContextLookups, APointOnACircleIsOneRadiusFromItsCentre)
{
    Figure f;
    gobject* o = f.Point(0, 0);
    gobject* rim = f.Point(5, 0);
    const SymScalar r = Var(L"r", 5.0);
    gobject* circle = f.Circle(o, rim, r);
    // The circle's own rim point lies on it by the circle's implied incidence.
    SymScalar found;
    ASSERT_TRUE(f.context.FindDistance(rim, circle, found));
    EXPECT_TRUE(Same(found, r));

    // A circle stands for its centre when only the centre has a known distance.
    gobject* x = f.Point(0, 7);
    const SymScalar k = Var(L"k", 7.0);
    f.Distance(o, x, k);
    ASSERT_TRUE(f.context.FindDistance(circle, x, found));
    EXPECT_TRUE(Same(found, k));
}

TEST(SymbolicContextLookups, TouchingCirclesAreTheSumOrTheDifferenceOfTheirRadiiApart)
{
    struct Case
    {
        const char* name;
        double gap;        // between the centres
        bool largerFirst;  // the tangency's first end is the circle of radius 5
        double expected;
    };
    const Case cases[] = {
        {"outside", 7.0, true, 7.0},
        {"outside, smaller first", 7.0, false, 7.0},
        {"inside", 3.0, true, 3.0},
        {"inside, smaller first", 3.0, false, 3.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        gobject* o1 = f.Point(0, 0);
        gobject* o2 = f.Point(c.gap, 0);
        gobject* big = f.Circle(o1, f.Point(5, 0), Var(L"R", 5.0));
        gobject* small = f.Circle(o2, f.Point(c.gap + 2, 0), Var(L"s", 2.0));
        gobject* first = c.largerFirst ? big : small;
        gobject* second = c.largerFirst ? small : big;
        f.Add(new gtangency(first, second));
        SymScalar found;
        ASSERT_TRUE(f.context.FindDistance(first, second, found));
        EXPECT_NEAR(ValueOf(found), c.expected, 1e-12);
        EXPECT_TRUE(found.Contains(Var(L"R", 0.0), false));
        EXPECT_TRUE(found.Contains(Var(L"s", 0.0), false));
    }
}

TEST(SymbolicContextLookups, ACircleTouchingALineCountsItsRadiusOnTheCentresSide)
{
    for (double y : {4.0, -4.0})
    {
        SCOPED_TRACE(y);
        Figure f;
        gobject* line = f.Line(0, 1, 0); // y = 0, positive side above
        gobject* o = f.Point(0, y);
        gobject* circle = f.Circle(o, f.Point(0, y + 4), Var(L"r", 4.0));
        f.Add(new gtangency(circle, line));
        SymScalar found;
        ASSERT_TRUE(f.context.FindDistance(circle, line, found));
        EXPECT_NEAR(ValueOf(found), y, 1e-12);
    }
}

TEST(SymbolicContextLookups, APointLineDistanceTakesTheSideThePointIsOn)
{
    struct Case
    {
        const char* name;
        double y;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"negative value, positive side", 3.0, -3.0, 3.0},
        {"positive value, positive side", 3.0, 3.0, 3.0},
        {"positive value, negative side", -3.0, 3.0, -3.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        gobject* line = f.Line(0, 1, 0);
        gobject* p = f.Point(1, c.y);
        f.Distance(line, p, Var(L"k", c.value));
        SymScalar found;
        ASSERT_TRUE(f.context.FindDistance(p, line, found));
        EXPECT_NEAR(ValueOf(found), c.expected, 1e-12);
        // From the line's side nothing is turned.
        ASSERT_TRUE(f.context.FindDistance(line, p, found));
        EXPECT_NEAR(ValueOf(found), c.value, 1e-12);
    }
}

TEST(SymbolicContextLookups, DistanceBetweenPlacedFreePointsIsTheirIntroducedDistance)
{
    Figure f;
    gobject* o = f.Point(1, 1);
    gobject* p = f.Point(4, 5);
    f.context.AssignPointVariables(KRGObject(o));
    f.context.AssignPointVariables(KRGObject(p));
    const std::size_t relations = f.context.Relations().size();

    bool found = false;
    const SymScalar d = f.context.DistanceBetween(p, o, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(NameOf(d), Sub(L"d", 0));
    EXPECT_NEAR(ValueOf(d), 5.0, 1e-12);
    EXPECT_EQ(f.context.Relations().size(), relations);
    // No name was taken: the next distance is d₁.
    EXPECT_EQ(NameOf(f.context.IntroduceDistanceVariable(Var(L"x", 2.0), 1)), Sub(L"d", 1));
}

TEST(SymbolicContextLookups, DistanceBetweenObjectsNotYetComputedIsNamedAndNotRecorded)
{
    Figure f;
    gobject* a = f.Point(0, 0);
    gobject* b = f.Point(6, 8);
    bool found = true;
    const SymScalar d = f.context.DistanceBetween(a, b, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(NameOf(d), Sub(L"d", 0));
    EXPECT_NEAR(ValueOf(d), 10.0, 1e-12);
    EXPECT_TRUE(f.context.Relations().empty());

    // Computed: named over their symbolic distance and recorded, so the next query finds it.
    Figure::MarkComputed(a);
    Figure::MarkComputed(b);
    const SymScalar e = f.context.DistanceBetween(a, b, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(NameOf(e), Sub(L"d", 1));
    ASSERT_EQ(f.context.Relations().size(), 1u);
    const SymScalar again = f.context.DistanceBetween(b, a, found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(Same(again, e));
}

TEST(SymbolicContextLookups, DistanceBetweenCirclesIsBetweenTheirCentres)
{
    Figure f;
    gobject* o1 = f.Point(0, 0);
    gobject* o2 = f.Point(0, 6);
    gobject* c1 = f.Circle(o1, f.Point(1, 0), Var(L"r", 1.0));
    gobject* c2 = f.Circle(o2, f.Point(0, 8), Var(L"s", 2.0));
    for (gobject* o : {o1, o2, c1, c2})
        Figure::MarkComputed(o);
    bool found = true;
    const SymScalar d = f.context.DistanceBetween(c1, c2, found);
    EXPECT_FALSE(found);
    EXPECT_NEAR(ValueOf(d), 6.0, 1e-12);
    ASSERT_EQ(f.context.Relations().size(), 1u);
    const auto* relation = static_cast<const edge*>(f.context.Relations()[0].Get());
    EXPECT_EQ(relation->first_end, o1);
    EXPECT_EQ(relation->second_end, o2);
}

TEST(SymbolicContextLookups, DistanceToALineIsSignedByTheSide)
{
    Figure f;
    gobject* line = f.Line(0, 1, -1); // y = 1
    gobject* below = f.Point(2, -2);
    gobject* above = f.Point(2, 4);
    f.Distance(below, line, Var(L"k", 3.0));
    bool found = false;
    const SymScalar known = f.context.DistanceToLine(below, line, found);
    EXPECT_TRUE(found);
    EXPECT_NEAR(ValueOf(known), -3.0, 1e-12);

    const SymScalar named = f.context.DistanceToLine(above, line, found);
    EXPECT_FALSE(found);
    EXPECT_NEAR(ValueOf(named), 3.0, 1e-12);
    EXPECT_EQ(NameOf(named), Sub(L"d", 0));
    EXPECT_TRUE(f.context.Relations().empty());

    Figure::MarkComputed(above);
    Figure::MarkComputed(line);
    const SymScalar recorded = f.context.DistanceToLine(above, line, found);
    EXPECT_FALSE(found);
    ASSERT_EQ(f.context.Relations().size(), 1u);
    EXPECT_TRUE(Same(f.context.DistanceToLine(above, line, found), recorded));
    EXPECT_TRUE(found);
}

TEST(SymbolicContextLookups, CoordinatesFromTheFigureAndFromRelations)
{
    Figure f;
    gobject* fixed = f.Point(2, 3);
    gobject* origin = f.Point(0, 0);
    gobject* free = f.Point(5, 5);
    f.Add(new gcoordinates(fixed, KRReal(2.0), KRReal(3.0)));
    f.context.AssignPointVariables(KRGObject(origin));

    SymVector v(SymScalar(0), SymScalar(0));
    ASSERT_TRUE(f.context.FindCoordinates(fixed, v));
    EXPECT_DOUBLE_EQ(ValueOf(v.GetX()), 2.0);
    EXPECT_DOUBLE_EQ(ValueOf(v.GetY()), 3.0);
    ASSERT_TRUE(f.context.FindCoordinates(origin, v));
    EXPECT_EQ(NameOf(v.GetX()), Sub(L"u", 0));
    EXPECT_EQ(NameOf(v.GetY()), Sub(L"v", 0));
    EXPECT_FALSE(f.context.FindCoordinates(free, v));
    EXPECT_EQ(NameOf(v.GetX()), Sub(L"u", 0));
}

TEST(SymbolicContextLookups, IntersectionRelationsAnswerTheirResultInEitherOrder)
{
    Figure f;
    gobject* a = f.Line(1, 0, 0);
    gobject* b = f.Line(0, 1, 0);
    gobject* c = f.Line(1, 1, -2);
    gobject* d = f.Line(1, -1, 0);
    f.context.AddIntersectionRelation(KRGObject(a), KRGObject(b), KRGObject(c));
    EXPECT_EQ(f.context.FindIntersectionResult(b, a), c);
    EXPECT_EQ(f.context.FindIntersectionResult(a, d), nullptr);
    SymLine line;
    ASSERT_TRUE(f.context.FindIntersectionLine(a, b, line));
    EXPECT_DOUBLE_EQ(ValueOf(line.GetC()), -2.0);
    EXPECT_FALSE(f.context.FindIntersectionLine(a, d, line));

    f.context.ReplaceInIntersections(a, d);
    EXPECT_EQ(f.context.FindIntersectionResult(d, b), c);
    EXPECT_EQ(f.context.FindIntersectionResult(a, b), nullptr);
}

TEST(SymbolicContextLookups, ALineThroughTwoObjectsIsARecordedOneOrAComputedCarrierOfBoth)
{
    Figure f;
    gobject* p = f.Point(0, 0);
    gobject* q = f.Point(4, 0);
    gobject* r = f.Point(0, 3);
    gobject* segment = f.Segment(p, q);
    gobject* line = f.Line(3, 4, -12);
    f.Add(new gincidence(q, line));
    f.Add(new gincidence(r, line));
    f.Add(new gincidence(p, f.Line(1, 0, 0)));
    SymLine found;

    // Carriers whose symbolic values are not of this pass are not reused.
    EXPECT_FALSE(f.context.FindLineThrough(p, q, found));
    Figure::MarkComputed(segment);
    Figure::MarkComputed(line);
    ASSERT_TRUE(f.context.FindLineThrough(q, p, found));
    EXPECT_TRUE(Same(found.GetC(), Figure::Part(segment).GetLine().GetC()));
    ASSERT_TRUE(f.context.FindLineThrough(r, q, found));
    EXPECT_DOUBLE_EQ(ValueOf(found.GetC()), -12.0);
    // p and r share no carrier.
    EXPECT_FALSE(f.context.FindLineThrough(p, r, found));

    // A recorded intersection answers first.
    gobject* recorded = f.Line(1, 1, -7);
    f.context.AddIntersectionRelation(KRGObject(p), KRGObject(r), KRGObject(recorded));
    ASSERT_TRUE(f.context.FindLineThrough(p, r, found));
    EXPECT_DOUBLE_EQ(ValueOf(found.GetC()), -7.0);

    // The step interface finds the constraints by type among the first object's.
    SymbolicStepContext& steps = f.context;
    EXPECT_NE(steps.FindIncidentEdge(r, line, graph_type::gincidence), nullptr);
    EXPECT_EQ(steps.FindIncidentEdge(r, line, graph_type::gtangency), nullptr);
    EXPECT_EQ(steps.FindIncidentEdge(r, segment, graph_type::gincidence), nullptr);
}

TEST(SymbolicContextLookups, AnImagePointTakesItsCoordinatesOrNewNames)
{
    Figure f;
    gobject* fixed = f.Point(2, 3);
    gobject* free = f.Point(5, 7);
    const SymScalar x = Var(L"x", 2.0), y = Var(L"y", 3.0);
    f.Add(new SymCoordinates(fixed, SymVector(x, y)));

    f.context.NameImagePoint(KRGObject(fixed));
    EXPECT_TRUE(Same(Figure::Part(fixed).GetPoint().GetX(), x));
    EXPECT_TRUE(Same(Figure::Part(fixed).GetPoint().GetY(), y));

    f.context.NameImagePoint(KRGObject(free));
    const SymPoint named = Figure::Part(free).GetPoint();
    EXPECT_EQ(NameOf(named.GetX()), Sub(L"u", 0));
    EXPECT_EQ(NameOf(named.GetY()), Sub(L"v", 0));
    EXPECT_DOUBLE_EQ(ValueOf(named.GetX()), 5.0);
    EXPECT_DOUBLE_EQ(ValueOf(named.GetY()), 7.0);
}

TEST(SymbolicContextLookups, ALinesDirectionInTheFormAsked)
{
    Figure f;
    gobject* angled = f.Line(0, 1, 0);
    gobject* sloped = f.Line(-1, 1, 0);
    gobject* free = f.Line(1, 0, 0);
    const SymScalar a = Var(L"a", 0.0);
    const SymScalar m = Var(L"m", 1.0);
    f.Add(new SymDirection(angled, SymAngleValue(a, false, false)));
    f.Add(new SymDirection(sloped, m, s_vector(1.0, 1.0)));

    SymScalar found = Var(L"w", 1.0);
    ASSERT_TRUE(f.context.FindDirectionAngle(angled, found));
    EXPECT_TRUE(found.Contains(a, false));
    EXPECT_FALSE(f.context.FindDirectionSlope(angled, found));
    ASSERT_TRUE(f.context.FindDirectionSlope(sloped, found));
    EXPECT_TRUE(Same(found, m));
    EXPECT_FALSE(f.context.FindDirectionAngle(sloped, found));
    EXPECT_FALSE(f.context.FindDirectionAngle(free, found));
    EXPECT_TRUE(Same(found, m));
}

TEST(SymbolicContextLookups, AnAnimationParameterComesFromTheFigureOnly)
{
    Figure f;
    gobject* o = f.Point(0, 0);
    gobject* circle = f.Circle(o, f.Point(2, 0), Var(L"r", 2.0));
    gobject* driven = f.Point(0, 2);
    gobject* related = f.Point(-2, 0);
    const SymScalar t = Var(L"t", 1.5);
    f.Add(new SymAnimation(driven, circle, t));
    f.context.AddRelation(new SymAnimation(related, circle, Var(L"s", 3.0)));

    SymScalar found;
    ASSERT_TRUE(f.context.FindAnimationParameter(KRGObject(driven), KRGObject(circle), found));
    EXPECT_TRUE(Same(found, t));
    EXPECT_FALSE(f.context.FindAnimationParameter(KRGObject(related), KRGObject(circle), found));
    // The relation is there for the edge lookup.
    EXPECT_NE(f.context.FindAnimationEdge(related, circle), nullptr);
    EXPECT_NE(f.context.FindAnimationEdge(driven, circle), nullptr);
    EXPECT_EQ(f.context.FindAnimationEdge(o, circle), nullptr);
}

}  // namespace file_SymbolicContextLookupsTest
