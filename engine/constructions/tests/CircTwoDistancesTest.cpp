#include "CircStepFigures.h"

#include "engine/constructions/CircOneDistance.h"
#include "engine/constructions/CircTwoDistances.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace file_CircTwoDistancesTest {

using namespace circ_figures;

namespace {

// Known points A(0, 0) and B(5, 0); the target point at distance 3 from A and 4 from B.
struct TwoPoints
{
    KRGObject a = Point(0, 0);
    KRGObject b = Point(5, 0);
    KRGObject t;
    KRGObject ta;
    KRGObject tb;

    explicit TwoPoints(double x, double y, double da = 3, double db = 4)
        : t(Point(x, y)), ta(Distance(t, a, da)), tb(Distance(t, b, db))
    {
    }
};

TEST(ConstructCDD, RecordsTheFiguresBranchAndKeepsToIt)
{
    struct Case
    {
        std::string name;
        double bx, da, db, x, y;
        int branch;
        double rx, ry;
    } cases[] = {
        {"below the centres", 5, 3, 4, 1, -1, 1, 1.8, -2.4},
        {"above the centres", 5, 3, 4, 2, 0.5, -1, 1.8, 2.4},
        {"on the line of centres", 5, 3, 4, 3, 0, -1, 1.8, 2.4},
        {"within 1e-8 of that line", 5, 3, 4, 3, -5e-9, -1, 1.8, 2.4},
        {"left of a wider pair", 10, 6, 8, 3, 4, -1, 3.6, 4.8},
        {"right of a wider pair", 10, 6, 8, 3, -4, 1, 3.6, -4.8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject a = Point(0, 0), b = Point(c.bx, 0), t = Point(c.x, c.y);
        KRGObject ta = Distance(t, a, c.da), tb = Distance(t, b, c.db);
        construct_c_d_d step(t.Get(), Edge(ta), Edge(tb), nullptr);
        EXPECT_EQ(step.branch, c.branch);
        RunPass(step);
        EXPECT_TRUE(step.solved);
        EXPECT_TRUE(IsValid(t));
        ExpectAt(t, c.rx, c.ry);
        // The figure now lies on the recorded branch: nothing changes on the next pass.
        RunPass(step);
        EXPECT_FALSE(step.branch_changed);
        ExpectAt(t, c.rx, c.ry);
    }
}

TEST(ConstructCDD, FailureSpreadsAlongThePlanAndHeals)
{
    TwoPoints f(1, -1);
    KRGObject u = Point(3, -3);
    KRGObject ut = Distance(u, f.t, 1);
    construction_list plan;
    auto* reader = new construct_c_d(u.Get(), Edge(ut));
    auto* step = new construct_c_d_d(f.t.Get(), Edge(f.ta), Edge(f.tb), nullptr);
    plan.prepend(reader);
    plan.prepend(step);
    plan.pick_branches();
    plan.execute();
    ExpectAt(f.t, 1.8, -2.4);
    EXPECT_TRUE(IsValid(u));

    // B too far away: the circles about A and B no longer meet.
    MoveTo(f.b, 8, 0);
    plan.pick_branches();
    plan.execute();
    EXPECT_FALSE(step->solved);
    EXPECT_TRUE(IsInvalid(f.t));
    // The target keeps its last value; the step that reads it invalidates in turn.
    ExpectAt(f.t, 1.8, -2.4);
    EXPECT_FALSE(reader->ready());
    EXPECT_FALSE(reader->solved);
    EXPECT_TRUE(IsInvalid(u));
    EXPECT_FALSE(plan.any_newly_solved());

    MoveTo(f.b, 5, 0);
    plan.pick_branches();
    plan.execute();
    EXPECT_TRUE(plan.any_newly_solved());
    EXPECT_TRUE(step->solved);
    EXPECT_FALSE(step->was_solved);
    ExpectAt(f.t, 1.8, -2.4);
    EXPECT_TRUE(IsValid(f.t));
    EXPECT_TRUE(IsValid(u));
}

TEST(ConstructCDD, BranchChangesWhenTheTargetCrossesTheLineOfCentres)
{
    TwoPoints f(1, -1);
    construct_c_d_d step(f.t.Get(), Edge(f.ta), Edge(f.tb), nullptr);
    step.pick_branch();
    EXPECT_FALSE(step.branch_changed);
    MoveTo(f.t, 1, 1);
    step.pick_branch();
    EXPECT_TRUE(step.branch_changed);
    EXPECT_EQ(step.branch, -1);
    step.compute();
    ExpectAt(f.t, 1.8, 2.4);
}

TEST(ConstructCDD, CoincidentKnownCentresKeepTheLastBranch)
{
    // With and without an auxiliary edge: the auxiliary end's measurement is reversed, but
    // an undecided one must not flip the branch at every pass.
    for (bool withAux : {false, true})
    {
        SCOPED_TRACE(withAux ? "auxiliary edge" : "no auxiliary edge");
        TwoPoints f(1, -1);
        KRGObject w = Point(2, 1);
        KRGObject tw = Distance(f.t, w, 2);
        construct_c_d_d step(f.t.Get(), Edge(f.ta), Edge(f.tb), withAux ? Edge(tw) : nullptr);
        // The auxiliary end lies left of A -> B, so the target's branch is the right side.
        EXPECT_EQ(step.branch, 1);
        MoveTo(f.b, 0, 0);
        for (int pass = 0; pass < 3; ++pass)
        {
            step.pick_branch();
            EXPECT_EQ(step.branch, 1);
            EXPECT_FALSE(step.branch_changed);
        }
    }
}

TEST(ConstructCDD, AuxiliaryEndChoosesTheOppositeSide)
{
    TwoPoints f(1, 1);
    KRGObject w = Point(2, 1);
    KRGObject tw = Distance(f.t, w, 2);
    construct_c_d_d step(f.t.Get(), Edge(f.ta), Edge(f.tb), Edge(tw));
    RunPass(step);
    ExpectAt(f.t, 1.8, -2.4);
}

TEST(ConstructCDD, PointAtDistancesFromAPointAndALine)
{
    // P(0, 0) at 5, the x axis at 3: the loci meet at (+-4, +-3).
    struct Case
    {
        std::string name;
        bool lineFirst;
        double x, y, rx, ry;
    } cases[] = {
        {"behind P's foot", false, 3, 3, 4, 3},
        {"ahead of P's foot", false, -3, 3, -4, 3},
        {"below the line", false, 3, -3, 4, -3},
        {"line given first, behind", true, 3, 3, 4, 3},
        {"line given first, ahead", true, -3, 3, -4, 3},
        {"line given first, below", true, -3, -3, -4, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject p = Point(0, 0), line = Line(0, 1, 0), t = Point(c.x, c.y);
        KRGObject tp = Distance(t, p, 5), tl = Distance(t, line, 3);
        construct_c_d_d step(t.Get(), c.lineFirst ? Edge(tl) : Edge(tp), c.lineFirst ? Edge(tp) : Edge(tl), nullptr);
        RunPass(step);
        EXPECT_TRUE(step.solved);
        ExpectAt(t, c.rx, c.ry);
    }
}

TEST(ConstructCDD, IncidencesAndTangencies)
{
    // A point on the circle about the origin of radius 5 and on the line y = 3; a circle of
    // radius 1 touching the circle about the origin of radius 2 and the x axis from above.
    struct Case
    {
        std::string name;
        bool touching;
        double x, y, rx, ry;
    } cases[] = {
        {"point on a circle and a line", false, 3, 2, 4, 3},
        {"the other crossing", false, -3, 2, -4, 3},
        {"circle touching a circle and a line", true, 2, 2, 2 * std::numbers::sqrt2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject k = Circle(0, 0, c.touching ? 2 : 5), line = Line(0, 1, c.touching ? 0 : -3);
        KRGObject t = c.touching ? Circle(c.x, c.y, 1) : Point(c.x, c.y);
        KRGObject e1 = c.touching ? Tangency(t, k) : Incidence(t, k);
        KRGObject e2 = c.touching ? Tangency(t, line) : Incidence(t, line);
        construct_c_d_d step(t.Get(), Edge(e1), Edge(e2), nullptr);
        RunPass(step);
        EXPECT_TRUE(step.solved);
        ExpectAt(t, c.rx, c.ry);
    }
}

TEST(ConstructCDD, PointAtDistancesFromTwoLines)
{
    struct Case
    {
        std::string name;
        double c2, d2, x, y;
        bool solved;
        double rx, ry;
    } cases[] = {
        // x = 0 and y = 0.
        {"crossing lines", 0, 3, 1, 1, true, 2, 3},
        // y = 0 and y = 5: the offset lines y = 2 and y = 5 - 3 coincide.
        {"coinciding offsets", -5, 3, 1, 2.5, true, 1, 2},
        {"distinct parallel offsets", -5, 1, 1, 2.5, false, 1, 2.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool crossing = c.c2 == 0;
        KRGObject l1 = crossing ? Line(1, 0, 0) : Line(0, 1, 0);
        KRGObject l2 = Line(0, 1, c.c2);
        KRGObject t = Point(c.x, c.y);
        KRGObject e1 = Distance(t, l1, 2), e2 = Distance(t, l2, c.d2);
        construct_c_d_d step(t.Get(), Edge(e1), Edge(e2), nullptr);
        EXPECT_EQ(step.branch, 1);
        RunPass(step);
        EXPECT_EQ(step.solved, c.solved);
        ExpectAt(t, c.rx, c.ry);
    }
}

TEST(ConstructCDD, UntrustedValuesInvalidateWithoutThrowing)
{
    struct Case
    {
        std::string name;
        KRReal value;
        double ax;
    } cases[] = {
        {"infinite distance", Infinite(), 0},
        {"indeterminate distance", Indeterminate(), 0},
        {"not a number", KRReal(std::numeric_limits<double>::quiet_NaN()), 0},
        {"negative distance between points", KRReal(-1.0), 0},
        {"known point at infinity", KRReal(3.0), std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwoPoints f(1, -1);
        Edge(f.ta)->set_value(c.value);
        if (c.ax != 0)
            Basic(f.a).set_center(s_point(Infinite(), KRReal(0.0)));
        construct_c_d_d step(f.t.Get(), Edge(f.ta), Edge(f.tb), nullptr);
        EXPECT_FALSE(step.solvable());
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(f.t));
        ExpectAt(f.t, 1, -1);
    }
}

TEST(ConstructCDD, KnownThatIsNotBoundReadsAsNotValid)
{
    KRGObject a = Point(0, 0), t = Point(1, -1);
    KRGObject ta = Distance(t, a, 3);
    KRGObject loose(new gdistance(t.Get(), nullptr, KRReal(4.0)));
    construct_c_d_d step(t.Get(), Edge(ta), Edge(loose), nullptr);
    EXPECT_FALSE(step.known2);
    EXPECT_EQ(step.ready(), 0);
    EXPECT_FALSE(step.solvable());
    step.compute();
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
}

TEST(ConstructCDD, SolvableAndMarking)
{
    TwoPoints f(1, -1);
    construct_c_d_d step(f.t.Get(), Edge(f.ta), Edge(f.tb), nullptr);
    EXPECT_TRUE(step.solvable());
    // A trial leaves the target where it is.
    ExpectAt(f.t, 1, -1);
    f.t->plan_flags = 0x003D;
    step.mark_target();
    EXPECT_EQ(f.t->plan_flags, 0x0001);
    EXPECT_EQ(step.remaining_freedom(), 0);
    EXPECT_EQ(step.target().Get(), f.t.Get());
}

// ---------------------------------------------------------------------------------------
// The radius variant

struct RadiusFigure
{
    KRGObject a = Point(0, 0);
    KRGObject b = Point(5, 0);
    KRGObject t = Circle(1, -1, 0.5);
    KRGObject ta = Distance(t, a, 2.5);
    KRGObject tb = Distance(t, b, 3.5);
    KRGObject radius;

    explicit RadiusFigure(double r) : radius(Radius(t, r)) {}
};

TEST(ConstructCDDRadius, TakesTheRadiusThenPlacesTheCentre)
{
    RadiusFigure f(0.5);
    construct_c_d_d_radius step(f.t.Get(), Edge(f.ta), Edge(f.tb), Edge(f.radius));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ExpectAt(f.t, 1.8, -2.4);
    EXPECT_DOUBLE_EQ(f.t->radius().value, 0.5);
}

TEST(ConstructCDDRadius, SolvableChangesNothing)
{
    RadiusFigure f(0.5);
    Basic(f.t).set_center(s_point(1.0, -1.0));
    const geom_value current = Basic(f.t).current_value();
    const geom_value previous = Basic(f.t).previous_value();
    construct_c_d_d_radius step(f.t.Get(), Edge(f.ta), Edge(f.tb), Edge(f.radius));
    Edge(f.radius)->set_value(KRReal(0.25));
    EXPECT_TRUE(step.solvable());
    EXPECT_TRUE(Basic(f.t).current_value() == current);
    EXPECT_TRUE(Basic(f.t).previous_value() == previous);
    EXPECT_DOUBLE_EQ(Basic(f.t).previous_value().f3.value, previous.f3.value);
    // A radius the loci cannot take is reported, still without a change.
    Edge(f.tb)->set_value(KRReal(10.0));
    EXPECT_FALSE(step.solvable());
    EXPECT_TRUE(Basic(f.t).current_value() == current);
}

TEST(ConstructCDDRadius, InfiniteRadiusInvalidatesWithoutMovingTheCentre)
{
    RadiusFigure f(0.5);
    Edge(f.radius)->set_value(Infinite());
    construct_c_d_d_radius step(f.t.Get(), Edge(f.ta), Edge(f.tb), Edge(f.radius));
    EXPECT_FALSE(step.solvable());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(f.t));
    ExpectAt(f.t, 1, -1);
    EXPECT_DOUBLE_EQ(f.t->radius().value, 0.5);
}

TEST(ConstructCDDRadius, AValidRadiusDoesNotMakeFailedGivensReady)
{
    RadiusFigure f(0.5);
    construct_c_d_d_radius step(f.t.Get(), Edge(f.ta), Edge(f.tb), Edge(f.radius));
    EXPECT_EQ(step.ready(), 1);
    clear_valid_value(f.a.Get());
    EXPECT_EQ(step.ready(), 0);
    clear_valid_value(f.radius.Get());
    f.a->set_plan_flag(plan_flag::Changed, true);
    EXPECT_EQ(step.ready(), 0);
}

// ---------------------------------------------------------------------------------------
// The free-radius variant

struct FreeCase
{
    std::string name;
    // Known circles (radius 0: a point) and the target circle.
    double c1x, c1y, r1, c2x, c2y, r2;
    double tx, ty, tr;
    double rx, ry, rr;
};

TEST(ConstructCDDFreeRadius, ChangesTheRadiusJustEnoughForTheLociToMeet)
{
    const FreeCase cases[] = {
        // Two outer tangencies 10 apart, radius 1: grows by (10 - 2 - 2) / 2 = 3.
        {"apart, both outside", 0, 0, 1, 10, 0, 1, 5, 1, 1, 5, 0, 4},
        // Inside the first (radius 10), outside the second: grows by exactly 0.5 and touches both.
        {"inside one, outside the other", 0, 0, 10, 4, 0, 1, 7, 0.5, 2, 7.5, 0, 2.5},
        // Enclosing both known circles: grows until it touches both from outside them.
        {"enclosing both", -3, 0, 1, 3, 0, 1, 0, 0.5, 3.5, 0, 0, 4},
        // Loci that already meet: the radius stays.
        {"meeting loci", 0, 0, 1, 4, 0, 1, 2, 1, 1.5, 2, 1.5, 1.5},
    };
    for (const FreeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject k1 = Circle(c.c1x, c.c1y, c.r1), k2 = Circle(c.c2x, c.c2y, c.r2);
        KRGObject t(new gcircle(Point(c.tx, c.ty).Get(), Point(c.tx + c.tr, c.ty).Get()));
        KRGObject e1 = Tangency(t, k1), e2 = Tangency(t, k2);
        construct_c_d_d_free_radius step(t.Get(), Edge(e1), Edge(e2));
        RunPass(step);
        ASSERT_TRUE(step.solved);
        ExpectAt(t, c.rx, c.ry, 1e-6);
        EXPECT_NEAR(t->radius().value, c.rr, 1e-9);
        EXPECT_NEAR(step.recorded_radius.value, c.tr, 1e-12);
    }
}

TEST(ConstructCDDFreeRadius, CircleTouchingACircleAndALine)
{
    // Touching the x axis from above and the circle about (0, 10) of radius 1 from outside:
    // the radius grows from 1 to 4.5 and the circle touches both.
    KRGObject line = Line(0, 1, 0), k = Circle(0, 10, 1);
    KRGObject t(new gcircle(Point(0, 5).Get(), Point(1, 5).Get()));
    KRGObject e1 = Tangency(t, k), e2 = Tangency(t, line);
    construct_c_d_d_free_radius step(t.Get(), Edge(e1), Edge(e2));
    RunPass(step);
    ASSERT_TRUE(step.solved);
    ExpectAt(t, 0, 4.5, 1e-6);
    EXPECT_NEAR(t->radius().value, 4.5, 1e-9);
}

TEST(ConstructCDDFreeRadius, SolvableLeavesTheTargetAndMarksOneFreedom)
{
    KRGObject k1 = Circle(0, 0, 1), k2 = Circle(10, 0, 1);
    KRGObject t(new gcircle(Point(5, 1).Get(), Point(6, 1).Get()));
    KRGObject e1 = Tangency(t, k1), e2 = Tangency(t, k2);
    construct_c_d_d_free_radius step(t.Get(), Edge(e1), Edge(e2));
    step.pick_branch();
    const geom_value current = Basic(t).current_value();
    EXPECT_TRUE(step.solvable());
    EXPECT_TRUE(Basic(t).current_value() == current);
    t->plan_flags = 0x003D;
    step.mark_target();
    EXPECT_EQ(t->plan_flags, 0x0005);
    EXPECT_EQ(step.remaining_freedom(), 1);
}

} // namespace

}  // namespace file_CircTwoDistancesTest
