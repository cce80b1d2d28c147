#include "engine/algebra/SymMatrix.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_SymMatrixTest {

using namespace algebra_building;

namespace {

void Fill(DenseMatrix& m, const std::vector<std::vector<SymScalar>>& rows)
{
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int j = 0; j < static_cast<int>(rows[i].size()); ++j)
            m.Set(i, j, rows[i][j]);
}

DenseMatrix* Integers(const std::vector<std::vector<int>>& rows)
{
    auto* m = new DenseMatrix(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int i = 0; i < m->Rows(); ++i)
        for (int j = 0; j < m->Columns(); ++j)
            m->Set(i, j, Int(rows[i][j]));
    return m;
}

double Value(const SymScalar& s)
{
    return s.CachedValue().value;
}

} // namespace

TEST(SymMatrixTest, DeterminantsOfNumbers)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<int>> rows;
        double determinant;
    };
    const Case cases[] = {
        {"1x1", {{7}}, 7},
        {"2x2", {{1, 2}, {3, 4}}, -2},
        {"3x3", {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}, 18},
        {"4x4", {{1, 2, 0, 1}, {0, 1, 3, 2}, {4, 0, 1, 1}, {2, 1, 1, 3}}, 45},
        {"5x5 identity", {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}, 1},
        {"singular", {{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DenseMatrix> m(Integers(c.rows));
        SymScalar d = m->Determinant();
        EXPECT_DOUBLE_EQ(Value(d), c.determinant);
        EXPECT_DOUBLE_EQ(Value(Evaluated(d)), c.determinant);
    }
}

TEST(SymMatrixTest, SymbolicExpansionFollowsRowZero)
{
    SymScalar a = Var(L"a", 1), b = Var(L"b", 2), c = Var(L"c", 3), d = Var(L"d", 4);
    DenseMatrix two(2, 2);
    Fill(two, {{a, b}, {c, d}});
    EXPECT_EQ(Text(two.Determinant()), Text(a * d - b * c));

    // The 1 x 1 determinant is the cell itself, the same node.
    DenseMatrix one(1, 1);
    one.Set(0, 0, a);
    EXPECT_EQ(one.Determinant().Node(), a.Node());

    SymScalar e = Var(L"e", 5), f = Var(L"f", 6), g = Var(L"g", 7), h = Var(L"h", 8), k = Var(L"k", 9);
    DenseMatrix three(3, 3);
    Fill(three, {{a, b, c}, {d, e, f}, {g, h, k}});
    SymScalar expected = a * (e * k - f * h);
    expected += -(b * (d * k - f * g));
    expected += c * (d * h - e * g);
    EXPECT_EQ(Text(three.Determinant()), Text(expected));
}

TEST(SymMatrixTest, AZeroRowOrColumnGivesTheNumberZero)
{
    SymScalar x = Var(L"x", 2);
    DenseMatrix row(3, 3);
    Fill(row, {{Int(0), Int(0), Int(0)}, {x, Int(1), Int(2)}, {Int(3), x, Int(4)}});
    SymScalar d = row.Determinant();
    ASSERT_NE(d.Node(), nullptr);
    EXPECT_TRUE(d.IsZero());
    EXPECT_EQ(Text(d), L"0");

    DenseMatrix empty(4, 4);  // every cell the integer 0
    EXPECT_TRUE(empty.Determinant().IsZero());
}

TEST(SymMatrixTest, CramerNumerators)
{
    std::unique_ptr<DenseMatrix> a(Integers({{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}));
    std::unique_ptr<DenseMatrix> b(Integers({{1}, {2}, {3}}));
    DenseMatrix x(0, 0);
    a->SolveByCramer(*b, x);
    ASSERT_EQ(x.Rows(), 3);
    ASSERT_EQ(x.Columns(), 1);
    EXPECT_DOUBLE_EQ(Value(x.Get(0, 0)), 6);
    EXPECT_DOUBLE_EQ(Value(x.Get(1, 0)), 6);
    EXPECT_DOUBLE_EQ(Value(x.Get(2, 0)), 12);

    // On the identity the numerators are b itself, column by column.
    std::unique_ptr<DenseMatrix> identity(Integers({{1, 0}, {0, 1}}));
    SymScalar p = Var(L"p", 1), q = Var(L"q", 2), r = Var(L"r", 3), s = Var(L"s", 4);
    DenseMatrix two(2, 2);
    Fill(two, {{p, q}, {r, s}});
    DenseMatrix y(2, 2);
    identity->SolveByCramer(two, y);
    EXPECT_EQ(Text(y.Get(0, 0)), Text(p));
    EXPECT_EQ(Text(y.Get(1, 0)), Text(r));
    EXPECT_EQ(Text(y.Get(0, 1)), Text(q));
    EXPECT_EQ(Text(y.Get(1, 1)), Text(s));
}

TEST(SymMatrixTest, ViewsReadTheirBase)
{
    std::unique_ptr<DenseMatrix> m(Integers({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    MinorMatrix minor(*m, 1, 0);
    ASSERT_EQ(minor.Rows(), 2);
    EXPECT_DOUBLE_EQ(Value(minor.Get(0, 0)), 2);
    EXPECT_DOUBLE_EQ(Value(minor.Get(1, 1)), 9);
    std::unique_ptr<DenseMatrix> b(Integers({{10, 20}, {30, 40}, {50, 60}}));
    ColumnReplacedMatrix replaced(*m, 2, *b, 1);
    EXPECT_DOUBLE_EQ(Value(replaced.Get(1, 2)), 40);
    EXPECT_DOUBLE_EQ(Value(replaced.Get(1, 1)), 5);
    // Outside the matrix: the integer 0, never a read past the cells.
    EXPECT_TRUE(m->Get(3, 0).IsZero());
    EXPECT_TRUE(minor.Get(-1, 0).IsZero());
    EXPECT_TRUE(replaced.Get(0, 7).IsZero());
    m->Set(5, 5, Int(1));
}

TEST(SymMatrixTest, MultiplyByScalesEveryCellFromTheLeft)
{
    SymScalar s = Var(L"s", 2);
    std::unique_ptr<DenseMatrix> m(Integers({{1, 0}, {3, 4}}));
    m->MultiplyBy(s);
    EXPECT_EQ(Text(m->Get(0, 0)), Text(s));
    EXPECT_TRUE(m->Get(0, 1).IsZero());
    EXPECT_EQ(Text(m->Get(1, 0)), Text(s * Int(3)));
    EXPECT_DOUBLE_EQ(Value(m->Get(1, 1)), 8);
}

TEST(SymMatrixTest, SharedMinorsGiveTheSameValueAsTheFullExpansion)
{
    // A 6 x 6 matrix of distinct variables: the expansion's value at the variables' values
    // equals the numeric determinant of those values.
    const int n = 6;
    DenseMatrix m(n, n);
    std::unique_ptr<DenseMatrix> numbers(new DenseMatrix(n, n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            const int v = (i * 7 + j * 3 + i * j) % 11 - 5;
            m.Set(i, j, Var((L"m" + std::to_wstring(i) + L"_" + std::to_wstring(j)).c_str(), v));
            numbers->Set(i, j, Int(v));
        }
    EXPECT_DOUBLE_EQ(Value(Evaluated(m.Determinant())), Value(Evaluated(numbers->Determinant())));
}

}  // namespace file_SymMatrixTest
