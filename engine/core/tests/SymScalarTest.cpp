#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/TestCodeGenerator.h"
#include "engine/core/NodeFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/TestNodes.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

namespace file_SymScalarTest {

using namespace testnodes;
using namespace testcodegen;

namespace
{
class ConstantComparison : public SymScalarComparison
{
public:
    Order Compare(RValue*, RValue*) override
    {
        ++calls;
        return Order::After;
    }
    SymScalarComparison* Clone() const override { return new ConstantComparison(); }
    int calls = 0;
};

// A leaf that records what is assigned to it and what value it was given.
class AssignableLeaf : public TestLeaf
{
public:
    void AssignExpression(const SymScalar& value) override { assigned = value.Node(); }
    void ClearAssignment() override { cleared = true; }
    void SetValue(const KRReal& value) override { setValue = value; }
    void OfferValue(const KRReal& value) override { offeredValue = value; }
    RValue* assigned = nullptr;
    bool cleared = false;
    KRReal setValue;
    KRReal offeredValue;
};

SymScalar NodeLess()
{
    return SymScalar(static_cast<RValue*>(nullptr));
}

std::vector<std::uint8_t> Bytes(const RefCountHandle<KRBufObject>& buffer)
{
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetLength());
}
} // namespace

// ---------------------------------------------------------------------------------------
// Construction and ownership

TEST(SymScalarTest, ConstructorsMakeLeaves)
{
    SymScalar zero;
    EXPECT_EQ(zero.Node()->TypeCode(), RVType::Integer);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.CachedValue(), KRReal(0));

    SymScalar seven(7);
    EXPECT_EQ(seven.Node()->TypeCode(), RVType::Integer);
    EXPECT_EQ(seven.CachedValue(), KRReal(7));
    EXPECT_EQ(seven.AsString(15), L"7");

    SymScalar real(KRReal(2.5));
    EXPECT_EQ(real.Node()->TypeCode(), RVType::Real);
    EXPECT_EQ(real.CachedValue(), KRReal(2.5));
    EXPECT_EQ(real.Node()->NumericValue(), KRReal(2.5));

    for (const SymScalar* handle : {&zero, &seven, &real})
        EXPECT_EQ(handle->Node()->ReferenceCount(), 1);
}

TEST(SymScalarTest, ADoubleMakesARealLeafNeverATruncatedInteger)
{
    struct Case
    {
        const char* name;
        SymScalar scalar;
        int typeCode;
        KRReal value;
    };
    const Case cases[] = {
        {"double", SymScalar(2.5), RVType::Real, KRReal(2.5)},
        {"float", SymScalar(0.25f), RVType::Real, KRReal(0.25)},
        {"negative double", SymScalar(-7.75), RVType::Real, KRReal(-7.75)},
        {"whole double", SymScalar(3.0), RVType::Real, KRReal(3.0)},
        {"int", SymScalar(3), RVType::Integer, KRReal(3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.scalar.Node()->TypeCode(), c.typeCode);
        EXPECT_EQ(c.scalar.CachedValue(), c.value);
        EXPECT_EQ(c.scalar.Node()->NumericValue(), c.value);
    }
}

// Nodes count their holders in 32 bits: a node shared more often than a 16-bit count could
// say is neither freed early nor kept forever.
TEST(SymScalarTest, ANodeCountsMoreHoldersThanSixteenBitsHold)
{
    int destroyed = 0;
    auto* first = new SymScalar(Leaf(1.0, L"a", &destroyed));
    RValue* node = first->Node();
    {
        std::vector<SymScalar> copies(70000, *first);
        EXPECT_EQ(node->ReferenceCount(), 70001);
    }
    EXPECT_EQ(node->ReferenceCount(), 1);
    delete first;
    EXPECT_EQ(destroyed, 1);
}

// The comparison reads the handles' cached numbers, not their nodes, and only the doubles:
// a value the node would evaluate otherwise, and an infinity's marker, are taken as cached.
TEST(SymScalarTest, IsNumericallyGreaterComparesTheCachedDoublesOnly)
{
    struct Case
    {
        const char* name;
        KRReal left;
        KRReal right;
        bool greater;
    };
    const Case cases[] = {
        {"greater", KRReal(2.0), KRReal(1.0), true},
        {"smaller", KRReal(1.0), KRReal(2.0), false},
        {"equal", KRReal(1.5), KRReal(1.5), false},
        {"both negative", KRReal(-0.5), KRReal(-1.0), true},
        // Plus infinity carries the marker 1.0: not above 2, but above 0.5.
        {"plus infinity against 2", KRReal().SetKind(KRReal::PlusInfinity), KRReal(2.0), false},
        {"plus infinity against 0.5", KRReal().SetKind(KRReal::PlusInfinity), KRReal(0.5), true},
        {"finite against indeterminate", KRReal(0.25), KRReal().SetKind(KRReal::Indeterminate), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each node would evaluate to 100: only the cached numbers may decide.
        SymScalar left(new TestLeaf(100.0), c.left);
        SymScalar right(new TestLeaf(100.0), c.right);
        EXPECT_EQ(left.IsNumericallyGreater(right), c.greater);
        EXPECT_EQ(left.CachedValue(), c.left);
    }
}

TEST(SymScalarTest, FromANodeCachesItsValueOrTheGivenOne)
{
    SymScalar evaluated(new TestLeaf(4.0));
    EXPECT_EQ(evaluated.CachedValue(), KRReal(4.0));
    SymScalar given(new TestLeaf(4.0), KRReal(9.0));
    EXPECT_EQ(given.CachedValue(), KRReal(9.0));
    SymScalar none = NodeLess();
    EXPECT_EQ(none.Node(), nullptr);
    EXPECT_EQ(none.CachedValue(), KRReal(0));
}

TEST(SymScalarTest, CopiesShareTheNodeAndTheLastOneDeletesIt)
{
    int destroyed = 0;
    auto* copy = new SymScalar(Leaf(1.0, L"a", &destroyed));
    RValue* node = copy->Node();
    EXPECT_EQ(node->ReferenceCount(), 1);
    {
        SymScalar second = *copy;
        EXPECT_EQ(second.Node(), node);
        EXPECT_EQ(node->ReferenceCount(), 2);
    }
    EXPECT_EQ(node->ReferenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
    delete copy;
    EXPECT_EQ(destroyed, 1);
}

TEST(SymScalarTest, SelfAssignmentAndAssignmentBetweenSharersChangeNoCount)
{
    SymScalar a = Leaf(1.0);
    SymScalar& alias = a;
    a = alias;
    EXPECT_EQ(a.Node()->ReferenceCount(), 1);
    EXPECT_EQ(a.CachedValue(), KRReal(1.0));

    SymScalar b = a;
    b.SetCachedValue(KRReal(5.0));
    a = b;
    EXPECT_EQ(a.Node()->ReferenceCount(), 2);
    EXPECT_EQ(a.CachedValue(), KRReal(5.0));
}

TEST(SymScalarTest, AssignmentReleasesTheOldNodeAndTakesTheNew)
{
    int destroyed = 0;
    SymScalar a = Leaf(1.0, L"a", &destroyed);
    SymScalar b(KRReal(2.0));
    a = b;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(a.Node(), b.Node());
    EXPECT_EQ(b.Node()->ReferenceCount(), 2);
    EXPECT_EQ(a.CachedValue(), KRReal(2.0));
}

TEST(SymScalarTest, AssigningAnOperandOfTheOnlyHeldNodeIsSafe)
{
    // The source handle lives inside the node that the assignment releases.
    int destroyed = 0;
    SymScalar pair = Pair(Leaf(3.0, L"x"), Leaf(4.0, L"y"), kPairCode, &destroyed);
    pair = *pair.Node()->GetOperandRef1();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pair.AsString(15), L"x");
    EXPECT_EQ(pair.CachedValue(), KRReal(3.0));
    EXPECT_EQ(pair.Node()->ReferenceCount(), 1);
}

TEST(SymScalarTest, AMoveHandsOverTheNodeAndItsValueWithoutAnotherHolder)
{
    int destroyed = 0;
    SymScalar a(Leaf(2.0, L"a", &destroyed));
    RValue* node = a.Node();
    SymScalar b(std::move(a));
    EXPECT_EQ(b.Node(), node);
    EXPECT_EQ(a.Node(), nullptr); // NOLINT(bugprone-use-after-move): the moved-from state is the contract
    EXPECT_EQ(a.CachedValue(), KRReal(2.0));
    EXPECT_EQ(node->ReferenceCount(), 1);

    SymScalar c = Leaf(5.0);
    c = std::move(b);
    EXPECT_EQ(c.Node(), node);
    EXPECT_EQ(b.Node(), nullptr); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(c.CachedValue(), KRReal(2.0));
    EXPECT_EQ(node->ReferenceCount(), 1);

    // Moving onto itself, or from a sharer of the same node, keeps the node held once each.
    SymScalar& alias = c;
    c = std::move(alias);
    EXPECT_EQ(c.Node(), node);
    SymScalar sharer = c;
    c = std::move(sharer);
    EXPECT_EQ(c.Node(), node);
    EXPECT_EQ(node->ReferenceCount(), 2);
    EXPECT_EQ(destroyed, 0);
}

TEST(SymScalarTest, MovingAnOperandOfTheOnlyHeldNodeIsSafe)
{
    // As for the copy: the source lives inside the node that the assignment releases.
    int destroyed = 0;
    SymScalar pair = Pair(Leaf(3.0, L"x"), Leaf(4.0, L"y"), kPairCode, &destroyed);
    pair = std::move(*pair.Node()->GetOperandRef1());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pair.AsString(15), L"x");
    EXPECT_EQ(pair.CachedValue(), KRReal(3.0));
    EXPECT_EQ(pair.Node()->ReferenceCount(), 1);
}

TEST(SymScalarTest, AssignmentBetweenNodeLessHandlesCopiesNothing)
{
    SymScalar a = NodeLess();
    SymScalar b = NodeLess();
    b.SetCachedValue(KRReal(3.0));
    a = b;
    EXPECT_EQ(a.CachedValue(), KRReal(0));
}

TEST(SymScalarTest, ValuesGoToTheCacheAndTheNode)
{
    SymScalar handle(new AssignableLeaf());
    auto* leaf = static_cast<AssignableLeaf*>(handle.Node());
    handle.SetValue(KRReal(2.0));
    EXPECT_EQ(handle.CachedValue(), KRReal(2.0));
    EXPECT_EQ(leaf->setValue, KRReal(2.0));
    handle.OfferValue(KRReal(3.0));
    EXPECT_EQ(handle.CachedValue(), KRReal(3.0));
    EXPECT_EQ(leaf->offeredValue, KRReal(3.0));
    handle.SetCachedValue(KRReal(4.0));
    EXPECT_EQ(leaf->setValue, KRReal(2.0));

    handle.AssignZero();
    ASSERT_NE(leaf->assigned, nullptr);
    handle.ClearZeroAssignment();
    EXPECT_TRUE(leaf->cleared);
}

// ---------------------------------------------------------------------------------------
// A handle without a node

TEST(SymScalarTest, EveryOperationIsSafeWithoutANode)
{
    struct TextCase
    {
        const char* name;
        std::function<std::wstring(SymScalar&)> call;
    };
    MathMLOptions mathml;
    const TextCase texts[] = {
        {"AsString", [](SymScalar& s) { return s.AsString(15); }},
        {"AsMathMLContent", [&](SymScalar& s) { return s.AsMathMLContent(&mathml); }},
        {"AsMathematica", [](SymScalar& s) { return s.AsMathematica(); }},
        {"AsMaple", [](SymScalar& s) { return s.AsMaple(); }},
        {"AsMuPAD", [](SymScalar& s) { return s.AsMuPAD(); }},
        {"AsDerive", [](SymScalar& s) { return s.AsDerive(); }},
        {"AsMaxima", [](SymScalar& s) { return s.AsMaxima(); }},
        {"AsNSpire", [](SymScalar& s) { return s.AsNSpire(); }},
        {"AsC", [](SymScalar& s) { return s.AsC(L"f"); }},
        {"AsC()", [](SymScalar& s) { return s.AsC(); }},
        {"AsJava", [](SymScalar& s) { return s.AsJava(L"f"); }},
        {"AsJava()", [](SymScalar& s) { return s.AsJava(); }},
        {"AsCSharp", [](SymScalar& s) { return s.AsCSharp(L"f"); }},
        {"AsLua", [](SymScalar& s) { return s.AsLua(L"f"); }},
        {"AsVB", [](SymScalar& s) { return s.AsVB(L"f", 1); }},
        {"AsJavaScript", [](SymScalar& s) { return s.AsJavaScript(L"f"); }},
        {"AsActionScript", [](SymScalar& s) { return s.AsActionScript(L"f"); }},
        {"AsMatlab", [](SymScalar& s) { return s.AsMatlab(L"f"); }},
        {"AsCpp", [](SymScalar& s) { return s.AsCpp(L"f"); }},
        {"AsNumberString", [](SymScalar& s) { return s.AsNumberString(15); }},
        {"AsMathMLContentList", [](SymScalar& s) { return s.AsMathMLContentList(L"", nullptr); }},
    };
    // No code generator is registered: a node-less handle must not need one.
    for (const TextCase& c : texts)
    {
        SymScalar none = NodeLess();
        EXPECT_EQ(c.call(none), L"") << c.name;
    }

    SymScalar none = NodeLess();
    EXPECT_FALSE(none.IsOne());
    EXPECT_FALSE(none.IsZero());
    EXPECT_FALSE(none.IsEvenRoot());
    EXPECT_FALSE(none.IsRootOfNegative());
    EXPECT_FALSE(none.ContainsType(RVType::Integer));
    none.AssignZero();
    none.ClearZeroAssignment();
    none.SetValue(KRReal(1.0));
    none.OfferValue(KRReal(2.0));
    none.MakeUnique();
    EXPECT_TRUE(none.DeepCopy());
    none.ZeroIndexes();
    RecordingFunctional functional;
    none.Traverse(functional);
    EXPECT_TRUE(functional.visited.empty());
    EXPECT_EQ(none.Node(), nullptr);

    SymScalar numerator, denominator;
    none.SplitFraction(numerator, denominator);
    EXPECT_EQ(numerator.Node(), nullptr);
    EXPECT_TRUE(denominator.IsOne());

    ConstantComparison comparison;
    SymScalar other = NodeLess();
    EXPECT_EQ(none.Compare(other, comparison), Order::Equal);
    EXPECT_EQ(none.Compare(SymScalar(1), comparison), Order::Before);
    EXPECT_EQ(SymScalar(1).Compare(none, comparison), Order::After);
    EXPECT_EQ(comparison.calls, 0);

    for (SymExpression holder : {none.EvaluateAsExpression(), none.NumericValueAsExpression()})
    {
        ASSERT_FALSE(holder.IsEmpty());
        EXPECT_EQ(static_cast<SymScalar*>(holder.Object())->Node(), nullptr);
    }
    std::unique_ptr<SymExpressionObject> clone(none.Clone());
    EXPECT_EQ(static_cast<SymScalar*>(clone.get())->Node(), nullptr);
    EXPECT_EQ(none.AsScalar().Node(), nullptr);
}

TEST(SymScalarTest, NodeLessHandleWritesANullReferenceAndReadsBack)
{
    SymScalar none = NodeLess();
    none.SetCachedValue(KRReal(1.5));
    RefCountHandle<KRBufObject> buffer = SymExpression(none).WriteToBuffer();
    ASSERT_EQ(buffer->GetLength(), 28);
    std::int32_t header[3];
    std::memcpy(header, buffer->GetData(), sizeof header);
    EXPECT_EQ(header[0], 28);
    EXPECT_EQ(header[1], 1);
    EXPECT_EQ(header[2], SymKind::Scalar);
    std::int32_t reference;
    std::memcpy(&reference, buffer->GetData() + 24, sizeof reference);
    EXPECT_EQ(reference, 0);

    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength())));
    auto* scalar = static_cast<SymScalar*>(read.Object());
    EXPECT_EQ(scalar->Node(), nullptr);
    EXPECT_EQ(scalar->CachedValue(), KRReal(1.5));
}

// ---------------------------------------------------------------------------------------
// Uniqueness and deep copies

TEST(SymScalarTest, MakeUniqueKeepsALeafAndCopiesAnOperatorNode)
{
    SymScalar leaf = Leaf(1.0);
    RValue* leafNode = leaf.Node();
    SymScalar leafCopy = leaf;
    leafCopy.MakeUnique();
    EXPECT_EQ(leafCopy.Node(), leafNode);

    SymScalar pair = Pair(leaf, Leaf(2.0, L"b"));
    SymScalar pairCopy = pair;
    pairCopy.MakeUnique();
    EXPECT_NE(pairCopy.Node(), pair.Node());
    EXPECT_EQ(pair.Node()->ReferenceCount(), 1);
    EXPECT_EQ(pairCopy.Node()->ReferenceCount(), 1);
    EXPECT_EQ(pairCopy.Node()->GetOperandRef1()->Node(), leafNode);
}

TEST(SymScalarTest, DeepCopyGivesFreshNodesWithTheSameTextAndValue)
{
    SymScalar sources[] = {SymScalar(42), SymScalar(KRReal(-2.25)), SymScalar(new RVRational(3, 4))};
    for (SymScalar& source : sources)
    {
        SymScalar copy = source;
        copy.SetCachedValue(KRReal(100.0));
        EXPECT_TRUE(copy.DeepCopy());
        EXPECT_NE(copy.Node(), source.Node());
        EXPECT_EQ(copy.Node()->ReferenceCount(), 1);
        EXPECT_EQ(source.Node()->ReferenceCount(), 1);
        EXPECT_EQ(copy.AsString(15), source.AsString(15));
        EXPECT_EQ(copy.Node()->NumericValue(), source.Node()->NumericValue());
        // The cached value is left as it was.
        EXPECT_EQ(copy.CachedValue(), KRReal(100.0));
    }
}

TEST(SymScalarTest, DeepCopySharesNoNodeWithTheSourceButKeepsSharingInside)
{
    // An intermediate variable whose variable handle and definition hold the same node.
    SymScalar x(new RVVariable(KRName(L"x"), KRReal(2.0)));
    SymScalar source(new RVIntermediateVariable(x, x, 0));
    SymScalar copy = source;
    ASSERT_TRUE(copy.DeepCopy());
    ASSERT_EQ(copy.Node()->TypeCode(), RVType::IntermediateVariable);
    RVIntermediateVariable* copied = RVIntermediateVariable::From(copy.Node());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copy.Node(), source.Node());
    EXPECT_NE(copied->Variable().Node(), x.Node());
    EXPECT_EQ(copied->Variable().Node(), copied->Definition().Node());
    EXPECT_EQ(copied->Variable().Node()->ReferenceCount(), 2);
    EXPECT_EQ(copy.AsString(15), source.AsString(15));
}

TEST(SymScalarTest, DeepCopyOfAGraphThatCannotBeReadBackBecomesAnError)
{
    // A node the reader does not make (like the transient scalar-plus-count node, code 53).
    SymScalar source(new TestLeaf(1.0, L"e", RVType::ScalarPlusCount));
    SymScalar copy = source;
    EXPECT_FALSE(copy.DeepCopy());
    EXPECT_EQ(copy.Node()->TypeCode(), RVType::Error);
    EXPECT_NE(copy.Node(), source.Node());
    EXPECT_EQ(source.Node()->ReferenceCount(), 1);
}

// ---------------------------------------------------------------------------------------
// Serialisation

TEST(SymScalarTest, RecordIsKindValueAndNodeReference)
{
    KRReal infinite;
    infinite.SetKind(KRReal::MinusInfinity);
    SymScalar scalar(new RVInteger(5), infinite);
    KRMemWriteFile file;
    scalar.ZeroIndexes();
    scalar.Write(file);
    file.BeginWritePass();
    scalar.ZeroIndexes();
    scalar.Write(file);
    std::vector<std::uint8_t> bytes = Bytes(file.GetBuffer());
    ASSERT_GE(bytes.size(), 8u + 16u + 12u);
    std::int32_t kind, reference, typeCode;
    double value;
    std::memcpy(&kind, &bytes[8], 4);
    std::memcpy(&value, &bytes[12], 8);
    std::memcpy(&reference, &bytes[20], 4);
    std::memcpy(&typeCode, &bytes[24], 4);
    EXPECT_EQ(kind, KRReal::MinusInfinity);
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(reference, 1);
    EXPECT_EQ(typeCode, RVType::Integer);
}

TEST(SymScalarTest, ReadRefusesAnUnknownNumberKind)
{
    for (std::int32_t kind : {4, -1})
    {
        std::uint8_t bytes[24] = {};
        std::int32_t header[2] = {24, 1};
        std::memcpy(bytes, header, 8);
        std::memcpy(bytes + 8, &kind, 4);
        KRObjectFactory& factory = RequiredNodeFactory();
        KRMemReadFile file(bytes, sizeof bytes, &factory);
        SymScalar scalar(3);
        scalar.Read(file);
        EXPECT_TRUE(file.Failed()) << kind;
        EXPECT_NE(file.ErrorText().find(L"number kind"), std::wstring::npos);
    }
}

TEST(SymScalarTest, ReadKeepsTheNodeWhenTheSameIsRead)
{
    // Two scalar records naming one node: the second read finds the node already held.
    SymScalar leaf(new RVInteger(9));
    KRMemWriteFile file;
    for (int pass = 0; pass < 2; ++pass)
    {
        leaf.ZeroIndexes();
        leaf.Write(file);
        leaf.Write(file);
        file.BeginWritePass();
    }
    RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    KRObjectFactory& factory = RequiredNodeFactory();
    SymScalar scalar;
    RValue* first = nullptr;
    {
        KRMemReadFile reader(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
        scalar.Read(reader);
        first = scalar.Node();
        scalar.Read(reader);
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(scalar.Node(), first);
        // The reader's own reference and the scalar's.
        EXPECT_EQ(first->ReferenceCount(), 2);
    }
    EXPECT_EQ(first->ReferenceCount(), 1);
}

// ---------------------------------------------------------------------------------------
// Queries

TEST(SymScalarTest, QueriesForwardToTheNode)
{
    EXPECT_TRUE(SymScalar(1).IsOne());
    EXPECT_FALSE(SymScalar(2).IsOne());
    EXPECT_TRUE(SymScalar(0).IsZero());
    EXPECT_TRUE(SymScalar(KRReal(0.0)).IsZero());
    EXPECT_FALSE(SymScalar(3).IsEvenRoot());

    SymScalar half(new RVRational(1, 2));
    SymScalar numerator, denominator;
    half.SplitFraction(numerator, denominator);
    EXPECT_EQ(numerator.AsString(15), L"1");
    EXPECT_EQ(denominator.AsString(15), L"2");

    // The outputs may be the handle itself.
    SymScalar x = Leaf(1.0, L"x");
    SymScalar rest;
    x.SplitFraction(x, rest);
    EXPECT_EQ(x.AsString(15), L"x");
    EXPECT_TRUE(rest.IsOne());
}

TEST(SymScalarTest, CompareAsksTheComparisonWithBothNodes)
{
    ConstantComparison comparison;
    EXPECT_EQ(SymScalar(1).Compare(SymScalar(2), comparison), Order::After);
    EXPECT_EQ(comparison.calls, 1);
}

TEST(SymScalarTest, RootOfNegative)
{
    struct Case
    {
        double base;
        int numerator;
        int denominator;
        bool expected;
    };
    const Case cases[] = {
        {-2.0, 1, 2, true}, {-2.0, -1, 2, true}, {2.0, 1, 2, false}, {-2.0, 1, 3, false}, {0.0, 1, 2, false}};
    for (const Case& c : cases)
    {
        SymScalar power = Pair(Leaf(c.base), SymScalar(new RVRational(c.numerator, c.denominator)), RVType::Power);
        EXPECT_EQ(power.IsRootOfNegative(), c.expected) << c.base << " ^ " << c.numerator << "/" << c.denominator;
    }
    // Not a power.
    EXPECT_FALSE(Pair(Leaf(-2.0), SymScalar(new RVRational(1, 2))).IsRootOfNegative());
}

TEST(SymScalarTest, NumberStringOnlyForConstants)
{
    EXPECT_EQ(SymScalar(KRReal(2.5)).AsNumberString(15), KRReal(2.5).AsString(15));
    EXPECT_EQ(SymScalar(7).AsNumberString(15), KRReal(7).AsString(15));
    SymScalar variable = Leaf(3.0);
    EXPECT_EQ(variable.AsNumberString(15), L"");
}

TEST(SymScalarTest, ExpressionConversions)
{
    SymScalar leaf = Leaf(3.5);
    SymExpression evaluated = leaf.EvaluateAsExpression();
    ASSERT_EQ(evaluated.Object()->Kind(), SymKind::Scalar);
    EXPECT_EQ(static_cast<SymScalar*>(evaluated.Object())->Node(), leaf.Node());

    SymExpression numeric = leaf.NumericValueAsExpression();
    auto* scalar = static_cast<SymScalar*>(numeric.Object());
    EXPECT_EQ(scalar->Node()->TypeCode(), RVType::Real);
    EXPECT_EQ(scalar->CachedValue(), KRReal(3.5));

    EXPECT_EQ(leaf.Kind(), SymKind::Scalar);
    EXPECT_EQ(leaf.AsScalar().Node(), leaf.Node());
    std::unique_ptr<SymExpressionObject> clone(leaf.Clone());
    EXPECT_EQ(static_cast<SymScalar*>(clone.get())->Node(), leaf.Node());
    EXPECT_EQ(leaf.AsMathMLContentList(L"<x/>", nullptr), L"<x/>");
}

TEST(SymScalarTest, ContainsTypeSearchesOperandsButNotDefinitions)
{
    SymScalar inner(new TestLeaf(1.0, L"w", 30));
    SymScalar expression = Pair(Leaf(1.0), Pair(Leaf(2.0), inner));
    EXPECT_TRUE(expression.ContainsType(30));
    EXPECT_TRUE(expression.ContainsType(kPairCode));
    EXPECT_FALSE(expression.ContainsType(31));

    SymScalar intermediate(new TestIntermediate(Leaf(0.0, L"d"), inner));
    SymScalar withDefinition = Pair(Leaf(1.0), intermediate);
    EXPECT_TRUE(withDefinition.ContainsType(RVType::IntermediateVariable));
    EXPECT_FALSE(withDefinition.ContainsType(30));
}

// ---------------------------------------------------------------------------------------
// Walks

TEST(SymScalarTest, TraverseHandsTheOperandsToTheFunctional)
{
    SymScalar a = Leaf(1.0), b = Leaf(2.0);
    SymScalar pair = Pair(a, b);
    RecordingFunctional functional;
    pair.Traverse(functional);
    EXPECT_EQ(functional.visited, (std::vector<RValue*>{a.Node(), b.Node()}));
}

TEST(SymScalarTest, TraverseThrowsOnCancelBeforeTheRootRecurses)
{
    SymScalar pair = Pair(Leaf(1.0), Leaf(2.0));
    RecordingFunctional functional;
    {
        ScopedCancel cancel;
        EXPECT_THROW(pair.Traverse(functional), AlgebraCancel::Exception);
    }
    EXPECT_TRUE(functional.visited.empty());
}

TEST(SymScalarTest, ZeroIndexesResetsEveryNodeOnceDefinitionsIncluded)
{
    SymScalar shared = Leaf(1.0, L"s");
    SymScalar definitionLeaf = Leaf(2.0, L"d");
    SymScalar variable = Leaf(0.0, L"v");
    SymScalar intermediate(new TestIntermediate(variable, definitionLeaf));
    SymScalar root = Pair(Pair(shared, shared), intermediate);
    int number = 1;
    for (RValue* node : {root.Node(), root.Node()->GetOperandRef1()->Node(), shared.Node(), definitionLeaf.Node(),
                         variable.Node(), intermediate.Node()})
        node->SetSequenceNumber(number++);
    root.ZeroIndexes();
    for (RValue* node : {root.Node(), root.Node()->GetOperandRef1()->Node(), shared.Node(), definitionLeaf.Node(),
                         variable.Node(), intermediate.Node()})
        EXPECT_EQ(node->GetSequenceNumber(), 0);
    EXPECT_EQ(static_cast<TestLeaf*>(shared.Node())->zeroVisits, 1);
    EXPECT_EQ(static_cast<TestLeaf*>(definitionLeaf.Node())->zeroVisits, 1);
    EXPECT_EQ(static_cast<TestLeaf*>(variable.Node())->zeroVisits, 1);
}

// ---------------------------------------------------------------------------------------
// Texts through the code generators

TEST(SymScalarTest, ComputerAlgebraTextsWithoutIntermediateVariablesUseTheNode)
{
    SymScalar x = Leaf(1.0, L"x");
    struct Case
    {
        std::function<std::wstring(SymScalar&)> call;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {[](SymScalar& s) { return s.AsMathematica(); }, L"Mathematica:x:1"},
        {[](SymScalar& s) { return s.AsMaple(); }, L"Maple:x:1"},
        {[](SymScalar& s) { return s.AsMuPAD(); }, L"MuPAD:x:1"},
        {[](SymScalar& s) { return s.AsDerive(); }, L"Derive:x:1"},
        {[](SymScalar& s) { return s.AsMaxima(); }, L"Maxima:x:1"},
        {[](SymScalar& s) { return s.AsNSpire(); }, L"NSpire:x:1"},
    };
    // No generator is needed, so none is registered.
    for (const Case& c : cases)
        EXPECT_EQ(c.call(x), c.expected);
}

TEST(SymScalarTest, ComputerAlgebraTextsWithIntermediateVariablesAreGeneratedPrograms)
{
    ScopedGeneratorFactory generators;
    SymScalar expression = Pair(Leaf(1.0, L"x"), SymScalar(new TestIntermediate(Leaf(0.0, L"d"), Leaf(2.0, L"y"))));
    struct Case
    {
        std::function<std::wstring(SymScalar&)> call;
        const wchar_t* target;
    };
    const Case cases[] = {
        {[](SymScalar& s) { return s.AsMathematica(); }, L"Mathematica"},
        {[](SymScalar& s) { return s.AsMaple(); }, L"Maple"},
        {[](SymScalar& s) { return s.AsMuPAD(); }, L"MuPAD"},
        {[](SymScalar& s) { return s.AsDerive(); }, L"Derive"},
        {[](SymScalar& s) { return s.AsMaxima(); }, L"Maxima"},
        {[](SymScalar& s) { return s.AsNSpire(); }, L"NSpire"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(expression), std::wstring(L"program ") + c.target + L" '' (x+d)");
}

TEST(SymScalarTest, CodeTextsComeFromTheirGenerators)
{
    ScopedGeneratorFactory generators;
    SymScalar x = Leaf(1.0, L"x");
    struct Case
    {
        std::function<std::wstring(SymScalar&)> call;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {[](SymScalar& s) { return s.AsC(L"f"); }, L"function C 'f' x"},
        {[](SymScalar& s) { return s.AsC(); }, L"function C '' x"},
        {[](SymScalar& s) { return s.AsJava(L"f"); }, L"function Java 'f' x"},
        {[](SymScalar& s) { return s.AsJava(); }, L"function Java '' x"},
        {[](SymScalar& s) { return s.AsCSharp(L"f"); }, L"function CSharp 'f' x"},
        {[](SymScalar& s) { return s.AsLua(L"f"); }, L"function Lua+math 'f' x"},
        {[](SymScalar& s) { return s.AsVB(L"f", 1); }, L"function VBA 'f' x"},
        {[](SymScalar& s) { return s.AsVB(L"f", 0); }, L"function VB 'f' x"},
        {[](SymScalar& s) { return s.AsVB(L"f", 2); }, L"function VB 'f' x"},
        {[](SymScalar& s) { return s.AsJavaScript(L"f"); }, L"function JavaScript 'f' x"},
        {[](SymScalar& s) { return s.AsActionScript(L"f"); }, L"function ActionScript 'f' x"},
        {[](SymScalar& s) { return s.AsMatlab(L"f"); }, L"function Matlab 'f' x"},
        {[](SymScalar& s) { return s.AsCpp(L"f"); }, L"function Cpp 'f' x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(x), c.expected);
    EXPECT_EQ(generators.factory.made.size(), std::size(cases));
}

TEST(SymScalarDeathTest, CodeTextsFailLoudlyWithoutGenerators)
{
    RegisterCodeGeneratorFactory(nullptr);
    SymScalar x = Leaf(1.0, L"x");
    EXPECT_DEATH(x.AsC(L"f"), "code generator");
    SymScalar withIntermediate(new TestIntermediate(Leaf(0.0, L"d"), x));
    EXPECT_DEATH(withIntermediate.AsMaple(), "code generator");
}

}  // namespace file_SymScalarTest
