// Real roots of quadratics and the line-against-quadric solver.

#include "engine/geometry/QuadraticRoots.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace file_QuadraticRootsTest {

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

// The arrays of one linear-quadric problem, zeroed.
struct LinearQuadricProblem
{
    lq_rows L = {};
    lq_vector r = {};
    lq_quadric Q = {};
    lq_vector W = {};
    lq_vector first = {};
    lq_vector second = {};
    int status = -1;

    int Solve(int n) { return solve_linear_quadratic_system(n, L, r, first, second, status, Q, 0, W); }
};

// A conic as the quadric of two unknowns and one line a x + b y = r.
struct LineAgainstConic : LinearQuadricProblem
{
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
    int Solve() { return LinearQuadricProblem::Solve(2); }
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

TEST(QuadraticRootsTest, FullPivotScansTheWholeRemainingBlock)
{
    const struct {
        const char* name;
        int v, m, n;
        std::vector<std::vector<double>> rows;  // rows 1 .. m-1, columns 1 .. n
        int row, column, status;
    } cases[] = {
        {"largest below and left of the diagonal", 1, 3, 3, {{1, 0, 0}, {5, 0, 0}}, 2, 1, 0},
        {"only non-zero entry of column v lies below row v", 1, 3, 3, {{1e-13, 0, 0}, {3, 0, 0}}, 2, 1, 0},
        {"second step: column 2 of the last row", 2, 4, 4, {{9, 9, 9, 9}, {0, 1, 0, 0}, {0, 4, 0, 0}}, 3, 2, 0},
        {"earlier rows and columns are not looked at", 2, 4, 4, {{9, 9, 9, 9}, {9, 0, 2, 0}, {9, 0, 0, 1}}, 2, 3, 0},
        {"a tie keeps the first in row order", 1, 3, 3, {{0, 2, 0}, {-2, 0, 0}}, 1, 2, 0},
        {"everything below the tolerance", 1, 3, 3, {{1e-13, 0, 0}, {0, -1e-13, 0}}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lq_rows L = {};
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            for (std::size_t j = 0; j < c.rows[i].size(); ++j)
                L[i + 1][j + 1] = c.rows[i][j];
        int row = -1;
        int column = -1;
        int status = 0;
        linear_quadric::find_full_pivot(c.v, c.m, c.n, L, row, column, status);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(status, c.status);
    }
}

// Linear rows through two known points of the unit sphere (n = 3) or 3-sphere (n = 4): the
// answer must be those two points whatever the order of the rows.
TEST(QuadraticRootsTest, SolutionsDoNotDependOnTheOrderOfTheRows)
{
    struct Row
    {
        std::array<double, 4> coefficients;
        double rhs;
    };
    const struct {
        const char* name;
        int n;
        std::vector<Row> rows;
        std::array<double, 4> p, q;
    } cases[] = {
        {"plane z = 0 and x + y = 1", 3, {{{0, 0, 1, 0}, 0}, {{1, 1, 0, 0}, 1}}, {1, 0, 0, 0}, {0, 1, 0, 0}},
        {"a small row beside a large one", 3, {{{0, 0, 1e-3, 0}, 0}, {{1e3, 1e3, 0, 0}, 1e3}}, {1, 0, 0, 0},
         {0, 1, 0, 0}},
        {"x only in the second row", 3, {{{0, 1, 1, 0}, 0.6}, {{4, 0, 0, 0}, 3.2}}, {0.8, 0.6, 0, 0},
         {0.8, 0, 0.6, 0}},
        {"four unknowns: y = 0, w = 0, x + z = 1", 4, {{{0, 1, 0, 0}, 0}, {{0, 0, 0, 1}, 0}, {{1, 0, 1, 0}, 1}},
         {1, 0, 0, 0}, {0, 0, 1, 0}},
        {"four unknowns, x and y below the first row", 4,
         {{{0, 0, 0, 2}, 0}, {{0, 3, 0, 0}, 0}, {{0.5, 0, 0.5, 0}, 0.5}}, {1, 0, 0, 0}, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> order(c.rows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        do {
            std::string trace = c.name;
            for (int i : order)
                trace += " " + std::to_string(i);
            SCOPED_TRACE(trace);
            LinearQuadricProblem problem;
            for (std::size_t i = 0; i < order.size(); ++i) {
                const Row& row = c.rows[static_cast<std::size_t>(order[i])];
                for (int j = 0; j < c.n; ++j)
                    problem.L[i + 1][j + 1] = row.coefficients[static_cast<std::size_t>(j)];
                problem.r[i + 1] = row.rhs;
            }
            for (int i = 1; i <= c.n; ++i)
                problem.Q[i][i] = 1;
            problem.Q[c.n + 1][c.n + 1] = -1;
            ASSERT_EQ(problem.Solve(c.n), 2);
            EXPECT_EQ(problem.status, 0);
            const lq_vector& first = problem.first;
            const lq_vector& second = problem.second;
            const auto at = [&](const lq_vector& x, const std::array<double, 4>& point) {
                for (int j = 0; j < c.n; ++j)
                    if (std::fabs(x[j + 1].value - point[static_cast<std::size_t>(j)]) > 1e-9)
                        return false;
                return true;
            };
            EXPECT_TRUE((at(first, c.p) && at(second, c.q)) || (at(first, c.q) && at(second, c.p)));
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace

}  // namespace file_QuadraticRootsTest
