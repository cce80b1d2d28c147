// Exact distances and angles between points, lines and circles: the value and the form the
// cached values choose (no absolute value in any result).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Builders.h"
#include "engine/geometry/SymDistances.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymDistancesTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

SymPoint Point(double x, double y)
{
    return SymPoint(Var(L"px", x), Var(L"py", y));
}

bool HoldsAbsoluteValue(const SymScalar& s)
{
    return Text(s).find(L"abs") != std::wstring::npos || Text(s).find(L"|") != std::wstring::npos;
}
} // namespace

TEST(SymDistancesTest, PointDistanceAndSignedDistanceFromALine)
{
    EXPECT_DOUBLE_EQ(ValueOf(SymPointDistance(Point(1, 1), SymPoint(Int(4), Int(5)))), 5.0);

    struct Case
    {
        int a, b, c;
        double expected;
    };
    // 3x + 4y - 10 = 0 and the same line with its normal turned round.
    for (const Case& k : {Case{3, 4, -10, -2.0}, Case{-3, -4, 10, 2.0}})
    {
        SymLine line(Int(k.a), Int(k.b), Int(k.c));
        SymScalar d = SymSignedDistance(SymPoint(Int(0), Int(0)), line);
        EXPECT_DOUBLE_EQ(ValueOf(Evaluated(d)), k.expected) << k.a;
        EXPECT_DOUBLE_EQ(ValueOf(d), k.expected) << k.a;
    }
}

TEST(SymDistancesTest, PointCircleDistanceIsPositiveOnEitherSide)
{
    SymCircle circle(Var(L"cx", 0.0), Var(L"cy", 0.0), Var(L"r", 2.0));
    struct Case
    {
        double x, y, expected;
    };
    // Outside, inside, exactly on the circle (equal cached values take r - d).
    for (const Case& k : {Case{5, 0, 3}, Case{1, 0, 1}, Case{0, 2, 0}})
    {
        SymScalar d = SymPointCircleDistance(Point(k.x, k.y), circle);
        EXPECT_NEAR(ValueOf(d), k.expected, 1e-14) << k.x;
        EXPECT_FALSE(HoldsAbsoluteValue(d));
    }
}

TEST(SymDistancesTest, LineCircleDistanceTakesTheSideOfTheCentre)
{
    // The line y = 0 with normal (0, 1): centre below it at signed distance -5, radius 2.
    SymLine line(Int(0), Int(1), Int(0));
    SymScalar below = SymLineCircleDistance(line, SymCircle(Var(L"cx", 0.0), Var(L"cy", -5.0), Int(2)));
    EXPECT_DOUBLE_EQ(ValueOf(below), 3.0);
    EXPECT_FALSE(HoldsAbsoluteValue(below));
    SymScalar above = SymLineCircleDistance(line, SymCircle(Var(L"cx", 0.0), Var(L"cy", 4.0), Int(1)));
    EXPECT_DOUBLE_EQ(ValueOf(above), 3.0);
}

TEST(SymDistancesTest, ParallelLinesDistanceIsSignedByTheNormals)
{
    SymLine first(Int(0), Int(1), Int(0));
    EXPECT_DOUBLE_EQ(ValueOf(Evaluated(SymParallelLinesDistance(first, SymLine(Int(0), Int(1), Int(-2))))), -2.0);
    EXPECT_DOUBLE_EQ(ValueOf(Evaluated(SymParallelLinesDistance(first, SymLine(Int(0), Int(-1), Int(2))))), 2.0);
    // Normals of length 2 are made unit first.
    EXPECT_DOUBLE_EQ(ValueOf(SymParallelLinesDistance(SymLine(Int(0), Int(2), Int(0)), SymLine(Int(0), Int(2), Int(-4)))),
                     -2.0);
}

TEST(SymDistancesTest, CircleCircleDistanceByPosition)
{
    struct Case
    {
        const char* what;
        double x2, r1, r2, expected;
    };
    const Case cases[] = {
        {"apart", 10, 2, 3, 5},
        {"touching from outside falls to the crossing form", 5, 2, 3, 0},
        {"crossing", 4, 2, 3, -1},
        {"second inside the first", 1, 5, 1, 3},
        {"concentric, first inside the second", 0, 1, 3, 2},
    };
    for (const Case& k : cases)
    {
        SymCircle c1(Var(L"x1", 0.0), Var(L"y1", 0.0), Var(L"r1", k.r1));
        SymCircle c2(Var(L"x2", k.x2), Var(L"y2", 0.0), Var(L"r2", k.r2));
        SymScalar d = SymCircleCircleDistance(c1, c2);
        EXPECT_NEAR(ValueOf(d), k.expected, 1e-12) << k.what;
        EXPECT_FALSE(HoldsAbsoluteValue(d)) << k.what;
    }
}

TEST(SymDistancesTest, AnglesBetweenNormals)
{
    SymLine horizontal(Int(0), Int(1), Int(0));
    SymLine vertical(Int(1), Int(0), Int(0));
    EXPECT_NEAR(ValueOf(SymLineAngle(vertical, horizontal)), M_PI / 2, 1e-14);
    // The angle follows the normals' orientation, not only the lines.
    EXPECT_NEAR(ValueOf(SymLineAngle(vertical, horizontal.Negated())), -M_PI / 2, 1e-14);
    EXPECT_NEAR(ValueOf(SymLineDirectionAngle(horizontal.Negated())), 3 * M_PI / 2, 1e-14);
}

}  // namespace file_SymDistancesTest
