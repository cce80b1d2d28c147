#include "CircStepFigures.h"

#include "engine/constructions/CircThreeDistances.h"
#include "engine/constructions/ConstructionStepFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace file_CircThreeDistancesTest {

using namespace circ_figures;

namespace {

void ExpectCircle(const KRGObject& t, double x, double y, double r, double tolerance = 1e-9)
{
    ExpectAt(t, x, y, tolerance);
    EXPECT_NEAR(t->radius().value, r, tolerance);
}

TEST(ConstructCDDD, InscribedCircleOfThreeLines)
{
    // x = 0, y = 0 and 3x + 4y - 12 = 0, the circle inside the triangle.
    KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0), c = Line(0.6, 0.8, -2.4);
    KRGObject t = Circle(1.2, 0.9, 0.5);
    KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = Tangency(t, c);
    construct_c_d_d_d step(t.Get(), Edge(ta), Edge(tb), Edge(tc));
    RunPass(step);
    EXPECT_EQ(step.branch, 1);
    EXPECT_FALSE(step.branch_changed);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(t));
    ExpectCircle(t, 1, 1, 1);
    t->plan_flags = 0x003D;
    step.mark_target();
    EXPECT_EQ(t->plan_flags, 0x0001);
    EXPECT_EQ(step.remaining_freedom(), 0);
}

TEST(ConstructCDDD, OnlyASideChangeOfANonIncidenceSetsBranchChanged)
{
    // Touching x = 0 and y = 0, the centre on x + y = 4: centre (2, 2), radius 2.
    KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0), c = Line(1 / std::sqrt(2.0), 1 / std::sqrt(2.0), -4 / std::sqrt(2.0));
    KRGObject t = Circle(1.9, 1.9, 1);
    KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = Incidence(t, c);
    construct_c_d_d_d step(t.Get(), Edge(ta), Edge(tb), Edge(tc));
    RunPass(step);
    ExpectCircle(t, 2, 2, 2);
    struct Case
    {
        std::string name;
        double x, y;
        bool changed;
    } cases[] = {
        {"across the incidence line", 2.1, 2.1, false},
        {"back across it", 1.9, 1.9, false},
        {"across a tangent line", -0.5, 1.9, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MoveTo(t, c.x, c.y);
        step.branch_changed = false;
        step.pick_branch();
        EXPECT_EQ(step.branch, 1);
        EXPECT_EQ(step.branch_changed, c.changed);
    }
}

TEST(ConstructCDDD, TouchingThreeCirclesFromOutside)
{
    struct Case
    {
        std::string name;
        double distance;
    } cases[] = {{"tangent", 0}, {"at distance 0.5", 0.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double cx[] = {0, 8, 3}, cy[] = {0, 0, 7}, cr[] = {1, 2, 1.5};
        KRGObject k1 = Circle(cx[0], cy[0], cr[0]), k2 = Circle(cx[1], cy[1], cr[1]), k3 = Circle(cx[2], cy[2], cr[2]);
        KRGObject t = Circle(3.5, 2.5, 0.5);
        const bool tangent = c.distance == 0;
        KRGObject e1 = tangent ? Tangency(t, k1) : Distance(t, k1, c.distance);
        KRGObject e2 = tangent ? Tangency(t, k2) : Distance(t, k2, c.distance);
        KRGObject e3 = tangent ? Tangency(t, k3) : Distance(t, k3, c.distance);
        construct_c_d_d_d step(t.Get(), Edge(e1), Edge(e2), Edge(e3));
        RunPass(step);
        EXPECT_EQ(step.aux, -1);
        ASSERT_TRUE(step.solved);
        EXPECT_TRUE(IsValid(t));
        const double r = t->radius().value;
        EXPECT_GT(r, 0);
        for (int i = 0; i < 3; ++i)
        {
            const double gap = std::hypot(t->point().x.value - cx[i], t->point().y.value - cy[i]);
            EXPECT_NEAR(gap, cr[i] + c.distance + r, 1e-9);
        }
    }
}

TEST(ConstructCDDD, TwoCirclesAndALine)
{
    // Between two unit circles at (-3, 1) and (3, 1), on the line y = 0: 9 + (r - 1)^2 = (1 + r)^2.
    KRGObject k1 = Circle(-3, 1, 1), line = Line(0, 1, 0), k2 = Circle(3, 1, 1);
    KRGObject t = Circle(0.2, 2, 1);
    KRGObject e1 = Tangency(t, k1), e2 = Tangency(t, line), e3 = Tangency(t, k2);
    construct_c_d_d_d step(t.Get(), Edge(e1), Edge(e2), Edge(e3));
    RunPass(step);
    ASSERT_TRUE(step.solved);
    ExpectCircle(t, 0, 2.25, 2.25);
}

TEST(ConstructCDDD, ACircleAndTwoLinesOnTheRecordedSector)
{
    // Touching x = 0, y = 0 and the unit circle at (5, 5) from outside: r = 11 -+ sqrt(72).
    struct Case
    {
        std::string name;
        double x, r;
        int branch;
        double radius;
    } cases[] = {
        {"between the corner and the circle", 2, 1, 1, 11 - std::sqrt(72.0)},
        {"beyond the circle", 20, 15, -1, 11 + std::sqrt(72.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject a = Line(1, 0, 0), k = Circle(5, 5, 1), b = Line(0, 1, 0);
        KRGObject t = Circle(c.x, c.x, c.r);
        KRGObject e1 = Tangency(t, a), e2 = Tangency(t, k), e3 = Tangency(t, b);
        construct_c_d_d_d step(t.Get(), Edge(e1), Edge(e2), Edge(e3));
        RunPass(step);
        EXPECT_EQ(step.branch, c.branch);
        ASSERT_TRUE(step.solved);
        ExpectCircle(t, c.radius, c.radius, c.radius);
    }
}

TEST(ConstructCDDD, FailuresInvalidateAndTheNextSuccessIsNew)
{
    // Three parallel lines have no circle touching them all.
    KRGObject a = Line(0, 1, 0), b = Line(0, 1, -2), c = Line(0, 1, -4);
    KRGObject t = Circle(0, 1, 1);
    KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = Tangency(t, c);
    construct_c_d_d_d parallel(t.Get(), Edge(ta), Edge(tb), Edge(tc));
    EXPECT_FALSE(parallel.solvable());
    RunPass(parallel);
    EXPECT_FALSE(parallel.solved);
    EXPECT_TRUE(IsInvalid(t));
    ExpectCircle(t, 0, 1, 1);

    // A distance that is not finite, then a finite one again.
    KRGObject x = Line(1, 0, 0), y = Line(0, 1, 0), z = Line(0.6, 0.8, -2.4);
    KRGObject u = Circle(1.2, 0.9, 0.5);
    KRGObject ux = Tangency(u, x), uy = Tangency(u, y);
    KRGObject uz = KRGObject(new gdistance(u.Get(), z.Get(), Infinite()));
    construct_c_d_d_d step(u.Get(), Edge(ux), Edge(uy), Edge(uz));
    EXPECT_FALSE(step.solvable());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(u));
    Edge(uz)->set_value(KRReal(0.0));
    EXPECT_TRUE(step.solvable());
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_FALSE(step.was_solved);
    ExpectCircle(u, 1, 1, 1);
}

TEST(ConstructCDDD, TheFactoryMakesIt)
{
    KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0), c = Line(0.6, 0.8, -2.4);
    KRGObject t = Circle(1.2, 0.9, 0.5);
    KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = Tangency(t, c);
    std::unique_ptr<construction> step(the_construction_factory().make_c_d_d_d(t.Get(), Edge(ta), Edge(tb), Edge(tc)));
    EXPECT_NE(dynamic_cast<construct_c_d_d_d*>(step.get()), nullptr);
    EXPECT_EQ(step->target().Get(), t.Get());
}

} // namespace

}  // namespace file_CircThreeDistancesTest
