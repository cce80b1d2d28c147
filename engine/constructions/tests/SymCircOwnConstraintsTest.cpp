#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymCircOwnConstraints.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>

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
