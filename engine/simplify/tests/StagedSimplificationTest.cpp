// The staged substitute-and-simplify strategies, implicitization, and the way
// SymScalar::Simplify and SymExpression::Simplify reach them.

#include "engine/simplify/StagedSimplification.h"

#include "engine/algebra/Assumptions.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/simplify/OperatorStrategies.h"
#include "engine/simplify/Pipelines.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace file_StagedSimplificationTest {

using namespace algebra_building;

namespace
{
using Full = FullSubstituteAndSimplifyMorpher;

SymScalar Named(const wchar_t* name, const SymScalar& definition, std::int32_t level = 0)
{
    return SymScalar(new RVIntermediateVariable(Var(name), definition, level));
}

SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, true));
}

double ValueOf(SymScalar s)
{
    s.Node()->Refresh();
    return s.Node()->NumericValue().value;
}

// Counts its polls; answers true from the poll after `quietPolls` on (never when negative).
class CountingCancel : public AlgebraCancel
{
public:
    explicit CountingCancel(long quietPolls) : quietPolls_(quietPolls) {}
    bool ShouldCancel() const override
    {
        long poll = polls.fetch_add(1, std::memory_order_relaxed);
        return quietPolls_ >= 0 && poll >= quietPolls_;
    }
    mutable std::atomic<long> polls{0};

private:
    long quietPolls_;
};

// A sum of `count` distinct variables: a large expression with nothing to simplify.
SymScalar ManyVariables(int count)
{
    std::vector<SymScalar> terms;
    for (int i = 0; i < count; ++i)
        terms.push_back(Var((L"v" + std::to_wstring(i)).c_str(), 0.01 * i));
    return Evaluated(Sum(terms));
}

// Writes x + y = 0 for every curve and records the coordinates it was given.
class RecordingImplicitization : public CurveImplicitization
{
public:
    bool Implicitize(const SymScalar& x, const SymScalar& y, const SymScalar& parameter, SymScalar& equation) override
    {
        seen = {Text(x), Text(y), Text(parameter)};
        if (!succeed)
            return false;
        equation = Equation(Evaluated(x + y), Int(0));
        return true;
    }
    std::vector<std::wstring> seen;
    bool succeed = true;
};

// Puts the double in place of the engine's implicitization for the scope, then restores it.
struct ScopedImplicitization
{
    ScopedImplicitization() : previous(Registration<CurveImplicitization>::Get())
    {
        RegisterCurveImplicitization(&implicitization);
    }
    ~ScopedImplicitization() { RegisterCurveImplicitization(previous); }
    CurveImplicitization* previous;
    RecordingImplicitization implicitization;
};
} // namespace

TEST(StagedSimplificationTest, StagesOutsideTheListsCopy)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar in = Evaluated(Pow(sin(x), Int(2)) + Pow(cos(x), Int(2)) + Named(L"w", Int(3)));
    PartialSubstituteAndSimplifyMorpher partial(10, 100, 1);
    for (int stage : {2, 5, -2})
    {
        SCOPED_TRACE(stage);
        EXPECT_EQ(Text(Full::Stage(in, stage, true)), Text(in));
        EXPECT_EQ(Text(partial.Stage(in, stage)), Text(in));
    }
}

TEST(StagedSimplificationTest, AllFullStagesAreStagesOneThreeAndFourInTurn)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 2.0);
    const std::vector<SymScalar> inputs = {
        Evaluated(Pow(sin(x), Int(2)) + Pow(cos(x), Int(2)) + x * y),
        Evaluated(Pow(x + y, Int(2)) - Pow(x, Int(2))),
        Evaluated((x * x - y * y) / (x - y)),
        Evaluated(fabs(x) * y),
    };
    for (bool assumptions : {false, true})
    {
        for (const SymScalar& in : inputs)
        {
            SCOPED_TRACE(Text(in));
            SymScalar stepwise = Full::Stage(Full::Stage(Full::Stage(in, 1, assumptions), 3, assumptions), 4, assumptions);
            EXPECT_EQ(Text(Full::Stage(in, -1, assumptions)), Text(stepwise));
        }
    }
    // The morpher is all stages without assumptions.
    SymScalar out;
    Full().Morph(out, inputs[0]);
    EXPECT_EQ(Text(out), Text(Full::Stage(inputs[0], -1, false)));
}

TEST(StagedSimplificationTest, StageFourSimplifiesUnderAssumptionsOnlyWhenAsked)
{
    SymScalar x = Var(L"x", -2.0);
    SymScalar in = fabs(x);
    SymScalar plain = Full::Stage(in, 4, false);
    EXPECT_FALSE(plain.ContainsType(RVType::ExpressionWithAssumptions));
    EXPECT_TRUE(plain.ContainsType(RVType::Fabs)) << Text(plain).c_str();

    SymScalar assumed = Full::Stage(in, 4, true);
    RVExpressionWithAssumptions* carried = RVExpressionWithAssumptions::From(assumed.Node());
    ASSERT_NE(carried, nullptr) << Text(assumed).c_str();
    EXPECT_EQ(Text(carried->Result()), EvaluatedText(Product({Int(-1), x})));
    ASSERT_EQ(carried->Assumptions().Count(), 1);
    RVAssumption* assumption = RVAssumption::From(carried->Assumptions().CopyAt(0).Node());
    ASSERT_NE(assumption, nullptr);
    EXPECT_EQ(Text(assumption->Operand()), L"x");
    EXPECT_EQ(assumption->Sign(), 1);  // negative

    // Nothing to resolve: no assumptions, whatever the flag.
    SymScalar smooth = Evaluated(x * x + Int(1));
    EXPECT_EQ(Text(Full::Stage(smooth, 4, true)), Text(Full::Stage(smooth, 4, false)));
}

// Step 1 of stage 4 leaves large expressions to the later passes: an integral it would
// carry out stays.
TEST(StagedSimplificationTest, StageFourSkipsTheExtendedSimplificationOnLargeExpressions)
{
    SymScalar t = Var(L"t");
    SymScalar integral(new IntegralRValue(t, t, Int(0), Int(1)));
    SymScalar small = Evaluated(Var(L"x", 1.0) + integral);
    ASSERT_LT(small.NodeCount(), Full::kLargeExpression);
    EXPECT_FALSE(Full::Stage(small, 4, false).ContainsType(RVType::Integral));

    SymScalar large = Evaluated(ManyVariables(80) + integral);
    ASSERT_GE(large.NodeCount(), Full::kLargeExpression);
    EXPECT_TRUE(Full::Stage(large, 4, false).ContainsType(RVType::Integral));
}

// An absolute value inside an integral that cannot be worked out is beyond the
// simplification under assumptions: the loop ends instead of trying again for ever.
TEST(StagedSimplificationTest, StageFourEndsWithAnAbsoluteValueInsideAnIntegral)
{
    SymScalar x = Var(L"x", -2.0);
    SymScalar t = Var(L"t", 0.5);
    SymScalar integrand = Evaluated(fabs(t + x) * exp(exp(t)));
    SymScalar in = Evaluated(x + SymScalar(new IntegralRValue(integrand, t, Int(0), Int(1))));
    SymScalar out = Full::Stage(in, 4, true);
    EXPECT_TRUE(out.ContainsType(RVType::Integral)) << Text(out).c_str();
    EXPECT_NEAR(ValueOf(out), ValueOf(in), 1e-9);
}

// The loop's passes poll the cancel hook: a hook that lets step 1 through cancels inside.
TEST(StagedSimplificationTest, ACancelInsideTheStageFourLoopEndsIt)
{
    SymScalar x = Var(L"x", -2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar in = Evaluated(fabs(x) * y + fabs(y - x));
    // Without assumptions stage 4 is its step 1 alone: count its polls.
    auto* counter = new CountingCancel(-1);
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(counter));
    Full::Stage(in, 4, false);
    long stepOne = counter->polls.load();
    ClearAlgebraCancel();

    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CountingCancel(stepOne)));
    EXPECT_THROW(Full::Stage(in, 4, true), AlgebraCancel::Exception);
    ClearAlgebraCancel();
    // Unhindered it finishes.
    EXPECT_FALSE(Full::Stage(in, 4, true).ContainsType(RVType::Fabs));
}

TEST(StagedSimplificationTest, StageZeroSolvesWithTheStoredHint)
{
    SymScalar x = Var(L"x", 0.0);
    SymScalar equation = Equation(Evaluated(Pow(x, Int(2)) - Int(4)), Int(0));
    SymScalar solve(new SolveRValue(equation, x, KRReal(-3.0)), KRReal(0.0));
    EXPECT_EQ(Text(Full::Stage(solve, 0, false)), EvaluatedText(Int(-2)));
    // Inside a sum, and behind an intermediate variable that stage 0 leaves named.
    SymScalar y = Var(L"y", 1.0);
    SymScalar named = Named(L"w", Evaluated(y + solve));
    SymScalar out = Full::Stage(Evaluated(y * named), 0, false);
    EXPECT_FALSE(out.ContainsType(RVType::Solve));
    SymScalarList definitions;
    out.IntermediateVarList(definitions);
    for (const SymScalar& v : definitions)
        EXPECT_FALSE(RVIntermediateVariable::From(v.Node())->Definition().ContainsType(RVType::Solve));
}

TEST(StagedSimplificationTest, StageZeroSubstitutesSimpleAndIdenticalIntermediateVariables)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar number = Named(L"n", Int(3));
    SymScalar first = Named(L"a", Evaluated(sin(x) + x));
    SymScalar second = Named(L"b", Evaluated(sin(x) + x));
    SymScalar in = Evaluated(number * first + second);
    SymScalar out = Full::Stage(in, 0, false);
    SymScalarList left;
    out.IntermediateVarList(left);
    ASSERT_EQ(left.Count(), 1) << Text(out).c_str();
    EXPECT_NEAR(ValueOf(out), ValueOf(in), 1e-12);
}

TEST(StagedSimplificationTest, EliminationSubstitutesByCost)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar definition = Evaluated(x + Int(1));
    ASSERT_EQ(definition.NodeCount(), 4);
    SymScalar v = Named(L"v", definition);
    // Three uses: cost 12.
    SymScalar in = Evaluated(sin(v) + cos(v) + exp(v));
    struct Case
    {
        int smallSize;
        int maxCost;
        bool substituted;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 12, false}, Case{0, 13, true}, Case{4, 0, false}, Case{5, 0, true}})
    {
        SCOPED_TRACE(std::to_string(c.smallSize) + " " + std::to_string(c.maxCost));
        PartialSubstituteAndSimplifyMorpher partial(c.smallSize, c.maxCost, 0);
        NullMorpher keep;
        SymScalar out = partial.EliminateIntermediateVariables(in, keep);
        SymScalarList left;
        out.IntermediateVarList(left);
        EXPECT_EQ(left.Count() == 0, c.substituted);
        EXPECT_NEAR(ValueOf(out), ValueOf(in), 1e-12);
    }
}

// The cheapest first: each substitution changes the counts of the rest.
TEST(StagedSimplificationTest, EliminationGoesOnUntilNothingIsCheapEnough)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar inner = Named(L"u", Evaluated(x + Int(2)));
    SymScalar outer = Named(L"w", Evaluated(sin(inner) * inner));
    SymScalar in = Evaluated(outer + cos(outer));
    PartialSubstituteAndSimplifyMorpher partial(0, 1000, 0);
    QuickSimplifyMorpher quick;
    SymScalar out = partial.EliminateIntermediateVariables(in, quick);
    SymScalarList left;
    out.IntermediateVarList(left);
    EXPECT_EQ(left.Count(), 0) << Text(out).c_str();
    EXPECT_NEAR(ValueOf(out), ValueOf(in), 1e-12);
}

TEST(StagedSimplificationTest, PartialStagesSubstituteAndKeepTheValue)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", -1.5);
    SymScalar u = Named(L"u", Evaluated(x * y + Int(1)));
    SymScalar w = Named(L"w", Evaluated(Pow(u, Int(2)) + fabs(y)));
    SymScalar in = Evaluated(w / (u + Int(2)) + sin(w));
    for (int stage : {1, 3, -1})
    {
        SCOPED_TRACE(stage);
        PartialSubstituteAndSimplifyMorpher partial(10, 1000, 1);
        SymScalar out = partial.Stage(in, stage);
        SymScalarList left;
        out.IntermediateVarList(left);
        EXPECT_EQ(left.Count(), 0) << Text(out).c_str();
        EXPECT_NEAR(ValueOf(out), ValueOf(in), 1e-9) << Text(out).c_str();
    }
    // With the flag, stage 3 resolves under assumptions the absolute value that stage 1
    // brought out of the definitions.
    SymScalar resolved = PartialSubstituteAndSimplifyMorpher(10, 1000, 1).Stage(in, -1);
    EXPECT_TRUE(resolved.ContainsType(RVType::ExpressionWithAssumptions)) << Text(resolved).c_str();
    EXPECT_FALSE(resolved.ContainsType(RVType::Fabs)) << Text(resolved).c_str();
}

TEST(StagedSimplificationTest, ImplicitizationUsesSimplifiedCoordinatesAndKeepsAssumptions)
{
    SymScalar t = Var(L"t", 0.3);
    SymScalar a = Var(L"a", -2.0);
    SymScalar request(new ImplicitizeRValue(Evaluated(Pow(sin(t), Int(2)) + Pow(cos(t), Int(2))), fabs(a), t));
    PerformImplicitizationMorpher plain(false);
    EXPECT_TRUE(plain.IsApplicable(request));
    EXPECT_FALSE(plain.IsApplicable(t));
    SymScalar out;
    // While no implicitization is registered the request stays.
    {
        CurveImplicitization* engines = Registration<CurveImplicitization>::Get();
        RegisterCurveImplicitization(nullptr);
        plain.Morph(out, request);
        RegisterCurveImplicitization(engines);
    }
    EXPECT_EQ(out.Node(), request.Node());

    ScopedImplicitization registered;
    plain.Morph(out, request);
    EXPECT_EQ(registered.implicitization.seen, (std::vector<std::wstring>{L"1", Text(fabs(a)), L"t"}));
    EXPECT_TRUE(EqualRValue::From(out.Node())) << Text(out).c_str();

    PerformImplicitizationMorpher assumed(true);
    assumed.Morph(out, request);
    RVExpressionWithAssumptions* carried = RVExpressionWithAssumptions::From(out.Node());
    ASSERT_NE(carried, nullptr) << Text(out).c_str();
    EXPECT_EQ(carried->Assumptions().Count(), 1);
    EXPECT_TRUE(EqualRValue::From(carried->Result().Node()));

    registered.implicitization.succeed = false;
    assumed.Morph(out, request);
    EXPECT_EQ(out.Node(), request.Node());
    // Not a request: a copy.
    assumed.Morph(out, t);
    EXPECT_EQ(out.Node(), t.Node());
}

TEST(StagedSimplificationTest, FullStageThreeImplicitizesEverywhere)
{
    ScopedImplicitization registered;
    SymScalar t = Var(L"t", 0.3);
    SymScalar request(new ImplicitizeRValue(cos(t), sin(t), t));
    SymScalar out = Full::Stage(request, 3, false);
    EXPECT_FALSE(out.ContainsType(RVType::Implicitize)) << Text(out).c_str();
}

// ---------------------------------------------------------------------------------------
// SymScalar::Simplify and SymExpression::Simplify

TEST(StagedSimplificationTest, ScalarSimplifyRunsTheStageItsOptionsChoose)
{
    SymScalar x = Var(L"x", 0.0);
    SymScalar equation = Equation(Evaluated(Pow(x, Int(2)) - Int(4)), Int(0));
    SymScalar solve(new SolveRValue(equation, x, KRReal(-3.0)), KRReal(0.0));
    auto simplified = [](SymScalar s, const SimplifyOptions& options) {
        std::unique_ptr<SymExpressionObject> out(s.Simplify(options));
        return out->AsScalar();
    };
    SimplifyOptions stage0;
    stage0.mode = 0;
    EXPECT_EQ(Text(simplified(solve, stage0)), EvaluatedText(Int(-2)));
    SimplifyOptions stage2;
    stage2.mode = 2;
    EXPECT_EQ(Text(simplified(solve, stage2)), Text(solve));

    SymScalar a = Var(L"a", -2.0);
    SimplifyOptions withAssumptions;
    withAssumptions.mode = 4;
    withAssumptions.flags = 1;
    EXPECT_TRUE(simplified(fabs(a), withAssumptions).ContainsType(RVType::ExpressionWithAssumptions));
    withAssumptions.flags = 0;
    EXPECT_FALSE(simplified(fabs(a), withAssumptions).ContainsType(RVType::ExpressionWithAssumptions));

    SymScalar u = Named(L"u", Evaluated(a * a + Int(1)));
    SymScalar in = Evaluated(sin(u) + u);
    SimplifyOptions partial;
    partial.full = 0;
    partial.smallSize = 10;
    partial.maxCost = 100;
    partial.mode = 1;
    SymScalar out = simplified(in, partial);
    SymScalarList left;
    out.IntermediateVarList(left);
    EXPECT_EQ(left.Count(), 0) << Text(out).c_str();

    // The numeric form in stage 1 only.
    SimplifyOptions numeric;
    numeric.numericForm = 1;
    numeric.formCode = 0;
    numeric.mode = 3;
    EXPECT_EQ(Text(simplified(in, numeric)), Text(in));
    numeric.mode = 1;
    SymScalar number = simplified(in, numeric);
    EXPECT_TRUE(number.Node()->IsNumber()) << Text(number).c_str();
    EXPECT_NEAR(ValueOf(number), ValueOf(in), 1e-12);
}

namespace
{
class TooLargeSimplification : public FullSimplification
{
public:
    SymScalar Simplified(const SymScalar&) override { throw AlgebraException("too large"); }
};
} // namespace

TEST(StagedSimplificationTest, HolderSimplifyGivesACopyWhenTheExpressionGrowsTooLarge)
{
    SymScalar x = Var(L"x", 0.5);
    SymExpression holder{SymScalar(Evaluated(Pow(sin(x), Int(2)) + Pow(cos(x), Int(2))))};
    SimplifyOptions options;
    EXPECT_EQ(holder.Simplify(options).AsString(0), L"1");

    FullSimplification* registered = Registration<FullSimplification>::Get();
    TooLargeSimplification tooLarge;
    RegisterFullSimplification(&tooLarge);
    SymExpression kept = holder.Simplify(options);
    RegisterFullSimplification(registered);
    EXPECT_EQ(kept.AsString(0), holder.AsString(0));
    EXPECT_TRUE(SymExpression().Simplify(options).IsEmpty());
}

// The simplify request runs all full stages.
TEST(StagedSimplificationTest, TheSimplifyRequestRunsAllFullStages)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar in = Evaluated(Pow(sin(x), Int(2)) + Pow(cos(x), Int(2)) + x);
    SymScalar simplified = Registration<FullSimplification>::Get()->Simplified(in);
    EXPECT_EQ(Text(simplified), Text(Full::Stage(in, -1, false)));
}

}  // namespace file_StagedSimplificationTest
