#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/tests/ContextFigure.h"
#include "engine/symgeom/tests/CurveChecks.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_SymCirclesTest {

using namespace context_figure;
using namespace curve_checks;

namespace {

// The circle about (-2, 1) through (1, 5), over symbolic points of a figure.
struct CircleFigure
{
    Figure figure;
    SymGeometryAlgorithms algorithms{&figure.context};
    gobject* centre = nullptr;
    gobject* rim = nullptr;
    SymGCircle* circle = nullptr;

    CircleFigure(const SymPoint& c = At(-2, 1), const SymPoint& p = At(1, 5))
    {
        centre = figure.Add(new SymGPoint(&algorithms, c));
        rim = figure.Add(new SymGPoint(&algorithms, p));
        circle = new SymGCircle(&algorithms, centre, rim);
        figure.Add(circle);
    }
};

} // namespace

TEST(SymCirclesTest, RadiusPointsAndTangentFromTheDefiningPoints)
{
    CircleFigure f;
    EXPECT_NEAR(Number(f.circle->GetRadius()), 5, kTolerance);
    EXPECT_EQ(f.circle->Kind(), graph_type::gcircle);
    struct Case
    {
        const char* name;
        double t, x, y;
    };
    for (const Case& c : {Case{"t = 0", 0, 3, 1}, Case{"t = pi/2", kPi / 2, -2, 6}, Case{"t = pi", kPi, -7, 1}})
    {
        SCOPED_TRACE(c.name);
        ExpectPoint(f.circle->PointAtParameter(SymScalar(c.t)), c.x, c.y);
        SymGCurve& curve = *f.circle;
        ExpectPoint(curve.PointAtParameter(SymScalar(c.t)), c.x, c.y);
    }
    const SymLine tangent = f.circle->TangentAtPoint(At(1, 5));
    EXPECT_NEAR(Number(tangent.GetA()), 3, kTolerance);
    EXPECT_NEAR(Number(tangent.GetB()), 4, kTolerance);
    EXPECT_NEAR(3 * 1 + 4 * 5 + Number(tangent.GetC()), 0, kTolerance);
}

TEST(SymCirclesTest, ParametricAndImplicitEquations)
{
    CircleFigure f;
    SymScalar x, y;
    ASSERT_TRUE(f.circle->GetParametricEquations(x, y, true));
    // "T" is a fresh variable valued 1.
    EXPECT_NEAR(Number(x), -2 + 5 * std::cos(1.0), kTolerance);
    EXPECT_NEAR(Number(y), 1 + 5 * std::sin(1.0), kTolerance);
    EXPECT_NE(algebra_building::Text(x).find(L"T"), std::wstring::npos);

    SymScalar e;
    ASSERT_TRUE(f.circle->GetImplicitEquation(e, false));
    const std::wstring text = algebra_building::Text(e);
    EXPECT_NE(text.find(L"X"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Y"), std::wstring::npos) << text;
    // X = Y = 1: 1 + 1 + 4 - 2 - 20.
    EXPECT_NEAR(Number(e), -16, kTolerance);
    const SymCircle c = f.circle->GetCircle();
    EXPECT_NEAR(Number(c.equationD), 4, kTolerance);
    EXPECT_NEAR(Number(c.equationE), -2, kTolerance);
    EXPECT_NEAR(Number(c.equationF), -20, kTolerance);
}

TEST(SymCirclesTest, ParameterOfPointLiesInZeroToTwoPi)
{
    CircleFigure f;
    struct Case
    {
        const char* name;
        SymPoint p;
        double t;
    };
    const Case cases[] = {
        {"right", At(3, 1), 0},
        {"top", At(-2, 6), kPi / 2},
        {"bottom", At(-2, -4), 3 * kPi / 2},
        {"lower right", At(1, -3), 2 * kPi - std::atan2(4.0, 3.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Number(f.circle->ParameterOfPoint(c.p)), c.t, kTolerance);
    }
}

// The basic part is found through the distance the first cast of each type left: asked again
// and again, by turns across types and figures, each object gives its own part.
TEST(SymCirclesTest, TheBasicPartOfEachObjectIsItsOwnWhenAskedByTurns)
{
    CircleFigure f;
    CircleFigure other(At(4, 4), At(6, 4));
    const std::vector<std::pair<gobject*, SymBasicGeomObj*>> objects = {
        {f.centre, static_cast<SymBasicGeomObj*>(static_cast<SymGPoint*>(f.centre))},
        {f.circle, static_cast<SymBasicGeomObj*>(static_cast<SymGCirc*>(f.circle))},
        {other.rim, static_cast<SymBasicGeomObj*>(static_cast<SymGPoint*>(other.rim))},
        {other.circle, static_cast<SymBasicGeomObj*>(static_cast<SymGCirc*>(other.circle))},
        {f.rim, static_cast<SymBasicGeomObj*>(static_cast<SymGPoint*>(f.rim))},
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& [object, part] : objects)
        {
            SCOPED_TRACE(round);
            EXPECT_EQ(GetSymGeomObj(object), part);
        }
    EXPECT_EQ(GetSymGeomObj(nullptr), nullptr);
}

TEST(SymCirclesTest, CurvePartHasNoOwnerAndItsCurvePointTangentIsAtThePoint)
{
    CircleFigure f;
    SymGCurve* curve = GetSymCurvePart(f.circle);
    ASSERT_EQ(curve, static_cast<SymGCurve*>(f.circle));
    EXPECT_EQ(curve->GetTypeCode(), kPlainCurveTypeCode);
    EXPECT_EQ(GetCurveOwner(curve), nullptr);
    EXPECT_EQ(GetSymGeomObj(f.circle), static_cast<SymBasicGeomObj*>(static_cast<SymGCirc*>(f.circle)));
    EXPECT_EQ(GetSymEllipsePart(f.circle), nullptr);
    // No owner to look up: the tangent at the point's own symbolic position.
    const SymLine tangent = curve->TangentAtCurvePoint(KRGObject(f.rim));
    EXPECT_NEAR(Number(tangent.GetA()), 3, kTolerance);
    EXPECT_NEAR(Number(tangent.GetB()), 4, kTolerance);
}

TEST(SymCirclesTest, FixedValueNeedsTheMarkAndAConstantRadius)
{
    CircleFigure constant;
    EXPECT_FALSE(constant.circle->HasFixedValue());
    constant.circle->set_view_flag(view_flag::FixedRadius, true);
    EXPECT_TRUE(constant.circle->HasFixedValue());

    CircleFigure free(At(0, 0), SymPoint(Var(L"u", 3), SymScalar(4)));
    free.circle->set_view_flag(view_flag::FixedRadius, true);
    EXPECT_FALSE(free.circle->HasFixedValue());
}

TEST(SymCirclesTest, DilatationImageKeepsTheFormOfARadius)
{
    struct Case
    {
        const char* name;
        double k;
        SymPoint c, p;
        double cx, cy, r;
    };
    const Case cases[] = {
        {"factor 3", 3, At(-2, 1), At(1, 5), -6, 3, 15},
        {"factor -2", -2, At(1, 2), At(4, 6), -2, -4, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CircleFigure f(c.c, c.p);
        auto* dilatation = new SymGDilatation(&f.algorithms, At(0, 0), SymScalar(c.k));
        f.figure.Add(dilatation);
        gobject* image = f.circle->make_image(&f.figure.engine, dilatation, nullptr);
        ASSERT_NE(image, nullptr);
        auto* circle = dynamic_cast<SymGCircle*>(image);
        ASSERT_NE(circle, nullptr);
        ExpectPoint(circle->GetPoint(), c.cx, c.cy);
        EXPECT_NEAR(Number(circle->GetRadius()), c.r, kTolerance);
        // A new circle over the image points: its size reads as a radius.
        EXPECT_NE(circle->Form(), circle_size::Area);
        EXPECT_NE(circle->Form(), circle_size::Circumference);

        // The map applied in place scales the radius by |k| too.
        f.circle->ApplyTransform(dilatation->GetTransform());
        ExpectPoint(f.circle->GetPoint(), c.cx, c.cy);
        EXPECT_NEAR(Number(f.circle->GetRadius()), c.r, kTolerance);
        EXPECT_EQ(f.circle->Form(), circle_size::Radius);
    }
}

TEST(SymCirclesTest, DefiningPointsAtATrialValue)
{
    const SymScalar u = Var(L"u", 0);
    CircleFigure f(SymPoint(u, SymScalar(1)), SymPoint(SymScalar(1) / u, SymScalar(2)));
    s_point centre, point;
    EXPECT_TRUE(f.circle->DefiningPointsAt(u, KRReal(2), centre, point));
    EXPECT_NEAR(centre.x.value, 2, kTolerance);
    EXPECT_NEAR(point.x.value, 0.5, kTolerance);
    // Division by zero at the trial value: reported, the points written anyway.
    EXPECT_FALSE(f.circle->DefiningPointsAt(u, KRReal(0), centre, point));
    EXPECT_NEAR(centre.x.value, 0, kTolerance);
}

TEST(SymCirclesTest, ThePointOnTheCircleIsTiedBySymbolicIncidence)
{
    CircleFigure f;
    ASSERT_NE(f.circle->point_edge(), nullptr);
    EXPECT_NE(dynamic_cast<SymIncidence*>(f.circle->point_edge()), nullptr);
    ASSERT_NE(f.circle->centre_edge(), nullptr);
    EXPECT_EQ(f.circle->centre_edge()->type_code(), graph_type::gconcentric);
}

}  // namespace file_SymCirclesTest
