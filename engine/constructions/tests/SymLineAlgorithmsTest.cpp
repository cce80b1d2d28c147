// The line operations of the algorithms object that the symbolic steps share: the line
// through a point at an angle, the perpendicular bisector, parallels at a signed distance
// and lines of a given direction.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/testing/AlgebraBuilding.h"

using namespace algebra_building;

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
