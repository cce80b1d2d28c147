// The strategy drivers (TryMorph, TryMorphEverywhere), the general strategies, the two
// pipelines and the equality test built on them.

#include "engine/algebra/EitherOr.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/Relations.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/simplify/AlgebraicRewriting.h"
#include "engine/simplify/Pipelines.h"
#include "engine/simplify/Strategies.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace file_StrategiesTest {

using namespace algebra_building;

double ValueOf(const SymScalar& expression)
{
    return expression.Node()->NumericValue().value;
}

bool SameExpression(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical) == Order::Equal;
}

// Replaces an expression canonically equal to `from` by `to`; anything else is copied. Counts
// its runs and records what it was given.
class ReplacingMorpher : public ExpressionMorpher
{
public:
    ReplacingMorpher(const SymScalar& from, const SymScalar& to) : from_(from), to_(to) {}
    void Morph(SymScalar& out, const SymScalar& in) override
    {
        ++runs;
        seen.push_back(Text(in));
        out = SameExpression(in, from_) ? to_ : in;
    }
    int runs = 0;
    std::vector<std::wstring> seen;

private:
    SymScalar from_;
    SymScalar to_;
};

// Refuses everything.
class InapplicableMorpher : public ReplacingMorpher
{
public:
    using ReplacingMorpher::ReplacingMorpher;
    bool IsApplicable(const SymScalar&) override { return false; }
};

// Answers true once it has been asked `quietPolls` times.
class CountingCancel : public AlgebraCancel
{
public:
    explicit CountingCancel(int quietPolls) : quietPolls_(quietPolls) {}
    bool ShouldCancel() const override { return polls_.fetch_add(1, std::memory_order_relaxed) >= quietPolls_; }

private:
    int quietPolls_;
    mutable std::atomic<int> polls_{0};
};

SymScalar SumOfVariables(const wchar_t* stem, int count)
{
    std::vector<SymScalar> terms;
    for (int i = 1; i <= count; ++i)
        terms.push_back(Var((std::wstring(stem) + std::to_wstring(i)).c_str(), 0.1 * i));
    return Evaluated(Sum(terms));
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class StrategiesCancelTest : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override { ClearAlgebraCancel(); }
};

// ---------------------------------------------------------------------------------------
// TryMorph

TEST(StrategiesTest, TryMorphKeepsOnlyAStrictlySimplerOutput)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 0.25);
    SymScalar input = Evaluated(x * y + x);
    struct Case
    {
        const char* name;
        SymScalar output;
        bool kept;
    };
    const Case cases[] = {
        {"simpler", x, true},
        {"equally complex", Evaluated(x * y + y), false},
        {"more complex", Evaluated(x * y + x * x * y), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar s = input;
        ReplacingMorpher strategy(input, c.output);
        EXPECT_EQ(strategy.TryMorph(s), c.kept);
        EXPECT_EQ(s.Node(), c.kept ? c.output.Node() : input.Node());
    }
    SymScalar s = input;
    InapplicableMorpher refusing(input, x);
    EXPECT_FALSE(refusing.TryMorph(s));
    EXPECT_EQ(refusing.runs, 0);
    EXPECT_EQ(s.Node(), input.Node());
}

// A variable counts 2: x·y·(-1) and x·y are equally complex, and 1 is simpler than x.
TEST(StrategiesTest, ComplexityIsTheCountOfTheWalks)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    NullMorpher strategy;
    EXPECT_EQ(strategy.Complexity(x), 2);
    EXPECT_EQ(strategy.Complexity(Int(3)), 1);
    EXPECT_EQ(strategy.Complexity(Product({x, y, Int(-1)})), strategy.Complexity(Product({x, y})));
    EXPECT_FALSE(strategy.IsExpanding());
    EXPECT_TRUE(ExpandAndSinSquaredRemovalMorpher(RVType::Sin, RVType::Cosh).IsExpanding());
    EXPECT_FALSE(TrigSimplifyMorpher().IsExpanding());
}

TEST(StrategiesTest, TryMorphOnAnEitherOrNode)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 0.25);
    SymScalar first = Evaluated(x * y + x);
    SymScalar second = Evaluated(x * y + y);
    SymScalar choice(new EitherOrRValue(first, second));
    RValue* before = choice.Node();

    ReplacingMorpher improvesFirst(first, x);
    EXPECT_TRUE(improvesFirst.TryMorph(choice));
    EXPECT_EQ(improvesFirst.runs, 1);
    auto* rebuilt = EitherOrRValue::From(choice.Node());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(choice.Node(), before);
    EXPECT_EQ(rebuilt->First().Node(), x.Node());
    EXPECT_EQ(rebuilt->Second().Node(), second.Node());

    SymScalar other(new EitherOrRValue(first, second));
    ReplacingMorpher improvesSecond(second, y);
    EXPECT_TRUE(improvesSecond.TryMorph(other));
    EXPECT_EQ(EitherOrRValue::From(other.Node())->Second().Node(), y.Node());

    SymScalar neither(new EitherOrRValue(first, second));
    RValue* neitherBefore = neither.Node();
    NullMorpher nothing;
    EXPECT_FALSE(nothing.TryMorph(neither));
    ASSERT_NE(EitherOrRValue::From(neither.Node()), nullptr);
    EXPECT_NE(neither.Node(), neitherBefore);
}

// (x1 + ... + x10)^10 has 92378 terms: the expansion is refused and the input kept.
TEST(StrategiesTest, TryMorphRefusesAnExpansionPastTheLimit)
{
    SymScalar big = Evaluated(pow(SumOfVariables(L"x", 10), Int(10)));
    SymScalar s = big;
    ExpandAndSinSquaredRemovalMorpher expand(RVType::Sin, RVType::Cosh);
    EXPECT_FALSE(expand.TryMorph(s));
    EXPECT_EQ(s.Node(), big.Node());
    // Under a sine the refusal is local: the pipeline carries on.
    SymScalar y = Var(L"y", 0.3);
    SymScalar mixed = Evaluated(sin(big) + pow(sin(y), Int(2)) + pow(cos(y), Int(2)));
    SymScalar quick;
    QuickSimplifyMorpher().Morph(quick, mixed);
    EXPECT_EQ(Text(quick), EvaluatedText(sin(big) + Int(1)));
}

// ---------------------------------------------------------------------------------------
// TryMorphEverywhere

TEST(StrategiesTest, TryMorphEverywhereTriesFunctionArgumentsNotTermsUnderAProduct)
{
    SymScalar a = Var(L"a", 0.1);
    SymScalar b = Var(L"b", 0.2);
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.4);
    SymScalar argument = Evaluated(x + y);
    SymScalar terms = Evaluated(a + b);
    SymScalar expression = Evaluated(terms * sin(argument));
    SymScalar original = expression;
    std::wstring before = Text(expression);

    ReplacingMorpher strategy(argument, x);
    EXPECT_FALSE(strategy.TryMorphEverywhere(expression));
    EXPECT_TRUE(Contains(strategy.seen, Text(argument)));
    EXPECT_FALSE(Contains(strategy.seen, Text(terms)));
    EXPECT_EQ(strategy.seen.back(), Text(expression));
    EXPECT_EQ(Text(expression), EvaluatedText(terms * sin(x)));
    // The caller's other handle on the graph is not changed.
    EXPECT_EQ(Text(original), before);

    SymScalar untouched = expression;
    InapplicableMorpher refusing(argument, x);
    refusing.TryMorphEverywhere(untouched);
    EXPECT_EQ(refusing.runs, 0);
}

TEST(StrategiesTest, RecursiveApplyEntersDefinitionsOnlyWhenAsked)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar definition = Evaluated(x + Int(1));
    for (bool enter : {false, true})
    {
        SCOPED_TRACE(enter);
        SymScalar intermediate(new RVIntermediateVariable(L"u", definition));
        SymScalar expression = Evaluated(intermediate * x);
        ReplacingMorpher strategy(definition, Int(7));
        RecursiveApplyMorpherFunctional walk(strategy, enter);
        walk.Apply(expression);
        std::wstring now = Text(intermediate.Node()->IntermediateDefinitionRef() ? *intermediate.Node()->IntermediateDefinitionRef() : SymScalar());
        EXPECT_EQ(now, enter ? L"7" : Text(definition));
    }
}

// ---------------------------------------------------------------------------------------
// Strategies

TEST(StrategiesTest, GeneralStrategiesKeepTheValue)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.7);
    SymScalar one = Int(1);
    SymScalar two = Int(2);
    struct Case
    {
        const char* name;
        ExpressionMorpher* strategy;
        SymScalar input;
        SymScalar expected;
    };
    NullMorpher null;
    RationalSimplifyMorpher rational;
    RecursiveRationalSimplifyMorpher recursiveRational;
    FactorLiteMorpher factorLite;
    CombineSqrtMorpher combineSqrt;
    ExpCombineMorpher expCombine;
    TrigSimplifyMorpher trig;
    SinSquaredRemovalMorpher sinSquared(RVType::Sin);
    ExpandAndSinSquaredRemovalMorpher expand(RVType::Sin, RVType::Cosh);
    SymScalar quotient = Evaluated((x * x - one) / (x - one));
    const Case cases[] = {
        {"null", &null, quotient, quotient},
        {"rational root", &rational, quotient, x + one},
        {"rational inside", &recursiveRational, sin(quotient), sin(x + one)},
        {"common denominator", &factorLite, Evaluated(one / x + one / y), (x + y) / (x * y)},
        {"roots", &combineSqrt, Evaluated(sqrt(x) * sqrt(y)), sqrt(x * y)},
        {"exponentials", &expCombine, Evaluated(sin(exp(x) * exp(y))), sin(exp(x + y))},
        {"trig", &trig, Evaluated(two * sin(x) * cos(x)), sin(two * x)},
        {"sin squared", &sinSquared, Evaluated(pow(sin(x), two) + y), one - pow(cos(x), two) + y},
        {"expand", &expand, Evaluated(pow(sin(x), two) + pow(cos(x), two) + (x + one) * (x - one)),
         x * x},
        {"hyperbolic", &expand, Evaluated(pow(cosh(x), two) - pow(sinh(x), two)), one},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring before = Text(c.input);
        SymScalar out;
        c.strategy->Morph(out, c.input);
        EXPECT_EQ(Text(out), EvaluatedText(c.expected));
        EXPECT_NEAR(ValueOf(out), ValueOf(c.input), 1e-12);
        EXPECT_EQ(Text(c.input), before);
    }
    EXPECT_FALSE(expCombine.IsApplicable(Evaluated(x + y)));
    EXPECT_FALSE(trig.IsApplicable(Evaluated(tan(x) + y)));
    EXPECT_TRUE(trig.IsApplicable(Evaluated(x * cos(y))));
    EXPECT_FALSE(sinSquared.IsApplicable(Evaluated(pow(cos(x), two))));
}

// An equation built to stay as it is is left by the normalising walks, with all below it.
TEST(StrategiesTest, FixedEquationsAreNotNormalised)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar one = Int(1);
    SymScalar quotient = Evaluated((x * x - one) / (x - one));
    for (bool normalizable : {true, false})
    {
        SCOPED_TRACE(normalizable);
        SymScalar equation(new EqualRValue(quotient, Evaluated(one / x + one), false, normalizable));
        SymScalar out;
        RecursiveRationalSimplifyMorpher().Morph(out, equation);
        EXPECT_EQ(Text(out) == Text(equation), !normalizable) << Text(out);
        SymScalar factored;
        FactorLiteMorpher().Morph(factored, equation);
        EXPECT_EQ(Text(factored) == Text(equation), !normalizable) << Text(factored);
    }
}

// ---------------------------------------------------------------------------------------
// Pipelines and the comparison

TEST(StrategiesTest, PipelinesSimplifyAndLeaveTheirInput)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.7);
    SymScalar one = Int(1);
    SymScalar two = Int(2);
    SymScalar identity = Evaluated(pow(sin(x), two) + pow(cos(x), two));
    struct Case
    {
        const char* name;
        ExpressionMorpher* pipeline;
        SymScalar input;
        SymScalar expected;
    };
    QuickSimplifyMorpher quick;
    FullSimplifyMorpher full;
    const Case cases[] = {
        {"quick under a root", &quick, Evaluated(sqrt(identity + y) * y), sqrt(one + y) * y},
        {"quick", &quick, identity, one},
        {"quick, hyperbolic", &quick, Evaluated(pow(cosh(y), two) - pow(sinh(y), two) + x), one + x},
        {"full, rational", &full, Evaluated((x * x - one) / (x - one)), x + one},
        {"full, double angle", &full, Evaluated(sin(two * x) - two * sin(x) * cos(x)), Int(0)},
        {"full, nothing to do", &full, Evaluated(x + y), x + y},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring before = Text(c.input);
        SymScalar out;
        c.pipeline->Morph(out, c.input);
        EXPECT_EQ(Text(out), EvaluatedText(c.expected));
        EXPECT_NEAR(ValueOf(out), ValueOf(c.input), 1e-12);
        EXPECT_EQ(Text(c.input), before);
    }
}

TEST(StrategiesTest, SimplifyExpressionComparison)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.7);
    SymScalar one = Int(1);
    SymScalar two = Int(2);
    struct Case
    {
        const char* name;
        SymScalar a;
        SymScalar b;
        bool equal;
    };
    const Case cases[] = {
        {"reals 5e-7 apart", Real(5e-7), Int(0), true},
        {"reals exactly 1e-6 apart", Real(1e-6), Int(0), false},
        {"reals 1e-6 apart the other way", Int(0), Real(1e-6), false},
        {"sin^2 + cos^2", Evaluated(pow(sin(x), two) + pow(cos(x), two)), one, true},
        {"sin^2 + cos^2 in degrees", Evaluated(pow(sin(x, true), two) + pow(cos(x, true), two)), one, true},
        {"square", Evaluated(pow(x + one, two)), Evaluated(x * x + two * x + one), true},
        {"quotient", Evaluated(x / (x * y)), Evaluated(one / y), true},
        {"double angle", sin(Evaluated(two * x)), Evaluated(two * sin(x) * cos(x)), true},
        {"double angle in degrees", sin(Evaluated(two * x), true), Evaluated(two * sin(x, true) * cos(x, true)), true},
        {"cosine of a sum in degrees", cos(Evaluated(x + y), true),
         Evaluated(cos(x, true) * cos(y, true) - sin(x, true) * sin(y, true)), true},
        {"degrees are not radians", sin(x, true), sin(x), false},
        {"different", x, y, false},
        {"different trig", Evaluated(pow(sin(x), two)), Evaluated(pow(cos(x), two)), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimplifyExpressionComparison().AreEqual(c.a, c.b), c.equal);
    }
}

// The near-equal reals are decided before the pipeline could run: a hook that cancels at
// its first poll is never asked.
TEST(StrategiesTest, NearlyEqualRealsNeedNoPipeline)
{
    auto* hook = new CountingCancel(0);
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(hook));
    bool equal = false;
    EXPECT_NO_THROW(equal = SimplifyExpressionComparison().AreEqual(Real(0.5 + 5e-7), Real(0.5)));
    ClearAlgebraCancel();
    EXPECT_TRUE(equal);
}

// A cancellation anywhere inside a pipeline ends it; the caller's expression is unchanged.
TEST_P(StrategiesCancelTest, ACancelInsideAPipelineEndsIt)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.7);
    SymScalar two = Int(2);
    SymScalar input = Evaluated(sqrt(pow(sin(x + y), two) + pow(cos(x), two)) * pow(x + y, Int(3)) / (x - y));
    std::wstring before = Text(input);
    QuickSimplifyMorpher quick;
    FullSimplifyMorpher full;
    for (ExpressionMorpher* pipeline : {static_cast<ExpressionMorpher*>(&quick), static_cast<ExpressionMorpher*>(&full)})
    {
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CountingCancel(GetParam())));
        SymScalar out;
        EXPECT_THROW(pipeline->Morph(out, input), AlgebraCancel::Exception);
        ClearAlgebraCancel();
        EXPECT_EQ(Text(input), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Polls, StrategiesCancelTest, ::testing::Values(0, 5, 40));

// A lone sine or cosine of a sum of variables is left alone: the expansion and combination it
// skips (checked here on three and four variables, where it is still quick) would give back
// nothing less complex. Products of such functions, and functions of other arguments, still go
// the whole way.
TEST(StrategiesTest, TrigOfASumOfVariablesIsAlreadyCombined)
{
    SymScalar a = Var(L"a", 0.3);
    SymScalar b = Var(L"b", 0.5);
    SymScalar c = Var(L"c", 0.7);
    SymScalar d = Var(L"d", 1.1);
    SymScalar x = Var(L"x", 2.0);
    SymScalar two(2);
    TrigSimplifyMorpher trig;
    const SymScalar skipped[] = {
        Evaluated(sin(a + b + c)),
        Evaluated(cos(a + b + c + d)),
        Evaluated(x * sin(a + b) + two * cos(c + d) + x),
        Evaluated(sin(a + b) + cos(a + b)),
    };
    for (const SymScalar& input : skipped)
    {
        SCOPED_TRACE(Text(input));
        EXPECT_FALSE(trig.IsApplicable(input));
        SymScalar out;
        trig.Morph(out, input);
        EXPECT_GE(trig.Complexity(out), trig.Complexity(input)) << Text(out);
    }
    const SymScalar taken[] = {
        Evaluated(sin(a + b) * cos(c)),
        Evaluated(sin(two * a + b)),
        Evaluated(pow(sin(a + b), two)),
        Evaluated(sin(a + b) - sin(a) * cos(b)),
        Evaluated(sin(a + b) + cos(c)),
    };
    for (const SymScalar& input : taken)
    {
        SCOPED_TRACE(Text(input));
        EXPECT_TRUE(trig.IsApplicable(input));
    }
}

}  // namespace file_StrategiesTest
