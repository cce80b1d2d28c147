// Root finders: bisection, the bracket walk over a range, and the widening driver.

#include "engine/numeric/RootFinders.h"

#include "engine/core/AlgebraCancel.h"

#include "CountingFunction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace file_RootFindersTest {

namespace
{
const KRReal kTol(1e-4);

CountingFunction Square(double c)
{
    return CountingFunction([=](const KRReal& x) { return x * x - KRReal(c); });
}

CountingFunction Positive()
{
    return CountingFunction([](const KRReal& x) { return x * x + KRReal(1.0); });
}

// Records the ranges and tolerances each attempt is asked to search, and fails them all.
class RecordingDriver : public UnknownDomainRootFinder
{
public:
    using UnknownDomainRootFinder::UnknownDomainRootFinder;
    int SearchRange(const KRReal& lower, const KRReal& upper, const KRReal& xTolerance, const KRReal&,
                    KRReal&) override
    {
        ranges.push_back(KRRealRange(lower, upper));
        tolerances.push_back(xTolerance.value);
        return 1;
    }
    std::vector<KRRealRange> ranges;
    std::vector<double> tolerances;
};

// Lets the given number of polls pass, then asks every later one to stop.
class CancelAfter : public AlgebraCancel
{
public:
    explicit CancelAfter(int quietPolls) : quietPolls_(quietPolls) {}
    bool ShouldCancel() const override { return polls_.fetch_add(1, std::memory_order_relaxed) >= quietPolls_; }

private:
    int quietPolls_;
    mutable std::atomic<int> polls_{0};
};

struct ScopedCancelAfter
{
    explicit ScopedCancelAfter(int quietPolls)
    {
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CancelAfter(quietPolls)));
    }
    ~ScopedCancelAfter() { ClearAlgebraCancel(); }
};
} // namespace

TEST(BisectionRootFinderTest, FindsASimpleRootInsideTheRange)
{
    CountingFunction f = Square(2.0);
    BisectionRootFinder finder(f, KRReal(0.0), KRReal(2.0), kTol, kTol);
    KRRealRange bracket;
    ASSERT_EQ(finder.FindBracket(bracket), 2);
    // Two neighbouring walk positions around the root, about a fiftieth of the range apart.
    EXPECT_LT(bracket.lower.value, std::sqrt(2.0));
    EXPECT_GT(bracket.upper.value, std::sqrt(2.0));
    EXPECT_LT(bracket.upper.value - bracket.lower.value, 0.2);

    KRReal root(-7.0);
    ASSERT_EQ(finder.FindRootInRange(root), 2);
    EXPECT_TRUE(std::fabs(root.value - std::sqrt(2.0)) < 1e-4 || std::fabs(root.value * root.value - 2.0) < 1e-4);
}

TEST(BisectionRootFinderTest, FindsTheRootBetweenTwoAbscissas)
{
    CountingFunction f([](const KRReal& x) { return cos(x); });
    BisectionRootFinder finder(f, KRReal(0.0), KRReal(1.0), KRReal(1e-10), KRReal(1e-10));
    KRReal root;
    ASSERT_EQ(finder.FindRootBetween(KRReal(1.0), KRReal(2.0), root), 2);
    EXPECT_NEAR(root.value, std::numbers::pi / 2, 1e-9);
}

TEST(BisectionRootFinderTest, ADoubleRootTouchingZeroFromAboveIsBracketedThroughTheDip)
{
    CountingFunction f([](const KRReal& x) { return (x - KRReal(1.3)) * (x - KRReal(1.3)); });
    BisectionRootFinder finder(f, KRReal(0.0), KRReal(3.0), kTol, kTol);
    KRReal root;
    ASSERT_EQ(finder.FindRootInRange(root), 2);
    EXPECT_NEAR(root.value, 1.3, 1e-2);
}

TEST(BisectionRootFinderTest, NoRootInTheRangeLeavesTheRootAlone)
{
    CountingFunction f = Positive();
    BisectionRootFinder finder(f, KRReal(-1.0), KRReal(1.0), kTol, kTol);
    KRReal root(-7.0);
    EXPECT_EQ(finder.FindRootInRange(root), 1);
    EXPECT_EQ(root, KRReal(-7.0));
}

TEST(BisectionRootFinderTest, OnlyTheDefinedPartOfTheRangeIsWalked)
{
    // Defined from 0 on; the root 0.25 lies near the boundary.
    CountingFunction f([](const KRReal& x) { return sqrt(x) - KRReal(0.5); });
    BisectionRootFinder finder(f, KRReal(-1.0), KRReal(1.0), kTol, kTol);
    KRReal root;
    ASSERT_EQ(finder.FindRootInRange(root), 2);
    EXPECT_NEAR(root.value, 0.25, 1e-3);
}

TEST(RootFinderTest, AToleranceThatCouldNeverEndASearchIsRefusedBeforeAnyEvaluation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    KRReal indeterminate;
    indeterminate.SetKind(KRReal::Indeterminate);
    struct Case
    {
        const char* what;
        KRReal x;
        KRReal value;
    };
    const Case cases[] = {
        {"zero x tolerance", KRReal(0.0), kTol},
        {"negative x tolerance", KRReal(-1e-4), kTol},
        {"NaN x tolerance", KRReal(nan), kTol},
        {"infinite x tolerance", KRReal(inf), kTol},
        {"indeterminate x tolerance", indeterminate, kTol},
        {"zero value tolerance", kTol, KRReal(0.0)},
        {"negative value tolerance", kTol, KRReal(-1.0)},
        {"NaN value tolerance", kTol, KRReal(nan)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CountingFunction f = Square(2.0);
        BisectionRootFinder finder(f, KRReal(0.0), KRReal(2.0), c.x, c.value);
        KRReal root(-7.0);
        KRRealRange bracket(KRReal(5.0), KRReal(6.0));
        EXPECT_EQ(finder.FindRootBetween(KRReal(1.0), KRReal(2.0), root), 1);
        EXPECT_EQ(finder.FindBracket(bracket), 1);
        EXPECT_EQ(finder.FindRootInRange(root), 1);
        UnknownDomainBisectionRootFinder driver(f, KRReal(0.0), KRReal(2.0), c.x, c.value, 5, KRReal(10.0), 0);
        EXPECT_EQ(driver.FindRoot(root), 1);
        EXPECT_EQ(f.calls, 0);
        EXPECT_EQ(root, KRReal(-7.0));
        EXPECT_EQ(bracket.lower, KRReal(5.0));
    }
}

TEST(UnknownDomainRootFinderTest, FindsARootOutsideTheFirstRangeByWidening)
{
    CountingFunction f = Square(2500.0); // roots at +-50
    UnknownDomainBisectionRootFinder finder(f, KRReal(0.0), KRReal(2.0), kTol, kTol, 5, KRReal(10.0), 0);
    KRReal root;
    ASSERT_EQ(finder.FindRoot(root), 2);
    EXPECT_NEAR(std::fabs(root.value), 50.0, 0.01);
}

TEST(UnknownDomainRootFinderTest, EveryAttemptFailingWidensRangeAndTolerancesByGrowthToTheAttempts)
{
    CountingFunction f = Positive();
    UnknownDomainBisectionRootFinder finder(f, KRReal(-1.0), KRReal(3.0), kTol, kTol, 3, KRReal(10.0), 0);
    KRReal root(-7.0);
    EXPECT_EQ(finder.FindRoot(root), 1);
    EXPECT_EQ(root, KRReal(-7.0));
    EXPECT_NEAR(finder.range.lower.value, 1.0 - 2000.0, 1e-9);
    EXPECT_NEAR(finder.range.upper.value, 1.0 + 2000.0, 1e-9);
    EXPECT_NEAR(finder.x_tolerance.value, 1e-1, 1e-12);
    EXPECT_NEAR(finder.value_tolerance.value, 1e-1, 1e-12);
}

TEST(UnknownDomainRootFinderTest, AttemptsSearchRangesClampedToTheDomain)
{
    struct Case
    {
        const char* what;
        double lower, upper;
        int domain;
        double firstLower, firstUpper;
    };
    const Case cases[] = {
        {"non-negative, range reaching below 0", -3.0, 1.0, RootDomainNonNegative, 0.0, 2.0},
        {"non-negative, range already above 0", 1.0, 3.0, RootDomainNonNegative, 1.0, 3.0},
        {"non-negative, upper end far enough", -1.0, 3.0, RootDomainNonNegative, 0.0, 3.0},
        {"non-positive, range reaching above 0", -1.0, 3.0, RootDomainNonPositive, -2.0, 0.0},
        {"non-positive, lower end far enough", -5.0, 1.0, RootDomainNonPositive, -5.0, 0.0},
        {"any", -3.0, 1.0, RootDomainAny, -3.0, 1.0},
        {"an unknown domain behaves as any", -3.0, 1.0, 9, -3.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CountingFunction f = Positive();
        RecordingDriver driver(f, KRReal(c.lower), KRReal(c.upper), kTol, kTol, 2, KRReal(10.0), c.domain);
        KRReal root;
        EXPECT_EQ(driver.FindRoot(root), 1);
        ASSERT_EQ(driver.ranges.size(), 2u);
        EXPECT_DOUBLE_EQ(driver.ranges[0].lower.value, c.firstLower);
        EXPECT_DOUBLE_EQ(driver.ranges[0].upper.value, c.firstUpper);
        EXPECT_DOUBLE_EQ(driver.tolerances[1], 1e-3);
    }
}

TEST(UnknownDomainRootFinderTest, TheAngleDomainSearchesZeroToPiOnceWhateverTheRange)
{
    CountingFunction f([](const KRReal& x) { return cos(x); });
    UnknownDomainBisectionRootFinder finder(f, KRReal(5.0), KRReal(9.0), kTol, kTol, 5, KRReal(10.0),
                                            RootDomainAngle);
    KRReal root;
    ASSERT_EQ(finder.FindRoot(root), 2);
    EXPECT_NEAR(root.value, std::numbers::pi / 2, 1e-3);

    RecordingDriver driver(f, KRReal(5.0), KRReal(9.0), kTol, kTol, 5, KRReal(10.0), RootDomainAngle);
    EXPECT_EQ(driver.FindRoot(root), 1);
    ASSERT_EQ(driver.ranges.size(), 1u);
    EXPECT_EQ(driver.ranges[0].lower, KRReal(0.0));
    EXPECT_DOUBLE_EQ(driver.ranges[0].upper.value, std::numbers::pi);
}

TEST(UnknownDomainRootFinderTest, NoAttemptsMeansNoEvaluation)
{
    CountingFunction f = Square(2.0);
    UnknownDomainBisectionRootFinder finder(f, KRReal(0.0), KRReal(2.0), kTol, kTol, 0, KRReal(10.0), 0);
    KRReal root(-7.0);
    EXPECT_EQ(finder.FindRoot(root), 1);
    EXPECT_EQ(f.calls, 0);
    EXPECT_EQ(root, KRReal(-7.0));
}

TEST(UnknownDomainRootFinderTest, TheNumberOfAttemptsIsBounded)
{
    CountingFunction f = Positive();
    // A growth of 1 could never find more, however often it tried.
    RecordingDriver same(f, KRReal(-1.0), KRReal(1.0), kTol, kTol, INT_MAX, KRReal(1.0), 0);
    KRReal root;
    EXPECT_EQ(same.FindRoot(root), 1);
    EXPECT_EQ(static_cast<int>(same.ranges.size()), UnknownDomainRootFinder::kMaxAttempts);

    // A growth that is not a positive number spoils the tolerances after the first attempt.
    const double growths[] = {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()};
    for (double growth : growths)
    {
        SCOPED_TRACE(growth);
        RecordingDriver driver(f, KRReal(-1.0), KRReal(1.0), kTol, kTol, 5, KRReal(growth), 0);
        EXPECT_EQ(driver.FindRoot(root), 1);
        EXPECT_EQ(driver.ranges.size(), 1u);
    }
}

TEST(UnknownDomainRootFinderTest, ALongSearchStopsWhenCancelled)
{
    for (int quiet : {0, 3, 40})
    {
        SCOPED_TRACE(quiet);
        CountingFunction f = Positive();
        UnknownDomainBisectionRootFinder finder(f, KRReal(-1.0), KRReal(1.0), kTol, kTol, 5, KRReal(10.0), 0);
        ScopedCancelAfter cancel(quiet);
        KRReal root;
        EXPECT_THROW(finder.FindRoot(root), AlgebraCancel::Exception);
    }
    // The bisection alone polls too.
    CountingFunction f = Square(2.0);
    BisectionRootFinder finder(f, KRReal(0.0), KRReal(2.0), kTol, kTol);
    ScopedCancelAfter cancel(0);
    KRReal root;
    EXPECT_THROW(finder.FindRootBetween(KRReal(0.0), KRReal(2.0), root), AlgebraCancel::Exception);
}

}  // namespace file_RootFindersTest
