// The symbolic circ at two distances: after the numeric step, the target's named centre
// evaluates to the numeric one on every branch and for every kind of the two givens; the
// radius twins take a constraint's radius or a new free one; the directions the figure makes
// known are handed to the context.

#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymCircTwoDistances.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_SymCircTwoDistancesTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

// The holder's centre evaluates to the target's numeric centre.
void ExpectCentreAtTarget(const HolderDouble& holder, const KRGObject& target, double tolerance = 1e-9)
{
    EXPECT_NEAR(holder.x.CachedValue().value, target->point().x.value, tolerance);
    EXPECT_NEAR(holder.y.CachedValue().value, target->point().y.value, tolerance);
}

// Points and circles hold their own values as variables: x_n, y_n and radius R_n.
void HoldValue(SymFigure& figure, const KRGObject& object, const std::wstring& name)
{
    HolderDouble& holder = figure.Hold(object);
    holder.x = Variable(name + L"x", object->point().x);
    holder.y = Variable(name + L"y", object->point().y);
    holder.third = object->current_type() == 5 ? Variable(name + L"r", object->radius()) : SymScalar(0);
}

// The line's holder: its numeric coefficients as variables (normal not of unit length: twice).
void HoldLine(SymFigure& figure, const KRGObject& object, const std::wstring& name)
{
    const s_line l = object->line();
    figure.Hold(object).line = SymLine(Variable(name + L"a", 2 * l.normal.x.value),
                                       Variable(name + L"b", 2 * l.normal.y.value), Variable(name + L"c", 2 * l.c.value));
}

// The distance edge's symbolic value: a variable at its number.
void HoldValue(SymFigure& figure, const KRGObject& e, double value, const std::wstring& name)
{
    figure.context.edge_values[Edge(e)] = Variable(name, value);
}

} // namespace

TEST(SymConstructCDD, APointAtTwoDistancesFromTwoPointsGetsItsNumericCentre)
{
    struct Case
    {
        const char* name;
        double x, y, rx, ry;
    } cases[] = {{"below", 1, -1, 1.8, -2.4}, {"above", 2, 0.5, 1.8, 2.4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject a = Point(0, 0), b = Point(5, 0), t = Point(c.x, c.y);
        KRGObject ta = Distance(t, a, 3), tb = Distance(t, b, 4);
        HoldValue(figure, a, L"a"), HoldValue(figure, b, L"b");
        HolderDouble& holder = figure.Hold(t);
        HoldValue(figure, ta, 3, L"p"), HoldValue(figure, tb, 4, L"q");
        SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(ta), Edge(tb));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(t, c.rx, c.ry);
        ExpectCentreAtTarget(holder, t);
        // The coordinates are named once, and their definitions evaluate alike.
        ASSERT_EQ(figure.context.named_vectors.size(), 1u);
        EXPECT_EQ(Text(holder.x), L"px0");
        EXPECT_NEAR(figure.context.named_vectors[0].GetX().Node()->NumericValue().value, c.rx, 1e-9);
        EXPECT_NEAR(figure.context.named_vectors[0].GetY().Node()->NumericValue().value, c.ry, 1e-9);
        EXPECT_TRUE((t->plan_flags & plan_flag::Recomputed) != 0);
    }
}

TEST(SymConstructCDD, EveryPairOfGivenKindsFollowsTheNumericBranch)
{
    // A known point C(1, 2) at distance 5 and the line y = 0 (through it, or at distance 2);
    // the two circ branches from two known circles. Either order, either side.
    enum Kind
    {
        LineCirc,
        CircLine,
        CircCirc,
    };
    struct Case
    {
        const char* name;
        Kind kind;
        bool onLine;
        double x, y;
    } cases[] = {
        {"line first, on it, right", LineCirc, true, 6, 0.5},
        {"line first, on it, left", LineCirc, true, -4, -0.5},
        {"circ first, on it, right", CircLine, true, 6, 0.5},
        {"circ first, on it, left", CircLine, true, -4, -0.5},
        {"line first, off it, right", LineCirc, false, 5, 2},
        {"line first, off it, left", LineCirc, false, -3, 2},
        {"circ first, off it, right", CircLine, false, 5, 2},
        {"circ first, off it, left", CircLine, false, -3, 2},
        {"two circles, above", CircCirc, false, 2, 3},
        {"two circles, below", CircCirc, false, 2, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject line = Line(0, 1, 0), circ = Point(1, 2), other = Circle(5, 1, 2), t = Point(c.x, c.y);
        HoldLine(figure, line, L"l"), HoldValue(figure, circ, L"c"), HoldValue(figure, other, L"o");
        HolderDouble& holder = figure.Hold(t);
        KRGObject toLine = c.onLine ? Incidence(t, line) : Distance(t, line, 2);
        KRGObject toCirc = Distance(t, circ, 5);
        KRGObject toOther = Distance(t, other, 1);
        HoldValue(figure, toLine, c.onLine ? 0 : 2, L"m");
        HoldValue(figure, toCirc, 5, L"n");
        HoldValue(figure, toOther, 1, L"k");
        const KRGObject first = c.kind == LineCirc ? toLine : toCirc;
        const KRGObject second = c.kind == LineCirc ? toCirc : c.kind == CircLine ? toLine : toOther;
        SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(first), Edge(second));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectCentreAtTarget(holder, t);
        // Off the line the numeric step puts the target on the parallel at the distance.
        if (c.kind != CircCirc)
        {
            EXPECT_NEAR(std::fabs(t->point().y.value), c.onLine ? 0 : 2, 1e-9);
        }
    }
}

TEST(SymConstructCDD, TwoLinesThroughTheTargetMeetAsTheLinesDo)
{
    SymFigure figure, reference;
    KRGObject l0 = Line(0, 1, 0), l1 = Line(1, 0, -2), t = Point(1, 1);
    HoldLine(figure, l0, L"l"), HoldLine(figure, l1, L"m");
    HolderDouble& holder = figure.Hold(t);
    KRGObject e0 = Incidence(t, l0), e1 = Incidence(t, l1);
    SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(e0), Edge(e1));
    RunPass(twin);
    ASSERT_TRUE(twin.solved);
    ExpectAt(t, 2, 0);
    ExpectCentreAtTarget(holder, t);
    const SymPoint expected = reference.algorithms.IntersectLines(figure.context.holders[l0.Get()]->GetLine(),
                                                                  figure.context.holders[l1.Get()]->GetLine());
    ASSERT_EQ(figure.context.named_vectors.size(), 1u);
    EXPECT_EQ(Text(figure.context.named_vectors[0].GetX()), Text(expected.GetX()));
    EXPECT_EQ(Text(figure.context.named_vectors[0].GetY()), Text(expected.GetY()));
}

TEST(SymConstructCDD, ThePointWhereTwoTangentCirclesTouchNeedsNoRoot)
{
    SymFigure figure;
    KRGObject c0 = Circle(0, 0, 2), c1 = Circle(3, 0, 1), t = Point(2, 0.1);
    HoldValue(figure, c0, L"a"), HoldValue(figure, c1, L"b");
    HolderDouble& holder = figure.Hold(t);
    KRGObject touching = Tangency(c0, c1);
    Edge(touching)->attach_to_ends();
    KRGObject e0 = Incidence(t, c0), e1 = Incidence(t, c1);
    SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(e0), Edge(e1));
    RunPass(twin);
    ASSERT_TRUE(twin.solved);
    ExpectAt(t, 2, 0);
    ExpectCentreAtTarget(holder, t);
    EXPECT_TRUE(figure.context.named_distances.empty());
    EXPECT_EQ(Text(figure.context.named_vectors[0].GetX()).find(L"br"), std::wstring::npos);
}

TEST(SymConstructCDD, AFailedNumericStepLeavesTheSymbolicValue)
{
    SymFigure figure;
    KRGObject a = Point(0, 0), b = Point(10, 0), t = Point(1, -1);
    KRGObject ta = Distance(t, a, 3), tb = Distance(t, b, 4);
    HoldValue(figure, a, L"a"), HoldValue(figure, b, L"b");
    HolderDouble& holder = figure.Hold(t);
    SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(ta), Edge(tb));
    RunPass(twin);
    EXPECT_FALSE(twin.solved);
    EXPECT_EQ(holder.centre_writes, 0);
    EXPECT_TRUE(figure.context.named_vectors.empty());
}

// ---------------------------------------------------------------------------------------
// Directions

TEST(SymConstructCDD, PointsOnALineOfKnownDirectionRecordTheLinesDirection)
{
    // The line y = 1 with a polar unit normal at the angle pi/2; S on it at (0, 1).
    SymFigure figure;
    KRGObject line = Line(0, 1, -1), s = Point(0, 1), c = Point(4, 1), t = Point(6, 1.5);
    figure.Hold(line).line = SymLine(SymVector(new SymPolarVector(SymScalar(1), Variable(L"w", std::numbers::pi / 2))),
                                     Variable(L"k", -1));
    HoldValue(figure, s, L"s"), HoldValue(figure, c, L"c");
    figure.Hold(t);
    KRGObject onLine = Incidence(s, line), tLine = Incidence(t, line), tc = Distance(t, c, 3);
    Edge(onLine)->attach_to_ends(), Edge(tLine)->attach_to_ends();
    HoldValue(figure, tc, 3, L"d");
    s->set_plan_flag(plan_flag::Recomputed, true);
    SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(tLine), Edge(tc));
    RunPass(twin);
    ASSERT_TRUE(twin.solved);
    ExpectAt(t, 7, 1);
    ASSERT_EQ(figure.context.directions.size(), 1u);
    const Report& r = figure.context.directions[0];
    EXPECT_EQ(r.what, L"record");
    EXPECT_EQ(r.first, s.Get());
    EXPECT_EQ(r.second, t.Get());
    // Along the line from S towards the target: the direction angle 0 (mod 2 pi).
    const double angle = r.values[0].CachedValue().value;
    EXPECT_NEAR(std::cos(angle), 1.0, 1e-12);
    EXPECT_NEAR(std::sin(angle), 0.0, 1e-12);
}

TEST(SymConstructCDD, ACircleThroughTheTargetHandsItsDirectionsToTheContext)
{
    // The circle about (0, 2) of radius 2 touches y = 0; the target lies on both.
    struct Case
    {
        const char* name;
        bool tangent;
        std::vector<std::wstring> expected;
    } cases[] = {{"tangent", true, {L"tangent", L"infer"}}, {"secant", false, {L"infer"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject line = Line(0, 1, 0), circle = Circle(0, 2, 2), t = Point(0.1, 0.1);
        HoldLine(figure, line, L"l"), HoldValue(figure, circle, L"c");
        figure.Hold(t);
        KRGObject touching = Tangency(circle, line);
        if (c.tangent)
            Edge(touching)->attach_to_ends();
        KRGObject e0 = Incidence(t, circle), e1 = Incidence(t, line);
        SymConstructCDD twin(&figure.algorithms, t.Get(), Edge(e0), Edge(e1));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ASSERT_EQ(figure.context.directions.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(figure.context.directions[i].what, c.expected[i]);
            EXPECT_EQ(figure.context.directions[i].first, t.Get());
            EXPECT_EQ(figure.context.directions[i].second, circle.Get());
        }
    }
}

// ---------------------------------------------------------------------------------------
// From a radius constraint

TEST(SymConstructCDDRadius, TakesTheRadiusAndLeavesTheFixedRadiusMarkAsFound)
{
    for (bool fixed : {false, true})
    {
        SCOPED_TRACE(fixed ? "marked" : "unmarked");
        SymFigure figure;
        KRGObject a = Point(0, 0), b = Point(6, 0), t = Circle(2, -1, 1);
        HoldValue(figure, a, L"a"), HoldValue(figure, b, L"b");
        HolderDouble& holder = figure.Hold(t);
        KRGObject ta = Tangency(t, a), tb = Tangency(t, b), radius = Radius(t, 5);
        HoldValue(figure, radius, 5, L"R");
        t->set_view_flag(view_flag::FixedRadius, fixed);
        SymConstructCDDRadius twin(&figure.algorithms, t.Get(), Edge(ta), Edge(tb), Edge(radius));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        EXPECT_EQ((t->view_flags & view_flag::FixedRadius) != 0, fixed);
        EXPECT_NEAR(t->radius().value, 5, 1e-12);
        ExpectAt(t, 3, -4);
        EXPECT_EQ(Text(holder.third), L"R");
        ExpectCentreAtTarget(holder, t);
    }
}

TEST(SymConstructCDDRadius, ANonFiniteRadiusOrAnInvalidGivenInvalidates)
{
    struct Case
    {
        const char* name;
        KRReal value;
        bool edgeValid;
        bool knownValid = true;
    } cases[] = {{"infinite", Infinite(), true},
                 {"indeterminate", Indeterminate(), true},
                 {"radius constraint invalid", KRReal(5.0), false},
                 // A valid radius does not make the step ready on a given that failed.
                 {"a known invalid", KRReal(5.0), true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject a = Point(0, 0), b = Point(6, 0), t = Circle(2, -1, 1);
        HoldValue(figure, a, L"a"), HoldValue(figure, b, L"b");
        HolderDouble& holder = figure.Hold(t);
        KRGObject ta = Tangency(t, a), tb = Tangency(t, b), radius = Radius(t, 5);
        figure.context.edge_values[Edge(radius)] = Variable(L"R", c.value);
        if (!c.edgeValid)
            clear_valid_value(radius.Get());
        if (!c.knownValid)
            clear_valid_value(b.Get());
        SymConstructCDDRadius twin(&figure.algorithms, t.Get(), Edge(ta), Edge(tb), Edge(radius));
        RunPass(twin);
        EXPECT_FALSE(twin.solved);
        EXPECT_TRUE(IsInvalid(t));
        EXPECT_EQ(holder.centre_writes, 0);
    }
}

TEST(SymConstructCDDRadius, IsSolvableAsTheNumericRadiusStepWouldBe)
{
    for (double r : {5.0, 1.0})
    {
        SCOPED_TRACE(r);
        SymFigure figure;
        KRGObject a = Point(0, 0), b = Point(6, 0), t = Circle(2, -1, 1);
        KRGObject ta = Tangency(t, a), tb = Tangency(t, b), radius = Radius(t, r);
        SymConstructCDDRadius twin(&figure.algorithms, t.Get(), Edge(ta), Edge(tb), Edge(radius));
        EXPECT_EQ(twin.solvable(), r > 3);
        ExpectAt(t, 2, -1);
    }
}

// ---------------------------------------------------------------------------------------
// With a free radius

TEST(SymConstructCDDFreeRadius, GivesTheCircleANewRadiusAtItsNumericValue)
{
    struct Case
    {
        const char* name;
        bool lineFirst;
        bool accepts;
        double y, r;
    } cases[] = {{"line, circ", true, true, 1.5, 1.5},
                 {"circ, line", false, true, 1.5, 1.5},
                 {"not wanted", true, false, 1.5, 1.5},
                 // Too small to reach the point: the numeric step grows it to 2 first.
                 {"line, circ, radius grown", true, true, 1, 1},
                 {"circ, line, radius grown", false, true, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        figure.context.store.accepts = c.accepts;
        // A circle touching y = 0 and passing through the point (1, 4): a radius r >= 2 puts
        // the centre at height r, (x - 1)^2 = 8r - 16 from the point.
        KRGObject line = Line(0, 1, 0), p = Point(1, 4), t = Circle(2, c.y, c.r);
        HoldLine(figure, line, L"l"), HoldValue(figure, p, L"p");
        HolderDouble& holder = figure.Hold(t);
        KRGObject tl = Tangency(t, line), tp = Incidence(p, t);
        SymConstructCDDFreeRadius twin(&figure.algorithms, t.Get(), Edge(c.lineFirst ? tl : tp),
                                       Edge(c.lineFirst ? tp : tl));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        EXPECT_EQ(Text(holder.third), L"r0");
        EXPECT_NEAR(holder.third.CachedValue().value, t->radius().value, 1e-12);
        EXPECT_GE(t->radius().value, 2 - 1e-9);
        ExpectCentreAtTarget(holder, t);
        EXPECT_EQ(holder.kind, 5);
        const auto& reports = figure.context.store.reports;
        ASSERT_EQ(reports.size(), c.accepts ? 1u : 0u);
        if (c.accepts)
        {
            EXPECT_EQ(reports[0].what, L"radius");
            EXPECT_EQ(reports[0].first, t.Get());
        }
        EXPECT_TRUE(figure.context.directions.empty());
    }
}

TEST(SymConstructCDDFreeRadius, TwoCircsMeetOnTheFreeRadius)
{
    SymFigure figure;
    KRGObject a = Point(0, 0), b = Point(6, 0), t = Circle(3, -2, 4);
    HoldValue(figure, a, L"a"), HoldValue(figure, b, L"b");
    HolderDouble& holder = figure.Hold(t);
    KRGObject ta = Tangency(t, a), tb = Tangency(t, b);
    SymConstructCDDFreeRadius twin(&figure.algorithms, t.Get(), Edge(ta), Edge(tb));
    RunPass(twin);
    ASSERT_TRUE(twin.solved);
    ExpectCentreAtTarget(holder, t);
    EXPECT_NEAR(holder.third.CachedValue().value, 4, 1e-12);
    EXPECT_LT(t->point().y.value, -1.0);
}

}  // namespace file_SymCircTwoDistancesTest
