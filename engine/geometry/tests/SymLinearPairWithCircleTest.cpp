// Two linear conditions and one circle condition over (x, y, r): the quadratic solver's
// cases, the solution line of two rows, its meeting with the cone and the circle forms, and
// inputs that are zero, huge or not finite.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/tests/NamingContextDouble.h"
#include "engine/geometry/tests/NumericExpect.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymLinearPairWithCircleTest {

using namespace algebra_building;
using numeric_expect::Near;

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

SymVector3D Row(const SymScalar& a, const SymScalar& b, const SymScalar& c)
{
    return SymVector3D(a, b, c);
}

// The rows of the three-circ problem |X - P_i| = |r + e_i*d_i| for pairs (1, 2) and (2, 3),
// as the three-circ algorithm builds them (all e_i = -1 here).
struct ThreeCircRows
{
    SymVector3D N1 = Row(Int(0), Int(0), Int(0));
    SymScalar h1;
    SymVector3D N2 = Row(Int(0), Int(0), Int(0));
    SymScalar h2;
};

ThreeCircRows RowsOfCircs(const double (&x)[3], const double (&y)[3], const double (&d)[3], int e)
{
    auto row = [&](int i, int j) {
        return Row(Real(2 * (x[j] - x[i])), Real(2 * (y[j] - y[i])), Real(2 * (e * d[j] - e * d[i])));
    };
    auto rhs = [&](int i, int j) {
        return Real((d[i] - d[j]) * (d[i] + d[j]) + (x[j] - x[i]) * (x[j] + x[i]) + (y[j] - y[i]) * (y[j] + y[i]));
    };
    return {row(0, 1), rhs(0, 1), row(1, 2), rhs(1, 2)};
}
} // namespace

TEST(SolveQuadraticTest, RootsByCase)
{
    const SymScalar untouched = Var(L"untouched", 99.0);
    struct Case
    {
        const char* name;
        SymScalar a, b, c;
        bool strict;
        int count;
        double t1;
        double t2; // NaN: t2 left as it was
    };
    const double kept = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"linear", Int(0), Int(2), Int(-6), false, 1, 3.0, 3.0},
        {"linear, strict", Int(0), Int(-4), Int(2), true, 1, 0.5, 0.5},
        {"two roots, +sqrt first", Int(1), Int(-3), Int(2), false, 2, 2.0, 1.0},
        {"a < 0: +sqrt still first", Int(-1), Int(3), Int(-2), false, 2, 1.0, 2.0},
        {"strict, two clear roots", Int(1), Int(-3), Int(2), true, 2, 2.0, 1.0},
        {"strict, nearly double", Int(1), Int(-2), Real(1.0 + 1e-10), true, 1, 1.0, kept},
        {"not strict, double", Int(1), Int(-2), Int(1), false, 2, 1.0, 1.0},
        {"strict, nearly linear", Var(L"a", 1e-9), Int(2), Int(-4), true, 1, 2.0, kept},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGeometryAlgorithms algorithms(nullptr);
        SymScalar t1 = untouched, t2 = untouched;
        EXPECT_EQ(algorithms.SolveQuadratic(c.a, c.b, c.c, t1, t2, c.strict), c.count);
        EXPECT_NEAR(ValueOf(t1), c.t1, 1e-7);
        if (std::isnan(c.t2))
            EXPECT_EQ(t2.Node(), untouched.Node());
        else
            EXPECT_NEAR(ValueOf(t2), c.t2, 1e-7);
    }
}

TEST(SolveQuadraticTest, ExactZeroCoefficientsGiveTheExactRootZero)
{
    SymGeometryAlgorithms algorithms(nullptr);
    SymScalar t1 = Int(5), t2 = Int(5);
    EXPECT_EQ(algorithms.SolveQuadratic(Int(0), Int(0), Var(L"c", 3.0), t1, t2, false), 1);
    EXPECT_TRUE(t1.IsZero());
    EXPECT_TRUE(t2.IsZero());
}

TEST(SolveQuadraticTest, ANearlyZeroLeadingCoefficientFallsBackToTheLinearRootWhereItIsZero)
{
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    const SymScalar a = Var(L"a", 1e-9);
    SymScalar t1, t2;
    ASSERT_EQ(algorithms.SolveQuadratic(a, Int(2), Int(-4), t1, t2, false), 2);
    for (const SymScalar* t : {&t1, &t2})
    {
        ASSERT_NE(t->Node(), nullptr);
        EXPECT_EQ(t->Node()->TypeCode(), RVType::IfZero);
        EXPECT_TRUE(Near(t->Node()->NumericValueAt(a, KRReal(0.0)), 2.0));
    }
    // Away from a = 0 the quadratic formula, its square root named once: 0.5 t^2 + 2t - 4 = 0.
    EXPECT_TRUE(Near(t1.Node()->NumericValueAt(a, KRReal(0.5)), -2.0 + std::sqrt(12.0), 1e-12));
    EXPECT_TRUE(Near(t2.Node()->NumericValueAt(a, KRReal(0.5)), -2.0 - std::sqrt(12.0), 1e-12));
    EXPECT_EQ(context.named, 1);
}

TEST(SolveQuadraticTest, TheSquareRootIsNamedAndTheRootsAreNot)
{
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    SymScalar t1, t2;
    ASSERT_EQ(algorithms.SolveQuadratic(Var(L"a", 1.0), Var(L"b", -3.0), Var(L"c", 2.0), t1, t2, false), 2);
    ASSERT_EQ(context.handed.size(), 1u);
    EXPECT_TRUE(context.handed[0].IsEvenRoot());
    EXPECT_EQ(context.flags[0], 0);
    EXPECT_NEAR(ValueOf(t1), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(t2), 1.0, 1e-12);
}

TEST(SolveQuadraticTest, NonFiniteOrExtremeCoefficientsGiveValuesNotErrors)
{
    const SymScalar inf(KRReal().SetKind(KRReal::PlusInfinity));
    const SymScalar ind(KRReal().SetKind(KRReal::Indeterminate));
    struct Case
    {
        const char* name;
        SymScalar a, b, c;
        int count;
        bool finite;
    };
    const Case cases[] = {
        {"negative discriminant", Int(1), Int(0), Int(1), 2, false},
        {"infinite a", inf, Int(1), Int(1), 2, false},
        {"indeterminate a", ind, Int(1), Int(1), 2, false},
        {"infinite c", Int(1), Int(1), inf, 2, false},
        {"nearly linear with b exactly 0", Var(L"a", 1e-12), Int(0), Int(1), 2, false},
        {"huge", Real(1e300), Real(1e300), Real(-1e300), 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGeometryAlgorithms algorithms(nullptr);
        SymScalar t1, t2;
        int count = -1;
        EXPECT_NO_THROW(count = algorithms.SolveQuadratic(c.a, c.b, c.c, t1, t2, false));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(IsFinite(t1) && IsFinite(t2), c.finite);
    }
}

TEST(SolutionLineOfTwoEquationsTest, TheLineNearestTheOriginAlongTheCrossProduct)
{
    SymGeometryAlgorithms algorithms(nullptr);
    SymVector3D X0(0, 0, 0), D(0, 0, 0);
    // x + r = 2 and y = 3: the line (2 - t, 3, t), nearest the origin at t = 1.
    algorithms.SolutionLineOfTwoEquations(Row(Int(1), Int(0), Int(1)), Int(2), Row(Int(0), Int(1), Int(0)), Int(3),
                                          X0, D);
    EXPECT_NEAR(ValueOf(D.GetCoordinate(0)), -1.0, 1e-12);
    EXPECT_NEAR(ValueOf(D.GetCoordinate(1)), 0.0, 1e-12);
    EXPECT_NEAR(ValueOf(D.GetCoordinate(2)), 1.0, 1e-12);
    EXPECT_NEAR(ValueOf(X0.GetCoordinate(0)), 1.0, 1e-12);
    EXPECT_NEAR(ValueOf(X0.GetCoordinate(1)), 3.0, 1e-12);
    EXPECT_NEAR(ValueOf(X0.GetCoordinate(2)), 1.0, 1e-12);
}

TEST(SolveLinearPairWithCircleTest, RowsFreeOfTheRadiusGiveTheCentreOfTheRowsAlone)
{
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    SymVector3D X1(7, 7, 7), X2(7, 7, 7);
    const int fail = 0;
    // 2x = 4 and x + y = 5, the circle condition about (9, 9) never consulted.
    const int count = algorithms.SolveLinearPairWithCircle(
        Row(Int(2), Int(0), Int(0)), Var(L"h1", 4.0), Row(Int(1), Int(1), Int(0)), Var(L"h2", 5.0),
        Row(Int(9), Int(9), Var(L"s", 1.0)), Int(0), 0, X1, X2, fail, false);
    EXPECT_EQ(count, 1);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(X1.GetCoordinate(i).Node(), X2.GetCoordinate(i).Node());
    }
    EXPECT_NEAR(ValueOf(X1.GetCoordinate(0)), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(X1.GetCoordinate(1)), 3.0, 1e-12);
    EXPECT_TRUE(X1.GetCoordinate(2).IsZero());
    EXPECT_TRUE(X2.GetCoordinate(2).IsZero());
}

TEST(SolveLinearPairWithCircleTest, TheConeFormNumbersThePlusRootFirst)
{
    // Centres (0, 0), (8, 0), (0, 6), offsets 1, e = -1: |X - P_i| = |r - 1|.
    const ThreeCircRows rows = RowsOfCircs({0, 8, 0}, {0, 0, 6}, {1, 1, 1}, -1);
    QualifyingNamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    SymVector3D X1(0, 0, 0), X2(0, 0, 0);
    const int count = algorithms.SolveLinearPairWithCircle(rows.N1, rows.h1, rows.N2, rows.h2,
                                                           Row(Int(8), Int(0), Int(-1)), Int(0), -1, X1, X2, 0, false);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(ValueOf(X1.GetCoordinate(0)), 4.0, 1e-9);
    EXPECT_NEAR(ValueOf(X1.GetCoordinate(1)), 3.0, 1e-9);
    EXPECT_NEAR(ValueOf(X1.GetCoordinate(2)), -4.0, 1e-9);
    EXPECT_NEAR(ValueOf(X2.GetCoordinate(2)), 6.0, 1e-9);
    for (int flag : context.flags)
        EXPECT_EQ(flag, 0);
}

TEST(SolveLinearPairWithCircleTest, TheCircleFormKeepsTheLinesRadius)
{
    SymGeometryAlgorithms algorithms(nullptr);
    SymVector3D X1(0, 0, 0), X2(0, 0, 0);
    // x = 1 and r = 2 against the circle of radius sqrt(3^2 + 4^2) = 5 about the origin.
    const int count =
        algorithms.SolveLinearPairWithCircle(Row(Int(1), Int(0), Int(0)), Int(1), Row(Int(0), Int(0), Int(1)), Int(2),
                                             Row(Int(0), Int(0), Int(3)), Int(4), 0, X1, X2, 0, false);
    ASSERT_EQ(count, 2);
    // D = (0, -1, 0): the +sqrt root lies at negative y.
    EXPECT_NEAR(ValueOf(X1.GetCoordinate(1)), -std::sqrt(24.0), 1e-12);
    EXPECT_NEAR(ValueOf(X2.GetCoordinate(1)), std::sqrt(24.0), 1e-12);
    for (const SymVector3D* X : {&X1, &X2})
    {
        EXPECT_NEAR(ValueOf(X->GetCoordinate(0)), 1.0, 1e-12);
        EXPECT_NEAR(ValueOf(X->GetCoordinate(2)), 2.0, 1e-12);
    }
}

TEST(SolveLinearPairWithCircleTest, ASetFailureFlagGivesNoSolutionAndWritesNothing)
{
    const ThreeCircRows rows = RowsOfCircs({0, 8, 0}, {0, 0, 6}, {1, 1, 1}, -1);
    for (int e : {-1, 0})
    {
        SCOPED_TRACE(e);
        SymGeometryAlgorithms algorithms(nullptr);
        const SymScalar sentinel = Var(L"sentinel", 5.0);
        SymVector3D X1(sentinel, sentinel, sentinel), X2(sentinel, sentinel, sentinel);
        EXPECT_EQ(algorithms.SolveLinearPairWithCircle(rows.N1, rows.h1, rows.N2, rows.h2,
                                                       Row(Int(8), Int(0), Int(-1)), Int(0), e, X1, X2, 1, false),
                  0);
        EXPECT_EQ(X1.GetCoordinate(0).Node(), sentinel.Node());
        EXPECT_EQ(X2.GetCoordinate(2).Node(), sentinel.Node());
    }
}

TEST(SolveLinearPairWithCircleTest, DegenerateOrNonFiniteRowsGiveNonFiniteValuesWithoutThrowing)
{
    const SymScalar inf(KRReal().SetKind(KRReal::PlusInfinity));
    const SymScalar ind(KRReal().SetKind(KRReal::Indeterminate));
    const SymScalar huge = Real(1e300);
    struct Case
    {
        const char* name;
        SymVector3D N1;
        SymScalar h1;
        SymVector3D N2;
        SymScalar h2;
        SymVector3D circle;
        int e;
        // Rows of exact zeros leave nothing to divide: the origin, exactly.
        bool finite = false;
    };
    const Case cases[] = {
        {"parallel rows", Row(Int(1), Int(0), Int(0)), Int(1), Row(Int(2), Int(0), Int(0)), Int(2),
         Row(Int(0), Int(0), Int(1)), -1},
        {"zero rows", Row(Int(0), Int(0), Int(0)), Int(1), Row(Int(0), Int(0), Int(0)), Int(0),
         Row(Int(0), Int(0), Int(1)), 1, true},
        {"zero rows, circle form", Row(Int(0), Int(0), Int(0)), Int(0), Row(Int(0), Int(0), Int(0)), Int(0),
         Row(Int(0), Int(0), Int(1)), 0, true},
        {"infinite right side", Row(Int(1), Int(0), Int(0)), inf, Row(Int(0), Int(1), Int(1)), Int(0),
         Row(Int(0), Int(0), Int(1)), -1},
        {"indeterminate coefficient", Row(ind, Int(0), Int(0)), Int(1), Row(Int(0), Int(1), Int(1)), Int(0),
         Row(Int(0), Int(0), Int(1)), 0},
        {"huge coefficients", Row(huge, Int(0), huge), huge, Row(Int(0), huge, huge), huge,
         Row(huge, huge, huge), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGeometryAlgorithms algorithms(nullptr);
        SymVector3D X1(0, 0, 0), X2(0, 0, 0);
        int count = -1;
        EXPECT_NO_THROW(count = algorithms.SolveLinearPairWithCircle(c.N1, c.h1, c.N2, c.h2, c.circle, Int(0), c.e,
                                                                     X1, X2, 0, true));
        EXPECT_GE(count, 1);
        bool allFinite = true;
        for (int i = 0; i < 3; ++i)
            allFinite = allFinite && IsFinite(X1.GetCoordinate(i));
        EXPECT_EQ(allFinite, c.finite);
    }
}

}  // namespace file_SymLinearPairWithCircleTest
