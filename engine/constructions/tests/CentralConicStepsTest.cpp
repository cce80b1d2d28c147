#include "ConicStepFigures.h"

#include "engine/constructions/CentralConicSteps.h"
#include "engine/constructions/ConicStepSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace file_CentralConicStepsTest {

using namespace circ_figures;
using namespace conic_figures;

namespace {

// x^2/25 + y^2/9 = 1: foci (-4, 0) and (4, 0), focal size 3.
s_ellipse Ellipse53()
{
    return Central(0, 0, 5, 0, 0, 3);
}

TEST(ConstructCentralConicOncurve, EllipseKeepsItsFociThroughThePoint)
{
    KRGObject conic = Conic(Ellipse53()), p = Point(1, 6);
    KRGObject e = OnCurve(p, conic);
    construct_central_conic_oncurve step(conic.Get(), Edge(e), kind_ellipse);
    EXPECT_FALSE(step.ready()) << "unbound";
    RunPass(step);
    EXPECT_TRUE(IsValid(conic));
    ExpectFoci(AsConic(conic).conic(), -4, 0, 4, 0);
    ExpectOnCurve(AsConic(conic).conic(), 1, 6);
    step.mark_target();
    EXPECT_EQ(conic->dof(), 0);
}

TEST(ConstructCentralConicOncurve, ParabolaSolvesItsFocalLengthSoThePointLiesOnIt)
{
    struct Case
    {
        const char* name;
        double px, py;
        double vx, vy;
    };
    // Focus (0, 0), vertex (0, -1): the axis points down from the focus.
    const Case cases[] = {
        {"above the focus", 4, 3, 0, -1},
        {"level with the focus", 2, 0, 0, -1},
        {"below the vertex", 0, -3, 0, -3},
        {"wider", 6, 0, 0, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(Parabola(0, 0, 0, -1)), p = Point(c.px, c.py);
        KRGObject e = OnCurve(p, conic);
        construct_central_conic_oncurve step(conic.Get(), Edge(e), kind_parabola);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        EXPECT_EQ(result.kind, kind_parabola);
        ExpectPoint(result.point1, c.vx, c.vy);
        ExpectPoint(result.point2, 0, 0);
        ExpectOnCurve(result, c.px, c.py);
    }
}

TEST(ConstructCentralConicOncurve, ParabolaThroughAPointOnTheAxisBeyondTheFocusFails)
{
    KRGObject conic = Conic(Parabola(0, 0, 0, -1)), p = Point(0, 3);
    KRGObject e = OnCurve(p, conic);
    construct_central_conic_oncurve step(conic.Get(), Edge(e), kind_parabola);
    step.pick_branch();
    EXPECT_FALSE(step.solvable());
    step.compute();
    EXPECT_TRUE(IsInvalid(conic));
    ExpectSameConic(AsConic(conic).conic(), Parabola(0, 0, 0, -1));
    EXPECT_TRUE(step.solved) << "these steps leave solved alone";
}

TEST(ConstructCentralConicSteps, AConicOfAnUnknownKindBecomesTheDefault)
{
    s_ellipse unknown = Ellipse53();
    unknown.kind = kind_line_pair;
    KRGObject p = Point(1, 6), f = Point(3, 0);
    struct Case
    {
        const char* name;
        std::function<construction*(gobject*, edge*, edge*)> make;
    };
    const Case cases[] = {
        {"oncurve", [](gobject* t, edge* c, edge*) { return new construct_central_conic_oncurve(t, c, 0); }},
        {"focus", [](gobject* t, edge*, edge* fe) { return new construct_central_conic_focus(t, fe, 0); }},
        {"oncurve focus",
         [](gobject* t, edge* c, edge* fe) { return new construct_central_conic_oncurve_focus(t, c, fe, 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(unknown);
        KRGObject onCurve = OnCurve(p, conic), focus = Focus(conic, f, 0);
        std::unique_ptr<construction> step(c.make(conic.Get(), Edge(onCurve), Edge(focus)));
        RunPass(*step);
        EXPECT_TRUE(IsValid(conic));
        ExpectSameConic(AsConic(conic).conic(), s_ellipse());
    }
}

TEST(ConstructCentralConicOncurveN, PointsOfTheCurveGiveItBack)
{
    const s_ellipse ellipse = Ellipse53();
    const double t[] = {0.3, 1.4, 2.2, 3.9, 5.1};
    KRGObject points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = Point(5 * std::cos(t[i]), 3 * std::sin(t[i]));
    for (int count = 2; count <= 5; ++count)
    {
        SCOPED_TRACE(count);
        // The current conic is the curve itself moved a little: the points and the kept
        // centre pin it down.
        KRGObject conic = Conic(count == 5 ? Central(1, 1, 2, 1, 1, 2) : ellipse);
        KRGObject e[5];
        for (int i = 0; i < count; ++i)
            e[i] = OnCurve(points[i], conic);
        std::unique_ptr<construction> step;
        int freedom = 0;
        switch (count)
        {
        case 2:
            step.reset(new construct_central_conic_oncurve2(conic.Get(), Edge(e[0]), Edge(e[1])));
            freedom = 2;
            break;
        case 3:
            step.reset(new construct_central_conic_oncurve3(conic.Get(), Edge(e[0]), Edge(e[1]), Edge(e[2])));
            freedom = 2;
            break;
        case 4:
            step.reset(new construct_central_conic_oncurve4(conic.Get(), Edge(e[0]), Edge(e[1]), Edge(e[2]),
                                                            Edge(e[3])));
            freedom = 1;
            break;
        default:
            step.reset(new construct_central_conic_oncurve5(conic.Get(), Edge(e[0]), Edge(e[1]), Edge(e[2]),
                                                            Edge(e[3]), Edge(e[4])));
        }
        EXPECT_FALSE(step->ready());
        RunPass(*step);
        EXPECT_TRUE(step->solvable());
        EXPECT_TRUE(IsValid(conic));
        for (int i = 0; i < count; ++i)
            ExpectOnCurve(AsConic(conic).conic(), points[i]->point().x.value, points[i]->point().y.value);
        step->mark_target();
        EXPECT_EQ(conic->dof(), freedom);
    }
}

TEST(ConstructCentralConicFocus, MovingOneFocusKeepsTheOtherAndTheFocalSize)
{
    struct Case
    {
        const char* name;
        double fx, fy;
        int index;
        double keptX, keptY;
    };
    const Case cases[] = {
        {"near the second focus", 5, 1, 0, -4, 0},
        {"near the second focus, index unused", 5, 1, 1, -4, 0},
        {"near the first focus", -3, 0, 1, 4, 0},
        {"equally far: the first is replaced", 0, 2, 0, 4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(Ellipse53()), f = Point(c.fx, c.fy);
        KRGObject e = Focus(conic, f, c.index);
        construct_central_conic_focus step(conic.Get(), Edge(e), kind_ellipse);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        ExpectFoci(result, c.fx, c.fy, c.keptX, c.keptY);
        EXPECT_NEAR(focal_size(result).value, 3.0, 1e-9);
    }
}

TEST(ConstructCentralConicFocus, ParabolaMovesTheIndexedPoint)
{
    // Index 0 names the vertex, 1 the focus.
    KRGObject f = Point(2, 5);
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        KRGObject conic = Conic(Parabola(0, 0, 0, -1));
        KRGObject e = Focus(conic, f, index);
        construct_central_conic_focus step(conic.Get(), Edge(e), kind_parabola);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        EXPECT_EQ(result.kind, kind_parabola);
        ExpectPoint(index == 0 ? result.point1 : result.point2, 2, 5);
        ExpectPoint(index == 0 ? result.point2 : result.point1, 0, index == 0 ? 0 : -1);
    }
}

TEST(ConstructCentralConicFocus, AnIndexNamingNeitherPointKeepsTheParabola)
{
    KRGObject conic = Conic(Parabola(0, 0, 0, -1)), f = Point(2, 5);
    KRGObject e = Focus(conic, f, 7);
    construct_central_conic_focus step(conic.Get(), Edge(e), kind_parabola);
    RunPass(step);
    EXPECT_TRUE(IsInvalid(conic));
    ExpectSameConic(AsConic(conic).conic(), Parabola(0, 0, 0, -1));
}

TEST(ConstructCentralConicFocusFocus, TheIndexOfTheFirstEdgeOrdersTheFoci)
{
    KRGObject a = Point(-1, 1), b = Point(3, 1);
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        KRGObject conic = Conic(Ellipse53());
        KRGObject e1 = Focus(conic, a, index), e2 = Focus(conic, b, 1 - index);
        construct_central_conic_focus_focus step(conic.Get(), Edge(e1), Edge(e2), kind_ellipse);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        if (index == 0)
            ExpectFoci(result, -1, 1, 3, 1);
        else
            ExpectFoci(result, 3, 1, -1, 1);
        EXPECT_NEAR(focal_size(result).value, 3.0, 1e-9);
    }
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        KRGObject conic = Conic(Parabola(0, 0, 0, -1));
        KRGObject e1 = Focus(conic, a, index), e2 = Focus(conic, b, 1 - index);
        construct_central_conic_focus_focus step(conic.Get(), Edge(e1), Edge(e2), kind_parabola);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        // Index 1: vertex B, focus A; otherwise vertex A, focus B.
        ExpectPoint(result.point1, index == 1 ? 3 : -1, 1);
        ExpectPoint(result.point2, index == 1 ? -1 : 3, 1);
    }
}

TEST(ConstructCentralConicFocusFocus, HyperbolaKeepsItsNegativeFocalSize)
{
    KRGObject conic = Conic(Central(0, 0, 3, 0, 0, 4, kind_hyperbola));
    KRGObject a = Point(-6, 0), b = Point(6, 0);
    KRGObject e1 = Focus(conic, a, 0), e2 = Focus(conic, b, 1);
    construct_central_conic_focus_focus step(conic.Get(), Edge(e1), Edge(e2), kind_hyperbola);
    RunPass(step);
    const s_ellipse& result = AsConic(conic).conic();
    EXPECT_EQ(result.kind, kind_hyperbola);
    ExpectFoci(result, -6, 0, 6, 0);
    EXPECT_NEAR(focal_size(result).value, -4.0, 1e-9);
}

TEST(ConstructCentralConicOncurveFocus, CentralConicReplacesTheIndexedFocus)
{
    KRGObject p = Point(1, 6), f = Point(-2, 1);
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        KRGObject conic = Conic(Ellipse53());
        KRGObject c = OnCurve(p, conic), e = Focus(conic, f, index);
        construct_central_conic_oncurve_focus step(conic.Get(), Edge(c), Edge(e), kind_ellipse);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        if (index == 1)
            ExpectFoci(result, -4, 0, -2, 1);
        else
            ExpectFoci(result, -2, 1, 4, 0);
        ExpectOnCurve(result, 1, 6);
    }
}

TEST(ConstructCentralConicOncurveFocus, ParabolaWithAKnownVertex)
{
    struct Case
    {
        const char* name;
        double px, py;
        bool fails;
        double focusY;
    };
    // Vertex F = (0, 0), the old focus (0, 1) gives the axis.
    const Case cases[] = {
        {"above", 2, 1, false, 1},
        {"below: the focus turns round", 2, -1, false, -1},
        {"on the axis line", 0, 4, true, 0},
        {"level with the vertex: t nearly zero", 3, 1e-12, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(Parabola(0, 1, 0, -1)), p = Point(c.px, c.py), f = Point(0, 0);
        KRGObject ce = OnCurve(p, conic), fe = Focus(conic, f, 0);
        construct_central_conic_oncurve_focus step(conic.Get(), Edge(ce), Edge(fe), kind_parabola);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        if (c.fails)
        {
            EXPECT_TRUE(IsInvalid(conic));
            ExpectSameConic(result, Parabola(0, 1, 0, -1));
            continue;
        }
        EXPECT_TRUE(IsValid(conic));
        ExpectPoint(result.point1, 0, 0);
        ExpectPoint(result.point2, 0, c.focusY);
        ExpectOnCurve(result, c.px, c.py);
    }
}

TEST(ConstructCentralConicOncurveFocus, ParabolaWithAKnownFocus)
{
    struct Case
    {
        const char* name;
        double px, py;
        double vertexY;
    };
    // Focus F = (0, 0), old vertex (0, -1): u points down.
    const Case cases[] = {
        {"beyond the focus (a < 0): d - e", 4, 3, -1},
        {"towards the vertex (a > 0): d + e", 0, -3, -3},
        {"level with the focus", 2, 0, -1},
        {"level with the focus, rounding", 0.1, 0.0, -0.05},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject conic = Conic(Parabola(0, 0, 0, -1)), p = Point(c.px, c.py), f = Point(0, 0);
        KRGObject ce = OnCurve(p, conic), fe = Focus(conic, f, 1);
        construct_central_conic_oncurve_focus step(conic.Get(), Edge(ce), Edge(fe), kind_parabola);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        EXPECT_TRUE(IsValid(conic));
        ExpectPoint(result.point2, 0, 0);
        ExpectPoint(result.point1, 0, c.vertexY);
        ExpectOnCurve(result, c.px, c.py);
    }
}

TEST(ConstructCentralConicOncurveFocusFocus, TheIndexOrdersTheFoci)
{
    KRGObject p = Point(0, 4), a = Point(-3, 0), b = Point(3, 0);
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        KRGObject conic = Conic(Parabola(0, 0, 0, -1));
        KRGObject ce = OnCurve(p, conic), e1 = Focus(conic, a, index), e2 = Focus(conic, b, 1 - index);
        construct_central_conic_oncurve_focus_focus step(conic.Get(), Edge(ce), Edge(e1), Edge(e2), kind_ellipse);
        RunPass(step);
        const s_ellipse& result = AsConic(conic).conic();
        EXPECT_EQ(result.kind, kind_ellipse) << "no kind test";
        if (index == 0)
            ExpectFoci(result, -3, 0, 3, 0);
        else
            ExpectFoci(result, 3, 0, -3, 0);
        ExpectOnCurve(result, 0, 4);
    }
}

TEST(ConstructCentralConicSteps, NonFiniteKnownsInvalidateAndKeepTheConic)
{
    KRGObject conic = Conic(Ellipse53());
    KRGObject p = KRGObject(new gpoint(s_point(Indeterminate(), KRReal(1.0))));
    KRGObject f = KRGObject(new gpoint(s_point(Infinite(), KRReal(0.0))));
    KRGObject ce = OnCurve(p, conic), fe = Focus(conic, f, 0);
    construct_central_conic_oncurve oncurve(conic.Get(), Edge(ce), kind_ellipse);
    construct_central_conic_focus focus(conic.Get(), Edge(fe), kind_ellipse);
    for (construction* step : {static_cast<construction*>(&oncurve), static_cast<construction*>(&focus)})
    {
        RunPass(*step);
        EXPECT_FALSE(step->solvable());
        EXPECT_TRUE(IsInvalid(conic));
        ExpectSameConic(AsConic(conic).conic(), Ellipse53());
    }
}

} // namespace

}  // namespace file_CentralConicStepsTest
