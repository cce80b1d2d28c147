// A symbolic conic met with a line by elimination: which variable stays free, the order of
// the answers, the failure on a vanishing line, the naming of intermediate values, the kernel
// with more than one equation, and coefficients that are degenerate or not finite.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/tests/NamingContextDouble.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymQuadraticFormLineTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

struct LineCase
{
    const char* name;
    double a, b, c;
    int count;
    double x1, y1, x2, y2;
};

} // namespace

TEST(IntersectQuadraticFormLineTest, CircleOfRadiusRootThirteen)
{
    // x^2 + y^2 - 13 = 0. The free variable carries +sqrt in the first point: y when
    // |a| >= |b|, else x.
    const LineCase cases[] = {
        {"x = 2: y free", 1, 0, -2, 2, 2, 3, 2, -3},
        {"y = 2: x free, answered as (x, y)", 0, 1, -2, 2, 3, 2, -3, 2},
        {"x + y = 1, |a| = |b|: y free", 1, 1, -1, 2, -2, 3, 3, -2},
        {"-x - y = -1: y free, the same points", -1, -1, 1, 2, -2, 3, 3, -2},
        {"2x + 3y = 13 touches at (2, 3)", 2, 3, -13, 2, 2, 3, 2, 3},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QualifyingNamingContext names;
        SymGeometryAlgorithms algorithms(&names);
        const SymQuadraticForm circle(&algorithms, Int(1), Int(1), Int(0), Int(0), Int(0), Int(-13));
        SymVector P1(Int(0), Int(0)), P2(Int(0), Int(0));
        int fail = 7;
        const int count = circle.SolveWithLine(Real(c.a), Real(c.b), Real(c.c), P1, P2, fail);
        EXPECT_EQ(fail, 0);
        EXPECT_EQ(count, c.count);
        EXPECT_NEAR(ValueOf(P1.GetX()), c.x1, 1e-12);
        EXPECT_NEAR(ValueOf(P1.GetY()), c.y1, 1e-12);
        EXPECT_NEAR(ValueOf(P2.GetX()), c.x2, 1e-12);
        EXPECT_NEAR(ValueOf(P2.GetY()), c.y2, 1e-12);
    }
}

TEST(IntersectQuadraticFormLineTest, VanishingLineFailsAndLeavesTheOutputs)
{
    const LineCase cases[] = {
        {"a = 1e-13, b = 0", 1e-13, 0, 1, 0, 0, 0, 0, 0},
        {"a = 0, b = -9e-13", 0, -9e-13, 1, 0, 0, 0, 0, 0},
        {"both exactly 0", 0, 0, 5, 0, 0, 0, 0, 0},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QualifyingNamingContext names;
        SymGeometryAlgorithms algorithms(&names);
        const SymQuadraticForm circle(&algorithms, Int(1), Int(1), Int(0), Int(0), Int(0), Int(-13));
        const SymVector kept1(Var(L"k1", 4), Var(L"k2", 5)), kept2(Var(L"k3", 6), Var(L"k4", 7));
        SymVector P1 = kept1, P2 = kept2;
        int fail = 0;
        EXPECT_EQ(algorithms.IntersectQuadraticFormLine(circle, Real(c.a), Real(c.b), Real(c.c), P1, P2, fail), 0);
        EXPECT_EQ(fail, 1);
        EXPECT_EQ(Text(P1.GetX()), Text(kept1.GetX()));
        EXPECT_EQ(Text(P1.GetY()), Text(kept1.GetY()));
        EXPECT_EQ(Text(P2.GetX()), Text(kept2.GetX()));
        EXPECT_EQ(Text(P2.GetY()), Text(kept2.GetY()));
    }
}

TEST(IntersectQuadraticFormLineTest, SymbolicLineAndConicMeetOnBoth)
{
    // The ellipse x^2/4 + y^2 - 1 = 0 with a variable constant, met with a line of variable
    // coefficients: both answers lie on the line and on the conic by their cached values,
    // and follow the variables (they are not numbers).
    QualifyingNamingContext names;
    SymGeometryAlgorithms algorithms(&names);
    const SymScalar k = Var(L"k", -1);
    const SymQuadraticForm ellipse(&algorithms, Rational(1, 4), Int(1), Int(0), Int(0), Int(0), k);
    const SymScalar a = Var(L"a", 0.5), b = Var(L"b", 2), c = Var(L"c", -0.25);
    SymVector P1(Int(0), Int(0)), P2(Int(0), Int(0));
    int fail = 0;
    ASSERT_EQ(ellipse.SolveWithLine(a, b, c, P1, P2, fail), 2);
    ASSERT_EQ(fail, 0);
    for (const SymVector& P : {P1, P2})
    {
        const double x = ValueOf(P.GetX()), y = ValueOf(P.GetY());
        EXPECT_NEAR(0.5 * x + 2 * y - 0.25, 0, 1e-12);
        EXPECT_NEAR(x * x / 4 + y * y - 1, 0, 1e-12);
    }
    EXPECT_GT(ValueOf(P1.GetX()), ValueOf(P2.GetX())); // |a| < |b|: x is free and takes +sqrt
    EXPECT_NE(Text(P1.GetX()).find(L"phi"), std::wstring::npos);
    EXPECT_NE(Text(P2.GetY()).find(L"phi"), std::wstring::npos);
    // Named: the parametrisation's value, the square root and the back-substituted sums.
    EXPECT_GE(names.named, 3);
    for (const SymScalar& handed : names.handed)
        EXPECT_FALSE(handed.IsZero() || handed.IsOne());
}

TEST(IntersectQuadraticFormLineTest, MissingLineGivesTheRootOfANegativeValue)
{
    SymGeometryAlgorithms algorithms(nullptr);
    const SymQuadraticForm circle(&algorithms, Int(1), Int(1), Int(0), Int(0), Int(0), Int(-13));
    SymVector P1(Int(0), Int(0)), P2(Int(0), Int(0));
    int fail = 0;
    EXPECT_EQ(circle.SolveWithLine(Int(1), Int(0), Int(-5), P1, P2, fail), 2);
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(ValueOf(P1.GetX()), 5, 1e-12);
    EXPECT_NE(P1.GetY().CachedValue().kind, KRReal::Finite);
}

TEST(IntersectQuadraticFormLineTest, DegenerateOrNotFiniteCoefficientsGiveValuesNeverAnException)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        double coefficients[6];
        double a, b, c;
    };
    const Case cases[] = {
        {"zero conic", {0, 0, 0, 0, 0, 0}, 1, 0, -2},
        {"not-finite coefficient", {nan, 1, 0, 0, 0, -1}, 1, 0, 0},
        {"infinite constant", {1, 1, 0, 0, 0, -inf}, 1, 0, 0},
        {"not-finite line", {1, 1, 0, 0, 0, -1}, nan, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGeometryAlgorithms algorithms(nullptr);
        const double* k = c.coefficients;
        const SymQuadraticForm form(&algorithms, Real(k[0]), Real(k[1]), Real(k[2]), Real(k[3]), Real(k[4]),
                                    Real(k[5]));
        SymVector P1(Int(0), Int(0)), P2(Int(0), Int(0));
        int fail = 0;
        int count = -1;
        EXPECT_NO_THROW(count = form.SolveWithLine(Real(c.a), Real(c.b), Real(c.c), P1, P2, fail));
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 2);
    }
}

TEST(SolveLinearWithQuadricTest, TwoEquationsInThreeVariablesPivotCompletely)
{
    // The sphere x^2 + y^2 + z^2 = 20 met with x + 2y + 3z = 14 and 4x + 5y + 6z = 32, the line
    // through (1, 2, 3) along (1, -2, 1): it meets the sphere at (2, 0, 4) and (0, 4, 2). The first equation's largest entry is in the third
    // column, so elimination exchanges variables; the answers come back as (x, y, z).
    QualifyingNamingContext names;
    SymGeometryAlgorithms algorithms(&names);
    std::vector<std::vector<SymScalar>> A = {{Int(1), Int(2), Int(3)}, {Int(4), Int(5), Int(6)}};
    std::vector<SymScalar> r = {Int(14), Int(32)};
    std::vector<std::vector<SymScalar>> M = {{Int(1), Int(0), Int(0), Int(0)},
                                             {Int(0), Int(1), Int(0), Int(0)},
                                             {Int(0), Int(0), Int(1), Int(0)},
                                             {Int(0), Int(0), Int(0), Int(-20)}};
    std::vector<SymScalar> X1, X2;
    int fail = 1;
    ASSERT_EQ(algorithms.SolveLinearWithQuadric(3, A, r, X1, X2, fail, M), 2);
    EXPECT_EQ(fail, 0);
    ASSERT_EQ(X1.size(), 3u);
    ASSERT_EQ(X2.size(), 3u);
    const double expected[2][3] = {{2, 0, 4}, {0, 4, 2}};
    // The two answers in either order.
    const bool firstIsGiven = std::fabs(ValueOf(X1[0]) - 2) < 1e-9;
    const std::vector<SymScalar>* answers[2] = {firstIsGiven ? &X1 : &X2, firstIsGiven ? &X2 : &X1};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ValueOf((*answers[k])[i]), expected[k][i], 1e-9) << k << ", " << i;
    EXPECT_GE(names.named, 1);
}

TEST(SolveLinearWithQuadricTest, DependentEquationsFailOnAVanishingDiagonal)
{
    SymGeometryAlgorithms algorithms(nullptr);
    std::vector<std::vector<SymScalar>> A = {{Int(1), Int(2), Int(3)}, {Int(2), Int(4), Int(6)}};
    std::vector<SymScalar> r = {Int(1), Int(2)};
    std::vector<std::vector<SymScalar>> M(4, std::vector<SymScalar>(4, Int(0)));
    std::vector<SymScalar> X1 = {Int(9)}, X2;
    int fail = 0;
    EXPECT_EQ(algorithms.SolveLinearWithQuadric(3, A, r, X1, X2, fail, M), 0);
    EXPECT_EQ(fail, 1);
    ASSERT_EQ(X1.size(), 1u);
    EXPECT_TRUE(X2.empty());
}

TEST(SolveLinearWithQuadricTest, ArraysOfTheWrongShapeFail)
{
    using Matrix = std::vector<std::vector<SymScalar>>;
    const Matrix M2(3, std::vector<SymScalar>(3, Int(1)));
    struct Case
    {
        const char* name;
        int n;
        Matrix A;
        std::vector<SymScalar> r;
        Matrix M;
    };
    const Case cases[] = {
        {"one variable", 1, {}, {}, Matrix(2, std::vector<SymScalar>(2, Int(1)))},
        {"a short row", 2, {{Int(1)}}, {Int(0)}, M2},
        {"a missing right-hand side", 2, {{Int(1), Int(1)}}, {}, M2},
        {"a quadric too small", 2, {{Int(1), Int(1)}}, {Int(0)}, Matrix(2, std::vector<SymScalar>(2, Int(1)))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGeometryAlgorithms algorithms(nullptr);
        std::vector<SymScalar> X1, X2;
        int fail = 0;
        EXPECT_EQ(algorithms.SolveLinearWithQuadric(c.n, c.A, c.r, X1, X2, fail, c.M), 0);
        EXPECT_EQ(fail, 1);
        EXPECT_TRUE(X1.empty() && X2.empty());
    }
}

}  // namespace file_SymQuadraticFormLineTest
