#include "CircStepFigures.h"

#include "engine/constructions/LineSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_LineStepsTest {

using namespace circ_figures;

namespace {

constexpr double Pi = std::numbers::pi;

gline& AsLine(const KRGObject& object)
{
    return *static_cast<gline*>(object.Get());
}

void ExpectLine(const KRGObject& object, double a, double b, double c, double tolerance = 1e-9)
{
    const s_line l = object->line();
    EXPECT_NEAR(l.normal.x.value, a, tolerance);
    EXPECT_NEAR(l.normal.y.value, b, tolerance);
    EXPECT_NEAR(l.c.value, c, tolerance);
}

double SignedDistanceFrom(const KRGObject& line, double x, double y)
{
    return signed_distance(s_point(x, y), line->line()).value;
}

// An angle edge between the reference and the target whose sense turns the reference normal
// counter-clockwise (sense 1) or clockwise (0).
KRGObject Angle(const KRGObject& reference, const KRGObject& target, double value, int sense, bool supplement = false)
{
    auto* angle = new gangle(reference.Get(), target.Get(), KRReal(value), 1, 1);
    angle->set_side_bits(static_cast<std::uint8_t>((sense ? gangle::CounterClockwise : 0) |
                                                   (supplement ? gangle::Supplement : 0)));
    return KRGObject(angle);
}

TEST(ConstructLDD, CommonLineAtTwoDistancesOrNone)
{
    KRGObject p = Point(0, 0), q = Point(3, 0), t = Line(0, 1, 1);
    KRGObject e1 = Distance(t, p, 1), e2 = Distance(t, q, 1);
    construct_l_d_d step(t.Get(), Edge(e1), Edge(e2));
    EXPECT_EQ(step.orientation, 1);
    EXPECT_TRUE(step.solvable());
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_NEAR(SignedDistanceFrom(t, 0, 0), 1.0, 1e-9);
    EXPECT_NEAR(SignedDistanceFrom(t, 3, 0), 1.0, 1e-9);

    // 1 and 5 from points 3 apart: no line.
    Edge(e2)->set_value(KRReal(5.0));
    step.pick_branch();
    EXPECT_FALSE(step.solvable());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
}

TEST(ConstructLDD, CoincidentCentresOrientAgainstTheNormalOneZero)
{
    for (double nx : {1.0, -1.0})
    {
        SCOPED_TRACE(nx);
        KRGObject p = Point(1, 1), q = Point(1, 1), t = Line(nx, 0.2, 0);
        KRGObject e1 = Distance(t, p, 1), e2 = Distance(t, q, 1);
        construct_l_d_d step(t.Get(), Edge(e1), Edge(e2));
        EXPECT_EQ(step.orientation, nx > 0 ? 1 : -1);
    }
}

TEST(ConstructLDD, KnownOfTheWrongKindInvalidates)
{
    KRGObject p = Point(0, 0), other = Line(1, 0, 0), t = Line(0, 1, 1);
    KRGObject e1 = Distance(t, p, 1), e2(new gincidence(t.Get(), other.Get()));
    construct_l_d_d step(t.Get(), Edge(e1), Edge(e2));
    EXPECT_FALSE(step.solvable());
    RunPass(step);
    EXPECT_FALSE(step.solved);
}

TEST(ConstructLA, TurnsAboutTheCrossingWithItsReference)
{
    struct Case
    {
        std::string name;
        double refC, a, b, c, angle;
        int sense;
        bool supplement;
        double ra, rb, rc;
        double tolerance = 1e-9;
    } cases[] = {
        {"x = 2 at pi/3 to y = 0", 0, 1, 0, -2, Pi / 3, 1, false, -std::sqrt(3.0) / 2, 0.5, std::sqrt(3.0)},
        {"the other sense", 0, 1, 0, -2, Pi / 3, 0, false, std::sqrt(3.0) / 2, 0.5, -std::sqrt(3.0)},
        {"supplement", 0, 1, 0, -2, Pi / 3, 1, true, std::sqrt(3.0) / 2, -0.5, -std::sqrt(3.0)},
        // Angle 0: the line keeps its anchor (2, 5) and takes the reference's normal.
        {"angle 0 keeps the anchor", 0, 1, 0, -2, 0, 1, false, 0, 1, -5},
        {"angle pi keeps the anchor", 0, 1, 0, -2, Pi, 1, false, 0, -1, 5},
        // Turned by the few nanoradians about the anchor, not about a far crossing.
        {"angle within 1e-8 of 0", 0, 1, 0, -2, 5e-9, 1, false, 0, 1, -5, 1e-7},
        {"angle within 1e-8 of pi", 0, 1, 0, -2, Pi - 5e-9, 1, false, 0, -1, 5, 1e-7},
        {"angle within 1e-8 of -pi", 0, 1, 0, -2, -Pi + 5e-9, 1, false, 0, -1, 5, 1e-7},
        // Parallel to the reference y = 1: turns about the origin's foot (0, 1).
        {"parallel to the reference", -1, 0, 1, -3, Pi / 2, 1, false, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject reference = Line(0, 1, c.refC), t = Line(c.a, c.b, c.c);
        AsLine(t).reference_point = s_point(2, 5);
        KRGObject angle = Angle(reference, t, c.angle, c.sense, c.supplement);
        construct_l_a step(t.Get(), Edge(angle));
        EXPECT_FALSE(step.reference);
        EXPECT_EQ(step.ready(), 0);
        RunPass(step);
        EXPECT_TRUE(step.solved);
        ExpectLine(t, c.ra, c.rb, c.rc, c.tolerance);
        EXPECT_EQ(step.remaining_freedom(), 1);
    }
}

TEST(ConstructLA, TargetAsFirstEndInvertsTheSense)
{
    KRGObject reference = Line(0, 1, 0), t = Line(1, 0, -2);
    auto* raw = new gangle(t.Get(), reference.Get(), KRReal(Pi / 3), 1, 1);
    raw->set_side_bits(gangle::CounterClockwise);
    KRGObject angle(raw);
    construct_l_a step(t.Get(), Edge(angle));
    RunPass(step);
    EXPECT_EQ(step.angle_sense, 0);
    ExpectLine(t, std::sqrt(3.0) / 2, 0.5, -std::sqrt(3.0));
}

TEST(ConstructLAD, AtAnAngleThroughAKnownCircAtADistance)
{
    KRGObject reference = Line(0, 1, 0), known = Point(3, 4), t = Line(-1, 0, 0);
    KRGObject angle = Angle(reference, t, Pi / 2, 1), distance = Distance(t, known, 1);
    construct_l_a_d step(t.Get(), Edge(angle), Edge(distance));
    EXPECT_TRUE(step.has_priority());
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ExpectLine(t, -1, 0, 2);
    EXPECT_NEAR(SignedDistanceFrom(t, 3, 4), -1.0, 1e-9);
}

TEST(ConstructLDir, DirectionThroughTheAnchorOrAtADistance)
{
    KRGObject t = Line(0, 1, 0);
    KRGObject direction(new gdirection(t.Get(), KRReal(1.0), KRReal(1.0), 0));
    construct_l_dir free(t.Get(), Edge(direction));
    RunPass(free);
    EXPECT_TRUE(free.solved);
    ExpectLine(t, -1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0);

    KRGObject u = Line(0, 1, 0), known = Point(0, 5);
    KRGObject along(new gdirection(u.Get(), KRReal(1.0), KRReal(0.0), 0));
    KRGObject distance = Distance(u, known, 2);
    construct_l_dir_d placed(u.Get(), Edge(along), Edge(distance));
    RunPass(placed);
    EXPECT_TRUE(placed.solved);
    ExpectLine(u, 0, 1, -3);
}

// A direction whose sense stays free, as a symbolic direction may be.
class SenseFreeDirection : public gdirection
{
public:
    using gdirection::gdirection;
    bool sense_is_free() const override { return true; }
};

TEST(ConstructLDir, AFreeSenseKeepsTheLinesSenseAFixedOneTakesTheDirections)
{
    struct Case
    {
        const char* name;
        bool free;
        double nx, ny;
    } cases[] = {
        {"fixed sense: the constraint's", false, 0, 1},
        {"free sense: the line's own", true, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The line y = 0 with its normal pointing down; the direction (1, 0).
        KRGObject t = Line(0, -1, 0);
        KRGObject direction(c.free ? new SenseFreeDirection(t.Get(), KRReal(1.0), KRReal(0.0), 0)
                                   : new gdirection(t.Get(), KRReal(1.0), KRReal(0.0), 0));
        construct_l_dir step(t.Get(), Edge(direction));
        EXPECT_EQ(step.orientation, c.free ? -1 : 1);
        RunPass(step);
        ExpectLine(t, c.nx, c.ny, 0);

        KRGObject u = Line(0, -1, 0), known = Point(0, 5);
        KRGObject along(c.free ? new SenseFreeDirection(u.Get(), KRReal(1.0), KRReal(0.0), 0)
                               : new gdirection(u.Get(), KRReal(1.0), KRReal(0.0), 0));
        KRGObject distance = Distance(u, known, 2);
        construct_l_dir_d placed(u.Get(), Edge(along), Edge(distance));
        RunPass(placed);
        EXPECT_TRUE(placed.solved);
        EXPECT_NEAR(u->line().normal.y.value, c.ny, 1e-12);
        EXPECT_NEAR(std::fabs(SignedDistanceFrom(u, 0, 5)), 2.0, 1e-9);
    }
}

TEST(ConstructLD, ParallelAtADistanceFromAKnownPoint)
{
    KRGObject known = Point(0, 0), t = Line(0, 1, 1);
    KRGObject distance = Distance(t, known, 2);
    construct_l_d step(t.Get(), Edge(distance));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ExpectLine(t, 0, 1, 2);
    t->plan_flags = 0x003D;
    step.mark_target();
    EXPECT_EQ(t->plan_flags, 0x0005);
}

TEST(ConstructLParallelD, KeepsTheSideTheUserMovedItTo)
{
    KRGObject reference = Line(0, 1, 0), t = Line(0, 1, -2);
    KRGObject distance = Distance(t, reference, 2);
    construct_l_parallel_d step(t.Get(), Edge(distance));
    EXPECT_EQ(step.remaining_freedom(), 0);
    RunPass(step);
    EXPECT_FALSE(step.branch_changed);
    ExpectLine(t, 0, 1, -2);
    AsLine(t).SetLine(s_line(0, 1, 3));
    RunPass(step);
    EXPECT_TRUE(step.branch_changed);
    ExpectLine(t, 0, 1, 2);
    RunPass(step);
    EXPECT_FALSE(step.branch_changed);
    ExpectLine(t, 0, 1, 2);
    // A reversed sense of normal is kept too.
    AsLine(t).SetLine(s_line(0, -1, -2));
    RunPass(step);
    EXPECT_TRUE(step.branch_changed);
    ExpectLine(t, 0, -1, -2);
}

TEST(ConstructLEquation, KeepsTheTargetsSenseOfNormal)
{
    KRGObject t = Line(0, 1, 0);
    KRGObject equation(new gline_equation(t.Get(), KRReal(0.0), KRReal(-1.0), KRReal(3.0)));
    construct_l_equation step(t.Get(), Edge(equation));
    EXPECT_TRUE(step.flipped);
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ExpectLine(t, 0, 1, -3);
}

TEST(LineSteps, UntrustedValuesInvalidateWithoutThrowing)
{
    const KRReal infinite = Infinite();
    {
        SCOPED_TRACE("non-finite direction");
        KRGObject t = Line(0, 1, 0);
        KRGObject direction(new gdirection(t.Get(), infinite, KRReal(1.0), 0));
        construct_l_dir step(t.Get(), Edge(direction));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(t));
    }
    {
        SCOPED_TRACE("non-finite coefficient");
        KRGObject t = Line(0, 1, 0);
        KRGObject equation(new gline_equation(t.Get(), KRReal(0.0), KRReal(1.0), Indeterminate()));
        construct_l_equation step(t.Get(), Edge(equation));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        ExpectLine(t, 0, 1, 0);
    }
    {
        SCOPED_TRACE("non-finite angle");
        KRGObject reference = Line(0, 1, 0), t = Line(1, 0, -2);
        KRGObject angle = Angle(reference, t, std::numeric_limits<double>::infinity(), 1);
        construct_l_a step(t.Get(), Edge(angle));
        RunPass(step);
        EXPECT_FALSE(step.solved);
    }
    {
        SCOPED_TRACE("non-finite distance");
        KRGObject known = Point(0, 0), t = Line(0, 1, 1);
        KRGObject distance = Distance(t, known, 2);
        Edge(distance)->set_value(infinite);
        construct_l_d step(t.Get(), Edge(distance));
        RunPass(step);
        EXPECT_FALSE(step.solved);
    }
    {
        SCOPED_TRACE("a line where a circ is needed by a direction step");
        KRGObject wrong = Line(1, 0, 0), t = Line(0, 1, 0);
        KRGObject direction(new gdirection(t.Get(), KRReal(1.0), KRReal(0.0), 0));
        KRGObject distance(new gincidence(t.Get(), wrong.Get()));
        construct_l_dir_d step(t.Get(), Edge(direction), Edge(distance));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(t));
    }
    {
        SCOPED_TRACE("a non-finite parallel distance");
        KRGObject reference = Line(0, 1, 0), t = Line(0, 1, -2);
        KRGObject distance = Distance(t, reference, 2);
        construct_l_parallel_d step(t.Get(), Edge(distance));
        Edge(distance)->set_value(Indeterminate());
        RunPass(step);
        EXPECT_FALSE(step.solved);
        ExpectLine(t, 0, 1, -2);
    }
    {
        SCOPED_TRACE("a line where a circ is needed");
        KRGObject reference = Line(0, 1, 0), wrong = Line(1, 0, 0), t = Line(-1, 0, 0);
        KRGObject angle = Angle(reference, t, Pi / 2, 1), distance(new gincidence(t.Get(), wrong.Get()));
        construct_l_a_d step(t.Get(), Edge(angle), Edge(distance));
        RunPass(step);
        EXPECT_FALSE(step.solved);
    }
}

} // namespace

}  // namespace file_LineStepsTest
