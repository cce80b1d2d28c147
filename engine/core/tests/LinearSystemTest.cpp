#include "engine/core/LinearSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace file_LinearSystemTest {

namespace
{
struct SolveCase
{
    const char* name;
    int n;
    std::vector<double> A;
    std::vector<double> b;
    int singular;
    std::vector<double> x;  // expected when regular
};

void PrintTo(const SolveCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<KRReal> Reals(const std::vector<double>& values)
{
    return std::vector<KRReal>(values.begin(), values.end());
}

class LinearSystemCases : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LinearSystemCases, SolvesOrReportsSingularLeavingXUntouched)
{
    const SolveCase& c = GetParam();
    std::vector<KRReal> A = Reals(c.A);
    std::vector<KRReal> b = Reals(c.b);
    std::vector<KRReal> x(c.n, KRReal(-7.0));
    int singular = -1;
    SolveLinearSystem(c.n, A.data(), b.data(), x.data(), singular, c.n);
    EXPECT_EQ(singular, c.singular);
    for (int i = 0; i < c.n; ++i)
    {
        const double expected = c.singular ? -7.0 : c.x[i];
        EXPECT_EQ(x[i].kind, KRReal::Finite) << i;
        EXPECT_NEAR(x[i].value, expected, 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, LinearSystemCases,
    ::testing::Values(
        SolveCase{"swap", 2, {0, 1, 1, 0}, {2, 3}, 0, {3, 2}},
        SolveCase{"zero_first_column", 2, {0, 0, 0, 1}, {1, 1}, 1, {}},
        // Singular only in the last pivot: reported, not solved with infinite values.
        SolveCase{"last_pivot", 2, {1, 2, 2, 4}, {1, 2}, 1, {}},
        SolveCase{"tiny_scalar", 1, {1e-31}, {1}, 1, {}},
        SolveCase{"scalar", 1, {4}, {2}, 0, {0.5}},
        SolveCase{"three", 3, {2, 1, -1, -3, -1, 2, -2, 1, 2}, {8, -11, -3}, 0, {2, 3, -1}},
        SolveCase{"three_singular_last", 3, {1, 0, 0, 0, 1, 0, 1, 1, 0}, {1, 1, 1}, 1, {}}),
    [](const ::testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

TEST(LinearSystemTest, PivotSearchPrefersTheUpperOfEqualMaxima)
{
    const std::vector<KRReal> A = Reals({2, 0, 0, -2, 0, 0, 2, 0, 0});
    KRReal largest;
    EXPECT_EQ(SolveLinearSystem::SelectPivot(3, A.data(), 3, 0, largest), 0);
    EXPECT_EQ(largest.value, 2.0);
    const std::vector<KRReal> B = Reals({1, 0, -3, 0, 3, 0});
    EXPECT_EQ(SolveLinearSystem::SelectPivot(3, B.data(), 2, 0, largest), 1);
}

TEST(LinearSystemTest, RowStrideWiderThanTheSystem)
{
    // A 2×2 system stored in rows of three; the third column is never read.
    std::vector<KRReal> A = Reals({0, 1, 99, 1, 0, 99});
    std::vector<KRReal> b = Reals({2, 3});
    std::vector<KRReal> x(2);
    int singular = -1;
    SolveLinearSystem(2, A.data(), b.data(), x.data(), singular, 3);
    EXPECT_EQ(singular, 0);
    EXPECT_DOUBLE_EQ(x[0].value, 3.0);
    EXPECT_DOUBLE_EQ(x[1].value, 2.0);
}

TEST(LinearSystemTest, NonNumericEntriesAreNoPivot)
{
    KRReal nan;
    nan.SetKind(KRReal::Indeterminate);
    std::vector<KRReal> A = {nan, KRReal(0), KRReal(0), nan};
    std::vector<KRReal> b = Reals({1, 1});
    std::vector<KRReal> x(2, KRReal(5));
    int singular = -1;
    SolveLinearSystem(2, A.data(), b.data(), x.data(), singular, 2);
    EXPECT_EQ(singular, 1);
    EXPECT_EQ(x[0].value, 5.0);
}
}  // namespace

}  // namespace file_LinearSystemTest
