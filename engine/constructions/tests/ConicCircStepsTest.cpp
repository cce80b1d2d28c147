#include "ConicStepFigures.h"

#include "engine/constructions/ConicCircSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_ConicCircStepsTest {

using namespace circ_figures;
using namespace conic_figures;

namespace {

// The twin supplies target(); the tests stand in for it.
class focus_step : public construct_c_conic_focus
{
public:
    using construct_c_conic_focus::construct_c_conic_focus;
    KRGObject target() const override { return target_; }
};

TEST(ConstructCEllipseSpecialPoint, CentreStepStaysWithTheCentre)
{
    KRGObject conic = Conic(Central(1, 2, 4, 2, 1, 3)), p = Circle(9, 9, 0.5);
    KRGObject e = Incidence(p, conic);
    construct_c_ellipse_special_point step(p.Get(), Edge(e), true);
    EXPECT_FALSE(step.ready());
    RunPass(step);
    EXPECT_EQ(step.special_point, 0);
    ExpectAt(p, 1, 2);
    EXPECT_DOUBLE_EQ(circ_radius(*p).value, 0.5);
    step.mark_target();
    EXPECT_EQ(p->dof(), 0);
}

TEST(ConstructCEllipseSpecialPoint, AxisEndStepPicksTheEndTheTargetLiesTowards)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        double tx, ty;
        int special;
        int side;
        double x, y;
    };
    const Case cases[] = {
        {"first axis, own end", Central(0, 0, 2, 0, 0, 1), 1.9, 0.2, 1, 1, 2, 0},
        {"first axis, mirror end", Central(0, 0, 2, 0, 0, 1), -1.9, 0.2, 1, -1, -2, 0},
        {"second axis, mirror end", Central(0, 0, 2, 0, 0, 1), 0.1, -3, 2, -1, 0, -1},
        {"at the centre: second axis, mirror", Central(0, 0, 2, 0, 0, 1), 0, 0, 2, -1, 0, -1},
        {"equal semi-axes, on the diagonal: second axis", Central(0, 0, 1, 0, 0, 1), 0.5, 0.5, 2, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(c.conic), p = Point(c.tx, c.ty);
        KRGObject e = Incidence(p, conic);
        construct_c_ellipse_special_point step(p.Get(), Edge(e), false);
        RunPass(step);
        EXPECT_EQ(step.special_point, c.special);
        EXPECT_EQ(step.side, c.side);
        ExpectAt(p, c.x, c.y);
        EXPECT_TRUE(IsValid(p));
    }
}

TEST(ConstructCEllipseSpecialPoint, FollowsItsAxisEndAsTheConicTurns)
{
    KRGObject conic = Conic(Central(0, 0, 2, 0, 0, 1)), p = Point(-2, 0);
    KRGObject e = Incidence(p, conic);
    construct_c_ellipse_special_point step(p.Get(), Edge(e), false);
    RunPass(step);
    ExpectAt(p, -2, 0);
    // A turn by 30 degrees at a time: the point stays the mirror of the first axis end.
    for (int k = 1; k <= 6; ++k)
    {
        SCOPED_TRACE(k);
        const double a = k * std::numbers::pi / 6;
        AsConic(conic).set_conic(
            Central(0, 0, 2 * std::cos(a), 2 * std::sin(a), -std::sin(a), std::cos(a)));
        RunPass(step);
        EXPECT_EQ(step.special_point, 1);
        EXPECT_EQ(step.side, -1);
        ExpectAt(p, -2 * std::cos(a), -2 * std::sin(a));
    }
}

TEST(ConstructCEllipseSpecialPoint, ANonFiniteConicInvalidatesAndKeepsTheTarget)
{
    s_ellipse bad = Central(0, 0, 2, 0, 0, 1);
    bad.point3_ = s_point(Indeterminate(), KRReal(0.0));
    KRGObject conic = Conic(bad), p = Point(0.1, 3);
    KRGObject e = Incidence(p, conic);
    construct_c_ellipse_special_point step(p.Get(), Edge(e), false);
    RunPass(step);
    EXPECT_EQ(step.special_point, 1) << "the record is kept";
    EXPECT_TRUE(IsValid(p)) << "the first axis end is finite";
    ExpectAt(p, 2, 0);
    step.side = 1;
    step.special_point = 2;
    step.compute();
    EXPECT_TRUE(IsInvalid(p));
    EXPECT_FALSE(step.solved);
}

TEST(ConstructCConicFocus, CentralConicTakesTheFocusOnTheTargetsSide)
{
    struct Case
    {
        const char* name;
        double tx, ty;
        int index;
        double x, y;
        int indexAfter;
    };
    // x^2/25 + y^2/9 = 1: foci (-4, 0) and (4, 0).
    const Case cases[] = {
        {"right of the centre", 3, 1, 0, 4, 0, 1},
        {"left of the centre", -3, 1, 1, -4, 0, 0},
        {"at the centre: the stored index", 0, 0, 1, 4, 0, 1},
        {"above the centre: the stored index", 0, 2, 0, -4, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(Central(0, 0, 5, 0, 0, 3)), p = Circle(c.tx, c.ty, 1);
        KRGObject e = Focus(conic, p, c.index);
        focus_step step(p.Get(), Edge(e));
        RunPass(step);
        ExpectAt(p, c.x, c.y);
        EXPECT_EQ(step.focus_index, c.indexAfter);
        EXPECT_DOUBLE_EQ(circ_radius(*p).value, 1.0);
    }
}

TEST(ConstructCConicFocus, FollowsTheFocusWhenTheConicFlips)
{
    KRGObject conic = Conic(Central(0, 0, 5, 0, 0, 3)), p = Point(4, 0);
    KRGObject e = Focus(conic, p, 1);
    focus_step step(p.Get(), Edge(e));
    AsConic(conic).set_conic(Central(0, 0, -5, 0, 0, 3));
    RunPass(step);
    ExpectAt(p, 4, 0);
}

TEST(ConstructCConicFocus, ParabolaAndOtherKinds)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        int index;
        bool moves;
        double x, y;
    };
    s_ellipse pair = Central(0, 0, 5, 0, 0, 3);
    pair.kind = kind_line_pair;
    const Case cases[] = {
        {"parabola, index 0: the vertex", Parabola(0, 0, 0, -1), 0, true, 0, -1},
        {"parabola, index 1: the focus", Parabola(0, 0, 0, -1), 1, true, 0, 0},
        {"parabola, another index: untouched", Parabola(0, 0, 0, -1), 4, false, 7, 7},
        {"another kind: untouched", pair, 0, false, 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(c.conic), p = Point(7, 7);
        KRGObject e = Focus(conic, p, c.index);
        focus_step step(p.Get(), Edge(e));
        ExpectPoint(step.offset, 0, 0);
        clear_valid_value(p.Get());
        RunPass(step);
        ExpectAt(p, c.x, c.y);
        EXPECT_EQ(IsValid(p), c.moves);
    }
}

TEST(ConstructCConicFocus, InvalidateClearsOnlyTheValidBits)
{
    KRGObject conic = Conic(Central(0, 0, 5, 0, 0, 3)), p = Point(3, 0);
    KRGObject e = Focus(conic, p, 0);
    focus_step step(p.Get(), Edge(e));
    clear_valid_value(conic.Get());
    RunPass(step);
    EXPECT_TRUE(IsInvalid(p));
    EXPECT_TRUE(step.solved);
    ExpectAt(p, 3, 0);
}

} // namespace

}  // namespace file_ConicCircStepsTest
