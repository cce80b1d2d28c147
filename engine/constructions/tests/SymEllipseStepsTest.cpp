// The symbolic twins of the conic steps from a centre, an axis end or an equation, and of the
// circ steps at a conic's special point or focus: the ellipse twins build the new numeric
// conic's kind with free variables for what the given leaves open; the equation twin's
// numbers follow its symbolic conic; the circ twins follow the conic's expressions.

#include "SymConicStepFigures.h"

#include "engine/constructions/SymEllipseSteps.h"
#include "engine/geometry/SymConic.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace file_SymEllipseStepsTest {

using namespace sym_conic_figures;
using algebra_building::Text;

namespace {

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

// The symbolic conic's equation at (x, y) by its cached values, relative to its largest
// coefficient.
double RelativeValueAt(const SymEllipse& S, double x, double y)
{
    const double c[6] = {ValueOf(S.GetCoefficient1()), ValueOf(S.GetCoefficient2()), ValueOf(S.GetCoefficient3()),
                         ValueOf(S.GetCoefficient4()), ValueOf(S.GetCoefficient5()), ValueOf(S.GetCoefficient6())};
    double scale = 0;
    for (double v : c)
        scale = std::max(scale, std::fabs(v));
    return (c[0] * x * x + c[1] * y * y + 2 * c[2] * x * y + 2 * c[3] * x + 2 * c[4] * y + c[5]) / scale;
}

} // namespace

TEST(SymConstructEllipseCAndAx, BuildTheNewConicsKindWithAFreePointAndAFreeDistance)
{
    struct Case
    {
        const char* name;
        s_ellipse start;
        bool byCentre;
        double px, py;
        int distances;
    };
    const Case cases[] = {
        {"centre, ellipse", Central(0, 0, 5, 0, 0, 3), true, 1, 2, 1},
        {"centre, hyperbola", Central(0, 0, 2, 0, 0, 1, kind_hyperbola), true, 1, 2, 1},
        {"centre, parabola: no second semi-axis", Parabola(0, 0, 0, -1), true, 1, 2, 0},
        {"axis end, ellipse", Central(0, 0, 5, 0, 0, 3), false, 6, 1, 1},
        {"axis end, hyperbola", Central(0, 0, 2, 0, 0, 1, kind_hyperbola), false, 3, -1, 1},
        {"axis end (focus), parabola", Parabola(0, 0, 0, -1), false, 3, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.start);
        KRGObject p = Point(c.px, c.py);
        figure.HoldPoint(p, L"px", L"py");
        KRGObject e = Incidence(p, figure.conic);
        std::unique_ptr<construction> step;
        if (c.byCentre)
            step = std::make_unique<SymConstructEllipseC>(&figure.algorithms, figure.conic.Get(), Edge(e));
        else
            step = std::make_unique<SymConstructEllipseAx>(&figure.algorithms, figure.conic.Get(), Edge(e));
        RunPass(*step);
        ASSERT_TRUE(IsValid(figure.conic));
        ASSERT_EQ(figure.part.writes, 1);
        EXPECT_TRUE(IsRecomputed(figure.conic));
        ExpectSameCurve(figure.part.held, figure.Value());
        EXPECT_EQ(figure.context.points, 1);
        EXPECT_EQ(figure.context.distances, c.distances);
        // The given point is the centre (vertex) or the first axis end (focus) itself.
        const SymPoint given = c.byCentre ? figure.part.held.center : figure.part.held.axisPoint;
        EXPECT_EQ(Text(given.GetX()), L"px");
    }
}

TEST(SymConstructEllipseC, OnAHyperbolaTheExpressionsDescribeTheHyperbola)
{
    // Centre (0, 0), axis ends (2, 0) and (0, 1): x^2/4 - y^2 = 1, through (2 sqrt 2, 1).
    ConicFigure figure(Central(0, 0, 2, 0, 0, 1, kind_hyperbola));
    KRGObject c = Point(0, 0);
    figure.HoldPoint(c, L"cx", L"cy");
    KRGObject e = Incidence(c, figure.conic);
    SymConstructEllipseC step(&figure.algorithms, figure.conic.Get(), Edge(e));
    RunPass(step);
    const SymEllipse& S = figure.part.held;
    EXPECT_EQ(S.kind, kind_hyperbola);
    EXPECT_NEAR(ValueOf(S.secondParameter), -1, 1e-12);
    EXPECT_NEAR(RelativeValueAt(S, 2 * std::sqrt(2.0), 1), 0, 1e-12);
    EXPECT_GT(std::fabs(RelativeValueAt(S, 0, 1)), 0.1) << "not the ellipse x^2/4 + y^2 = 1";
}

TEST(SymConstructEllipseC, ANumericFailureLeavesTheSymbolicConic)
{
    ConicFigure figure(Central(0, 0, 5, 0, 0, 3));
    KRGObject c = Point(std::numeric_limits<double>::infinity(), 0);
    figure.HoldPoint(c, L"cx", L"cy");
    KRGObject e = Incidence(c, figure.conic);
    SymConstructEllipseC step(&figure.algorithms, figure.conic.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(IsInvalid(figure.conic));
    EXPECT_EQ(figure.part.writes, 0);
    EXPECT_FALSE(IsRecomputed(figure.conic));
}

TEST(SymConstructConicEquation, TheNumericConicBecomesTheSymbolicConicsValue)
{
    struct Case
    {
        const char* name;
        s_ellipse start;
        double axisX; // the sign of the symbolic first axis end's x after the step
    };
    const Case cases[] = {
        {"same sense", Central(1, 1, 4, 1, 1, 2), 1},
        {"old axis points the other way: flipped", Central(1, 1, -2, 1, 1, 2), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.start);
        // k x^2 + 4 y^2 = 36 with k = 4 + 0.5: the symbolic constant differs from the
        // numeric equation's, so that the numbers visibly come from the expressions.
        KRGObject e(new gellipse_equation(figure.conic.Get(), KRReal(4), KRReal(9), KRReal(0), KRReal(0), KRReal(0),
                                          KRReal(-36)));
        const SymScalar k = Variable(L"k", 4.5);
        figure.context.edge_conics.emplace(
            Edge(e), SymEllipse(&figure.algorithms, k, SymScalar(9), SymScalar(0), SymScalar(0), SymScalar(0),
                                SymScalar(-36)));
        SymConstructConicEquation step(&figure.algorithms, figure.conic.Get(), Edge(e));
        RunPass(step);
        ASSERT_TRUE(IsValid(figure.conic));
        EXPECT_TRUE(IsRecomputed(figure.conic));
        ASSERT_EQ(figure.part.writes, 1);
        const SymEllipse& S = figure.part.held;
        EXPECT_EQ(Text(S.a11), L"k");
        const s_ellipse& N = AsConic(figure.conic).conic();
        EXPECT_NEAR(N.coefficients[0].value / N.coefficients[5].value, -4.5 / 36, 1e-12);
        EXPECT_GT(ValueOf(S.axisPoint.GetX()) * c.axisX, 0);
        EXPECT_GT(N.point2.x.value * c.axisX, 0);
    }
}

TEST(SymConstructConicEquation, ASymbolicConicWithoutAFiniteValueKeepsTheNumericConic)
{
    ConicFigure figure(Central(0, 0, 5, 0, 0, 3));
    KRGObject e(new gellipse_equation(figure.conic.Get(), KRReal(1), KRReal(1), KRReal(0), KRReal(0), KRReal(0),
                                      KRReal(-4)));
    const SymScalar bad = Variable(L"k", std::numeric_limits<double>::quiet_NaN());
    figure.context.edge_conics.emplace(Edge(e), SymEllipse(&figure.algorithms, bad, SymScalar(1), SymScalar(0),
                                                           SymScalar(0), SymScalar(0), SymScalar(-4)));
    SymConstructConicEquation step(&figure.algorithms, figure.conic.Get(), Edge(e));
    EXPECT_NO_THROW(RunPass(step));
    EXPECT_TRUE(IsInvalid(figure.conic));
    EXPECT_EQ(figure.part.writes, 1);
    for (const KRReal& c : AsConic(figure.conic).conic().coefficients)
        EXPECT_TRUE(std::isfinite(c.value));
}

TEST(SymConstructCEllipseSpecialPoint, FollowsTheConicsCentreOrAxisEnd)
{
    struct Case
    {
        const char* name;
        bool atCentre;
        double tx, ty;
        std::wstring x;
    };
    const Case cases[] = {
        {"centre", true, 9, 9, L"cx"},
        {"first axis end", false, 4.8, 0.3, L"ax"},
        {"first axis, mirror end", false, -4.8, 0.3, L"2*cx-ax"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(Central(0, 0, 5, 0, 0, 3));
        figure.part.held = SymEllipse(&figure.algorithms, SymPoint(Variable(L"cx", 0), Variable(L"cy", 0)),
                                      SymPoint(Variable(L"ax", 5), Variable(L"ay", 0)), SymScalar(9), kind_ellipse);
        KRGObject p = Point(c.tx, c.ty);
        HolderDouble& holder = figure.Hold(p);
        KRGObject e = Incidence(p, figure.conic);
        SymConstructCEllipseSpecialPoint step(&figure.algorithms, p.Get(), Edge(e), c.atCentre);
        RunPass(step);
        EXPECT_TRUE(IsValid(p));
        EXPECT_TRUE(IsRecomputed(p));
        EXPECT_EQ(holder.centre_writes, 1);
        EXPECT_NEAR(ValueOf(holder.x), p->point().x.value, 1e-12);
        EXPECT_NEAR(ValueOf(holder.y), p->point().y.value, 1e-12);
        for (const wchar_t* name : {L"cx", L"ax"})
            EXPECT_EQ(Text(holder.x).find(name) != std::wstring::npos, c.x.find(name) != std::wstring::npos) << name;
        EXPECT_EQ(figure.context.points + figure.context.distances, 0) << "nothing free";
    }
}

TEST(SymConstructCConicFocus, FollowsTheSymbolicFocusTheNumericStepChose)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        double tx, ty;
        int index;
        bool moves;
        double x, y;
    };
    s_ellipse pair = Central(0, 0, 5, 0, 0, 3);
    pair.kind = kind_line_pair;
    const Case cases[] = {
        {"ellipse, right focus", Central(0, 0, 5, 0, 0, 3), 3, 1, 0, true, 4, 0},
        {"ellipse, left focus", Central(0, 0, 5, 0, 0, 3), -3, 1, 1, true, -4, 0},
        {"parabola, index 1: the focus", Parabola(0, 0, 0, -1), 7, 7, 1, true, 0, 0},
        {"another kind: untouched and unmarked", pair, 7, 7, 0, false, 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.conic);
        figure.part.held = c.conic.kind == kind_parabola
                               ? SymEllipse(&figure.algorithms, SymPoint(Variable(L"fx", 0), Variable(L"fy", 0)),
                                            SymPoint(Variable(L"vx", 0), Variable(L"vy", -1)))
                               : SymEllipse(&figure.algorithms, SymPoint(Variable(L"cx", 0), Variable(L"cy", 0)),
                                            SymPoint(Variable(L"ax", 5), Variable(L"ay", 0)), SymScalar(9),
                                            kind_ellipse);
        KRGObject p = Point(c.tx, c.ty);
        HolderDouble& holder = figure.Hold(p);
        KRGObject e = Focus(figure.conic, p, c.index);
        SymConstructCConicFocus step(&figure.algorithms, p.Get(), Edge(e));
        RunPass(step);
        EXPECT_EQ(figure.context.refreshes, 1);
        EXPECT_EQ(IsRecomputed(p), c.moves);
        EXPECT_EQ(holder.centre_writes, c.moves ? 1 : 0);
        ExpectAt(p, c.x, c.y);
        if (c.moves)
        {
            EXPECT_NEAR(ValueOf(holder.x), c.x, 1e-12);
            EXPECT_NEAR(ValueOf(holder.y), c.y, 1e-12);
        }
    }
}

}  // namespace file_SymEllipseStepsTest
