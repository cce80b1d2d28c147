// Real roots of quadratics and the line-against-quadric solver.

#include "engine/geometry/QuadraticRoots.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace numeric_expect;

namespace {

const KRReal kUntouched(-77.0);

TEST(QuadraticRootsTest, RootCountsAndOrder)
{
    const struct {
        const char* name;
        double a, b, c;
        int count;
        double root1;
        double root2; // -77 when the root is not written
    } cases[] = {
        {"two roots, larger first", 1, -3, 2, 2, 2, 1},
        {"double root leaves root2", 1, -2, 1, 1, 1, -77},
        {"symmetric roots", 1, 0, -1, 2, 1, -1},
        {"no real roots", 1, 0, 1, 0, -77, -77},
        {"zero discriminant with b = 0 reports two", 1, 0, 0, 2, 0, 0},
        {"negative leading coefficient", -1, 0, 4, 2, -2, 2},
        {"linear writes both", 0, 2, -4, 1, 2, 2},
        {"tiny leading coefficient counts as linear", 1e-13, 2, -4, 1, 2, 2},
        {"constant zero: the single root 0", 0, 0, 0, 1, 0, 0},
        {"constant within tolerance", 0, 0, 1e-13, 1, 0, 0},
        // A constant equation that never holds has no root at all.
        {"constant non-zero: no root", 0, 0, 5, 0, -77, -77},
        {"constant negative: no root", 1e-13, 1e-13, -1, 0, -77, -77},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        KRReal root1 = kUntouched;
        KRReal root2 = kUntouched;
        EXPECT_EQ(solve_quadratic(row.a, row.b, row.c, root1, root2), row.count);
        EXPECT_TRUE(Near(root1, row.root1));
        EXPECT_TRUE(Near(root2, row.root2));
    }
}

TEST(QuadraticRootsTest, NonFiniteCoefficientsGiveAnAnswer)
{
    const KRReal specials[] = {PlusInf(), MinusInf(), Ind(), KRReal(1.0), KRReal(0.0)};
    for (const KRReal& a : specials)
        for (const KRReal& b : specials)
            for (const KRReal& c : specials) {
                KRReal root1;
                KRReal root2;
                const int count = solve_quadratic(a, b, c, root1, root2);
                EXPECT_GE(count, 0);
                EXPECT_LE(count, 2);
            }
}

// A conic as the quadric of two unknowns and one line a x + b y = r.
struct LineAgainstConic
{
    lq_rows L = {};
    lq_vector r = {};
    lq_quadric Q = {};
    lq_vector W = {};
    lq_vector first = {};
    lq_vector second = {};
    int status = -1;

    LineAgainstConic(const double (&c)[6], double a, double b, double rhs)
    {
        L[1][1] = a;
        L[1][2] = b;
        r[1] = rhs;
        Q[1][1] = c[0];
        Q[2][2] = c[1];
        Q[1][2] = Q[2][1] = c[2];
        Q[1][3] = Q[3][1] = c[3];
        Q[2][3] = Q[3][2] = c[4];
        Q[3][3] = c[5];
    }
    int Solve() { return solve_linear_quadratic_system(2, L, r, first, second, status, Q, 0, W); }
};

constexpr double kUnitCircle[6] = {1, 1, 0, 0, 0, -1};

TEST(QuadraticRootsTest, LineAgainstConic)
{
    const struct {
        const char* name;
        double conic[6];
        double a, b, r;
        int count;
        double x1, y1, x2, y2;
    } cases[] = {
        {"circle and y = 0: x is the parameter", {1, 1, 0, 0, 0, -1}, 0, 1, 0, 2, 1, 0, -1, 0},
        {"circle and x = 0: y is the parameter", {1, 1, 0, 0, 0, -1}, 1, 0, 0, 2, 0, 1, 0, -1},
        // b = 0 makes the relative double-root test fail: two equal solutions.
        {"tangent x = 1", {1, 1, 0, 0, 0, -1}, 1, 0, 1, 2, 1, 0, 1, 0},
        {"misses: x = 2", {1, 1, 0, 0, 0, -1}, 1, 0, 2, 0, 0, 0, 0, 0},
        {"slanted x + y = 1", {1, 1, 0, 0, 0, -1}, 1, 1, 1, 2, 0, 1, 1, 0},
        {"shifted circle (x-2)^2 + y^2 = 1 and y = 0", {1, 1, 0, -2, 0, 3}, 0, 1, 0, 2, 3, 0, 1, 0},
        {"hyperbola xy = 1 and x = 2", {0, 0, 0.5, 0, 0, -1}, 1, 0, 2, 1, 2, 0.5, 2, 0.5},
        // The line lies on the degenerate conic x^2 = 0: every point solves; parameter 0.
        {"line on a double line", {1, 0, 0, 0, 0, 0}, 1, 0, 0, 1, 0, 0, 0, 0},
        // x^2 - 1 = 0 is the pair x = 1, x = -1: the line x = 0 misses both.
        {"line between parallel lines", {1, 0, 0, 0, 0, -1}, 1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        LineAgainstConic problem(row.conic, row.a, row.b, row.r);
        EXPECT_EQ(problem.Solve(), row.count);
        EXPECT_EQ(problem.status, 0);
        if (row.count >= 1) {
            EXPECT_TRUE(Near(problem.first[1], row.x1));
            EXPECT_TRUE(Near(problem.first[2], row.y1));
        }
        if (row.count == 2) {
            EXPECT_TRUE(Near(problem.second[1], row.x2));
            EXPECT_TRUE(Near(problem.second[2], row.y2));
        }
    }
}

TEST(QuadraticRootsTest, DegenerateLineOrProblemSetsStatus)
{
    LineAgainstConic zeroLine(kUnitCircle, 0, 0, 1);
    EXPECT_EQ(zeroLine.Solve(), 0);
    EXPECT_EQ(zeroLine.status, 1);

    LineAgainstConic tinyLine(kUnitCircle, 1e-13, -1e-13, 0);
    EXPECT_EQ(tinyLine.Solve(), 0);
    EXPECT_EQ(tinyLine.status, 1);

    // Sizes beyond the fixed arrays, or with no linear row left, are refused.
    for (const auto& [n, k] : {std::pair{1, 0}, std::pair{5, 0}, std::pair{0, 0}, std::pair{3, 2}, std::pair{2, -1}}) {
        SCOPED_TRACE(n * 10 + k);
        LineAgainstConic problem(kUnitCircle, 1, 0, 0);
        EXPECT_EQ(solve_linear_quadratic_system(n, problem.L, problem.r, problem.first, problem.second,
                                                problem.status, problem.Q, k, problem.W),
                  0);
        EXPECT_EQ(problem.status, 1);
    }
}

TEST(QuadraticRootsTest, ThreeUnknownsSphereAgainstTwoPlanes)
{
    // x + y + z = 1 and x - y = 0 against the unit sphere: the line (t, t, 1 - 2t) meets it
    // where 6t^2 - 4t = 0.
    lq_rows L = {};
    lq_vector r = {};
    lq_quadric Q = {};
    lq_vector W = {};
    lq_vector first = {};
    lq_vector second = {};
    int status = -1;
    L[1][1] = 1;
    L[1][2] = 1;
    L[1][3] = 1;
    r[1] = 1;
    L[2][1] = 1;
    L[2][2] = -1;
    r[2] = 0;
    Q[1][1] = Q[2][2] = Q[3][3] = 1;
    Q[4][4] = -1;
    EXPECT_EQ(solve_linear_quadratic_system(3, L, r, first, second, status, Q, 0, W), 2);
    EXPECT_EQ(status, 0);
    const lq_vector* solutions[] = {&first, &second};
    bool sawOrigin = false;
    bool sawOther = false;
    for (const lq_vector* s : solutions) {
        const double x = (*s)[1].value;
        const double y = (*s)[2].value;
        const double z = (*s)[3].value;
        EXPECT_NEAR(x * x + y * y + z * z, 1.0, 1e-12);
        EXPECT_NEAR(x + y + z, 1.0, 1e-12);
        EXPECT_NEAR(x, y, 1e-12);
        sawOrigin = sawOrigin || std::fabs(x) < 1e-12;
        sawOther = sawOther || std::fabs(x - 2.0 / 3.0) < 1e-12;
    }
    EXPECT_TRUE(sawOrigin);
    EXPECT_TRUE(sawOther);
}

TEST(QuadraticRootsTest, FreeColumnIsTheSmallestLaterOnTie)
{
    lq_rows L = {};
    L[1][1] = 3;
    L[1][2] = -1;
    L[1][3] = 2;
    EXPECT_EQ(linear_quadric::choose_free_column(1, 1, 3, L), 2);
    EXPECT_EQ(linear_quadric::choose_free_column(1, 2, 3, L), 3);
    L[1][2] = 2;
    EXPECT_EQ(linear_quadric::choose_free_column(1, 1, 3, L), 3);
}

} // namespace
