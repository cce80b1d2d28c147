#include "CircStepFigures.h"

#include "engine/constructions/CircOneDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_CircOneDistanceTest {

using namespace circ_figures;

namespace {

constexpr double Degree = std::numbers::pi / 180;

TEST(ConstructCD, MarkingLeavesOneFreedom)
{
    KRGObject c = Point(0, 0), t = Point(3, 0);
    KRGObject e = Distance(t, c, 5);
    construct_c_d step(t.Get(), Edge(e));
    t->plan_flags = 0x003D;
    step.mark_target();
    EXPECT_EQ(t->plan_flags, 0x0005);
    EXPECT_EQ(step.remaining_freedom(), 1);
    EXPECT_TRUE(step.solvable());
}

TEST(ConstructCD, KeepsItsDirectionFromAKnownCirc)
{
    struct Case
    {
        std::string name;
        double r, x, y, rx, ry;
    } cases[] = {
        {"along +x", 0, 3, 0, 5, 0},
        {"along -y", 0, 0, -1, 0, -5},
        {"on the known centre: along +x", 0, 0, 0, 5, 0},
        // A circle of radius 2 touching a known circle of radius 3 from outside: 5 from its centre.
        {"circle touching a circle", 2, 4, 4, 5 / std::numbers::sqrt2, 5 / std::numbers::sqrt2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool touching = c.r > 0;
        KRGObject k = touching ? Circle(0, 0, 3) : Point(0, 0);
        KRGObject t = touching ? Circle(c.x, c.y, c.r) : Point(c.x, c.y);
        KRGObject e = touching ? Tangency(t, k) : Distance(t, k, 5);
        construct_c_d step(t.Get(), Edge(e));
        RunPass(step);
        EXPECT_TRUE(step.solved);
        EXPECT_TRUE(IsValid(t));
        ExpectAt(t, c.rx, c.ry);
    }
}

TEST(ConstructCD, FollowsAKnownLine)
{
    // A point at distance 2 from y = 0, after the line has moved.
    struct Case
    {
        std::string name;
        double x, y;
        // The line's new normal angle from +y (counter-clockwise) and constant.
        double turn, c;
        double rx, ry;
    } cases[] = {
        {"line unchanged", 4, 2, 0, 0, 4, 2},
        {"line moved up by 1", 4, 2, 0, -1, 4, 3},
        {"below the line, line moved up", 4, -2, 0, -1, 4, -1},
        {"line turned by -30 degrees: carried along", 4, 2, -30, 0, 4.4641, -0.2679},
        {"line turned by -2 degrees: not carried", 4, 2, -2, 0, 3.9952, 1.8617},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject line = Line(0, 1, 0), t = Point(c.x, c.y);
        KRGObject e = Distance(t, line, 2);
        construct_c_d step(t.Get(), Edge(e));
        const double a = c.turn * Degree;
        static_cast<gline*>(line.Get())->SetLine(s_line(-std::sin(a), std::cos(a), c.c));
        RunPass(step);
        EXPECT_TRUE(step.solved);
        ExpectAt(t, c.rx, c.ry, 5e-5);
        EXPECT_NEAR(std::fabs(signed_distance(t->point(), line->line()).value), 2.0, 1e-9);
    }
}

TEST(ConstructCD, SideChangeIsABranchChangeExceptForIncidences)
{
    for (bool incidence : {false, true})
    {
        SCOPED_TRACE(incidence ? "incidence" : "distance");
        KRGObject line = Line(0, 1, 0), t = Point(4, 2);
        KRGObject e = incidence ? Incidence(t, line) : Distance(t, line, 2);
        construct_c_d step(t.Get(), Edge(e));
        EXPECT_EQ(step.side1, -1);
        MoveTo(t, 4, -2);
        step.pick_branch();
        EXPECT_EQ(step.side1, 1);
        EXPECT_EQ(step.branch_changed, !incidence);
        step.compute();
        ExpectAt(t, 4, incidence ? 0 : -2);
    }
}

TEST(ConstructCD, UntrustedValuesInvalidateWithoutThrowing)
{
    struct Case
    {
        std::string name;
        KRReal value;
        bool knownAtInfinity;
    } cases[] = {
        {"infinite distance", Infinite(), false},
        {"indeterminate distance", Indeterminate(), false},
        {"not a number", KRReal(std::numeric_limits<double>::quiet_NaN()), false},
        {"known centre at infinity", KRReal(5.0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject k = Point(0, 0), t = Point(3, 0);
        KRGObject e = Distance(t, k, 5);
        Edge(e)->set_value(c.value);
        if (c.knownAtInfinity)
            Basic(k).set_center(s_point(Infinite(), KRReal(0.0)));
        construct_c_d step(t.Get(), Edge(e));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(t));
        ExpectAt(t, 3, 0);
    }
}

TEST(ConstructCDRadius, TakesTheRadiusFirst)
{
    KRGObject k = Point(0, 0), t = Circle(6, 8, 1);
    KRGObject e = Distance(t, k, 2), radius = Radius(t, 3);
    construct_c_d_radius step(t.Get(), Edge(e), Edge(radius));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_DOUBLE_EQ(t->radius().value, 3.0);
    ExpectAt(t, 3, 4);
}

TEST(ConstructCDRadius, InfiniteRadiusInvalidatesWithoutMovingTheCentre)
{
    KRGObject k = Point(0, 0), t = Circle(6, 8, 1);
    KRGObject e = Distance(t, k, 2), radius = Radius(t, 3);
    Edge(radius)->set_value(Infinite());
    construct_c_d_radius step(t.Get(), Edge(e), Edge(radius));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
    ExpectAt(t, 6, 8);
    EXPECT_DOUBLE_EQ(t->radius().value, 1.0);
}

TEST(ConstructCDRadius, AValidRadiusDoesNotMakeAFailedGivenReady)
{
    KRGObject k = Point(0, 0), t = Circle(6, 8, 1);
    KRGObject e = Distance(t, k, 2), radius = Radius(t, 3);
    construct_c_d_radius step(t.Get(), Edge(e), Edge(radius));
    EXPECT_EQ(step.ready(), 1);
    clear_valid_value(k.Get());
    EXPECT_EQ(step.ready(), 0);
}

} // namespace

}  // namespace file_CircOneDistanceTest
