#include "engine/numeric/Graph.h"

#include "engine/numeric/tests/CountingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace file_GraphTest {

namespace
{
std::unique_ptr<CountingFunction> Fn(std::function<double(double)> f)
{
    return std::make_unique<CountingFunction>([f](const KRReal& x) {
        const double y = f(x.value);
        if (std::isnan(y))
            return SpecialReal(KRReal::Indeterminate);
        return KRReal(y);
    });
}

// Keeps the base behaviour of the extents: only the y coordinate and the clone are its own.
class BaseRuleGraph : public Graph
{
public:
    explicit BaseRuleGraph(double constant) : constant_(constant) {}
    KRReal YAt(const KRReal&) override { return KRReal(constant_); }
    std::unique_ptr<Graph> Clone() const override { return std::make_unique<BaseRuleGraph>(constant_); }

private:
    double constant_;
};

void ExpectRange(const KRRealRange& range, double lower, double upper, double tolerance = 1e-12)
{
    EXPECT_NEAR(range.lower.value, lower, tolerance);
    EXPECT_NEAR(range.upper.value, upper, tolerance);
}

TEST(GraphTest, IdentityExtentsAndPadding)
{
    SimpleGraph graph(Fn([](double x) { return x; }));
    KRRealRange x;
    KRRealRange y;
    graph.GetExtents(x, y);
    ExpectRange(x, -10, 10);
    ExpectRange(y, -10, 10);
    KRRealRange padded = y;
    graph.PadYExtent(padded);
    ExpectRange(padded, -13, 13);
    KRRealRange domain = x;
    graph.PadXExtent(domain);
    ExpectRange(domain, -10, 10);
    // Only the function graph keeps its domain unpadded.
    BaseRuleGraph base(1.0);
    KRRealRange other = x;
    base.PadXExtent(other);
    ExpectRange(other, -13, 13);
}

TEST(GraphTest, ConstantExtentIsWidenedOnlyByTheBaseRule)
{
    BaseRuleGraph base(5.0);
    KRRealRange x;
    KRRealRange y;
    base.GetExtents(x, y);
    ExpectRange(y, 5 - 1e-7, 5 + 1e-7, 1e-15);
    SimpleGraph simple(Fn([](double) { return 5.0; }));
    simple.GetExtents(x, y);
    ExpectRange(y, 5, 5);
}

TEST(GraphTest, HugeValuesAreClamped)
{
    SimpleGraph graph(Fn([](double x) { return 1e8 * x; }));
    KRRealRange x;
    KRRealRange y;
    graph.GetExtents(x, y);
    ExpectRange(y, -100000, 100000);
}

TEST(GraphTest, NowhereDefinedGivesTheWidenedZeroExtent)
{
    class Undefined : public Graph
    {
    public:
        KRReal YAt(const KRReal&) override { return SpecialReal(KRReal::Indeterminate); }
        std::unique_ptr<Graph> Clone() const override { return std::make_unique<Undefined>(); }
    } graph;
    KRRealRange x;
    KRRealRange y;
    graph.GetExtents(x, y);
    ExpectRange(y, -1e-7, 1e-7, 1e-15);
}

TEST(GraphTest, FitDomainFindsWhereTheRootIsDefined)
{
    SimpleGraph graph(Fn([](double x) { return std::sqrt(x); }));
    graph.FitDomain();
    const KRRealRange domain = graph.GetXRange();
    EXPECT_GE(domain.lower.value, 0.0);
    EXPECT_LT(domain.lower.value, 0.01);
    EXPECT_DOUBLE_EQ(domain.upper.value, 10.0);
}

TEST(GraphTest, OffsetOfTheXAxisLiesRightOfTheTravel)
{
    for (const double d : {1.0, -1.0})
    {
        auto base = std::make_unique<SimpleGraph>(Fn([](double) { return 0.0; }));
        base->SetParameterRange(KRReal(-1), KRReal(1));
        OffsetGraph offset(std::move(base), KRReal(d));
        for (const double t : {-1.0, -0.25, 0.5, 1.0})
        {
            const s_point p = offset.PointAt(KRReal(t));
            EXPECT_NEAR(p.x.value, t, 1e-12);
            EXPECT_NEAR(p.y.value, -d, 1e-12);
        }
    }
}

TEST(GraphTest, OffsetPointIsCachedForTheLastParameter)
{
    auto function = Fn([](double x) { return x * x; });
    CountingFunction* counted = function.get();
    auto base = std::make_unique<SimpleGraph>(std::move(function));
    OffsetGraph offset(std::move(base), KRReal(0.5));
    const int before = counted->calls;
    const s_point first = offset.PointAt(KRReal(0.3));
    const int once = counted->calls - before;
    EXPECT_GT(once, 0);
    const s_point second = offset.PointAt(KRReal(0.3));
    EXPECT_EQ(counted->calls - before, once);
    EXPECT_EQ(first.x.value, second.x.value);
    EXPECT_EQ(offset.XAt(KRReal(0.3)).value, first.x.value);
    EXPECT_EQ(counted->calls - before, once);
}

TEST(GraphTest, ZeroTangentMovesTheOffsetAlongMinusX)
{
    // A parametric curve standing still at (2, 3).
    auto base = std::make_unique<ParametricGraph>(Fn([](double) { return 2.0; }), Fn([](double) { return 3.0; }),
                                                  KRReal(0), KRReal(1));
    OffsetGraph offset(std::move(base), KRReal(0.5));
    const s_point p = offset.PointAt(KRReal(0.5));
    EXPECT_DOUBLE_EQ(p.x.value, 1.5);
    EXPECT_DOUBLE_EQ(p.y.value, 3.0);
}

TEST(GraphTest, FunctionAsParametricClampsItsParameterToTheXRange)
{
    struct Case
    {
        double tLower, tUpper, lower, upper;
    };
    for (const Case& c : {Case{-100, 100, 0, 5}, Case{10, 20, 10, 10}})
    {
        FunctionAsParametricGraph graph(Fn([](double t) { return t; }), Fn([](double t) { return t; }),
                                        KRReal(c.tLower), KRReal(c.tUpper));
        graph.SetXRange(KRRealRange(KRReal(0), KRReal(5)));
        ExpectRange(graph.GetParameterRange(), c.lower, c.upper);
        EXPECT_EQ(graph.IsFunctionGraph(), 0);
    }
}

TEST(GraphTest, ParametricCloneKeepsFunctionsAndTRangeOnly)
{
    ParametricGraph graph(Fn([](double t) { return std::cos(t); }), Fn([](double t) { return std::sin(t); }),
                          KRReal(0), KRReal(3));
    graph.SetXRange(KRRealRange(KRReal(-1), KRReal(1)));
    graph.SetFlags(0x00ff);
    EXPECT_EQ(graph.Flags() & 0x0011, 0x0011);
    const std::unique_ptr<Graph> copy = graph.Clone();
    ExpectRange(copy->GetParameterRange(), 0, 3);
    ExpectRange(copy->GetXRange(), -10, 10);
    EXPECT_EQ(copy->Flags(), 0x0011);
    EXPECT_DOUBLE_EQ(copy->XAt(KRReal(1)).value, std::cos(1.0));
}

TEST(GraphTest, CloneOfAFunctionGraphCopiesTheSettings)
{
    SimpleGraph graph(Fn([](double x) { return 2 * x; }));
    graph.SetXRange(KRRealRange(KRReal(1), KRReal(2)));
    graph.SetOwnerValue(1, KRReal(7));
    graph.SetOwnerPoint(s_point(KRReal(1), KRReal(2)));
    const std::unique_ptr<Graph> copy = graph.Clone();
    ExpectRange(copy->GetXRange(), 1, 2);
    EXPECT_EQ(copy->OwnerValue(1).value, 7.0);
    EXPECT_EQ(copy->OwnerPoint().y.value, 2.0);
    EXPECT_EQ(copy->YAt(KRReal(3)).value, 6.0);
}
} // namespace

}  // namespace file_GraphTest
