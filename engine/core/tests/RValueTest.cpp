#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/testing/TestNodes.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/core/TrigExpander.h"

namespace file_RValueTest {

using namespace testnodes;

namespace
{
// A node that keeps every base behaviour; it only names itself and records the number
// format it is printed with.
class BaseNode : public RValue
{
public:
    explicit BaseNode(int code = 8, KRReal value = KRReal(0)) : code_(code), value_(value) {}
    KRReal NumericValue() override { return value_; }
    void Print(Printer& printer) override
    {
        printer.EngineText(*this, L"n" + std::to_wstring(printer.NumberFormat()));
    }

private:
    int code_;
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, code_};
    KRReal value_;
};

// A product whose own-level order puts it before everything.
class FirstProduct : public RValue
{
public:
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Product};
    Order CanonicalCompare(RValue*) override { return Order::Before; }
};

class ConstantComparison : public SymScalarComparison
{
public:
    explicit ConstantComparison(Order verdict) : verdict_(verdict) {}
    Order Compare(RValue* a, RValue* b) override
    {
        lastA = a;
        lastB = b;
        return verdict_;
    }
    SymScalarComparison* Clone() const override { return new ConstantComparison(verdict_); }
    RValue* lastA = nullptr;
    RValue* lastB = nullptr;

private:
    Order verdict_;
};

// Records which case of the expansion a node asked for, and with what.
class RecordingExpander : public TrigExpander
{
public:
    SymScalar Sum(const SymScalar& rest, const SymScalar&) override { return Answer(L"sum", rest); }
    SymScalar Multiple(const SymScalar& x, short) override { return Answer(L"multiple", x); }
    SymScalar Plain(const SymScalar& argument) override { return Answer(L"plain", argument); }
    std::wstring asked;
    RValue* given = nullptr;

private:
    SymScalar Answer(const wchar_t* what, const SymScalar& x)
    {
        asked = what;
        given = x.Node();
        return SymScalar(7);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Construction, ownership and the evaluation cache

TEST(RValueTest, NewNodeIsEmptyAndStale)
{
    AdvanceEvaluationCounter();
    BaseNode node;
    EXPECT_EQ(node.ReferenceCount(), 0);
    EXPECT_EQ(node.SignHint(), KnownSign::Unknown);
    EXPECT_EQ(node.CachedValue(), KRReal(0));
    EXPECT_EQ(node.DependencyMark(), Dependence::Unmarked);
    EXPECT_EQ(node.GetSequenceNumber(), 0);
    EXPECT_EQ(node.Stamp(), kNeverStamped);
    EXPECT_TRUE(node.IsStale());
}

TEST(RValueTest, FreshNodeRefreshesWithoutTheCounterMoving)
{
    TestLeaf leaf(4.5);
    leaf.RefreshIfStale();
    EXPECT_EQ(leaf.refreshes, 1);
    EXPECT_EQ(leaf.CachedValue(), KRReal(4.5));
    EXPECT_FALSE(leaf.IsStale());
    leaf.RefreshIfStale();
    EXPECT_EQ(leaf.refreshes, 1);
}

TEST(RValueTest, ReleaseDeletesBelowTwoAndCountsDownOtherwise)
{
    for (int count : {0, 1})
    {
        int destroyed = 0;
        auto* leaf = new TestLeaf(0, L"a", kLeafCode, &destroyed);
        for (int i = 0; i < count; ++i)
            leaf->AddReference();
        RValue::ReleaseReference(leaf);
        EXPECT_EQ(destroyed, 1) << "count " << count;
    }
    int destroyed = 0;
    auto* leaf = new TestLeaf(0, L"a", kLeafCode, &destroyed);
    leaf->AddReference();
    leaf->AddReference();
    RValue::ReleaseReference(leaf);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(leaf->ReferenceCount(), 1);
    RValue::ReleaseReference(leaf);
    EXPECT_EQ(destroyed, 1);
    RValue::ReleaseReference(nullptr);
}

TEST(RValueTest, SharedOperandIsRefreshedOncePerPass)
{
    SymScalar shared = Leaf(2.0, L"x");
    SymScalar left = Pair(shared, Leaf(3.0, L"y"));
    SymScalar right = Pair(Leaf(5.0, L"z"), shared);
    SymScalar root = Pair(left, right);
    auto* sharedLeaf = static_cast<TestLeaf*>(shared.Node());
    auto* rootNode = static_cast<TestPair*>(root.Node());

    for (int pass = 1; pass <= 2; ++pass)
    {
        EvaluationStamp now = AdvanceEvaluationCounter();
        root.Node()->RefreshIfStale();
        EXPECT_EQ(sharedLeaf->refreshes, pass);
        EXPECT_EQ(rootNode->refreshes, pass);
        EXPECT_EQ(sharedLeaf->Stamp(), now);
        EXPECT_EQ(left.Node()->Stamp(), now);
        EXPECT_EQ(root.Node()->CachedValue(), KRReal(12.0));
    }
}

TEST(RValueTest, EvaluationCounterIsPerThread)
{
    EvaluationStamp mine = AdvanceEvaluationCounter();
    EvaluationStamp otherStart = -1;
    EvaluationStamp otherAfter = -1;
    std::thread other([&] {
        otherStart = CurrentEvaluationStamp();
        otherAfter = AdvanceEvaluationCounter();
    });
    other.join();
    EXPECT_EQ(otherStart, 0);
    EXPECT_EQ(otherAfter, 1);
    EXPECT_EQ(CurrentEvaluationStamp(), mine);
}

// ---------------------------------------------------------------------------------------
// Serialisation of the base

TEST(RValueTest, WritesTypeCodeAndSignHint)
{
    BaseNode node(8);
    node.SetSignHint(KnownSign::UnsignedAngle);
    KRMemWriteFile file;
    node.Write(file);
    file.BeginWritePass();
    node.Write(file);
    RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    ASSERT_EQ(buffer->GetLength(), 16);
    std::int32_t words[4];
    std::memcpy(words, buffer->GetData(), sizeof words);
    EXPECT_EQ(words[0], 16);
    EXPECT_EQ(words[1], 1);
    EXPECT_EQ(words[2], 8);
    EXPECT_EQ(words[3], 3);
}

TEST(RValueTest, ReadsTheSignHintAndDropsOneOutOfRange)
{
    struct Case
    {
        std::int32_t stored;
        KnownSign read;
    };
    const Case cases[] = {
        {0, KnownSign::Unknown},       {1, KnownSign::NonNegative}, {2, KnownSign::Negative},
        {3, KnownSign::UnsignedAngle}, {4, KnownSign::Unknown},     {-1, KnownSign::Unknown},
    };
    for (const Case& c : cases)
    {
        std::int32_t words[3] = {12, 1, c.stored};
        KRMemReadFile file(words, sizeof words, nullptr);
        BaseNode node;
        node.SetSignHint(KnownSign::Negative);
        node.Read(file);
        EXPECT_FALSE(file.Failed());
        EXPECT_EQ(node.SignHint(), c.read) << "stored " << c.stored;
    }
}

// ---------------------------------------------------------------------------------------
// The base operations

TEST(RValueTest, BaseTexts)
{
    BaseNode node;
    EXPECT_EQ(node.Precedence(), 10);
    EXPECT_EQ(node.AsMathematica(1), L"n15");
    EXPECT_EQ(node.AsJava(0), L"n17");
    EXPECT_EQ(node.AsC(), L"n17");
    EXPECT_EQ(node.AsCSharp(), L"n17");
    EXPECT_EQ(node.AsVB(1), L"n17");
    EXPECT_EQ(node.AsMaple(1), L"n15");
    EXPECT_EQ(node.AsNSpire(1), L"n15");
    EXPECT_EQ(node.AsMuPAD(1), L"n15");
    EXPECT_EQ(node.AsDerive(1), L"n15");
    EXPECT_EQ(node.AsMaxima(1), L"n15");
    EXPECT_EQ(node.AsComment(), L"/*n15*/");
    EXPECT_EQ(node.AsComment2(), L"/*n15*/");
    EXPECT_EQ(node.AsDefaultText(), L"n15");
    EXPECT_EQ(node.AsMathMLContent(nullptr), L"");
    EnginePrinter base(15);
    static_cast<RValue&>(node).RValue::Print(base);
    EXPECT_EQ(base.Text(), L"");
}

TEST(RValueTest, InfinitiesInTheComputerAlgebraTexts)
{
    struct Case
    {
        int kind;
        const wchar_t* mupad;
        const wchar_t* derive;
    };
    const Case cases[] = {{KRReal::PlusInfinity, L"infinity", L"inf"},
                          {KRReal::MinusInfinity, L"-infinity", L"-inf"},
                          {KRReal::Indeterminate, L"n15", L"n15"}};
    for (const Case& c : cases)
    {
        KRReal value;
        value.SetKind(c.kind);
        BaseNode node(8, value);
        EXPECT_EQ(node.AsMuPAD(1), c.mupad);
        EXPECT_EQ(node.AsDerive(1), c.derive);
        EXPECT_EQ(node.AsMaxima(1), c.derive);
    }
}

TEST(RValueTest, BaseStructure)
{
    SymScalar handle(new BaseNode());
    RValue* node = handle.Node();
    for (SymScalar operand : {node->GetOperand1(), node->GetOperand2(), node->GetOperand3(), node->GetOperand4(),
                              node->GetLastOperand(), node->LastFactor(),
                              node->Substitute(handle, handle, IntermediateVariables::Keep), node->EvaluateNode(),
                              node->Evaluate(), node->EvaluateOperands(), node->Expand(),
                              node->ExpandNumeratorDenominator(), node->Collect(handle), node->DoSimplify(),
                              node->Together(), node->Normalize(), node->ToRadians(), node->ToDegrees(),
                              node->TrigCombine(), node->ExpCombine()})
        EXPECT_EQ(operand.Node(), node);
    EXPECT_EQ(node->GetOperandRef1(), nullptr);
    EXPECT_EQ(node->GetOperandRef2(), nullptr);
    EXPECT_EQ(node->GetLastOperandRef(), nullptr);
    EXPECT_EQ(node->OperandCount(), 1);
    EXPECT_EQ(node->Clone(), node);
    EXPECT_EQ(node->DeepClone(), node);
    for (SymScalar one : {node->AllButLastOperand(), node->NumericCoefficient(), node->NumericExponent()})
        EXPECT_TRUE(one.IsOne());
    EXPECT_TRUE(node->Derivative(handle).IsZero());

    {
        SymScalar rest;
        EXPECT_TRUE(node->SplitNumericCoefficient(rest).IsOne());
        EXPECT_EQ(rest.Node(), node);
        SymScalar base;
        EXPECT_TRUE(node->SplitNumericExponent(base).IsOne());
        EXPECT_EQ(base.Node(), node);
        SymScalar numerator, denominator;
        node->SplitFraction(numerator, denominator, true);
        EXPECT_EQ(numerator.Node(), node);
        EXPECT_TRUE(denominator.IsOne());
        SymScalar magnitude;
        EXPECT_FALSE(node->SplitSign(magnitude));
        EXPECT_EQ(magnitude.Node(), node);
        int shift = 7;
        EXPECT_EQ(node->RemovePiMultiples(shift, 0).Node(), node);
        EXPECT_EQ(shift, 0);
        bool changed = false;
        EXPECT_EQ(node->CollectLikeTerms(changed).Node(), node);
        EXPECT_FALSE(changed);
        EXPECT_EQ(node->LeadingSign(), 1);
    }
    // The handles above all shared the node; only `handle` is left.
    EXPECT_EQ(node->ReferenceCount(), 1);
}

TEST(RValueTest, TrigArgumentOfTheBaseIsThePlainCase)
{
    SymScalar handle(new BaseNode());
    RecordingExpander expander;
    SymScalar expanded = handle.Node()->ExpandTrigArgument(expander);
    EXPECT_EQ(expander.asked, L"plain");
    EXPECT_EQ(expander.given, handle.Node());
    EXPECT_EQ(expanded.CachedValue(), KRReal(7));
}

TEST(RValueTest, BasePredicates)
{
    BaseNode node;
    EXPECT_FALSE(node.IsMinusOne() || node.IsOne() || node.IsZero() || node.IsOneHalf() || node.IsMinusOneHalf() ||
                 node.IsEvenRoot() || node.IsAssociative() || node.CanExpand() || node.IsBoolean() ||
                 node.IsNumber() || node.IsAnyVariable() || node.IsVariable() || node.IsPolynomialOperator() ||
                 node.IsRationalOperator() || node.FitsInSmallInteger() || node.IsInfinite() || node.IsConstant());
    EXPECT_TRUE(node.IsExpanded());
    EXPECT_TRUE(node.IsSorted());
    EXPECT_EQ(node.TruthValue(), Truth::Undecided);
    short numerator = 0, denominator = 0;
    EXPECT_FALSE(node.AsMultipleOfPi(numerator, denominator));
    EXPECT_EQ(node.IntermediateDefinitionRef(), nullptr);
    EXPECT_EQ(node.IntermediateVariableRef(), nullptr);
}

TEST(RValueTest, SignHintDecidesTheKnownSigns)
{
    struct Case
    {
        KnownSign hint;
        bool nonNegative;
        bool negative;
        bool unsignedAngle;
    };
    const Case cases[] = {{KnownSign::Unknown, false, false, false},
                          {KnownSign::NonNegative, true, false, false},
                          {KnownSign::Negative, false, true, false},
                          {KnownSign::UnsignedAngle, true, false, true}};
    for (const Case& c : cases)
    {
        BaseNode node;
        node.SetSignHint(c.hint);
        EXPECT_EQ(node.SignHint(), c.hint);
        EXPECT_EQ(node.IsKnownNonNegative(), c.nonNegative) << c.hint;
        EXPECT_EQ(node.IsKnownNegative(), c.negative) << c.hint;
        EXPECT_EQ(node.IsKnownUnsignedAngle(), c.unsignedAngle) << c.hint;
    }
}

// A failed expectation names the mark, the hint or the truth value; a number outside the
// protocol still prints.
TEST(RValueTest, ProtocolValuesPrintByName)
{
    EXPECT_EQ(::testing::PrintToString(Dependence::Unmarked), "Unmarked");
    EXPECT_EQ(::testing::PrintToString(Dependence::Depends), "Depends");
    EXPECT_EQ(::testing::PrintToString(Dependence::Independent), "Independent");
    EXPECT_EQ(::testing::PrintToString(KnownSign::Unknown), "Unknown");
    EXPECT_EQ(::testing::PrintToString(KnownSign::NonNegative), "NonNegative");
    EXPECT_EQ(::testing::PrintToString(KnownSign::Negative), "Negative");
    EXPECT_EQ(::testing::PrintToString(KnownSign::UnsignedAngle), "UnsignedAngle");
    EXPECT_EQ(::testing::PrintToString(Truth::Undecided), "Undecided");
    EXPECT_EQ(::testing::PrintToString(Truth::No), "No");
    EXPECT_EQ(::testing::PrintToString(Truth::Yes), "Yes");
    EXPECT_EQ(::testing::PrintToString(static_cast<KnownSign>(4)), "KnownSign(4)");
    EXPECT_EQ(::testing::PrintToString(static_cast<Dependence>(-1)), "Dependence(-1)");
}

TEST(RValueTest, MarkDependenceMarksIndependent)
{
    BaseNode node;
    node.MarkDependence(SymScalar(0));
    EXPECT_EQ(node.DependencyMark(), Dependence::Independent);
}

TEST(RValueTest, CanonicalCompareByTypeCode)
{
    BaseNode integerLike(1), variable(8), sum(12), power(17);
    EXPECT_EQ(variable.CanonicalCompare(&integerLike), Order::After);
    EXPECT_EQ(integerLike.CanonicalCompare(&variable), Order::Before);
    EXPECT_EQ(variable.CanonicalCompare(&variable), Order::Equal);
    EXPECT_EQ(sum.CanonicalCompare(&power), Order::Before);
    EXPECT_EQ(power.CanonicalCompare(&sum), Order::After);
}

TEST(RValueTest, CanonicalCompareAsksAProductAndReversesItsAnswer)
{
    BaseNode sum(12);
    FirstProduct product;
    // By code the sum (12) would sort before the product (13); the product decides instead.
    EXPECT_EQ(sum.CanonicalCompare(&product), Order::After);
}

TEST(RValueTest, CompareWithAsksTheComparison)
{
    BaseNode a, b;
    ConstantComparison comparison(Order::Before);
    EXPECT_EQ(a.CompareWith(&b, comparison), Order::Before);
    EXPECT_EQ(comparison.lastA, &a);
    EXPECT_EQ(comparison.lastB, &b);
    EXPECT_EQ(a.CompareOperands(&b, comparison), Order::Equal);
}

TEST(RValueTest, FormalDerivativeAndDegreeOfTheNodeItself)
{
    SymScalar x(new BaseNode(8));
    SymScalar other(new BaseNode(12));
    EXPECT_TRUE(x.Node()->FormalDerivative(x).IsOne());
    EXPECT_TRUE(x.Node()->FormalDerivative(other).IsZero());
    EXPECT_EQ(x.Node()->DegreeIn(x), 1);
    EXPECT_EQ(x.Node()->DegreeIn(other), 0);
}

TEST(RValueTest, CancelCommonFactorWithItselfAndWithAnUnrelatedNode)
{
    SymScalar x(new BaseNode(8));
    SymScalar other = x;
    SymScalar common;
    SymScalar result = x.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_TRUE(result.IsOne());
    EXPECT_TRUE(other.IsOne());
    EXPECT_EQ(common.Node(), x.Node());

    SymScalar unrelated(new BaseNode(12));
    other = unrelated;
    result = x.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(result.Node(), x.Node());
    EXPECT_EQ(other.Node(), unrelated.Node());
    EXPECT_TRUE(common.IsOne());
}

TEST(RValueTest, IntegerCoefficientsOfTheBaseAreOne)
{
    BaseNode node;
    BigInteger lcm(5), content(7);
    node.DenominatorLcm(lcm);
    node.IntegerContent(content);
    EXPECT_EQ(lcm.Compare(BigInteger(1)), Order::Equal);
    EXPECT_EQ(content.Compare(BigInteger(1)), Order::Equal);
}

TEST(RValueTest, LayoutOfTheBaseIsItsTextInTheOptionsFormat)
{
    recording_layout::ScopedRecordingFactory layouts;
    BaseNode node;
    ExpressionOutputOptions options;
    options.numberFormat = 6;
    KRMUIObject layout = node.ToMUI(options);
    EXPECT_EQ(recording_layout::Describe(layout), L"str(n6)");
    EXPECT_EQ(layouts.factory.made, 1);
}

TEST(RValueDeathTest, UnbuiltMachineryFailsLoudly)
{
    const recording_layout::ScopedLayoutFactory none(nullptr);
    SymScalar x(new BaseNode(8));
    EXPECT_DEATH(x.Node()->ToMUI(ExpressionOutputOptions()), "formula layout");
    // The death test runs in a child process, so unregistering here leaves the rest alone.
    EXPECT_DEATH(
        {
            RegisterArithmeticNodeMaker(nullptr);
            x.Node()->Negated();
        },
        "no node maker registered");
}

TEST(RValueTest, SelfSharesTheNode)
{
    SymScalar handle(new BaseNode(8, KRReal(2.5)));
    SymScalar self = handle.Node()->Self();
    EXPECT_EQ(self.Node(), handle.Node());
    EXPECT_EQ(self.CachedValue(), KRReal(2.5));
    EXPECT_EQ(handle.Node()->ReferenceCount(), 2);
}

}  // namespace file_RValueTest
