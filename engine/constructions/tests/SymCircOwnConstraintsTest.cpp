#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymCircOwnConstraints.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>

namespace file_SymCircOwnConstraintsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

bool IsRecomputed(const KRGObject& object)
{
    return (object->plan_flags & plan_flag::Recomputed) != 0;
}

TEST(SymConstructCRadius, FreeCentreAndTheConstraintsRadius)
{
    SymFigure figure;
    KRGObject t = Circle(2, 3, 1);
    t->view_flags |= view_flag::FixedRadius;
    HolderDouble& holder = figure.Hold(t);
    KRGObject r = Radius(t, 4);
    figure.context.edge_values[Edge(r)] = Variable(L"R", KRReal(4.0));
    SymConstructCRadius step(&figure.algorithms, t.Get(), Edge(r));
    EXPECT_EQ(step.remaining_freedom(), 2);
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(t));
    EXPECT_TRUE(IsRecomputed(t));
    EXPECT_EQ(holder.kind, 5);
    EXPECT_EQ(Text(holder.x), L"u0");
    EXPECT_EQ(Text(holder.y), L"v0");
    EXPECT_EQ(Text(holder.third), L"R");
    ExpectAt(t, 2, 3);
    EXPECT_DOUBLE_EQ(t->radius().value, 4);
}

TEST(SymConstructCRadius, ARadiusThatIsNotFiniteInvalidatesAfterTheCentre)
{
    for (const KRReal& bad : {Infinite(), Indeterminate()})
    {
        SymFigure figure;
        KRGObject t = Circle(2, 3, 1);
        t->view_flags |= view_flag::FixedRadius;
        HolderDouble& holder = figure.Hold(t);
        KRGObject r = Radius(t, 4);
        figure.context.edge_values[Edge(r)] = Variable(L"R", bad);
        SymConstructCRadius step(&figure.algorithms, t.Get(), Edge(r));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(t));
        EXPECT_EQ(Text(holder.x), L"u0");
        EXPECT_DOUBLE_EQ(t->radius().value, 1);
    }
}

TEST(SymConstructCCoordinates, OnlyTheCentreChanges)
{
    SymFigure figure;
    KRGObject t = Circle(0, 0, 2);
    HolderDouble& holder = figure.HoldCirc(t, Variable(L"r", KRReal(2.0)));
    KRGObject e = KRGObject(new gcoordinates(t.Get(), KRReal(3.0), KRReal(-1.0)));
    figure.context.edge_points.emplace(Edge(e), SymPoint(Variable(L"a", KRReal(3.0)), Variable(L"b", KRReal(-1.0))));
    SymConstructCCoordinates step(&figure.algorithms, t.Get(), Edge(e));
    EXPECT_EQ(step.remaining_freedom(), 0);
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsRecomputed(t));
    EXPECT_EQ(Text(holder.x), L"a");
    EXPECT_EQ(Text(holder.y), L"b");
    EXPECT_EQ(Text(holder.third), L"r");
    ExpectAt(t, 3, -1);
}

TEST(SymConstructCCoordinates, AnInfiniteCoordinateLeavesTheSymbolicValue)
{
    SymFigure figure;
    KRGObject t = Point(1, 1);
    HolderDouble& holder = figure.Hold(t);
    KRGObject e = KRGObject(new gcoordinates(t.Get(), Infinite(), KRReal(1.0)));
    SymConstructCCoordinates step(&figure.algorithms, t.Get(), Edge(e));
    t->set_plan_flag(plan_flag::Recomputed, false);
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
    EXPECT_EQ(holder.centre_writes, 0);
    EXPECT_FALSE(IsRecomputed(t));
}

TEST(SymConstructCEquation, ReplacesCentreAndRadius)
{
    SymFigure figure;
    KRGObject t = Point(0, 0);
    HolderDouble& holder = figure.Hold(t);
    KRGObject e = KRGObject(new gcircle_equation(t.Get(), KRReal(1.0), KRReal(2.0), KRReal(3.0)));
    figure.context.edge_circles.emplace(Edge(e),
        SymCircle(Variable(L"a", KRReal(1.0)), Variable(L"b", KRReal(2.0)), Variable(L"c", KRReal(3.0))));
    SymConstructCEquation step(&figure.algorithms, t.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(t));
    EXPECT_TRUE(IsRecomputed(t));
    EXPECT_EQ(holder.kind, 5);
    EXPECT_EQ(Text(holder.x), L"a");
    EXPECT_EQ(Text(holder.y), L"b");
    EXPECT_EQ(Text(holder.third), L"c");
    ExpectAt(t, 1, 2);
    EXPECT_DOUBLE_EQ(t->radius().value, 3);
}

TEST(SymConstructCEquation, WithoutASymbolicHolderTheStepFails)
{
    SymFigure figure;
    KRGObject t = Point(0, 0);
    KRGObject e = KRGObject(new gcircle_equation(t.Get(), KRReal(1.0), KRReal(2.0), KRReal(3.0)));
    SymConstructCEquation step(&figure.algorithms, t.Get(), Edge(e));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
}

} // namespace

namespace {

KRGObject Concentric(const KRGObject& a, const KRGObject& b)
{
    return KRGObject(new gconcentric(a.Get(), b.Get()));
}

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

TEST(SymConstructCConcentric, KnownCentreWithAFreeOrAFixedRadius)
{
    for (const bool fixed : {false, true})
    {
        SCOPED_TRACE(fixed ? "fixed radius" : "free radius");
        SymFigure figure;
        KRGObject k = Circle(1, 2, 1), t = Circle(0, 0, 3);
        HolderDouble& known = figure.HoldCirc(k, Variable(L"R", KRReal(1.0)));
        known.x = Variable(L"a", KRReal(1.0));
        known.y = Variable(L"b", KRReal(2.0));
        HolderDouble& holder = figure.HoldCirc(t, Variable(L"keep", KRReal(3.0)));
        t->set_view_flag(view_flag::FixedRadius, fixed);
        KRGObject e = Concentric(t, k);
        SymConstructCConcentric step(&figure.algorithms, t.Get(), Edge(e));
        RunPass(step);
        EXPECT_TRUE(step.solved);
        EXPECT_TRUE(IsRecomputed(t));
        EXPECT_EQ(Text(holder.x), L"a");
        EXPECT_EQ(Text(holder.y), L"b");
        EXPECT_EQ(Text(holder.third), fixed ? L"keep" : L"s0");
        EXPECT_EQ(figure.context.store.reports.size(), fixed ? 0u : 1u);
    }
}

TEST(SymConstructCConcentricRadius, TheConstraintsRadiusThenTheCentre)
{
    SymFigure figure;
    KRGObject k = Point(1, 2), t = Circle(0, 0, 3);
    HolderDouble& known = figure.Hold(k);
    known.x = Variable(L"a", KRReal(1.0));
    known.y = Variable(L"b", KRReal(2.0));
    HolderDouble& holder = figure.HoldCirc(t, Variable(L"old", KRReal(3.0)));
    t->set_view_flag(view_flag::FixedRadius, false);
    KRGObject e = Concentric(t, k), r = Radius(t, 5);
    figure.context.edge_values[Edge(r)] = Variable(L"R", KRReal(5.0));
    SymConstructCConcentricRadius step(&figure.algorithms, t.Get(), Edge(e), Edge(r));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsRecomputed(t));
    EXPECT_EQ(Text(holder.x), L"a");
    EXPECT_EQ(Text(holder.third), L"R");
    EXPECT_DOUBLE_EQ(t->radius().value, 5);
    EXPECT_EQ((t->view_flags & view_flag::FixedRadius) != 0, false);
    EXPECT_TRUE(figure.context.store.reports.empty());

    figure.context.edge_values[Edge(r)] = Variable(L"R", Infinite());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
}

TEST(SymConstructCConcentricD, ThroughAKnownPoint)
{
    SymFigure figure;
    KRGObject k = Circle(0, 0, 1), p = Point(3, 4), t = Circle(0.5, 0.5, 1);
    HolderDouble& known = figure.HoldCirc(k, Variable(L"R", KRReal(1.0)));
    known.x = Variable(L"a", KRReal(0.0));
    known.y = Variable(L"b", KRReal(0.0));
    HolderDouble& other = figure.Hold(p);
    other.x = SymScalar(3);
    other.y = SymScalar(4);
    HolderDouble& holder = figure.HoldCirc(t, Variable(L"old", KRReal(1.0)));
    KRGObject e = Concentric(t, k), i = Incidence(t, p);
    SymConstructCConcentricD step(&figure.algorithms, t.Get(), Edge(e), Edge(i));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_NEAR(t->radius().value, 5, 1e-12);
    // Not known to the context: the distance of the two centres' symbolic values.
    EXPECT_EQ(Text(holder.third), Text((other.GetPoint() - known.GetPoint()).Length()));
    EXPECT_EQ(Text(holder.x), L"a");
    ASSERT_EQ(figure.context.directions.size(), 1u);
    EXPECT_EQ(figure.context.directions[0].first, k.Get());
    EXPECT_EQ(figure.context.directions[0].second, p.Get());
}

TEST(SymConstructCConcentricD, TangentToALineOrAtADistanceWithoutTheRadius)
{
    struct Case
    {
        std::string name;
        bool recorded;
        bool pointTarget;
        double radius;
        std::wstring text;
    } cases[] = {
        {"tangent: |signed distance|", false, false, 3, L""},
        {"tangent: the recorded distance", true, false, 3, L"D"},
        {"a point at a distance: t = 0 folds the radius", false, true, 0, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject k = Circle(0, 0, 1), line = Line(0, 1, -3);
        KRGObject t = c.pointTarget ? Point(0.5, 0.5) : Circle(0.5, 0.5, 1);
        HolderDouble& known = figure.HoldCirc(k, Variable(L"R", KRReal(1.0)));
        known.x = Variable(L"a", KRReal(0.0));
        known.y = Variable(L"b", KRReal(0.0));
        HolderDouble& l = figure.Hold(line);
        l.line = SymLine(SymScalar(0), SymScalar(1), SymScalar(-3));
        HolderDouble& holder = figure.HoldCirc(t, Variable(L"old", KRReal(1.0)));
        if (c.recorded)
            figure.context.known_distances[{k.Get(), line.Get()}] = Variable(L"D", KRReal(3.0));
        KRGObject e = Concentric(t, k);
        KRGObject d = c.pointTarget ? Distance(t, line, 2) : Tangency(t, line);
        figure.context.edge_values[Edge(d)] = Variable(L"d", KRReal(c.pointTarget ? 2.0 : 0.0));
        SymConstructCConcentricD step(&figure.algorithms, t.Get(), Edge(e), Edge(d));
        RunPass(step);
        EXPECT_TRUE(step.solved);
        EXPECT_NEAR(ValueOf(holder.third), c.radius, 1e-12);
        if (!c.text.empty())
        {
            EXPECT_EQ(Text(holder.third), c.text);
        }
    }
}

// The numbers-only pass of the step: the circle gets the radius the whole step gives it (5
// through (3, 4) about the origin; 3 tangent to y = 3), and its symbolic circle, the
// direction the whole step records and the context's variables are left alone.
TEST(SymConstructCConcentricD, TheNumericPathGivesTheWholeStepsCircleAndWritesNothingSymbolic)
{
    struct Case
    {
        const char* name;
        bool throughAPoint;
        double radius;
    };
    const Case cases[] = {{"through a known point", true, 5}, {"tangent to a known line", false, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const bool numbersOnly : {false, true})
        {
            SCOPED_TRACE(numbersOnly ? "numbers only" : "whole step");
            SymFigure figure;
            KRGObject k = Circle(0, 0, 1), t = Circle(0.5, 0.5, 1);
            KRGObject other = c.throughAPoint ? Point(3, 4) : Line(0, 1, -3);
            HolderDouble& known = figure.HoldCirc(k, Variable(L"R", KRReal(1.0)));
            known.x = Variable(L"a", KRReal(0.0));
            known.y = Variable(L"b", KRReal(0.0));
            HolderDouble& second = figure.Hold(other);
            if (c.throughAPoint)
            {
                second.x = SymScalar(3);
                second.y = SymScalar(4);
            }
            else
            {
                second.line = SymLine(SymScalar(0), SymScalar(1), SymScalar(-3));
            }
            HolderDouble& holder = figure.HoldCirc(t, Variable(L"old", KRReal(1.0)));
            KRGObject e = Concentric(t, k);
            KRGObject d = c.throughAPoint ? Incidence(t, other) : Tangency(t, other);
            if (!c.throughAPoint)
                figure.context.edge_values[Edge(d)] = Variable(L"d", KRReal(0.0));
            SymConstructCConcentricD step(&figure.algorithms, t.Get(), Edge(e), Edge(d));
            EXPECT_TRUE(step.HasNumericPath());
            ASSERT_TRUE(DriveStep(step, numbersOnly));
            EXPECT_TRUE(step.solved);
            EXPECT_TRUE(IsValid(t));
            EXPECT_NEAR(t->radius().value, c.radius, 1e-12);
            EXPECT_NEAR(t->circle().center.x.value, 0, 1e-12);
            EXPECT_NEAR(t->circle().center.y.value, 0, 1e-12);
            if (numbersOnly)
            {
                EXPECT_EQ(Text(holder.third), L"old");
                EXPECT_TRUE(figure.context.directions.empty());
                EXPECT_EQ(figure.context.distances + figure.context.thetas + figure.context.scalars, 0);
                EXPECT_TRUE(figure.context.store.reports.empty());
            }
            else
            {
                EXPECT_NEAR(ValueOf(holder.third), c.radius, 1e-12);
                EXPECT_EQ(Text(holder.x), L"a");
                EXPECT_EQ(figure.context.directions.size(), c.throughAPoint ? 1u : 0u);
            }
        }
    }
}

TEST(SymConstruction, EdgeOffsets)
{
    SymFigure figure;
    KRGObject point = Point(5, 0), circle = Circle(5, 0, 2), line = Line(0, 1, -3), t = Circle(0, 0, 1);
    figure.Hold(point);
    figure.HoldCirc(circle, Variable(L"R", KRReal(2.0)));
    figure.Hold(line);
    KRGObject toPoint = Distance(t, point, 1), toCircle = Distance(t, circle, 1), toLine = Distance(t, line, 1);
    for (const KRGObject& e : {toPoint, toCircle, toLine})
        figure.context.edge_values[Edge(e)] = Variable(L"d", KRReal(1.0));
    KRGObject concentric = Concentric(t, circle);
    SymConstructCConcentric step(&figure.algorithms, t.Get(), Edge(concentric));
    // A point keeps the constraint's value and sign; a circle measured from its circumference
    // adds its radius, the value negated inside.
    EXPECT_EQ(Text(step.EdgeOffset(*Edge(toPoint), *t, *point, 1)), L"d");
    EXPECT_NEAR(ValueOf(step.EdgeOffset(*Edge(toCircle), *t, *circle, -1)), 3, 1e-12);
    EXPECT_NEAR(ValueOf(step.EdgeOffset(*Edge(toCircle), *t, *circle, 1)), 1, 1e-12);
    EXPECT_EQ(Text(step.EdgeOffset(*Edge(toLine), *t, *line, 1)), L"d");
}

} // namespace

}  // namespace file_SymCircOwnConstraintsTest
