#include "ConicStepFigures.h"

#include "engine/constructions/EllipseSteps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_EllipseStepsTest {

using namespace circ_figures;
using namespace conic_figures;

namespace {

// Any edge joins a known point to the conic: the steps read only its other end.
KRGObject Join(const KRGObject& point, const KRGObject& conic)
{
    return Incidence(point, conic);
}

TEST(ConstructEllipseC, TranslatesTheConicOntoTheCentre)
{
    const s_ellipse old = Central(1, 1, 4, 1, 1, 3);
    KRGObject conic = Conic(old), c = Point(-2, 5);
    KRGObject e = Join(c, conic);
    construct_ellipse_c step(conic.Get(), Edge(e));
    EXPECT_FALSE(step.ready());
    RunPass(step);
    s_ellipse expected = old;
    expected.translate(s_vector(-3, 4));
    const s_ellipse& result = AsConic(conic).conic();
    ExpectPoint(result.point1, -2, 5);
    ExpectPoint(result.point2, 1, 5);
    ExpectPoint(result.point3(), -2, 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(result.coefficients[i].value, expected.coefficients[i].value) << i;
}

TEST(ConstructEllipseAx, TranslatesTheConicOntoTheAxisEnd)
{
    KRGObject conic = Conic(Central(1, 1, 4, 1, 1, 3)), a = Point(0, 0);
    KRGObject e = Join(a, conic);
    construct_ellipse_ax step(conic.Get(), Edge(e));
    RunPass(step);
    const s_ellipse& result = AsConic(conic).conic();
    ExpectPoint(result.point1, -3, 0);
    ExpectPoint(result.point2, 0, 0);
    ExpectPoint(result.point3(), -3, 2);
    step.mark_target();
    EXPECT_EQ(conic->dof(), 0);
}

TEST(ConstructEllipseCAx, TheOtherSemiAxisComesFromTheNearerOldAxis)
{
    struct Case
    {
        const char* name;
        s_ellipse old;
        double ax, ay;
        double mx, my;
    };
    const double h = std::sqrt(0.5);
    // Old semi-axes 2 along x and 1 along y.
    const Case cases[] = {
        {"along the first axis: a2", Central(0, 0, 2, 0, 0, 1), 3, 0, 0, 1},
        {"along the second axis: a1", Central(0, 0, 2, 0, 0, 1), 0, 3, -2, 0},
        {"45 degrees (p1 = p2): a2", Central(0, 0, 2, 0, 0, 1), 1, 1, -h, h},
        {"hyperbola: negative a2, other side", Central(0, 0, 2, 0, 0, 1, kind_hyperbola), 3, 0, 0, -1},
        {"coincident: normal (0, 1)", Central(0, 0, 2, 0, 0, 1), 0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(c.old), x = Point(0, 0), y = Point(c.ax, c.ay);
        KRGObject ce = Join(x, conic), ae = Join(y, conic);
        construct_ellipse_c_ax step(conic.Get(), Edge(ce), Edge(ae));
        EXPECT_FALSE(step.solvable()) << "not ready before binding";
        RunPass(step);
        EXPECT_TRUE(step.solvable());
        const s_ellipse& result = AsConic(conic).conic();
        EXPECT_EQ(result.kind, kind_ellipse);
        ExpectPoint(result.point1, 0, 0);
        ExpectPoint(result.point2, c.ax, c.ay);
        ExpectPoint(result.point3(), c.mx, c.my);
    }
}

TEST(ConstructEllipseCAxAx, UsesTheThreePointsAsGiven)
{
    KRGObject conic = Conic(Central(0, 0, 1, 0, 0, 1, kind_hyperbola));
    KRGObject c = Point(1, 1), a = Point(4, 1), b = Point(2, 3);
    KRGObject ce = Join(c, conic), e1 = Join(a, conic), e2 = Join(b, conic);
    construct_ellipse_c_ax_ax step(conic.Get(), Edge(ce), Edge(e1), Edge(e2));
    RunPass(step);
    const s_ellipse& result = AsConic(conic).conic();
    EXPECT_EQ(result.kind, kind_ellipse);
    ExpectPoint(result.point1, 1, 1);
    ExpectPoint(result.point2, 4, 1);
    ExpectPoint(result.point3(), 2, 3);
}

TEST(ConstructEllipseAxAx, KeepsTheCentreOnItsSideOfTheChord)
{
    struct Case
    {
        const char* name;
        s_ellipse old;
    };
    const Case cases[] = {
        {"centre below the chord", Central(0, 0, 2, 0, 0, 2)},
        {"centre above the chord", Central(2, 2, 0, 2, 2, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(c.old), a = Point(3, 0), b = Point(0, 3);
        KRGObject e1 = Join(a, conic), e2 = Join(b, conic);
        construct_ellipse_ax_ax step(conic.Get(), Edge(e1), Edge(e2));
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        const s_point centre = result.point1;
        // A right angle at the centre, on the old centre's side of x + y = 3.
        EXPECT_NEAR(dot_product(s_point(3, 0) - centre, s_point(0, 3) - centre).value, 0.0, 1e-9);
        const double oldSide = c.old.point1.x.value + c.old.point1.y.value - 3;
        const double newSide = centre.x.value + centre.y.value - 3;
        EXPECT_GT(oldSide * newSide, 0.0);
        ExpectPoint(result.point2, 3, 0);
        ExpectPoint(result.point3(), 0, 3);
    }
}

TEST(ConstructEllipseAxAx, AConicShrunkToAPointPutsTheCentreToTheRight)
{
    KRGObject conic = Conic(Central(1, 1, 1, 1, 1, 1)), a = Point(0, 1), b = Point(0, -1);
    KRGObject e1 = Join(a, conic), e2 = Join(b, conic);
    construct_ellipse_ax_ax step(conic.Get(), Edge(e1), Edge(e2));
    RunPass(step);
    ExpectPoint(AsConic(conic).conic().point1, 1, 0);
}

TEST(ConstructEllipseSteps, NonFiniteKnownsInvalidateAndKeepTheConic)
{
    const s_ellipse old = Central(0, 0, 2, 0, 0, 1);
    KRGObject conic = Conic(old);
    KRGObject bad = KRGObject(new gpoint(s_point(Indeterminate(), KRReal(0.0))));
    KRGObject e = Join(bad, conic);
    construct_ellipse_c step(conic.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(IsInvalid(conic));
    EXPECT_FALSE(step.solved);
    ExpectSameConic(AsConic(conic).conic(), old);
}

// The first axis of the equation's own classification.
s_vector FirstAxis(const s_ellipse& conic)
{
    s_vector u, v;
    conic.axis_vectors(u, v);
    return u;
}

TEST(ConstructEllipseEquation, KeepsTheSenseOfTheFirstAxis)
{
    // x^2/4 + y^2 = 1.
    const s_ellipse equation(KRReal(0.25), KRReal(1.0), KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(-1.0));
    const s_vector own = FirstAxis(equation);
    struct Case
    {
        const char* name;
        s_vector oldAxis;
        double expectedSign;
    };
    const Case cases[] = {
        {"same sense", own, 1},
        {"opposite sense: flipped", -1.0 * own, -1},
        {"perpendicular: kept", s_vector(-own.y, own.x), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const s_point centre(0, 0);
        KRGObject conic = Conic(s_ellipse(centre, centre + c.oldAxis, centre + s_vector(-c.oldAxis.y, c.oldAxis.x),
                                          kind_ellipse));
        KRGObject e(new gellipse_equation(conic.Get(), equation));
        construct_ellipse_equation step(conic.Get(), Edge(e));
        step.solved = false;
        RunPass(step);
        EXPECT_TRUE(IsValid(conic));
        EXPECT_TRUE(step.solved);
        EXPECT_FALSE(step.was_solved);
        const s_vector axis = FirstAxis(AsConic(conic).conic());
        EXPECT_NEAR(dot_product(axis, own).value, c.expectedSign * dot_product(own, own).value, 1e-9);
        ExpectOnCurve(AsConic(conic).conic(), 2, 0);
    }
}

TEST(ConstructEllipseEquation, AnEquationThatIsNotFiniteInvalidates)
{
    const s_ellipse old = Central(0, 0, 2, 0, 0, 1);
    KRGObject conic = Conic(old);
    KRGObject e(new gellipse_equation(conic.Get(), Infinite(), KRReal(1.0), KRReal(0.0), KRReal(0.0), KRReal(0.0),
                                      KRReal(-1.0)));
    construct_ellipse_equation step(conic.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(IsInvalid(conic));
    EXPECT_FALSE(step.solved);
    ExpectSameConic(AsConic(conic).conic(), old);
}

} // namespace

}  // namespace file_EllipseStepsTest
