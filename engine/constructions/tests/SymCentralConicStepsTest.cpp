// The symbolic twins of the conic steps through points and from foci: each twin's symbolic
// conic is, by its cached values, the numeric conic its step computed; the free variables
// stand exactly for what the givens leave open; the parabola through a point keeps the
// numeric step's focal length; a focus-focus twin takes a recomputed image directly.

#include "SymConicStepFigures.h"
#include "TransformStepDoubles.h"

#include "engine/constructions/SymCentralConicSteps.h"
#include "engine/geometry/SymConic.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace file_SymCentralConicStepsTest {

using namespace sym_conic_figures;

namespace {

// What a twin asked of the context for free variables.
struct Freedom
{
    int points, distances, thetas, phis;
};

void ExpectFreedom(const StepContextDouble& context, const Freedom& f)
{
    EXPECT_EQ(context.points, f.points) << "free points";
    EXPECT_EQ(context.distances, f.distances) << "free distances";
    EXPECT_EQ(context.thetas, f.thetas) << "free angles";
    EXPECT_EQ(context.phis, f.phis) << "free pencil parameters";
}

// x^2/25 + y^2/9 = 1: foci (-4, 0) and (4, 0).
s_ellipse Ellipse53()
{
    return Central(0, 0, 5, 0, 0, 3);
}

} // namespace

TEST(SymConstructCentralConicOncurve, MatchesTheNumericConicWithFreeFociOrAFreeFocusAndAxis)
{
    struct Case
    {
        const char* name;
        s_ellipse start;
        int kind;
        double px, py;
        Freedom freedom;
    };
    const Case cases[] = {
        {"ellipse: two free foci", Ellipse53(), kind_ellipse, 1, 6, {2, 0, 0, 0}},
        {"hyperbola: two free foci", Central(0, 0, 3, 0, 0, 4, kind_hyperbola), kind_hyperbola, 6, 2, {2, 0, 0, 0}},
        // Focus (0, 0), vertex (0, -1); through (4, 3) the focal length is 1, not |GP|/2.
        {"parabola: free focus and axis angle", Parabola(0, 0, 0, -1), kind_parabola, 4, 3, {1, 0, 1, 0}},
        {"parabola, point level with the focus", Parabola(0, 0, 0, -1), kind_parabola, 2, 0, {1, 0, 1, 0}},
        {"turned parabola", Parabola(1, 1, 3, 2), kind_parabola, -2, 4, {1, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.start);
        KRGObject p = figure.Known(c.px, c.py, L"p");
        KRGObject e = OnCurve(p, figure.conic);
        SymConstructCentralConicOncurve step(&figure.algorithms, figure.conic.Get(), Edge(e), c.kind);
        RunPass(step);
        ASSERT_TRUE(IsValid(figure.conic));
        EXPECT_EQ(figure.part.writes, 1);
        EXPECT_TRUE(IsRecomputed(figure.conic));
        ExpectSameCurve(figure.part.held, figure.Value());
        ExpectFreedom(figure.context, c.freedom);
        EXPECT_EQ(figure.context.refreshes, 1) << "pick_branch refreshes the context";
    }
}

TEST(SymConstructCentralConicOncurve, ParabolaVertexFollowsTheFocalLengthOfTheNumericRule)
{
    // The vertex lies at G - u*f, f = (|P - G| - (P - G).u)/2: for P = (4, 3), focus (0, 0),
    // u = (0, 1): f = (5 - 3)/2 = 1, vertex (0, -1).
    ConicFigure figure(Parabola(0, 0, 0, -1));
    KRGObject p = figure.Known(4, 3, L"p");
    KRGObject e = OnCurve(p, figure.conic);
    SymConstructCentralConicOncurve step(&figure.algorithms, figure.conic.Get(), Edge(e), kind_parabola);
    RunPass(step);
    const SymEllipse& S = figure.part.held;
    EXPECT_NEAR(S.center.GetX().CachedValue().value, 0, 1e-12);
    EXPECT_NEAR(S.center.GetY().CachedValue().value, -1, 1e-12);
    EXPECT_NEAR(S.axisPoint.GetY().CachedValue().value, 0, 1e-12);
}

TEST(SymConstructCentralConicOncurveN, MatchesTheNumericConicWithTheFreedomTheGivensLeave)
{
    struct Case
    {
        const char* name;
        int points;
        Freedom freedom;
    };
    // On x^2/25 + y^2/9 = 1 the points of the curve, the last off the ellipse so that the
    // five-point conic is another one.
    const Case cases[] = {
        {"two points: a free centre and a free pencil parameter", 2, {1, 0, 0, 1}},
        {"three points: a free centre", 3, {1, 0, 0, 0}},
        {"four points: a free pencil parameter", 4, {0, 0, 0, 1}},
        {"five points: nothing free", 5, {0, 0, 0, 0}},
    };
    const double xy[5][2] = {{5, 0}, {0, 3}, {-3, 2.4}, {4, -1.8}, {1, 3.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(Central(0.5, 0.2, 5.5, 0.2, 0.5, 3.2));
        KRGObject points[5];
        KRGObject edges[5];
        for (int i = 0; i < c.points; ++i)
        {
            points[i] = figure.Known(xy[i][0], xy[i][1], L"p" + std::to_wstring(i));
            edges[i] = OnCurve(points[i], figure.conic);
        }
        std::unique_ptr<construction> step;
        SymGeometryAlgorithms* a = &figure.algorithms;
        gobject* t = figure.conic.Get();
        switch (c.points)
        {
        case 2:
            step = std::make_unique<SymConstructCentralConicOncurve2>(a, t, Edge(edges[0]), Edge(edges[1]));
            break;
        case 3:
            step = std::make_unique<SymConstructCentralConicOncurve3>(a, t, Edge(edges[0]), Edge(edges[1]),
                                                                      Edge(edges[2]));
            break;
        case 4:
            step = std::make_unique<SymConstructCentralConicOncurve4>(a, t, Edge(edges[0]), Edge(edges[1]),
                                                                      Edge(edges[2]), Edge(edges[3]));
            break;
        default:
            step = std::make_unique<SymConstructCentralConicOncurve5>(a, t, Edge(edges[0]), Edge(edges[1]),
                                                                      Edge(edges[2]), Edge(edges[3]),
                                                                      Edge(edges[4]));
        }
        RunPass(*step);
        ASSERT_TRUE(IsValid(figure.conic));
        ExpectSameCurve(figure.part.held, figure.Value());
        ExpectFreedom(figure.context, c.freedom);
        EXPECT_TRUE(figure.part.held.definedByPoints == false);
    }
}

TEST(SymConstructCentralConicFocus, MatchesTheNumericConicWithAFreePointForWhatTheFocusDoesNotFix)
{
    struct Case
    {
        const char* name;
        s_ellipse start;
        int kind;
        int index;
        double fx, fy;
        Freedom freedom;
    };
    const Case cases[] = {
        {"ellipse: the kept focus and the semi-axis free", Ellipse53(), kind_ellipse, 0, 3.5, 0.5, {1, 1, 0, 0}},
        {"hyperbola", Central(0, 0, 3, 0, 0, 4, kind_hyperbola), kind_hyperbola, 1, -5.5, 0.5, {1, 1, 0, 0}},
        {"parabola, index 0: a free focus", Parabola(0, 0, 0, -1), kind_parabola, 0, 0.5, -1.5, {1, 0, 0, 0}},
        {"parabola, index 1: a free vertex", Parabola(0, 0, 0, -1), kind_parabola, 1, 0.5, 0.5, {1, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.start);
        KRGObject f = figure.Known(c.fx, c.fy, L"f");
        KRGObject e = Focus(figure.conic, f, c.index);
        SymConstructCentralConicFocus step(&figure.algorithms, figure.conic.Get(), Edge(e), c.kind);
        RunPass(step);
        ASSERT_TRUE(IsValid(figure.conic));
        ExpectSameCurve(figure.part.held, figure.Value());
        ExpectFreedom(figure.context, c.freedom);
    }
}

TEST(SymConstructCentralConicFocusFocus, MatchesTheNumericConicWithAFreeSemiAxis)
{
    struct Case
    {
        const char* name;
        s_ellipse start;
        int kind;
        int index;
        Freedom freedom;
    };
    const Case cases[] = {
        {"ellipse, index 0", Ellipse53(), kind_ellipse, 0, {0, 1, 0, 0}},
        {"ellipse, index 1", Ellipse53(), kind_ellipse, 1, {0, 1, 0, 0}},
        {"hyperbola", Central(0, 0, 3, 0, 0, 4, kind_hyperbola), kind_hyperbola, 0, {0, 1, 0, 0}},
        {"parabola, index 1: focus first", Parabola(0, 0, 0, -1), kind_parabola, 1, {0, 0, 0, 0}},
        {"parabola, index 0: vertex first", Parabola(0, 0, 0, -1), kind_parabola, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.start);
        KRGObject a = figure.Known(-6, 1, L"a"), b = figure.Known(6, 0.5, L"b");
        KRGObject e1 = Focus(figure.conic, a, c.index), e2 = Focus(figure.conic, b, 1 - c.index);
        SymConstructCentralConicFocusFocus step(&figure.algorithms, figure.conic.Get(), Edge(e1), Edge(e2), c.kind,
                                                nullptr);
        RunPass(step);
        ASSERT_TRUE(IsValid(figure.conic));
        ExpectSameCurve(figure.part.held, figure.Value());
        ExpectFreedom(figure.context, c.freedom);
    }
}

TEST(SymConstructCentralConicFocusFocus, ARecomputedCoefficientSourceIsTakenThroughTheMap)
{
    using namespace transform_step_doubles;
    struct Case
    {
        const char* name;
        bool recomputed;
        bool byCoefficients;
        bool taken;
    };
    const Case cases[] = {
        {"recomputed, six coefficients: the image", true, true, true},
        {"not recomputed in this pass: the foci", false, true, false},
        {"made from defining points: the foci", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(Central(3, 1, 8, 1, 3, 4));
        KRGObject source = Conic(Ellipse53());
        EllipseDouble sourcePart(&figure.algorithms);
        figure.context.ellipses[source.Get()] = &sourcePart;
        // The source: x^2/25 + y^2/9 = 1, by coefficients or by points.
        sourcePart.held = c.byCoefficients
                              ? SymEllipse(&figure.algorithms, SymScalar(9), SymScalar(25), SymScalar(0), SymScalar(0),
                                           SymScalar(0), SymScalar(-225))
                              : SymEllipse(&figure.algorithms, SymPoint(SymScalar(0), SymScalar(0)),
                                           SymPoint(SymScalar(5), SymScalar(0)), SymScalar(9), kind_ellipse);
        source->set_plan_flag(plan_flag::Recomputed, c.recomputed);
        auto* translation = new TranslationPartDouble(s_vector(3, 1));
        KRGObject map(translation);
        translation->SetVector(SymVector(Variable(L"tx", 3), Variable(L"ty", 1)));
        translation->recompute();
        KRGObject toSource(new gimage(map.Get(), source.Get(), 1, 0));
        KRGObject toImage(new gimage(map.Get(), figure.conic.Get(), 0, 0));
        static_cast<gimage*>(toImage.Get())->pair = static_cast<gimage*>(toSource.Get());
        KRGObject a = figure.Known(-1, 1, L"a"), b = figure.Known(7, 1, L"b");
        KRGObject e1 = Focus(figure.conic, a, 0), e2 = Focus(figure.conic, b, 1);
        SymConstructCentralConicFocusFocus step(&figure.algorithms, figure.conic.Get(), Edge(e1), Edge(e2),
                                                kind_ellipse, Edge(toImage));
        RunPass(step);
        ASSERT_EQ(figure.part.writes, 1);
        ExpectSameCurve(figure.part.held, figure.Value());
        // Taken through the map, the conic carries the translation's variables and no free
        // semi-axis; built from the foci it carries the free semi-axis.
        EXPECT_EQ(figure.context.distances, c.taken ? 0 : 1);
        EXPECT_EQ(algebra_building::Text(figure.part.held.GetCoefficient4()).find(L"tx") != std::wstring::npos,
                  c.taken);
    }
}

TEST(SymConstructCentralConicOncurveFocus, MatchesTheNumericConic)
{
    struct Case
    {
        const char* name;
        s_ellipse start;
        int kind;
        int index;
        double fx, fy, px, py;
        Freedom freedom;
    };
    const Case cases[] = {
        {"ellipse, index 0: the second focus free", Ellipse53(), kind_ellipse, 0, -3.5, 0.2, 1, 3, {1, 0, 0, 0}},
        {"ellipse, index 1: the first focus free", Ellipse53(), kind_ellipse, 1, 4.2, -0.3, 1, 3, {1, 0, 0, 0}},
        {"hyperbola", Central(0, 0, 3, 0, 0, 4, kind_hyperbola), kind_hyperbola, 0, -5.2, 0, 4, 3, {1, 0, 0, 0}},
        {"parabola, index 0: the vertex given", Parabola(0, 0, 0, -1), kind_parabola, 0, 0.2, -1, 3, 1, {0, 0, 1, 0}},
        {"parabola, index 1: the focus given, point ahead", Parabola(0, 0, 0, -1), kind_parabola, 1, 0.1, 0.2, 2,
         -0.5, {0, 0, 1, 0}},
        {"parabola, index 1: the focus given, point behind", Parabola(0, 0, 0, -1), kind_parabola, 1, 0.1, 0.2, 4,
         3, {0, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure figure(c.start);
        KRGObject f = figure.Known(c.fx, c.fy, L"f"), p = figure.Known(c.px, c.py, L"p");
        KRGObject curve = OnCurve(p, figure.conic), focus = Focus(figure.conic, f, c.index);
        SymConstructCentralConicOncurveFocus step(&figure.algorithms, figure.conic.Get(), Edge(curve), Edge(focus),
                                                  c.kind);
        RunPass(step);
        ASSERT_TRUE(IsValid(figure.conic));
        ExpectSameCurve(figure.part.held, figure.Value());
        ExpectFreedom(figure.context, c.freedom);
    }
}

TEST(SymConstructCentralConicOncurveFocusFocus, MatchesTheNumericConicWithNothingFree)
{
    for (int index : {0, 1})
        for (int kind : {kind_ellipse, kind_hyperbola})
        {
            SCOPED_TRACE(testing::Message() << "index " << index << ", kind " << kind);
            ConicFigure figure(Ellipse53());
            KRGObject p = figure.Known(1, 4, L"p"), a = figure.Known(-3, 0.5, L"a"), b = figure.Known(3, -0.5, L"b");
            KRGObject curve = OnCurve(p, figure.conic);
            KRGObject e1 = Focus(figure.conic, a, index), e2 = Focus(figure.conic, b, 1 - index);
            SymConstructCentralConicOncurveFocusFocus step(&figure.algorithms, figure.conic.Get(), Edge(curve),
                                                           Edge(e1), Edge(e2), kind, nullptr);
            RunPass(step);
            ASSERT_TRUE(IsValid(figure.conic));
            ExpectSameCurve(figure.part.held, figure.Value());
            ExpectFreedom(figure.context, {0, 0, 0, 0});
        }
}

TEST(SymCentralConicTwins, BuildTheSymbolicConicEvenWhenTheNumericStepFailed)
{
    // A point on the parabola's axis beyond the focus: the numeric step fails and keeps the
    // old conic; the twin still writes its expressions (degenerate ones).
    ConicFigure figure(Parabola(0, 0, 0, -1));
    KRGObject p = figure.Known(0, 3, L"p");
    KRGObject e = OnCurve(p, figure.conic);
    SymConstructCentralConicOncurve step(&figure.algorithms, figure.conic.Get(), Edge(e), kind_parabola);
    RunPass(step);
    EXPECT_TRUE(IsInvalid(figure.conic));
    EXPECT_EQ(figure.part.writes, 1);
    EXPECT_TRUE(IsRecomputed(figure.conic));
}

TEST(SymCentralConicTwins, WithoutASymbolicPartTheStepInvalidates)
{
    ConicFigure figure(Ellipse53());
    figure.context.ellipses.clear();
    KRGObject p = figure.Known(1, 6, L"p");
    KRGObject e = OnCurve(p, figure.conic);
    SymConstructCentralConicOncurve step(&figure.algorithms, figure.conic.Get(), Edge(e), kind_ellipse);
    RunPass(step);
    EXPECT_TRUE(IsInvalid(figure.conic));
    EXPECT_FALSE(IsRecomputed(figure.conic));
}

}  // namespace file_SymCentralConicStepsTest
