#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/tests/ContextFigure.h"
#include "engine/symgeom/tests/CurveChecks.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_SymConicsTest {

using namespace context_figure;
using namespace curve_checks;

namespace {

// A conic of the figure whose held conic is set directly, as the plan's steps set it.
struct ConicFigure
{
    Figure figure;
    SymGeometryAlgorithms algorithms{&figure.context};
    SymGCentralConic* conic = nullptr;

    ConicFigure(const SymPoint& p0, const SymPoint& p1, double s, int kind)
    {
        gobject* f1 = figure.Point(-1, 0);
        gobject* f2 = figure.Point(1, 0);
        gobject* p = figure.Point(0, 1);
        conic = new SymGCentralConic(&algorithms, f1, f2, p, 0);
        figure.objects.emplace_back(conic);
        conic->SetEllipse(SymEllipse(&algorithms, p0, p1, SymScalar(s), kind));
    }
};

} // namespace

TEST(SymConicsTest, PointsAtParametersFollowTheKind)
{
    struct Case
    {
        const char* name;
        SymPoint p0, p1;
        double s;
        int kind;
        double t, x, y;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"ellipse at 0", At(-1, 0), At(-1, 2), 1, SymConicKind::Ellipse, 0, -1, 2},
        {"ellipse at pi/2", At(-1, 0), At(-1, 2), 1, SymConicKind::Ellipse, kPi / 2, -2, 0},
        {"axis-parallel ellipse", At(1, 2), At(4, 2), 4, SymConicKind::Ellipse, kPi / 2, 1, 4},
        {"hyperbola at pi/4", At(0, 0), At(2, 0), -1, SymConicKind::Hyperbola, kPi / 4, 2 * r2, 1},
        {"hyperbola at 0", At(0, 0), At(1, 0), -1, SymConicKind::Hyperbola, 0, 1, 0},
        {"upright parabola", At(0, 0), At(0, 2), 0, SymConicKind::Parabola, 1, 4, 2},
        {"flat parabola", At(0, 0), At(1, 0), 0, SymConicKind::Parabola, 1, 1, -2},
        {"unknown kind", At(3, 3), At(4, 3), 1, 7, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure f(c.p0, c.p1, c.s, c.kind);
        ExpectPoint(f.conic->PointAtParameter(SymScalar(c.t)), c.x, c.y);
    }
}

TEST(SymConicsTest, ParametersOfPointsInvertThePoints)
{
    struct Case
    {
        const char* name;
        SymPoint p0, p1;
        double s;
        int kind;
        SymPoint p;
        double t;
    };
    const Case cases[] = {
        // The lower half continues past pi instead of going negative.
        {"ellipse, lower half", At(-1, 0), At(-1, 2), 1, SymConicKind::Ellipse, At(0, 0), 3 * kPi / 2},
        {"axis-parallel ellipse", At(1, 2), At(4, 2), 4, SymConicKind::Ellipse, At(1, 0), 3 * kPi / 2},
        {"hyperbola vertex", At(0, 0), At(1, 0), -1, SymConicKind::Hyperbola, At(1, 0), 0},
        {"hyperbola at pi/4", At(0, 0), At(2, 0), -1, SymConicKind::Hyperbola, At(2 * std::sqrt(2.0), 1), kPi / 4},
        {"upright parabola", At(0, 0), At(0, 2), 0, SymConicKind::Parabola, At(4, 2), 1},
        {"flat parabola", At(0, 0), At(1, 0), 0, SymConicKind::Parabola, At(1, -2), 1},
        {"unknown kind", At(0, 0), At(1, 0), 1, 7, At(5, 5), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure f(c.p0, c.p1, c.s, c.kind);
        EXPECT_NEAR(Number(f.conic->ParameterOfPoint(c.p)), c.t, kTolerance);
    }
}

TEST(SymConicsTest, TangentNormalIsHalfTheGradient)
{
    SymGeometryAlgorithms algorithms(nullptr);
    struct Case
    {
        const char* name;
        double k[6];
        SymPoint p;
        double nx, ny;
    };
    const Case cases[] = {
        {"x^2 + 4y^2 - 8 at (2, 1)", {1, 4, 0, 0, 0, -8}, At(2, 1), 2, 4},
        {"unit circle at (1, 0)", {1, 1, 0, 0, 0, -1}, At(1, 0), 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGBasicEllipse part(&algorithms);
        part.SetEllipse(SymEllipse(&algorithms, SymScalar(c.k[0]), SymScalar(c.k[1]), SymScalar(c.k[2]),
                                   SymScalar(c.k[3]), SymScalar(c.k[4]), SymScalar(c.k[5])));
        const SymLine tangent = part.TangentAtPoint(c.p);
        const double a = Number(tangent.GetA());
        const double b = Number(tangent.GetB());
        EXPECT_NEAR(a, c.nx, kTolerance);
        EXPECT_NEAR(b, c.ny, kTolerance);
        // Through the point.
        const s_point q = c.p.GetNumeric();
        EXPECT_NEAR(a * q.x.value + b * q.y.value + Number(tangent.GetC()), 0.0, kTolerance);
    }
}

TEST(SymConicsTest, TangentOfARotatedTranslatedConicTouchesIt)
{
    // First axis from (2, -1) towards (2 + 3 cos 0.5, -1 + 3 sin 0.5).
    const SymPoint centre = At(2, -1);
    const SymPoint axis = At(2 + 3 * std::cos(0.5), -1 + 3 * std::sin(0.5));
    for (int kind : {SymConicKind::Ellipse, SymConicKind::Hyperbola})
    {
        SCOPED_TRACE(kind);
        ConicFigure f(centre, axis, kind == SymConicKind::Hyperbola ? -2.25 : 2.25, kind);
        const double t = 0.7;
        const SymPoint p = f.conic->PointAtParameter(SymScalar(t));
        const SymLine tangent = f.conic->TangentAtParameter(SymScalar(t));
        // The curve's direction at t is perpendicular to the tangent's normal.
        const double h = 1e-6;
        const s_point ahead = f.conic->PointAtParameter(SymScalar(t + h)).GetNumeric();
        const s_point behind = f.conic->PointAtParameter(SymScalar(t - h)).GetNumeric();
        const double dx = (ahead.x.value - behind.x.value) / (2 * h);
        const double dy = (ahead.y.value - behind.y.value) / (2 * h);
        const double a = Number(tangent.GetA());
        const double b = Number(tangent.GetB());
        EXPECT_NEAR((a * dx + b * dy) / std::hypot(a, b) / std::hypot(dx, dy), 0.0, 1e-6);
        const s_point q = p.GetNumeric();
        EXPECT_NEAR(a * q.x.value + b * q.y.value + Number(tangent.GetC()), 0.0, 1e-9);
        // The point lies on the conic's own equation.
        SymScalar k1, k2, k3, k4, k5, k6;
        f.conic->GetCoefficients(k1, k2, k3, k4, k5, k6);
        const double x = q.x.value, y = q.y.value;
        EXPECT_NEAR(Number(k1) * x * x + Number(k2) * y * y + 2 * Number(k3) * x * y + 2 * Number(k4) * x +
                        2 * Number(k5) * y + Number(k6),
                    0.0, 1e-8);
    }
}

TEST(SymConicsTest, OffsetCurveLiesAtTheDistanceAlongTheNormal)
{
    ConicFigure f(At(2, -1), At(2 + 3 * std::cos(0.5), -1 + 3 * std::sin(0.5)), 2.25,
                        SymConicKind::Ellipse);
    const SymScalar t = Var(L"t", 0.7);
    const SymParametricCurve offset = f.conic->OffsetCurve(t, SymScalar(0.5));
    const s_point p = f.conic->PointAtParameter(t).GetNumeric();
    const double gap = std::hypot(Number(offset.GetX()) - p.x.value, Number(offset.GetY()) - p.y.value);
    EXPECT_NEAR(gap, 0.5, 1e-9);
    EXPECT_TRUE(Same(offset.GetParameter(), t));
}

TEST(SymConicsTest, ImplicitEquationSymbolicOrInNumbers)
{
    ConicFigure f(At(0, 0), At(2, 0), 1, SymConicKind::Ellipse);
    // A free variable in the definition stays in the symbolic equation only.
    const SymScalar u = Var(L"u", 0);
    f.conic->SetEllipse(SymEllipse(&f.algorithms, SymPoint(u, SymScalar(0)), At(2, 0), SymScalar(1),
                                   SymConicKind::Ellipse));
    SymScalar symbolic, numeric;
    ASSERT_TRUE(f.conic->GetImplicitEquation(symbolic, true));
    ASSERT_TRUE(f.conic->GetImplicitEquation(numeric, false));
    const std::wstring symbolicText = algebra_building::Text(symbolic);
    const std::wstring numericText = algebra_building::Text(numeric);
    EXPECT_NE(symbolicText.find(L"u"), std::wstring::npos) << symbolicText;
    EXPECT_EQ(numericText.find(L"u"), std::wstring::npos) << numericText;
    EXPECT_NE(numericText.find(L"X"), std::wstring::npos) << numericText;
}

TEST(SymConicsTest, DegenerateConicsGiveNonFiniteValuesNotACrash)
{
    struct Case
    {
        const char* name;
        SymPoint p0, p1;
        double s;
        int kind;
        SymScalar t;
    };
    const Case cases[] = {
        {"zero first axis", At(1, 1), At(1, 1), 1, SymConicKind::Ellipse, SymScalar(0.3)},
        {"hyperbola at cos t = 0", At(0, 0), At(1, 0), -1, SymConicKind::Hyperbola, Pi() / SymScalar(2)},
        {"parabola with vertex on its focus", At(0, 0), At(0, 0), 0, SymConicKind::Parabola, SymScalar(1)},
    };
    // Beyond any coordinate of the figure: a quotient by a cosine that is 0 up to rounding.
    auto unusable = [](const KRReal& x) { return x.kind != KRReal::Finite || !(std::fabs(x.value) < 1e12); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConicFigure f(c.p0, c.p1, c.s, c.kind);
        const s_point q = f.conic->PointAtParameter(c.t).GetNumeric();
        const KRReal back = f.conic->ParameterOfPoint(At(0.5, 0.5)).CachedValue();
        EXPECT_TRUE(unusable(q.x) || unusable(q.y) || unusable(back)) << q.x.value << ", " << q.y.value;
    }
}

TEST(SymConicsTest, CurvePartsAndOwnersByTypeCode)
{
    ConicFigure f(At(0, 0), At(2, 0), 1, SymConicKind::Ellipse);
    EXPECT_EQ(f.conic->GetTypeCode(), graph_type::gcentral_conic);
    EXPECT_EQ(GetSymEllipsePart(f.conic), static_cast<SymGBasicEllipseBase*>(f.conic));
    SymGCurve* curve = GetSymCurvePart(f.conic);
    ASSERT_EQ(curve, static_cast<SymGCurve*>(f.conic));
    EXPECT_EQ(GetCurveOwner(curve), static_cast<gobject*>(f.conic));
    gobject* point = f.figure.Point(0, 0);
    EXPECT_EQ(GetSymCurvePart(point), nullptr);
    EXPECT_EQ(GetSymEllipsePart(point), nullptr);
    EXPECT_EQ(GetCurveOwner(nullptr), nullptr);
}

TEST(SymConicsTest, TangentAtACurvePointUsesThePointsStoredParameter)
{
    ConicFigure f(At(-1, 0), At(-1, 2), 1, SymConicKind::Ellipse);
    gobject* q = f.figure.Point(-2, 0);
    Figure::Part(q).SetCurveParameter(SymScalar(kPi / 2));
    const SymLine tangent = f.conic->TangentAtCurvePoint(KRGObject(q));
    const SymLine expected = f.conic->TangentAtParameter(SymScalar(kPi / 2));
    EXPECT_NEAR(Number(tangent.GetA()), Number(expected.GetA()), kTolerance);
    EXPECT_NEAR(Number(tangent.GetB()), Number(expected.GetB()), kTolerance);
    EXPECT_NEAR(Number(tangent.GetC()), Number(expected.GetC()), kTolerance);
}

TEST(SymConicsTest, TransformMapsIntoTheTargetAndDefiningPointsEvaluate)
{
    ConicFigure f(At(0, 0), At(2, 0), 1, SymConicKind::Ellipse);
    SymGBasicEllipse target(&f.algorithms);
    const SymTransform shift = MakeTranslationTransform(SymVector(SymScalar(3), SymScalar(1)));
    f.conic->Transform(target, shift, false);
    ExpectPoint(target.PointAtParameter(SymScalar(0)), 5, 1);
    f.conic->Transform(target, shift, true);
    ExpectPoint(target.PointAtParameter(SymScalar(0)), -1, -1);

    s_point p0, p1, p2;
    EXPECT_TRUE(f.conic->DefiningPointsAt(Var(L"w", 0), KRReal(2), p0, p1, p2));
    EXPECT_NEAR(p0.x.value, -1, kTolerance);
    EXPECT_NEAR(p2.y.value, 1, kTolerance);
}

TEST(SymConicsTest, TheContextAsksConicsAndCirclesForTheParameterOfAPoint)
{
    ConicFigure f(At(-1, 0), At(-1, 2), 1, SymConicKind::Ellipse);
    gobject* q = f.figure.Point(0, 0);
    const KRGObject conic(static_cast<gobject*>(f.conic));
    EXPECT_NEAR(Number(f.figure.context.CurveParameterOfPoint(KRGObject(q), conic)), 3 * kPi / 2, kTolerance);
    EXPECT_EQ(f.figure.context.GetSymCurvePart(f.conic), static_cast<SymGCurveBase*>(f.conic));
    EXPECT_EQ(f.figure.context.GetSymCurvePart(q), nullptr);
}

TEST(SymConicsTest, SetFromNumericTakesTheNumericConicsValues)
{
    // Foci (-1, 0) and (1, 0) through (0, 1): the ellipse x²/2 + y² = 1.
    ConicFigure f(At(5, 5), At(6, 5), 4, SymConicKind::Ellipse);
    f.conic->SetFromNumeric();
    const s_ellipse held = f.conic->GetEllipse().GetNumeric();
    const s_ellipse& numeric = f.conic->conic();
    EXPECT_EQ(f.conic->GetEllipse().kind, numeric.kind);
    EXPECT_NEAR(held.point1.x.value, numeric.point1.x.value, kTolerance);
    EXPECT_NEAR(held.point1.y.value, numeric.point1.y.value, kTolerance);
    EXPECT_NEAR(held.point2.x.value, numeric.point2.x.value, kTolerance);
    EXPECT_NEAR(held.point2.y.value, numeric.point2.y.value, kTolerance);
    EXPECT_NEAR(numeric.point1.x.value, 0, kTolerance);
}

TEST(SymConicsTest, TangentAtACurvePointPrefersTheAnimationsParameter)
{
    ConicFigure f(At(-1, 0), At(-1, 2), 1, SymConicKind::Ellipse);
    f.figure.engine.add(f.conic);
    gobject* q = f.figure.Point(-2, 0);
    Figure::Part(q).SetCurveParameter(SymScalar(0));
    const SymScalar u = Var(L"u", kPi / 2);
    f.figure.Add(new SymAnimation(q, f.conic, u));
    const SymLine tangent = f.conic->TangentAtCurvePoint(KRGObject(q));
    // At (-2, 0) on the ellipse the tangent is the vertical x = -2, not the one at (-1, 2).
    EXPECT_NEAR(Number(tangent.GetB()), 0, kTolerance);
    EXPECT_NEAR(-Number(tangent.GetC()) / Number(tangent.GetA()), -2, kTolerance);
    EXPECT_NEAR(Number(f.figure.context.CurveParameterOfPoint(KRGObject(q), KRGObject(static_cast<gobject*>(f.conic)))),
                kPi / 2, kTolerance);
}

}  // namespace file_SymConicsTest
