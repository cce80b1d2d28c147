// The line operations the symbolic values call: rotating a vector, intersecting two lines
// (with its determinant named once) and the foot of a perpendicular.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"
#include "engine/geometry/tests/NamingContextDouble.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymLineIntersectionTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

bool IsFinite(const SymScalar& s)
{
    return s.CachedValue().IsFinite();
}

bool HoldsIntermediate(const SymScalar& s)
{
    return s.ContainsType(RVType::IntermediateVariable);
}
} // namespace

TEST(SymVectorRotateTest, CartesianAndUnitVectorsTurnFromTheirOldCoordinates)
{
    const SymScalar quarter = MakePi() / SymScalar(2);
    SymVector cartesian(Int(1), Int(2));
    cartesian.Rotate(quarter);
    EXPECT_EQ(cartesian.Representation().Kind(), SymVectorKind::Cartesian);
    EXPECT_NEAR(ValueOf(cartesian.GetX()), -2.0, 1e-12);
    EXPECT_NEAR(ValueOf(cartesian.GetY()), 1.0, 1e-12);

    SymVector unit(Real(0.6), Real(0.8), true);
    unit.Rotate(MakePi());
    EXPECT_EQ(unit.Representation().Kind(), SymVectorKind::Unit);
    EXPECT_NEAR(ValueOf(unit.GetX()), -0.6, 1e-12);
    EXPECT_NEAR(ValueOf(unit.GetY()), -0.8, 1e-12);
}

TEST(SymVectorRotateTest, APolarVectorOnlyAddsTheAngle)
{
    const SymScalar r = Var(L"r", 2.0);
    const SymScalar theta = Var(L"theta", 0.5);
    const SymScalar phi = Var(L"phi", 0.25);
    SymVector polar(new SymPolarVector(r, theta));
    polar.Rotate(phi);
    ASSERT_EQ(polar.Representation().Kind(), SymVectorKind::Polar);
    EXPECT_EQ(polar.Length().Node(), r.Node());
    EXPECT_NEAR(ValueOf(polar.Angle()), 0.75, 1e-12);
    EXPECT_FALSE(polar.Angle().ContainsType(RVType::Cos));
    EXPECT_FALSE(polar.Angle().ContainsType(RVType::Sin));
}

TEST(SymIntersectLinesTest, TheDeterminantIsNamedOncePerCall)
{
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    const SymLine first(Int(2), Int(-1), Int(0));
    const SymLine second(Int(1), Int(1), Int(-3));

    const SymPoint p = algorithms.IntersectLines(first, second);
    EXPECT_NEAR(ValueOf(p.GetX()), 1.0, 1e-12);
    EXPECT_NEAR(ValueOf(p.GetY()), 2.0, 1e-12);
    ASSERT_EQ(context.handed.size(), 1u);
    EXPECT_NEAR(ValueOf(context.handed[0]), 3.0, 1e-12);
    EXPECT_EQ(context.flags[0], 0);
    EXPECT_TRUE(HoldsIntermediate(p.GetX()));
    EXPECT_TRUE(HoldsIntermediate(p.GetY()));

    algorithms.IntersectLines(first, second);
    EXPECT_EQ(context.named, 2);
}

TEST(SymIntersectLinesTest, ADeterminantOfOneTakesNoName)
{
    struct Case
    {
        const char* name;
        SymLine first;
        SymLine second;
        double x;
        double y;
    };
    const Case cases[] = {
        {"the axes with unit normals", SymLine(Int(1), Int(0), Int(0), true), SymLine(Int(0), Int(1), Int(0), true),
         0.0, 0.0},
        {"x = 2 and y = -3", SymLine(Int(1), Int(0), Int(-2)), SymLine(Int(0), Int(1), Int(3)), 2.0, -3.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QualifyingNamingContext context;
        SymGeometryAlgorithms algorithms(&context);
        const SymPoint p = algorithms.IntersectLines(c.first, c.second);
        ASSERT_EQ(context.handed.size(), 1u);
        EXPECT_TRUE(context.handed[0].IsOne());
        EXPECT_EQ(context.named, 0);
        EXPECT_FALSE(HoldsIntermediate(p.GetX()));
        EXPECT_FALSE(HoldsIntermediate(p.GetY()));
        EXPECT_NEAR(ValueOf(p.GetX()), c.x, 1e-12);
        EXPECT_NEAR(ValueOf(p.GetY()), c.y, 1e-12);
    }
}

TEST(SymIntersectLinesTest, ParallelLinesAreNotTestedFor)
{
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    // The determinant 1*2 - 1*2 is not folded: it is named like any other, and both
    // coordinates divide by its value 0.
    const SymPoint p = algorithms.IntersectLines(SymLine(Int(1), Int(1), Int(-1)), SymLine(Int(2), Int(2), Int(-3)));
    ASSERT_EQ(context.handed.size(), 1u);
    EXPECT_EQ(ValueOf(context.handed[0]), 0.0);
    EXPECT_FALSE(IsFinite(p.GetX()));
    EXPECT_FALSE(IsFinite(p.GetY()));

    // A cross product that folds to the number 0 takes no name either.
    const SymPoint q = algorithms.IntersectLines(SymLine(Int(1), Int(0), Int(-1)), SymLine(Int(1), Int(0), Int(-3)));
    EXPECT_TRUE(context.handed.back().IsZero());
    EXPECT_EQ(context.named, 1);
    EXPECT_FALSE(IsFinite(q.GetX()));
}

TEST(SymIntersectLinesTest, PolarNormalsAndNoContext)
{
    // Two free lines: normals at the angles 0.3 and 1.2, constants -1 and -2.
    const SymLine first(SymVector(new SymPolarVector(Int(1), Var(L"t0", 0.3))), Var(L"c0", -1.0));
    const SymLine second(SymVector(new SymPolarVector(Int(1), Var(L"t1", 1.2))), Var(L"c1", -2.0));
    SymGeometryAlgorithms algorithms(nullptr);
    const SymPoint p = algorithms.IntersectLines(first, second);
    const s_line l1 = first.GetNumericValue();
    const s_line l2 = second.GetNumericValue();
    const s_point q = p.GetNumeric();
    EXPECT_NEAR((l1.normal.x * q.x + l1.normal.y * q.y + l1.c).value, 0.0, 1e-12);
    EXPECT_NEAR((l2.normal.x * q.x + l2.normal.y * q.y + l2.c).value, 0.0, 1e-12);
    EXPECT_FALSE(HoldsIntermediate(p.GetX()));
}

TEST(SymFootOfPerpendicularTest, FeetOnTheLine)
{
    struct Case
    {
        const char* name;
        SymVector point;
        SymLine line;
        double x;
        double y;
    };
    const Case cases[] = {
        {"(3, 4) on x + y - 1 = 0", SymVector(Int(3), Int(4)), SymLine(Int(1), Int(1), Int(-1)), 0.0, 1.0},
        {"a point on the line is its own foot", SymVector(Int(2), Int(-1)), SymLine(Int(1), Int(1), Int(-1)), 2.0,
         -1.0},
        {"a unit normal", SymVector(Var(L"u", 5.0), Var(L"v", 7.0)), SymLine(Int(0), Int(1), Int(-2), true), 5.0, 2.0},
        {"a polar normal", SymVector(Int(4), Int(4)),
         SymLine(SymVector(new SymPolarVector(Int(2), MakePi() / SymScalar(4))), SymScalar(0)), 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QualifyingNamingContext context;
        SymGeometryAlgorithms algorithms(&context);
        const SymPoint foot = algorithms.FootOfPerpendicular(c.point, c.line);
        EXPECT_NEAR(ValueOf(foot.GetX()), c.x, 1e-12);
        EXPECT_NEAR(ValueOf(foot.GetY()), c.y, 1e-12);
        EXPECT_TRUE(context.handed.empty());
    }
}

TEST(SymFootOfPerpendicularTest, AUnitNormalGivesNoQuotient)
{
    SymGeometryAlgorithms algorithms(nullptr);
    const SymPoint foot =
        algorithms.FootOfPerpendicular(SymVector(Var(L"u", 5.0), Var(L"v", 7.0)), SymLine(Int(0), Int(1), Int(-2), true));
    EXPECT_FALSE(foot.GetX().ContainsType(RVType::Power));
}

// Lines read from documents may carry zero or non-finite normals: the answers are non-finite
// values, never an exception.
TEST(SymLinePrimitivesUntrustedTest, DegenerateLinesGiveNonFiniteValues)
{
    KRReal nan;
    nan.SetKind(KRReal::Indeterminate);
    const SymLine zero(Int(0), Int(0), Int(1));
    const SymLine notANumber(SymScalar(nan), Int(1), Int(1));
    const SymLine axis(Int(1), Int(0), Int(0));
    const SymLine diagonal(Int(1), Int(1), Int(-1));
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    EXPECT_FALSE(IsFinite(algorithms.IntersectLines(zero, axis).GetX()));
    EXPECT_FALSE(IsFinite(algorithms.IntersectLines(notANumber, diagonal).GetY()));
    EXPECT_FALSE(IsFinite(algorithms.FootOfPerpendicular(SymVector(Int(1), Int(1)), zero).GetX()));
    EXPECT_FALSE(IsFinite(algorithms.FootOfPerpendicular(SymVector(Int(1), Int(1)), notANumber).GetX()));
}

}  // namespace file_SymLineIntersectionTest
