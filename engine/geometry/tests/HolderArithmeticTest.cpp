// The holder arithmetic with which the parser builds scalars, vectors and lists.

#include <gtest/gtest.h>

#include "engine/core/RValueFamilies.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/TestNodes.h"

namespace file_HolderArithmeticTest {

using namespace testnodes;

namespace
{
SymScalar* ScalarOf(const SymExpression& holder)
{
    return ScalarIn(holder);
}
} // namespace

// ---------------------------------------------------------------------------------------
// Holder arithmetic

namespace
{
// A list node of the given type code (14 list, 15 list of equations of motion).
class TestList : public NaryRValue
{
public:
    TestList(const SymScalarList& items, int code) : NaryRValue(items), code_(code) {}
    RValue* Rebuild(const SymScalarList& items) override { return new TestList(items, code_); }
    SymScalar NeutralElement() override { return SymScalar(0); }

private:
    int code_;
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, code_};
};

SymScalar ListNode(int code)
{
    SymScalarList items;
    items.Append(SymScalar(1));
    return SymScalar(new TestList(items, code));
}

SymExpression VectorHolder()
{
    return SymExpression(SymVector(SymScalar(3), SymScalar(4)));
}
} // namespace

TEST(SymExpressionTest, MakeVectorExpressionNeedsTwoScalars)
{
    SymExpression vector = MakeVectorExpression(SymExpression(SymScalar(3)), SymExpression(SymScalar(4)));
    ASSERT_EQ(vector.Object()->Kind(), SymKind::Vector);
    EXPECT_EQ(static_cast<SymVector*>(vector.Object())->GetX().AsString(15), L"3");
    EXPECT_EQ(static_cast<SymVector*>(vector.Object())->GetY().AsString(15), L"4");

    // Otherwise a copy of the first operand, whatever its kind.
    SymExpression scalarFirst = MakeVectorExpression(SymExpression(SymScalar(5)), VectorHolder());
    EXPECT_EQ(scalarFirst.Object()->Kind(), SymKind::Scalar);
    EXPECT_EQ(scalarFirst.AsString(15), L"5");
    EXPECT_EQ(MakeVectorExpression(VectorHolder(), SymExpression(SymScalar(5))).Object()->Kind(), SymKind::Vector);
    EXPECT_TRUE(MakeVectorExpression(SymExpression(), SymExpression(SymScalar(5))).IsEmpty());
}

TEST(SymExpressionTest, AppendToListExpressionGrowsTheSharedListNode)
{
    for (int code : {RVType::List, RVType::ODEList})
    {
        SymExpression list{ListNode(code)};
        RValue* node = ScalarOf(list)->Node();
        SymExpression result = AppendToListExpression(list, SymExpression(SymScalar(2)));
        EXPECT_EQ(node->OperandCount(), 2) << code;
        EXPECT_EQ(ScalarOf(result)->Node(), node) << code;
        EXPECT_EQ(node->GetOperand2().AsString(15), L"2") << code;
    }
}

TEST(SymExpressionTest, AppendToListExpressionOtherwiseCopiesTheList)
{
    SymScalar list = ListNode(RVType::List);
    struct Case
    {
        const char* name;
        SymExpression first;
        SymExpression item;
        int kind;
    };
    const Case cases[] = {
        {"scalar that is no list", SymExpression(SymScalar(5)), SymExpression(SymScalar(2)), SymKind::Scalar},
        {"list of another type", SymExpression(ListNode(RVType::Sum)), SymExpression(SymScalar(2)), SymKind::Scalar},
        {"vector first", VectorHolder(), SymExpression(SymScalar(2)), SymKind::Vector},
        {"vector item", SymExpression(list), VectorHolder(), SymKind::Scalar},
        {"empty item", SymExpression(list), SymExpression(), SymKind::Scalar},
        {"the list itself", SymExpression(list), SymExpression(list), SymKind::Scalar},
        {"the list inside the item", SymExpression(list), SymExpression(Pair(SymScalar(2), list)), SymKind::Scalar},
    };
    for (const Case& c : cases)
    {
        SymExpression result = AppendToListExpression(c.first, c.item);
        ASSERT_FALSE(result.IsEmpty()) << c.name;
        EXPECT_EQ(result.Object()->Kind(), c.kind) << c.name;
        EXPECT_EQ(result.AsString(15), c.first.AsString(15)) << c.name;
        // Nothing was appended to any node.
        if (SymScalar* scalar = ScalarOf(c.first))
        {
            EXPECT_EQ(scalar->Node()->OperandCount(), 1) << c.name;
        }
    }
    EXPECT_EQ(list.Node()->OperandCount(), 1);
    EXPECT_TRUE(AppendToListExpression(SymExpression(), SymExpression(SymScalar(2))).IsEmpty());
}

TEST(SymExpressionTest, ScalarHoldersCombineThroughTheBuilders)
{
    SymExpression x(SymScalar(L"x", KRReal(2.0), false));
    SymExpression three(SymScalar(3));
    struct Case
    {
        const char* what;
        SymExpression result;
        std::wstring text;
        double value;
    };
    const Case cases[] = {
        {"x+3", AddExpressions(x, three), L"(x+3)", 5.0},
        {"x-3", SubtractExpressions(x, three), L"(x+(-3))", -1.0},
        {"x*3", MultiplyExpressions(x, three), L"(x*3)", 6.0},
        {"-x", NegateExpression(x), L"((-1)*x)", -2.0},
    };
    for (const Case& c : cases)
    {
        SymScalar* scalar = ScalarOf(c.result);
        ASSERT_NE(scalar, nullptr) << c.what;
        EXPECT_EQ(scalar->AsString(15), c.text) << c.what;
        EXPECT_EQ(scalar->CachedValue(), KRReal(c.value)) << c.what;
    }
}

TEST(SymExpressionTest, HolderArithmeticWithAnotherKindGivesTheFirstOperand)
{
    SymExpression three(SymScalar(3));
    SymExpression vector = VectorHolder();
    EXPECT_EQ(AddExpressions(vector, three).Object()->Kind(), SymKind::Vector);
    EXPECT_EQ(MultiplyExpressions(three, vector).Object()->Kind(), SymKind::Scalar);
    EXPECT_EQ(ScalarOf(MultiplyExpressions(three, vector))->AsString(15), L"3");
    EXPECT_EQ(NegateExpression(vector).Object()->Kind(), SymKind::Vector);
    EXPECT_TRUE(SubtractExpressions(SymExpression(), three).IsEmpty());
}

// The list node comes with the list class; until one is registered the holder keeps the
// operand, as for any combination it cannot make.
TEST(SymExpressionTest, MakeListExpressionWrapsAScalarWhenAListClassExists)
{
    SymExpression three(SymScalar(3));
    SymExpression listed = MakeListExpression(three);
    ASSERT_NE(ScalarOf(listed), nullptr);
    RValue* node = ScalarOf(listed)->Node();
    if (node->TypeCode() == RVType::List)
    {
        EXPECT_EQ(node->OperandCount(), 1);
        EXPECT_EQ(node->GetOperand1().AsString(15), L"3");
    }
    else
    {
        EXPECT_EQ(ScalarOf(listed)->AsString(15), L"3");
    }
    EXPECT_EQ(MakeListExpression(VectorHolder()).Object()->Kind(), SymKind::Vector);
}

TEST(SymExpressionTest, KindTestsTellScalarsFromVectorsAndPoints)
{
    struct Case
    {
        const char* name;
        SymExpression holder;
        bool scalar;
        bool vector;
    };
    const Case cases[] = {
        {"empty holder", SymExpression(), false, false},
        {"scalar", SymExpression(SymScalar(5)), true, false},
        {"vector", SymExpression(SymVector(SymScalar(3), SymScalar(4))), false, true},
        {"point", SymExpression(SymPoint(SymScalar(1), SymScalar(2))), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.holder.IsScalar(), c.scalar);
        if (c.holder.Object())
            EXPECT_EQ(c.holder.Object()->IsVector(), c.vector);
    }
}

}  // namespace file_HolderArithmeticTest
