// Adaptive step walkers: the windows they see and how they grow and shrink their step.

#include "engine/numeric/StepWalker.h"

#include "CountingFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace file_StepWalkerTest {

namespace
{
using Window = std::array<double, 3>;

Window WindowOf(const VariableStepWalker& walker)
{
    return {walker.GetPosition(0).value, walker.GetPosition(1).value, walker.GetPosition(2).value};
}

void ExpectWindow(const VariableStepWalker& walker, const Window& want)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(walker.GetPosition(i).value, want[i]) << "position " << i;
}

// A function walker whose classification is scripted: answers come from a callback that sees
// the walker.
class ScriptedWalker : public FunctionWalker
{
public:
    ScriptedWalker(KRFunction& function, double start, double end, double h, std::function<int(ScriptedWalker&)> rule,
                   bool restart = false)
        : FunctionWalker(function, KRReal(start), KRReal(end), KRReal(h), restart), rule_(std::move(rule))
    {
    }
    int Classify() override
    {
        ++classifications;
        return rule_(*this);
    }
    int classifications = 0;

private:
    std::function<int(ScriptedWalker&)> rule_;
};

CountingFunction Identity()
{
    return CountingFunction([](const KRReal& x) { return x; });
}
} // namespace

TEST(StepWalkerTest, RestartingWalkerStartsEachWindowAtTheLastPoint)
{
    CountingFunction f = Identity();
    FunctionWalker walker(f, KRReal(0.0), KRReal(1.0), KRReal(0.25), true);
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(walker.Step(), 1);
    ExpectWindow(walker, {0.0, 0.25, 0.5});
    EXPECT_EQ(walker.GetValue(2), KRReal(0.5));
    EXPECT_EQ(walker.Step(), 1);
    ExpectWindow(walker, {0.5, 0.75, 1.0});
    EXPECT_EQ(walker.Step(), 0);
    ExpectWindow(walker, {1.0, 1.25, 1.5});
    EXPECT_EQ(f.calls, 1 + 6);
}

TEST(StepWalkerTest, ShiftingWalkerMovesOnePointPerStep)
{
    CountingFunction f = Identity();
    FunctionWalker walker(f, KRReal(0.0), KRReal(1.0), KRReal(0.25), false);
    const std::vector<Window> windows = {{0.0, 0.0, 0.25}, {0.0, 0.25, 0.5}, {0.25, 0.5, 0.75}};
    for (const Window& want : windows)
    {
        EXPECT_EQ(walker.Step(), 1);
        ExpectWindow(walker, want);
        EXPECT_EQ(walker.GetValue(2).value, want[2]);
    }
    EXPECT_EQ(f.calls, 1 + 3);
}

TEST(StepWalkerTest, ShiftingWalkerStartsWithTheStartValueOnly)
{
    CountingFunction f([](const KRReal& x) { return x + KRReal(10.0); });
    FunctionWalker walker(f, KRReal(2.0), KRReal(5.0), KRReal(0.5), false);
    ExpectWindow(walker, {0.0, 2.0, 2.0});
    EXPECT_EQ(walker.GetValue(0), KRReal(0.0));
    EXPECT_EQ(walker.GetValue(1), KRReal(0.0));
    EXPECT_EQ(walker.GetValue(2), KRReal(12.0));
    EXPECT_EQ(walker.Step(), 1);
    ExpectWindow(walker, {2.0, 2.0, 2.5});
    EXPECT_EQ(walker.GetValue(1), KRReal(12.0));
    EXPECT_EQ(walker.GetValue(2), KRReal(12.5));
}

TEST(StepWalkerTest, AnEasyWindowDoublesTheStepUpToTheMaximum)
{
    CountingFunction f = Identity();
    std::vector<double> steps;
    ScriptedWalker walker(f, 0.0, 100.0, 0.25, [&](ScriptedWalker& w) {
        steps.push_back(w.StepSize().value);
        return 1;
    });
    EXPECT_EQ(walker.Step(), 1);
    EXPECT_EQ(walker.StepSize(), KRReal(2.0));
    // classified at 0.25, after each doubling, and once more when growth stops
    EXPECT_EQ(steps, (std::vector<double>{0.25, 0.5, 1.0, 2.0, 2.0}));
    const Window w = WindowOf(walker);
    EXPECT_DOUBLE_EQ(w[2] - w[1], 2.0);
}

TEST(StepWalkerTest, NoDoublingNearTheEnd)
{
    CountingFunction f = Identity();
    ScriptedWalker walker(f, 0.0, 0.4, 0.25, [](ScriptedWalker&) { return 1; });
    walker.Step(); // t0 = 0 is not below 0.4 - 2 * 0.25
    EXPECT_EQ(walker.StepSize(), KRReal(0.25));
}

TEST(StepWalkerTest, AHardWindowHalvesTheStepDownToTheMinimum)
{
    CountingFunction f = Identity();
    ScriptedWalker walker(f, 0.0, 100.0, 1.0, [](ScriptedWalker&) { return -1; });
    walker.Step();
    walker.Step();
    // 1, 0.5, 0.25, 0.125, 0.0625: halving stops once the step is no longer above 0.1
    EXPECT_EQ(walker.StepSize(), KRReal(0.0625));
    walker.Step();
    EXPECT_EQ(walker.StepSize(), KRReal(0.0625));
}

TEST(StepWalkerTest, HalvingKeepsTheFirstPointAndEvaluatesOnce)
{
    CountingFunction f = Identity();
    int answers = 0;
    ScriptedWalker walker(f, 0.0, 100.0, 1.0, [&](ScriptedWalker&) { return answers++ == 0 ? -1 : 0; }, true);
    const int before = f.calls;
    walker.Step(); // the window (0, 1, 2) halves to (0, 0.5, 1) and is then right
    ExpectWindow(walker, {0.0, 0.5, 1.0});
    EXPECT_EQ(walker.GetValue(1), KRReal(0.5));
    EXPECT_EQ(walker.GetValue(2), KRReal(1.0));
    EXPECT_EQ(f.calls, before + 2 + 1);
    EXPECT_EQ(walker.classifications, 2);
}

TEST(StepWalkerTest, AnOvershootingDoublingIsUndone)
{
    CountingFunction f = Identity();
    ScriptedWalker walker(f, 0.0, 100.0, 0.25, [](ScriptedWalker& w) { return w.StepSize().value > 0.25 ? -1 : 1; });
    walker.Step();
    walker.Step();
    ExpectWindow(walker, {0.0, 0.25, 0.5});
    EXPECT_EQ(walker.GetValue(2), KRReal(0.5));
    EXPECT_EQ(walker.StepSize(), KRReal(0.25));
}

// A step or range that could never bring the walk to its end ends it at once.
TEST(StepWalkerTest, AWalkThatCouldNeverEndEndsAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        KRReal start, end, h;
    };
    const Case cases[] = {
        {KRReal(0.0), KRReal(1.0), KRReal(0.0)},
        {KRReal(0.0), KRReal(1.0), KRReal(-0.25)},
        {KRReal(0.0), KRReal(1.0), KRReal(nan)},
        {KRReal(0.0), KRReal(1.0), SpecialReal(KRReal::PlusInfinity)},
        {KRReal(0.0), KRReal(1.0), SpecialReal(KRReal::Indeterminate)},
        {KRReal(0.0), SpecialReal(KRReal::PlusInfinity), KRReal(0.25)},
        {KRReal(0.0), KRReal(HUGE_VAL), KRReal(0.25)},
        {KRReal(nan), KRReal(1.0), KRReal(0.25)},
        {KRReal(0.0), KRReal(1.0), KRReal(1e-300)},          // more steps than any walk takes
        {KRReal(1e20), KRReal(1e20 + 1e6), KRReal(1.0)},      // adding the step changes nothing
    };
    for (const Case& c : cases)
    {
        for (bool restart : {false, true})
        {
            CountingFunction f = Identity();
            FunctionWalker walker(f, c.start, c.end, c.h, restart);
            const int calls = f.calls;
            EXPECT_EQ(walker.Step(), 0) << c.start.value << " " << c.end.value << " " << c.h.value;
            EXPECT_EQ(f.calls, calls);
        }
    }
}

TEST(StepWalkerTest, AFineStepFarFromZeroStillWalks)
{
    CountingFunction f = Identity();
    FunctionWalker walker(f, KRReal(1e6), KRReal(1e6 + 1.0), KRReal(0.01), true);
    int steps = 0;
    while (walker.Step() == 1)
        ++steps;
    EXPECT_NEAR(steps, 50, 1);
}

TEST(StepWalkerTest, AStartPastTheEndEndsAfterTheFirstStep)
{
    CountingFunction f = Identity();
    FunctionWalker walker(f, KRReal(2.0), KRReal(1.0), KRReal(0.25), true);
    EXPECT_EQ(walker.Step(), 0);
}

TEST(StepWalkerTest, SlopeModeration)
{
    struct Case
    {
        const char* name;
        std::function<KRReal(const KRReal&)> f;
        bool moderate;
    };
    const Case cases[] = {
        {"gentle", [](const KRReal& x) { return KRReal(3.0) * x; }, true},
        {"steep", [](const KRReal& x) { return KRReal(1000.0) * x; }, false},
        {"exactly 100", [](const KRReal& x) { return KRReal(100.0) * x; }, true},
        {"infinite first value",
         [](const KRReal& x) { return x.value < 0.1 ? SpecialReal(KRReal::MinusInfinity) : x; }, false},
        {"undefined", [](const KRReal&) { return SpecialReal(KRReal::Indeterminate); }, false},
    };
    for (const Case& c : cases)
    {
        CountingFunction f(c.f);
        FunctionWalker walker(f, KRReal(0.0), KRReal(1.0), KRReal(0.25), true);
        walker.Step(); // (0, 0.25, 0.5)
        EXPECT_EQ(walker.IsSlopeModerate(), c.moderate) << c.name;
    }
    CountingFunction f([](const KRReal& x) { return KRReal(1e9) * x; });
    FunctionWalker shifting(f, KRReal(0.0), KRReal(1.0), KRReal(0.25), false);
    shifting.Step(); // (0, 0, 0.25): the first half has no width
    EXPECT_TRUE(shifting.IsSlopeModerate());
}

}  // namespace file_StepWalkerTest
