// The line operations of the algorithms object that the symbolic steps share: the line
// through a point at an angle, the perpendicular bisector, parallels at a signed distance
// and lines of a given direction; and the lines and points that take one free variable.

#include "SymStepDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Builders.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymLineAlgorithmsTest {

using namespace algebra_building;
using sym_step_doubles::StepContextDouble;

namespace
{
double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

// The signed distance of the point from the line, from the cached values.
double SignedDistance(const SymLine& line, double x, double y)
{
    const double a = ValueOf(line.GetA()), b = ValueOf(line.GetB()), c = ValueOf(line.GetC());
    return (a * x + b * y + c) / std::hypot(a, b);
}

SymScalar Quarter()
{
    return MakePi() / SymScalar(2);
}
} // namespace

TEST(SymLineAlgorithmsTest, LineThroughPointAtAngle)
{
    struct Case
    {
        const char* name;
        SymScalar phi;
        // The expected normal's direction, up to length.
        double nx;
        double ny;
    };
    const SymLine reference(Int(1), Int(1), Int(-1));
    const Case cases[] = {
        {"phi = 0: the parallel", Int(0), 1.0, 1.0},
        {"phi = pi/2: the perpendicular", Quarter(), -1.0, 1.0},
        {"phi = pi: the parallel turned round", MakePi(), -1.0, -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymLine line = SymGeometryAlgorithms::LineThroughPointAtAngle(reference, c.phi, SymPoint(Int(2), Int(3)));
        EXPECT_NEAR(SignedDistance(line, 2.0, 3.0), 0.0, 1e-12);
        EXPECT_NEAR(ValueOf(line.GetA()), c.nx, 1e-12);
        EXPECT_NEAR(ValueOf(line.GetB()), c.ny, 1e-12);
    }
    // The reference keeps its normal.
    EXPECT_TRUE(reference.GetA().IsOne());
    EXPECT_TRUE(reference.GetB().IsOne());
}

TEST(SymLineAlgorithmsTest, APolarNormalTurnsByItsAngle)
{
    const SymScalar theta = Var(L"theta", 0.4);
    const SymLine reference(SymVector(new SymPolarVector(Int(1), theta)), Var(L"c", -2.0));
    const SymLine line =
        SymGeometryAlgorithms::LineThroughPointAtAngle(reference, Var(L"a", 0.5), SymPoint(Var(L"u", 1.0), Int(0)));
    ASSERT_EQ(line.GetNormal().Representation().Kind(), SymVectorKind::Polar);
    EXPECT_NEAR(ValueOf(line.GetNormal().Angle()), 0.9, 1e-12);
    EXPECT_NEAR(SignedDistance(line, 1.0, 0.0), 0.0, 1e-12);
}

TEST(SymLineAlgorithmsTest, PerpendicularBisector)
{
    const SymLine line = SymGeometryAlgorithms::PerpendicularBisector(SymPoint(Int(0), Int(0)), SymPoint(Int(4), Int(2)));
    EXPECT_NEAR(ValueOf(line.GetA()), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(line.GetB()), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(line.GetC()), -10.0, 1e-12);
    EXPECT_NEAR(SignedDistance(line, 0.0, 0.0), -SignedDistance(line, 4.0, 2.0), 1e-12);
}

TEST(SymLineAlgorithmsTest, ThePerpendicularBisectorOfEqualPointsIsZero)
{
    const SymPoint P(Var(L"u", 1.0), Var(L"v", 2.0));
    const struct
    {
        const char* name;
        SymPoint first;
        SymPoint second;
    } cases[] = {{"numbers", SymPoint(Int(1), Int(2)), SymPoint(Int(1), Int(2))}, {"one point twice", P, P}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymLine line = SymGeometryAlgorithms::PerpendicularBisector(c.first, c.second);
        EXPECT_EQ(ValueOf(line.GetA()), 0.0);
        EXPECT_EQ(ValueOf(line.GetB()), 0.0);
        EXPECT_EQ(ValueOf(line.GetC()), 0.0);
    }
}

TEST(SymLineAlgorithmsTest, ParallelLineAtDistance)
{
    struct Case
    {
        const char* name;
        SymLine line;
        double d;
    };
    const Case cases[] = {
        {"unit normal y = 0", SymLine(Int(0), Int(1), Int(0), true), 2.0},
        {"normal (0, 2)", SymLine(Int(0), Int(2), Int(0)), 2.0},
        {"normal (3, 4), negative distance", SymLine(Int(3), Int(4), Int(-5)), -1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymLine moved = SymGeometryAlgorithms::ParallelLineAtDistance(c.line, Real(c.d));
        // The foot of the origin on the old line lies at signed distance -d from the new one.
        const double a = ValueOf(c.line.GetA()), b = ValueOf(c.line.GetB()), k = ValueOf(c.line.GetC());
        const double q = a * a + b * b;
        EXPECT_NEAR(SignedDistance(moved, -a * k / q, -b * k / q), -c.d, 1e-12);
        EXPECT_EQ(ValueOf(moved.GetA()), a);
        EXPECT_EQ(ValueOf(moved.GetB()), b);
    }
}

TEST(SymLineAlgorithmsTest, APointLiesAtTheGivenDistanceFromTheLinesThroughIt)
{
    const SymLine reference(Int(0), Int(2), Int(-2));
    const SymPoint P(Int(1), Int(5));
    const SymLine atAngle =
        SymGeometryAlgorithms::LineAtAngleAndDistance(reference, MakePi() / SymScalar(3), P, Real(1.25));
    EXPECT_NEAR(SignedDistance(atAngle, 1.0, 5.0), 1.25, 1e-12);
    const double turned = std::atan2(ValueOf(atAngle.GetB()), ValueOf(atAngle.GetA()));
    EXPECT_NEAR(turned, M_PI / 2 + M_PI / 3, 1e-12);

    const SymLine withDirection = SymGeometryAlgorithms::LineWithDirectionAndDistance(SymVector(Int(1), Int(0)), P, Real(-0.5));
    EXPECT_NEAR(SignedDistance(withDirection, 1.0, 5.0), -0.5, 1e-12);
    // The unit normal of (1, 0) is (0, 1).
    EXPECT_NEAR(ValueOf(withDirection.GetA()), 0.0, 1e-12);
    EXPECT_NEAR(ValueOf(withDirection.GetB()), 1.0, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Lines and points with one free variable

namespace
{
// The symbolic line, scaled to a unit normal, is the numeric one.
void ExpectSameLine(const SymLine& symbolic, const s_line& numeric)
{
    const s_line unit = symbolic.GetUnitNumeric();
    EXPECT_NEAR(unit.normal.x.value, numeric.normal.x.value, 1e-12);
    EXPECT_NEAR(unit.normal.y.value, numeric.normal.y.value, 1e-12);
    EXPECT_NEAR(unit.c.value, numeric.c.value, 1e-12);
}

struct FreeFigure
{
    StepContextDouble context;
    SymGeometryAlgorithms algorithms{&context};
};
} // namespace

TEST(SymFreeLinesTest, AtAnAngleTheOffsetIsScaledByTheNormalsLength)
{
    FreeFigure figure;
    // The reference 2y = 0 turned by pi/3; the numeric line has the constant -1.5.
    const SymLine reference(Int(0), Int(2), Int(0));
    const double turn = std::numbers::pi / 3;
    const SymLine line = figure.algorithms.LineAtAngleFreeOffset(reference, MakePi() / SymScalar(3), KRReal(-1.5));
    EXPECT_EQ(Text(line.GetC()), L"d0");
    EXPECT_NEAR(ValueOf(line.GetC()), -3.0, 1e-12);
    ExpectSameLine(line, s_line(-std::sin(turn), std::cos(turn), -1.5));
}

TEST(SymFreeLinesTest, WithADirectionTheNormalIsItsLeftTurn)
{
    FreeFigure figure;
    const SymLine line = figure.algorithms.LineWithDirectionFreeOffset(SymVector(Int(3), Int(4)), KRReal(2.0));
    EXPECT_NEAR(ValueOf(line.GetA()), -4.0, 1e-12);
    EXPECT_NEAR(ValueOf(line.GetB()), 3.0, 1e-12);
    EXPECT_NEAR(ValueOf(line.GetC()), 10.0, 1e-12);
    EXPECT_EQ(Text(line.GetC()), L"d0");
}

TEST(SymFreeLinesTest, ThroughAPointAtAFreeDirectionAndMovedByADistance)
{
    FreeFigure figure;
    const SymPoint P(Var(L"u", 1.0), Var(L"v", 2.0));
    // The numeric line through (1, 2) with its normal pointing down.
    const s_line numeric(0.0, -1.0, 2.0);
    const SymLine through = figure.algorithms.LineThroughPointFreeDirection(P, numeric);
    ASSERT_EQ(through.GetNormal().Representation().Kind(), SymVectorKind::Polar);
    EXPECT_EQ(Text(through.GetNormal().Angle()), L"t0");
    EXPECT_NEAR(ValueOf(through.GetNormal().Angle()), 3 * std::numbers::pi / 2, 1e-12);
    ExpectSameLine(through, numeric);

    const SymLine moved = figure.algorithms.LineAtDistanceFreeDirection(P, Real(0.5), numeric);
    EXPECT_EQ(Text(moved.GetNormal().Angle()), L"t1");
    EXPECT_NEAR(SignedDistance(moved, 1.0, 2.0), 0.5, 1e-12);
    ExpectSameLine(moved, parallel_line_at_distance(s_point(1.0, 2.0), KRReal(0.5), numeric));
}

TEST(SymFreePointsTest, OnACircleAtAFreeAngle)
{
    FreeFigure figure;
    const SymPoint centre(Var(L"u", 1.0), Var(L"v", 1.0));
    SymScalar angle;
    const SymPoint p = figure.algorithms.PointOnCircleAtFreeAngle(centre, Var(L"r", 2.0), s_point(1.0, 3.0), &angle);
    EXPECT_EQ(Text(angle), L"t0");
    EXPECT_NEAR(ValueOf(angle), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(ValueOf(p.GetX()), 1.0, 1e-12);
    EXPECT_NEAR(ValueOf(p.GetY()), 3.0, 1e-12);
    // The angle's holder is optional.
    const SymPoint q = figure.algorithms.PointOnCircleAtFreeAngle(centre, Var(L"r", 2.0), s_point(-1.0, 1.0), nullptr);
    EXPECT_NEAR(ValueOf(q.GetX()), -1.0, 1e-12);
    EXPECT_NEAR(ValueOf(q.GetY()), 1.0, 1e-12);
}

TEST(SymFreePointsTest, OnAHorizontalLineTheParameterIsX)
{
    // y = 2 with the normal (0, 1): t0 = Q.x and the point is (t, -c) up to simplification.
    const SymLine line(Int(0), Int(1), Int(-2));
    std::wstring texts[2];
    const double xs[2] = {5.0, 7.0};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(xs[i]);
        FreeFigure figure;
        const SymPoint p = figure.algorithms.PointOnLineAtFreeParameter(line, s_point(xs[i], 2.0));
        EXPECT_NEAR(ValueOf(p.GetX()), xs[i], 1e-12);
        EXPECT_NEAR(ValueOf(p.GetY()), 2.0, 1e-12);
        EXPECT_EQ(Text(Evaluated(p.GetX())), L"d0");
        EXPECT_EQ(Text(Evaluated(p.GetY())), L"2");
        texts[i] = Text(p.GetX()) + L"," + Text(p.GetY());
    }
    // Moving Q along the line changes the variable's value, not the expression.
    EXPECT_EQ(texts[0], texts[1]);
}

TEST(SymFreePointsTest, OnALineTheParameterStartsAtTheFootOfQ)
{
    FreeFigure figure;
    const SymLine line(Int(3), Int(4), Int(-10));
    const SymPoint p = figure.algorithms.PointOnLineAtFreeParameter(line, s_point(4.0, 4.0));
    EXPECT_NEAR(ValueOf(p.GetX()), 1.84, 1e-12);
    EXPECT_NEAR(ValueOf(p.GetY()), 1.12, 1e-12);

    // At a distance: on the parallel y = 3 of y = 0.
    const SymPoint q =
        figure.algorithms.PointAtDistanceFromLineFree(SymLine(Int(0), Int(1), Int(0), true), Real(3.0), s_point(2.0, 7.0));
    EXPECT_NEAR(ValueOf(q.GetX()), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(q.GetY()), 3.0, 1e-12);
    EXPECT_EQ(figure.context.distances, 2);
}

TEST(SymFreePointsTest, InPointOnLineModeTheContextPlacesThePoint)
{
    FreeFigure figure;
    figure.context.point_on_line_mode = true;
    const SymPoint p = figure.algorithms.PointOnLineAtFreeParameter(SymLine(Int(0), Int(1), Int(-2)), s_point(5.0, 2.0));
    EXPECT_EQ(Text(p.GetX()), L"p0");
    EXPECT_EQ(figure.context.points_on_lines, 1);
    EXPECT_EQ(figure.context.distances, 0);
}

TEST(SymFreePointsDeathTest, NoContextStopsLoudly)
{
    SymGeometryAlgorithms algorithms(nullptr);
    EXPECT_DEATH(algorithms.PointOnLineAtFreeParameter(SymLine(), s_point(0.0, 0.0)), "free variable");
}

}  // namespace file_SymLineAlgorithmsTest
